#pragma once
// The one reading of numbers written as text: in every file the suite reads and in every box
// the user types a number into. '.' is the decimal point whatever the user's locale, so a file
// written on one machine reads the same on any other, and "1.500" typed under a locale with a
// decimal comma is one and a half. Missing-value codes such as -99 are ordinary numbers here;
// what counts as missing is the reader's business.
#include <QLocale>
#include <QStringView>
#include <optional>
#include <string_view>

namespace platform
{

// The whole text is one number: blanks (space, tab, CR, LF) around it, then an optional sign,
// digits with at most one '.' and at least one digit (".5", "-.5", "+1", "1." all read), and an
// optional exponent of 'E' or 'e', a sign and digits. Anything else, a ',' decimal, group
// separators, "inf", "nan", hexadecimal or a number beyond the double range, is no number
// (nullopt). A value too small to represent reads as zero.
std::optional<double> parseNumber(std::string_view text);
std::optional<double> parseNumber(QStringView text);

// The number a fixed-column field begins with, the way the old readers took one: blanks and tabs
// anywhere are skipped, then an optional sign, digits with '.', and an exponent introduced by
// E or D (either case) when digits follow it; reading stops at the first character that cannot
// continue the number. A text that does not begin with a number gives 0.
double leadingNumber(std::string_view text);
double leadingNumber(QStringView text);

// The locale of the spin boxes that take decimal numbers: '.' as the decimal point and no group
// separators, shown and typed, whatever the user's locale; so "1.5" typed in any locale is one
// and a half, as in every other box.
QLocale numberLocale();

} // namespace platform
