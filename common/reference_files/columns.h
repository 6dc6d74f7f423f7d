#pragma once
// Text helpers for the fixed-column files the lookups read; the columns themselves are cut by
// platform::fixed::columns.
#include <QString>
#include <string>
#include <string_view>

namespace reffiles
{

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

} // namespace reffiles
