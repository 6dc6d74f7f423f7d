#pragma once
// Fixed-column text helpers for the stand-in's readers and writers: a column is a byte.
#include <string>
#include <string_view>
#include <vector>

namespace standin
{

// Nearest integer, halves away from zero.
long nint(double x);
// Integer right-justified in width columns; asterisks fill the field when it does not fit.
std::string fmtInt(long value, int width);
// Fixed-point number with the given decimals, right-justified; asterisks when it does not fit.
std::string fmtFixed(double value, int width, int decimals);
// Text left-aligned in width columns: padded with blanks or cut.
std::string fmtText(std::string_view text, int width);
// Text right-aligned in width columns; a longer text is kept whole.
std::string rightIn(std::string_view text, int width);

std::string trimmed(std::string_view text);
std::string upper(std::string_view text);
// Columns first..last (1-based, inclusive) of line; the part beyond the line's end is empty.
std::string columns(std::string_view line, int first, int last);
// From column first to the end of the line.
std::string columnsFrom(std::string_view line, int first);
std::vector<std::string> words(std::string_view text);

// Whole-text conversions: blanks around the number are allowed, nothing else.
bool parseInt(std::string_view text, int &value);
bool parseDouble(std::string_view text, double &value);

} // namespace standin
