#pragma once
// The suite profile file KAVELPRO.v45: a title line, then one entry per line: a three-character
// code in columns 1-3, a blank, the value from column 5. Directory values read
// "C: \KAVEL45\Maize" (drive, blank, folder); program values read
// "C: \KAVEL45 Rovanta045 MZKAV045" (drive, blank, folder, blank, program, arguments).
// The values keep the file's own (Windows) form; platform::nativeFromStored maps them.
//
// Every program that reads the profile reads it here. Two ways of picking the entry lines are
// in use: the look-ups take every line after line 1 (comments and blank lines never match a
// code), the experiment programs' tables the lines that count after the first one that counts.
#include "platform/status.h"
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace suiteprofile
{

// A value is taken whole, however long: cutting a long folder or command short would name
// another folder or run another command. The suite's own rewrite writes entries longer than
// a hundred characters when a folder is deep.

// ---- entry lines, as the look-ups read them ----------------------------------------------------

// Reads every line after the title line, each right-trimmed. A missing or unreadable file
// gives a failure whose message is "Cannot find file <path>.".
platform::Status readProfileLines(const QString &profilePath, std::vector<std::string> &lines);
// The same from the file's lines already read.
std::vector<std::string> profileLinesFrom(const std::vector<std::string> &fileLines);

// The entry's code: its first three characters (fewer when the line is shorter).
std::string profileCode(std::string_view line);

// Directory form of an entry: the value with the blank after each ":" removed
// ("MZD C: \KAVEL45\Maize" gives "C:\KAVEL45\Maize"). Empty for a line shorter than 5.
std::string directoryValue(std::string_view line);

// Program form of an entry: the blank after the drive's ":" removed, the first remaining blank
// (between folder and program) made a "\", doubled "\" made single
// ("MMZ C: \KAVEL45 Rovanta045 MZKAV045" gives "C:\KAVEL45\Rovanta045 MZKAV045").
std::string programValue(std::string_view line);

// The two forms as text: the file's bytes read in the suite's code page, as every program
// shows and maps them (a folder named with a letter beyond ASCII is the same folder for all).
QString directoryText(std::string_view line);
QString programText(std::string_view line);

// The tools' look-up of one code (compared exactly): the directory form of the last line
// carrying it. value is left as the caller set it when no line carries the code or the file
// is missing (then the status says "Cannot find file <path>.").
platform::Status GetArguments(const QString &profilePath, const QString &code, QString &value);

// The calibration wizards' crop look-up: empty lines and "!" comments are passed over; the
// last line with modelCode gives the program form, the last with dataCode the directory form.
struct CropEntries {
    QString modelCommand;
    QString dataPath;
};
platform::Status cropEntries(const QString &profilePath, const QString &modelCode,
                             const QString &dataCode, CropEntries &entries);

// ---- entries, as the experiment programs' KAVELPRO tables hold them ---------------------------

// One entry: the code (columns 1-3) and the rest of the line from column 4, blanks trimmed at
// both ends.
struct ProfileEntry {
    QString code;
    QString path;
};

// A line counts when, blanks trimmed, it is not empty and does not begin with "!".
bool lineCounts(std::string_view line);

// The entries of the profile's lines: every line that counts after the first one that counts
// (the title line; a profile without one loses its first entry).
std::vector<ProfileEntry> profileEntriesFromLines(const std::vector<std::string> &lines);
// The same read from the file; a missing or unreadable file gives the reader's failure.
platform::Status readProfileEntries(const QString &path, std::vector<ProfileEntry> &entries);

// The folder a folder entry's path names ("C: \KAVEL45\Weather"): its drive is replaced by the
// one the suite runs from (driveRoot), the rest mapped to a native path. Empty when the entry
// holds nothing after its drive.
QString profileEntryFolder(const QString &entryPath, const QString &driveRoot);

} // namespace suiteprofile
