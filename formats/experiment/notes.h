#pragma once
// The notes under "@NOTES" are free text, one file line per line of the notes. A reader takes a
// line that begins with "*" for a section line and one that begins with "@" for a header, a
// line whose first non-blank character is "!" for a comment, and it passes over lines of at
// most one visible character unless a further notes line follows them. So that every notes
// line comes back as typed, such lines are written with one blank in front and the reader takes
// that blank off again:
// - a line of two or more visible characters whose first non-blank character is "*", "@" or
//   "!" (the reader takes such a line under "@NOTES" for a notes line when it begins with a
//   blank);
// - a line of one visible character that no line of two or more visible characters follows
//   (the reader looks for these in the lines it passed over after the last notes line).
// Every other line, ordinary text included, is written exactly as typed.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace expfile
{

// The file lines (Windows-1252 bytes, without line ends) that stand for the notes.
std::vector<std::string> notesFileLines(const QString &notes);

// Characters of a line without the blanks around it.
size_t visibleLength(std::string_view line);

// A notes line of two or more visible characters written with a blank in front: the line
// without that blank is the typed text.
bool isShieldedNotesLine(std::string_view line);

// A line of one visible character after a blank: the form of a last notes line of one
// character (the typed text is the line without its first blank).
bool isShieldedShortNotesLine(std::string_view line);

} // namespace expfile
