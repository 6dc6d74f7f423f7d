#pragma once
// The one rule for the data rows of the suite's text files, fixed-column or blank-separated:
// a field that does not read as its column's kind, a row holding fewer values than its header
// names, a line cut short and a day that is no day are named with the file, the line and the
// column. The reader then refuses the row or leaves the value missing, and says so through the
// report below; nothing is read as 0 and no value slides under another column's name.
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::rows
{

enum class Fault {
    NotANumber,   // the field holds something that is no number
    NotAnInteger, // the field holds a number with a fraction, or no number
    MissingValue, // the row holds fewer values than its header names
    CutShort,     // the line ends before the columns its row needs
    NotADay,      // a date field that names no day of its year
};

struct Problem {
    int line = 0;   // 1-based line of the file
    int column = 0; // 1-based byte column where the field starts; 0 for the row as a whole
    QString name;   // the column's name, when the file or the format names it
    Fault fault = Fault::NotANumber;
    QString text; // the field as it stands in the file (trimmed)
    // What happened to the row: refused, or only this value left missing.
    bool rowRefused = true;
};

// How one field reads.
enum class Field { Value, Blank, Bad };

// A number field: blanks around it are allowed; '.' is the decimal point; an exponent may be
// written with E or D (either case), as the model's files do. A blank field is Blank (the
// caller decides whether that is missing); -99 is an ordinary number here.
Field number(std::string_view field, double &value);
// An integer field: as number(), and the value must be whole and fit an int.
Field integer(std::string_view field, int &value);
// A day of the year written as YYDDD or YYYYDDD (blanks around allowed): Value when the day
// lies in 1..365 (366 in a leap year, a two-digit year judged as the suite completes it); year
// is the year as written (four digits when the text has seven).
Field dayOfYear(std::string_view field, int &year, int &day);

// The blank-separated values of a data row, into a list the caller keeps from line to line.
void values(std::string_view line, std::vector<std::string_view> &into);

// Where a fixed-column data row falls short of the fields its header cut. The fields follow
// each other from column `firstColumn` (1-based); fieldEnds holds the last column of each, in
// order, values standing right-aligned under their names. The row is CutShort when the line
// (its trailing blanks and '\r' left out) ends inside a field that further fields follow, and
// MissingValue when a field is blank: a value left out lets the ones after it slide left under
// the wrong names and leaves the last field empty. A line ending inside its last field is
// whole (a last value may end before its name). `column` is where the fault starts (the first
// blank field, or the column after the line's end when the field lies past it); `field` is the
// index in fieldEnds of the field concerned.
struct RowShape {
    Fault fault = Fault::MissingValue;
    int column = 0;
    int field = 0;
};
std::optional<RowShape> fixedRow(std::string_view line, int firstColumn,
                                 const std::vector<int> &fieldEnds);

// The problems of one file, in the order they were found, with the one text every reader shows.
class Report
{
public:
    Report() = default;
    explicit Report(QString file);

    void setFile(const QString &file) { m_file = file; }
    const QString &file() const { return m_file; }

    void add(Problem problem);
    void add(int line, int column, Fault fault, std::string_view text = {}, QString name = {},
             bool rowRefused = true);

    bool empty() const { return m_problems.empty(); }
    size_t size() const { return m_problems.size(); }
    const std::vector<Problem> &problems() const { return m_problems; }
    int rowsRefused() const;

    // "FILE: line 12, column 31 (SLLL): "abc" is not a number; the row was not read." one
    // problem a line, at most `shown` of them, then how many more there are. Empty when the
    // file read cleanly.
    QString message(int shown = 10) const;
    // A failure naming the file and the first problem's line and column; its message is the
    // whole of message(), file included, so show that text rather than describe()'s.
    // Success when there is nothing to report.
    Status status(int shown = 10) const;

private:
    QString m_file;
    std::vector<Problem> m_problems;
};

// The text of one problem without the file: "line 12, column 31 (SLLL): "abc" is not a
// number; the row was not read."
QString describe(const Problem &problem);

} // namespace platform::rows
