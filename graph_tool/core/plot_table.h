#pragma once
// The plot of one Next command in memory: the chosen series (Exp_OUT) and the plot data
// (Graph_Data) with a kind for every series column, so later steps find simulated and observed
// columns by what they are, not by where they stand. Both are stored in the temporary database
// under their documented names once the build is done.
#include "graph_tool/core/timeseries.h" // Null, isNull

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace platform
{
struct Status;
}

namespace penvik
{

// One chosen series of an output file.
struct ExpOutRow {
    QString OUT_File; // table prefix of the output file
    QString Variable; // stored code
    int Run = 0;
    int TRNO = 0;
    QString ExperimentID;
    QString CropID;
    QString ExpCheck; // "YES" or "NO"
    QString Axis;     // "X" or "Y"

    // Name of the observed-data table of the run's experiment and crop ("ABCD2601 MZT").
    QString observedTable() const
    {
        return ExperimentID + QLatin1Char(' ') + CropID + QLatin1Char('T');
    }
    bool hasObserved() const
    {
        return ExpCheck.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
    }
};

enum class SeriesKind {
    SimulatedX, // "X_Axis_" columns of output files
    SimulatedY,
    ObservedX, // "X_Exp_Axis_" columns
    ObservedY,
    TFileX, // observed-data files alone
    TFileY,
    SummaryX, // evaluation summary: simulated value
    SummaryY  //                     measured value
};

inline bool isXKind(SeriesKind k)
{
    return k == SeriesKind::SimulatedX || k == SeriesKind::ObservedX || k == SeriesKind::TFileX ||
           k == SeriesKind::SummaryX;
}
inline bool isSimulatedKind(SeriesKind k)
{
    return k == SeriesKind::SimulatedX || k == SeriesKind::SimulatedY;
}
inline bool isObservedKind(SeriesKind k)
{
    return k == SeriesKind::ObservedX || k == SeriesKind::ObservedY;
}

struct PlotColumn {
    QString name;
    SeriesKind kind = SeriesKind::SimulatedY;
    int expRow = -1; // its Exp_OUT row, for output-file plots
};

struct PlotRow {
    QString TheOrder; // null: Null
    double Date = Null;
    QDate RealDate; // invalid: Null
    std::vector<double> cells;
};

class PlotTable
{
public:
    std::vector<PlotColumn> columns;
    std::vector<PlotRow> rows;

    int columnCount() const { return static_cast<int>(columns.size()); }
    int rowCount() const { return static_cast<int>(rows.size()); }
    // Adds a series column, empty in every row; an existing name is shared (returns its index).
    int addColumn(const QString &name, SeriesKind kind, int expRow = -1);
    int column(const QString &name) const { return m_byName.value(name, -1); }
    int appendRow();
    void dropColumn(int c);
    // Columns of one kind, in table order.
    std::vector<int> columnsOf(SeriesKind kind) const;
    int countOf(SeriesKind kind) const { return static_cast<int>(columnsOf(kind).size()); }
    bool columnEmpty(int c) const;
    bool anyData() const; // AnyDataExists
    void clear();

private:
    QHash<QString, int> m_byName;
};

// Row look-ups by one key, kept up to date as rows are appended through it: the rows of a key
// in insertion order, so "the first row of this key" and "the first row of this key whose cell
// is Null" need no scan of the table.
class KeyedRows
{
public:
    enum class By { TheOrder, Date, RealDate };
    KeyedRows(PlotTable &table, By by);
    // First row with the key; -1 when none.
    int first(const QString &theOrder) const;
    int first(double date) const;
    int first(const QDate &realDate) const;
    // The n-th row (from 0) with the key; -1 when the key has fewer rows.
    int nth(double date, int n) const;
    // First row with the key whose cell in column c is Null; -1 when none.
    int firstFree(const QString &theOrder, int c) const;
    int firstFree(double date, int c) const;
    // Appends a row and files it under the key the caller then sets.
    int append(const QString &theOrder);
    int append(double date);
    int append(const QDate &realDate);

private:
    int firstFreeIn(const std::vector<int> *rows, int c) const;
    PlotTable &m_table;
    By m_by;
    QHash<QString, std::vector<int>> m_text;
    std::unordered_map<double, std::vector<int>> m_number;
    QHash<qint64, std::vector<int>> m_day;
};

// The ordered view of the rows by a key (Date or RealDate), ties in insertion order; rows
// without the key first, as the database orders Nulls.
std::vector<int> orderedRows(const PlotTable &table, KeyedRows::By by);

// One element of the export arrays.
struct ExportCell {
    enum class Kind { Unset, Null, Number, Date, Text };
    Kind kind = Kind::Unset;
    double number = 0;
    QDate date;
    QString text;
    static ExportCell null() { return {Kind::Null, 0, {}, {}}; }
    static ExportCell value(double v)
    {
        return isNull(v) ? null() : ExportCell{Kind::Number, v, {}, {}};
    }
    static ExportCell day(const QDate &d)
    {
        return d.isValid() ? ExportCell{Kind::Date, 0, d, {}} : null();
    }
    static ExportCell label(const QString &t) { return {Kind::Text, 0, {}, t}; }
};

// One value of ExportData: small, as a plot can hold millions of them.
struct ExportValue {
    ExportCell::Kind kind = ExportCell::Kind::Unset;
    double number = 0; // the number, or the date's Julian day
    static ExportValue null() { return {ExportCell::Kind::Null, 0}; }
    static ExportValue value(double v)
    {
        return isNull(v) ? null() : ExportValue{ExportCell::Kind::Number, v};
    }
    static ExportValue day(const QDate &d)
    {
        return d.isValid()
                   ? ExportValue{ExportCell::Kind::Date, static_cast<double>(d.toJulianDay())}
                   : null();
    }
    QDate date() const { return QDate::fromJulianDay(static_cast<qint64>(number)); }
};

// What the spreadsheet export and the data window read of a plot (FindExcelData).
struct ExportArrays {
    std::vector<ExportCell> SeriesLabels;  // ExportSeriesLabels, from 0
    std::vector<ExportCell> SeriesColumns; // ExportSeriesColumns
    int RowCount = 0;                      // ExportRowCount
    int XCount = 0, YCount = 0, ObsXCount = 0, ObsYCount = 0;
    bool Ready = false; // ExportDataReady
    bool twoBlocks = false;

    // ExportData(row, column), both from 1; rows 1 to rows, columns 1 to columns.
    void reset(int rows, int columns)
    {
        m_rows = rows;
        m_columns = columns;
        m_data.assign(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns + 1),
                      ExportValue{});
    }
    int dataRows() const { return m_rows; }
    int dataColumns() const { return m_columns; }
    ExportValue &at(int row, int column)
    {
        return m_data[static_cast<size_t>(row) * static_cast<size_t>(m_columns + 1) +
                      static_cast<size_t>(column)];
    }
    ExportValue at(int row, int column) const
    {
        if (row < 1 || column < 1 || row > m_rows || column > m_columns)
            return {};
        return m_data[static_cast<size_t>(row) * static_cast<size_t>(m_columns + 1) +
                      static_cast<size_t>(column)];
    }

private:
    int m_rows = 0, m_columns = 0;
    std::vector<ExportValue> m_data;
};

// Exp_OUT and Graph_Data in the database, replacing the previous ones: each one transaction,
// one prepared insert. A plot with more columns than a table can hold is refused.
platform::Status storeExpOut(const QSqlDatabase &db, const std::vector<ExpOutRow> &rows);
platform::Status storeGraphData(const QSqlDatabase &db, const PlotTable &table,
                                const QString &name = QStringLiteral("Graph_Data"));
inline constexpr int MaxPlotColumns = 1990;

} // namespace penvik
