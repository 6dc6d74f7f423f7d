#pragma once
// The crop model's simulation control file Rovanta045.CTR as far as the level dialog reads and
// writes it: the current level (the line after "@CTRNO") and the levels offered (the line
// after each "@N CON").
#include <QByteArray>
#include <string>
#include <vector>

namespace toolcommon
{

// The simulation control level: for each "@CTRNO" line, the integer in the first six
// characters of the next line. Returns false (and the 1-based position of the first bad
// character) when that text is not a number; true with level -1 when the file has none.
bool readControlLevel(const std::vector<std::string> &lines, int &level, int &badPosition);

// The control file's levels as the level dialog lists them: the current level (-1 when the file
// names none) and, for each "@N CON" line, the line after it (level number in columns 1-2).
struct ControlLevels {
    int current = -1;
    int badPosition = 0; // set when the current level is not a number
    std::vector<std::string> levels;
};
ControlLevels readControlLevels(const std::vector<std::string> &lines);

// The file's bytes with the chosen level (the first two characters of its list item) written
// into columns 5-6 of the line after each "@CTRNO" line. Every other byte stays as it was: the
// rest of that line however long, the other lines and their line ends. Returns false, and
// leaves out empty, when an "@CTRNO" line is the file's last: there is no level line to write.
bool rewriteControlLevel(const QByteArray &file, const QByteArray &levelItem, QByteArray &out);

} // namespace toolcommon
