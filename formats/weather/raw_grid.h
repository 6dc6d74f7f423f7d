#pragma once
// Raw daily weather data as outside tables hold them: a grid of text cells with column headers
// and column properties, and its loaders (text/PRN, delimited text, dBase tables).
#include "platform/feedback.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

namespace weather
{

// The grid's variable list: 0 DATE, 1 SRAD, 2 TMAX, 3 TMIN, 4 RAIN, 5 DEWP, 6 WIND, 7 SUNH,
// 8 " PAR", 9 TDRY, 10 TWET, 11 EVAP, 12 RHUM (the import-limit order).
inline constexpr int GridVariableCount = 13;
extern const std::array<const char *, GridVariableCount> GridVariables;

// Codes of a DATE column (its unit index).
enum DateCode {
    DateYYDDD = 0,
    DateYYYYDDD = 1,
    DateSerial = 2,
    DateYY = 3,
    DateYYYY = 4,
    DateMonth = 5,
    DateDayOfYear = 6,
    DateDayOfMonth = 7,
    DateShort = 8,
    DateShort2 = 9,
    DateDMY = 10,
    DateDMY2 = 11,
    DateYYYYMMDD = 12,
    DateMonthName = 13
};

struct ColumnProperty {
    int variable = 0;
    int unit = 0; // the date code for a DATE column
    double multiplier = 1.0;
    double offset = 0.0;
    QString note; // the unit name shown on the header; empty: unassigned
};

// Row 0 is the header row; data rows start at 1. Headers and properties move with their
// columns when columns are inserted or deleted.
class RawGrid
{
public:
    RawGrid() { reset(10, 6); }
    void reset(int rowCount, int columnCount);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return m_columns; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    void setColumnCount(int columns);
    // Appends a data row (grows the column count to fit).
    void appendRow(const QStringList &cells);
    void insertRow(int row);
    void deleteRow(int row);
    // Inserts an empty column to the right of `column`.
    void insertColumnAfter(int column);
    void deleteColumn(int column);
    // Inserts a column at position 0 (the constructed date column).
    void insertColumnAtStart();

    QStringList headers;               // one per column plus one; " " = not imported
    std::vector<ColumnProperty> props; // one per column
    // Every header blank, every property default.
    void resetHeadersAndProperties();
    void setHeader(int column, const QString &header, int variable, int unit, const QString &note);
    void clearHeader(int column);

private:
    std::vector<QStringList> m_rows;
    int m_columns = 0;
};

// ---- Loaders ---------------------------------------------------------------------------------

// Appends a text file's non-blank lines as blank-separated words (commas and tabs count as
// blanks).
platform::Status LoadAnAsciiFile(const QString &path, RawGrid &grid,
                                 platform::Feedback *feedback = nullptr);
// Replaces the grid with a delimited file; the delimiter is the one among , ; # tab | that
// splits the first lines most evenly. Quoted fields may hold the delimiter.
platform::Status loadDelimitedFile(const QString &path, RawGrid &grid,
                                   platform::Feedback *feedback = nullptr);
char detectDelimiter(const std::vector<std::string> &lines);
// Appends the records of a dBase (.DBF) table, each field as text.
platform::Status LoadADBFFile(const QString &path, RawGrid &grid);

// Replaces the grid with rows read elsewhere (a worksheet), the header row put above them as
// LoadData does.
void loadRows(const std::vector<QStringList> &rows, RawGrid &grid);

} // namespace weather
