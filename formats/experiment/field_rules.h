#pragma once
// How the experiment-file reader takes values out of fixed columns. Columns are byte positions
// counted from 1 on the untrimmed line; a range past the end of a short line gives what exists.
#include <optional>
#include <string>
#include <string_view>

namespace expfile
{

// The number a field begins with: blanks, tabs and line feeds are ignored wherever they stand,
// then a sign, digits with at most one '.', and an exponent (E or D) are read up to the first
// character that does not fit. A field that does not begin with a number gives 0.
double fieldNumber(std::string_view field);

// True when the field, apart from blanks around it, is wholly one number.
bool numericTest(std::string_view field);

// A name's text: the field trimmed, then its first `most` characters trimmed again.
std::string nameText(std::string_view field, size_t most);

// A comment line has '!' as its first non-blank character; its comment text is the line
// without its first character.
bool isCommentLine(std::string_view line);
std::string commentText(std::string_view line);

// The 16-bit whole number a value is stored as, or nothing when it does not fit.
std::optional<int> toInt16(double value);

// A value a 4-byte real can hold (finite and within its range).
bool fitsSingle(double value);

// The four-character date rule: a trimmed date of exactly four characters lost the leading
// zero of its two-digit year, so it gets it back ("2061" -> "02061").
bool isFourCharacterDate(std::string_view trimmed);

} // namespace expfile
