#pragma once
// Word and field routines that every reader of the suite's fixed-column text files uses to take a
// line apart. A line is bytes (one byte, one column); columns and word numbers are 1-based. The
// routines keep no state and report bad input only through their results.
#include <cstdint>
#include <string>
#include <string_view>

namespace weather
{

// Number of blank-separated words in the line, modulo 256. Only the blank (32) separates words:
// a tab is part of a word.
std::uint8_t WordCount(std::string_view line);

// Column at which the n-th word begins, counting from column start (a start inside a word counts
// the rest of that word as word 1). 0 when there is no such word within the first 255 columns,
// when n is 0 or when start lies beyond the line. A start of 0 scans from column 1.
std::uint8_t WordPosition(std::uint8_t start, std::uint8_t n, std::string_view line);

// Text from the start of word `first` to the end of word first + count - 1, with the blanks
// between them as in the line and no trailing blanks. Fewer words than asked: the rest of the line.
std::string ExtractWords(std::uint8_t first, std::uint8_t count, std::string_view line);

// The field routines take at most `width` bytes from the 1-based column `start` (fewer when the
// line ends first), drop trailing bytes of code 32 or lower and leading blanks, and parse the
// rest with "." as the decimal point whatever the locale. On success they store the value and
// return true; otherwise they store the missing value (0, -99, -99.0) and return false.

// Integer field, stored as its low 16 bits (70000 gives 4464).
bool FieldToWord(std::uint16_t &value, std::string_view line, std::int32_t start,
                 std::int32_t width);
// Integer field: optional sign and decimal digits, within the 32-bit signed range.
bool FieldToInt(std::int32_t &value, std::string_view line, std::int32_t start, std::int32_t width);
// Real field: optional sign, digits with an optional "." and fraction, optional exponent.
bool FieldToReal(double &value, std::string_view line, std::int32_t start, std::int32_t width);

} // namespace weather
