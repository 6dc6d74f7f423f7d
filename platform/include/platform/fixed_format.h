#pragma once
// Fixed-column text fields, the way the suite's model files have always been read and written:
// a column is a byte, numbers use '.' whatever the locale.
//
// Reading: Iw (blanks ignored, a blank field is 0), Fw.d and Ew.d (a field without '.' takes d
// implied decimals; an exponent is accepted; a blank field is 0), Aw (the columns as they are).
// Writing: right-justified, halves rounded away from zero, a leading zero only when the field has
// room for it (.0800 in F5.4), asterisks filling a field that is too narrow.
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fixed
{

// Nearest integer, halves away from zero. Values beyond the range of long (and NaN) saturate,
// so that a writer shows asterisks instead of an undefined conversion.
long nint(double x);

// Iw: integer right-justified in width columns; asterisks when it does not fit.
std::string fmtInt(long value, int width);
// Fw.d: fixed-point number with the given decimals, right-justified; the leading zero of a
// number below 1 is dropped when the field has no room for it; asterisks when it does not fit.
// A value that rounds to zero is written without a minus sign.
std::string fmtFixed(double value, int width, int decimals);
// Ew.d: "0.dddddE+xx" right-justified; asterisks when it does not fit.
std::string fmtExp(double value, int width, int decimals);
// Aw: text left-aligned in width columns: padded with blanks or cut.
std::string fmtText(std::string_view text, int width);
// Text right-aligned in width columns; a longer text is kept whole.
std::string rightIn(std::string_view text, int width);

// The suite's one trim. Which characters count as blanks differs by the text a caller holds, so
// it names them: any blank of a line (the default), or the blank alone where a file pads its
// fields with blanks and a tab or a CR is part of the text.
enum class Ends { Both, Left, Right };
inline constexpr std::string_view AnyBlank = " \t\r\n";
inline constexpr std::string_view Spaces = " ";
// The text without the given blanks at the given ends, as a view into it.
std::string_view trimmedView(std::string_view text, std::string_view blanks = AnyBlank,
                             Ends ends = Ends::Both);
// The same as a copy, for a text that does not outlive the call.
std::string trimmed(std::string_view text, std::string_view blanks = AnyBlank,
                    Ends ends = Ends::Both);
// Text already decoded: without the given blanks, or, in the first form, without white space as
// Qt has it (QChar::isSpace: tab, line ends, the no-break space, ...).
QString trimmed(QStringView text, Ends ends);
QString trimmed(QStringView text, std::string_view blanks, Ends ends = Ends::Both);
// The suite's one upper-casing of file text: the letters a-z only, so codes compare the same
// whatever the user's locale and bytes beyond ASCII stay as they are.
char upper(char c);
std::string upper(std::string_view text);
// Columns first..last (1-based, inclusive) of line, as a view into it; the part beyond the line's
// end is empty, and so is the whole when last < first. A first below 1 counts from column 1.
// This is the suite's one cutter of fixed columns: callers with a (first, width) or 0-based
// habit convert to it rather than cutting by hand.
std::string_view columns(std::string_view line, int first, int last);
// Columns first..last padded with blanks to their full width (an A field of a short line).
std::string field(std::string_view line, int first, int last);
// From column first to the end of the line (a first below 1: the whole line).
std::string_view columnsFrom(std::string_view line, int first);
std::vector<std::string> words(std::string_view text);
// The same words as views into text, into a list the caller keeps from line to line.
void words(std::string_view text, std::vector<std::string_view> &into);

// The names of a column-header line ("@P PDATE  PPOP"), split at any blank: space, tab, CR,
// form feed and the no-break space (byte A0, or C2 A0 as UTF-8 writes it), so a name typed after
// a tab is found like any other. first and last are the 1-based columns of the name itself.
struct HeadingName {
    std::string name;
    int first = 0, last = 0;
};
std::vector<HeadingName> headingNames(std::string_view header);
// The bytes of the blank at byte i of a header line, as headingNames splits at it: 1, or 2 for
// C2 A0; 0 where a name's character stands.
size_t headingBlank(std::string_view header, size_t i);
// A header's text, or one fixed-column field of it, without the blanks headingNames splits at
// on either end: "\tLAID" is LAID.
std::string_view headingTrimmed(std::string_view text);

// Whole-text conversions: blanks around the number are allowed, nothing else.
// parseInt is the suite's one reading of a whole number: an optional sign and decimal digits,
// within the int range; a blank text, a trailing letter or a fraction is no number (false, and
// value is left as it was).
bool parseInt(std::string_view text, int &value);
bool parseDouble(std::string_view text, double &value);

// Iw field: blanks anywhere are ignored, a blank field reads 0. False when the field holds
// anything but an optionally signed run of digits, or the number does not fit an int.
bool readInt(std::string_view text, int &value);
// Fw.d / Ew.d field: blanks ignored, a blank field reads 0; without '.' the mantissa takes
// `decimals` implied decimals. False when the field is not a finite number.
bool readReal(std::string_view text, int decimals, double &value);

} // namespace platform::fixed
