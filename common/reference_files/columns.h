#pragma once
// Byte-column helpers for the fixed-column files the lookups read. Columns are 1-based byte
// positions; a slice past the end of a line is short or empty, never an error.
#include <QString>
#include <string>
#include <string_view>

namespace ostrel::lookups
{

// Characters first..first+count-1 (1-based) of line; shorter or empty past its end.
std::string_view columns(std::string_view line, int first, int count);
// Characters from first (1-based) to the end.
std::string_view columnsFrom(std::string_view line, int first);

// Blanks removed at both ends (blanks only, as the files pad with blanks).
std::string_view trimBlanks(std::string_view text);
bool isBlank(std::string_view text);

// Removes every occurrence of ch.
std::string withoutChar(std::string_view text, char ch);
// Replaces every occurrence of from by to.
std::string replacedChar(std::string_view text, char from, char to);

// A line "counts" in the code tables and the profile when, blanks trimmed, it is not empty and
// does not begin with "!".
bool lineCounts(std::string_view line);

// File bytes as text for the database and the user.
QString text(std::string_view bytes);

} // namespace ostrel::lookups
