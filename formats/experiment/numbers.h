#pragma once
// Number text of the experiment file. Every number the file carries goes through these helpers,
// so the file always has "." as its decimal point and the same shortest form, whatever the
// user's locale: 0.75 -> ".75", -0.5 -> "-.5", 1.50 -> "1.5", -99.0 -> "-99".
#include <QString>
#include <QVariant>
#include <optional>
#include <string>

namespace expfile
{

// How a value is brought to a number of decimals before it becomes number text (the suite's one
// rounding, platform::roundedText, does it).
enum class Rounding {
    HalfAwayFromZero, // picture masks such as "#0.0": 1.125 -> 1.13, 2.5 -> 3
    HalfToEven,       // whole-number steps of the file: 24.5 -> 24, 25.5 -> 26
};

// Shortest number text of a value: empty for a missing (null) value; a number with at most seven
// significant digits (the tables hold single-precision numbers), "." as the decimal point, no
// zero before the point of a value between -1 and 1, no trailing zeros, no exponent. A text is
// trimmed and its "," become "."; when it then reads as a decimal number it is written in the
// same shortest form ("1.50" -> "1.5"), otherwise it is given back as it is ("FE001").
QString FormatValue(const QVariant &value);

// Shortest number text of a number (the numeric half of FormatValue).
QString numberText(double value);

// The value rounded to `decimals` places (0 for a whole number) and then written as number text.
// Rounding works on the value's seven-significant-digit decimal form, so a single-precision 1.125
// stored as a double still counts as an exact half.
QString roundedText(double value, int decimals, Rounding rounding);

// Like roundedText but keeps exactly `decimals` digits after the point and the zero before it
// ("0.80", "5.0"): the form of the precipitation value of environment modifications.
QString fixedText(double value, int decimals, Rounding rounding);

// Reads a number from a text the way the file's values are written: blanks around it allowed,
// "." as the decimal point (a "," is taken as a point too). Empty when it is not a number.
std::optional<double> parseNumber(const QString &text);

// The value rounded to seven significant digits, as a single-precision field keeps it.
double singlePrecision(double value);

} // namespace expfile
