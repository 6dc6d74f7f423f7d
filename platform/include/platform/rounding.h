#pragma once
// The one decimal rounding of the suite, for every number a program writes to a file or shows.
// A double is first taken as the decimal number it stands for, at a number of significant
// digits, and that decimal is rounded: so 1.125 read from a file is an exact half, 0.1 * 3 is
// 0.3, and 1234.5650000001 lies above the half and goes up, whatever the binary error says.
#include <optional>
#include <string>

namespace platform
{

enum class Rounding {
    HalfAwayFromZero, // picture masks such as "#0.0" and the model's F fields: 2.5 -> 3
    HalfToEven,       // the database engine's and the statistics' rounding: 2.5 -> 2, 3.5 -> 4
};

// Significant digits of the decimal a double stands for. The binary error of a computation lies
// beyond the fifteenth digit; a single-precision field of the old tables keeps seven. Exact takes
// the binary value itself (seventeen digits tell every double apart), so a half is only where
// the binary value is one: the rounding of the C library's and Qt's number texts, which files
// written that way keep (half to even: the C library's; half away from zero: Qt's), and, as
// theirs, roundedText keeps the sign of a negative value that rounds to zero ("-0.0").
enum class Digits { Double = 15, Single = 7, Exact = 17 };

// The value rounded to `decimals` places (negative: to tens, hundreds, ...). NaN and infinities
// come back as they are.
double roundTo(double value, int decimals, Rounding rounding, Digits digits = Digits::Double);

// The two modes by name, for the many callers that round to a number of decimals.
inline double roundHalfEven(double value, int decimals, Digits digits = Digits::Double)
{
    return roundTo(value, decimals, Rounding::HalfToEven, digits);
}
inline double roundHalfAwayFromZero(double value, int decimals, Digits digits = Digits::Double)
{
    return roundTo(value, decimals, Rounding::HalfAwayFromZero, digits);
}

// The rounded value as text with '.' as the decimal point, no exponent and no trailing zeros
// beyond minFraction digits after the point; leadingZero keeps the "0" of "0.5" (else ".5").
// Zero has no sign (but see Digits::Exact). Empty for NaN and infinities.
std::string roundedText(double value, int decimals, Rounding rounding,
                        Digits digits = Digits::Double, int minFraction = 0,
                        bool leadingZero = true);

// The decimal the value stands for, unrounded, in the same text form ("0.1125", "-12.5",
// "150"); empty for NaN and infinities.
std::string decimalText(double value, Digits digits = Digits::Double, bool leadingZero = true);

// Number text for the fixed-column files: the decimal point is always '.', whatever the user's
// locale, and there is never an exponent.

// Shortest decimal text with at most seven significant digits, no trailing zeros and no point
// for whole numbers, as a single-precision field keeps a value; leadingZero false drops the zero
// before the point (.086, -.5). Not finite: "-99", the files' missing value.
std::string numberText(double value, bool leadingZero = false);

// numberText brought to at most `width` characters by rounding away decimals (half to even):
// 12.349 in 5 gives 12.35. Empty when even the whole number does not fit (123456 in 5).
std::optional<std::string> fittedNumberText(double value, int width, bool leadingZero = false);

// A figure with a fixed number of decimals, as the reports, views and charts of the analysis
// programs write it: the decimal the value stands for, an exact half rounded away from zero
// (12137.25 to one decimal is 12137.3; 4.315 and 4.055 to two are 4.32 and 4.06). A negative
// value that rounds to zero keeps its sign ("-0.0"); from 1e15 on the double's own digits are
// written. Not finite, or more than 15 decimals: the C library's "%.*f" text.
std::string fixedText(double value, int decimals);

} // namespace platform
