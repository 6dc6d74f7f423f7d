#pragma once
// The soil builder's one rounding rule and the soil file's reading of a number; the number
// texts themselves are platform's (platform/rounding.h).
#include <string_view>

namespace soilfile
{

// The value a number field of `width` characters holds once written: the value itself when its
// text fits, else platform::fittedNumberText's rounding; unchanged when even the whole number
// does not fit (the writer then refuses it).
double heldValue(double value, int width = 5);

// Reads a number the way fixed-column fields hold one: blanks and tabs anywhere are skipped,
// then an optional sign, digits with "." as the decimal point and an optional exponent
// introduced by E or D; reading stops at the first character that cannot continue the number.
// A text without a number at its start gives 0.
double readNumber(std::string_view text);

} // namespace soilfile
