#pragma once
// Number text of the soil file and the soil builder's one rounding rule. Texts always use "."
// as the decimal point, whatever the user's locale, and never carry an exponent.
#include <optional>
#include <string>
#include <string_view>

namespace soilfile
{

// Shortest decimal text with at most seven significant digits, no exponent, no trailing zeros,
// no point for whole numbers. leadingZero false drops the zero before the point (.086, -.5).
std::string numberText(double value, bool leadingZero = false);

// numberText brought to at most `width` characters by rounding away decimals (half to even):
// 12.349 in 5 gives 12.35. Empty when even the whole number does not fit (123456 in 5).
std::optional<std::string> fittedNumberText(double value, int width, bool leadingZero = false);

// The value a number field of `width` characters holds once written: the value itself when its
// text fits, else fittedNumberText's rounding; unchanged when even the whole number does not fit
// (the writer then refuses it).
double heldValue(double value, int width = 5);

// Reads a number the way fixed-column fields hold one: blanks and tabs anywhere are skipped,
// then an optional sign, digits with "." as the decimal point and an optional exponent
// introduced by E or D; reading stops at the first character that cannot continue the number.
// A text without a number at its start gives 0.
double readNumber(std::string_view text);

} // namespace soilfile
