#pragma once
// Section routines for the suite's text files, whose sections open with a marker line such as
// "*CLIMATE" or "@ INSI". They work on one shared current line (LineBuffer) and one list of held
// lines (HeldLines), kept in a ParmFileState that the program owns and hands to every reader
// that shares them.
#include "platform/text_io.h"

#include <string>
#include <string_view>
#include <vector>

namespace weather
{

struct ParmFileState {
    // The line read last by the section routines and by the readers that share this state. It
    // keeps its content between calls and between files.
    std::string LineBuffer;
    // The tail of a file held by ReadRestOfFile until WriteRestOfFile writes it.
    std::vector<std::string> HeldLines;
};

// True when the first header.size() bytes of the line, upper-cased (ASCII letters only), equal the
// header. Headers are given in upper case; an empty header matches every line.
bool headerMatches(std::string_view line, std::string_view header);

// Reads the next line of the file into state.LineBuffer. At the end of the file the buffer becomes
// empty. Returns the line.
const std::string &readLine(platform::LineReader &file, ParmFileState &state);

// Reads lines into LineBuffer until one matches the header (the line already in the buffer is not
// examined). True when found: LineBuffer holds the header line and the file stands on the line
// after it. Otherwise LineBuffer holds the file's last line and the file is at its end.
bool FindSection(platform::LineReader &file, std::string_view header, ParmFileState &state);

// Moves to the first line matching the header, starting with the one in LineBuffer when it was
// read from this file, and holds that line and every following line of the file in HeldLines.
void ReadRestOfFile(platform::LineReader &file, std::string_view header, ParmFileState &state);

// Writes the held lines from the first one matching the header to the end, then empties
// HeldLines (also when no line matched and nothing was written).
void WriteRestOfFile(platform::AtomicTextWriter &file, std::string_view header,
                     ParmFileState &state);
// The same, appending to a list of lines.
void WriteRestOfFile(std::vector<std::string> &lines, std::string_view header,
                     ParmFileState &state);

} // namespace weather

namespace weather
{

// The bytes of a file's sections that a writer does not own, so a rewrite can put them back
// unchanged. A section opens at a line beginning with "*" (the first line, the file's title,
// always belongs to the writer's own header) and runs to the next such line, its blank lines
// and line endings included. A section is owned when its first line matches one of the headers
// (headerMatches); the others are returned in file order, byte for byte. An absent or
// unreadable file keeps nothing.
QByteArray unownedSections(const QString &path, const std::vector<std::string_view> &owned);

// Writes lines (CRLF endings) followed by the kept bytes, atomically.
platform::Status writeKeepingSections(const QString &path, const std::vector<std::string> &lines,
                                      const QByteArray &kept);

} // namespace weather
