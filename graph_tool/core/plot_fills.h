#pragma once
// The fills of the plot data, on rows already read from the output and observed-data tables:
// no database here, so each row rule can be tested on literal rows. Rows are merged through
// key indexes: the first series appends every row (repeated keys too), a later series writes
// the n-th row of a key into the n-th row of that key (a day of year met again a year later
// takes the next row of that day), observed values into the first row of their key whose cell
// is still Null (replicates take the next one).
#include "graph_tool/core/plot_table.h"
#include "platform/feedback.h"

#include <QDate>
#include <QString>
#include <vector>

namespace penvik
{

// One output row of a series' run, in the order the fill reads it.
struct RunRow {
    QString DATE;      // "YYYY DDD"
    double day = Null; // the table's day column (CDAY, DAP or DAS)
    double value = Null;
};

struct SimulatedSeries {
    int column = -1;      // its column in the plot
    bool runFound = true; // the run check: the run is in the file's run table
    std::vector<RunRow> rows;
};

// The day of year of a "YYYY DDD" text: the number from its sixth character on.
double dayOfYear(const QString &dateText);
// Calendar date of a "YYYY DDD" text; invalid when it is none.
QDate dateOf(const QString &dateText);

// Simulated Y series by days after planting (optXAxis 0) or day of year (2). Returns false
// (the fill failed) when no row was written, or a day-column value is Null on the day axis.
// firstDay/lastDay: per series (index k from 1), 9999 = not seen.
bool fillSimulatedByDays(PlotTable &table, const std::vector<SimulatedSeries> &series, int optXAxis,
                         std::vector<int> &firstDay, std::vector<int> &lastDay,
                         platform::Feedback *feedback = nullptr);
// Simulated X columns of a scatter plot on the day axes, by the key and rule of the Y series,
// so each X value meets the Y values of its own run's day.
void fillSimulatedXByDays(PlotTable &table, const std::vector<SimulatedSeries> &series,
                          int optXAxis);

// Simulated Y series by calendar date, keyed by TheOrder; run limits per series (index k from
// 1, invalid = never set). False when no row was written or a DATE is no date.
bool fillSimulatedByDate(PlotTable &table, const std::vector<SimulatedSeries> &series,
                         std::vector<QDate> &firstDate, std::vector<QDate> &lastDate,
                         platform::Feedback *feedback = nullptr);
void fillSimulatedXByDate(PlotTable &table, const std::vector<SimulatedSeries> &series);

// Observed values of one series: the rows of its treatment that hold a value, in table order.
struct ObservedValue {
    QString TheOrder;
    double value = Null;
};
struct ObservedSeries {
    int column = -1;
    std::vector<ObservedValue> values;
    QDate reference; // day 0 of the run (observed Y by days only)
};

// Observed X by TheOrder into the first row of that date whose column is Null, else a new row
// holding only TheOrder (both day axes and the calendar date).
void fillObservedByOrder(PlotTable &table, const std::vector<ObservedSeries> &series);
// Observed Y by days: every value a row of its own, Date = days from the reference date.
void fillObservedYByDays(PlotTable &table, const std::vector<ObservedSeries> &series);
// Reference date: the date of the run's first row less its day count.
QDate referenceDate(const QString &firstDATE, int dayCount);

// RealDate from TheOrder for every row that has one.
void changeDateFormat(PlotTable &table);

// MakePlotData1: a row for every missing whole day between the first non-zero and the last
// Date key, or every missing calendar day between the first and last RealDate.
void completeDays(PlotTable &table);
void completeDates(PlotTable &table, platform::Feedback *feedback = nullptr);
// The rows with Date 0 but the last added (and those without TheOrder) are deleted.
void keepOneDayZero(PlotTable &table);
// FillNullDataInOut1: linear interpolation by row position inside each series' run limits.
// limits[k] = (first key, last key) of columns[k]; an unknown first key leaves the column.
struct RunLimits {
    double first = Null;
    double last = Null;
};
void interpolateRuns(PlotTable &table, const std::vector<int> &columns,
                     const std::vector<RunLimits> &limits, KeyedRows::By by);
// FillNullDataInOut0: within each run of equal keys every Null cell of the given columns takes
// the first value of that run.
void copyWithinKeys(PlotTable &table, const std::vector<int> &columns, KeyedRows::By by);

// One observed-data table of the observed-files road, with its chosen variables and
// treatments.
struct ObservedTable {
    QString name;                  // shown name, "ABCD2601 MZT"
    std::vector<QString> TheOrder; // per row
    std::vector<int> DATE;         // day of year per row
    std::vector<int> TRNO;
    QStringList columns;                     // variable columns
    std::vector<std::vector<double>> values; // per column, per row
    QStringList variables;                   // chosen for this axis
    std::vector<int> treatments;             // chosen treatments
};
// The X (xStep) or Y step of the observed-files road: columns per variable and treatment,
// the seed, then every value into the first row of its key whose cell is Null. Returns the
// number of columns added.
int fillObservedTables(PlotTable &table, const std::vector<ObservedTable> &tables, bool xStep,
                       bool seed, int optXAxis, platform::Feedback *feedback = nullptr);
QString observedFileColumn(const QString &variable, const QString &table, int trno, bool x);

} // namespace penvik
