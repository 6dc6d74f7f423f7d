#pragma once
// What the chart window makes of a built plot, without widgets: which simulated and observed
// series belong together, the chart's own gap filling, the power-of-ten scaling onto one axis,
// the colour and marker tables, the legend and label texts, and the chart model that the window
// draws with Qt Charts.
#include "graph_tool/core/program_state.h"

#include <QColor>
#include <QPointF>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

namespace penvik::chart
{

// A simulated series and its observed partner, as plot column indexes.
struct Pair {
    int sim = -1;
    int obs = -1;
};
// FindMatchingPairs: output-file plots pair each observed Y series with the simulated series of
// its own chosen-series row; summary and simulated-versus-observed plots pair k-th with k-th.
std::vector<Pair> FindMatchingPairs(const ProgramState &state);

// The pairs of a scatter chart: Y columns against their X column.
struct XYPair {
    int x = -1;
    int y = -1;
    bool observed = false;
};
// FindPairsXY: simulated Y against the simulated X of the same run (every X series keeps its
// own matches), observed Y against the observed X of the same treatment, summary and
// simulated-versus-observed plots k-th against k-th.
std::vector<XYPair> FindPairsXY(const ProgramState &state);

// The chart's gap filling: empty cells of the simulated series take the value of a row of the
// same X point (FillNullDataInOut0 of the chart; FillNullDataInOut_expVSsim by calendar day).
void fillSameDay(ProgramState &state);

// MakeDataAdjusted and MakeDataAdjusted_Remove_Multiplier: the factor of every series column
// (1 for none) and its new name (" x " and the factor appended).
struct Scaling {
    std::vector<double> factor;
    QStringList names;
};
Scaling MakeDataAdjusted(const PlotTable &table, bool summary);
void removeCommonMultiplier(Scaling &scaling);
// The scaled copy as Adjusted_Graph_Data, in the database and in memory.
PlotTable adjustedTable(const PlotTable &table, const Scaling &scaling, int optXAxis);
platform::Status storeAdjusted(const QSqlDatabase &db, const PlotTable &adjusted);

// FindMaxValueScale over every series of the adjusted table.
struct ValueRange {
    double minimum = 9999;
    double maximum = -999;
};
ValueRange FindMaxValueScale(const PlotTable &adjusted);

// Colour and marker tables, cyclic from index 1.
QColor seriesColour(int index);
enum class Marker {
    FilledSquare,
    FilledDiamond,
    FilledTriangleUp,
    FilledTriangleDown,
    Plus,
    Cross,
    Star,
    Square,
    Diamond,
    TriangleUp,
    TriangleDown
};
Marker markerStyle(int index);
bool isFilled(Marker m);

// Legend and label texts.
QString RunName(const ProgramState &state, const QSqlDatabase &db, const QString &name);
QString TreatmentDescription(const ProgramState &state, const QSqlDatabase &db,
                             const QString &name);
QString StatVariable(const ProgramState &state, const QString &name);
// Decimals (0 to 5) that the variable's stored values carry: of its output table column, or of
// the summary column in the plot.
int NumberOfDecimals(const ProgramState &state, const QSqlDatabase &db, const QString &name);
// What NumberOfDecimals reads for a plot column: every run of one output variable ("LAID(O1)
// Run 3") reads the same table column, so they share one key.
QString decimalsSource(const ProgramState &state, const QString &name);
// NumberOfDecimals of several plot columns by their decimalsSource, reading each output table
// once for all its columns.
std::map<QString, int> decimalsOfColumns(const ProgramState &state, const QSqlDatabase &db,
                                         const QStringList &names);
int decimalsOf(const std::vector<double> &values);
// The plain number a name part begins with, blanks around skipped: a '-' only first, then digits
// and points, no exponent and no blanks inside ("12)" is 12, "1.2.3" and "+5" give 0); 0 when
// none. Not the fixed-column field rule (platform::leadingNumber): names are not fields.
double leadingPlainNumber(const QString &text);

// The chart as drawn.
struct ChartSeries {
    QString legend; // empty: not in the legend
    std::vector<QPointF> points;
    QColor colour;
    bool line = false;
    bool markers = true;
    Marker marker = Marker::FilledSquare;
    double markerSize = 7;
    bool oneToOne = false;
    bool hidden = false; // the summary's diagonal: sets the range, draws nothing
};
struct ChartModel {
    QString title, xTitle, yTitle;
    bool xDates = false; // X values are milliseconds since the epoch
    QString xFormat;     // "d MMM yyyy" or "###"
    bool gridlines = false;
    bool dotted = false;
    bool square = false; // both axes on [minimum, maximum]
    double minimum = 0, maximum = 0;
    std::vector<ChartSeries> series;
};

// The ends of the chart's axes: every point of every series drawn (the summary's hidden diagonal
// included) lies inside them. Value axes end on round numbers with a tick at each step; a date
// axis runs from the first to the last day with a little room either side.
struct AxisEnds {
    bool valid = false; // false: no point to show
    double xMinimum = 0, xMaximum = 1, yMinimum = 0, yMaximum = 1;
    int xTicks = 2, yTicks = 2;
};
AxisEnds axisEnds(const ChartModel &model);

// The chart window's load: pairs, gap filling, statistics rows (statistics.h) are done by the
// caller; this builds the model of the adjusted table.
ChartModel buildChartModel(ProgramState &state, const QSqlDatabase &db, const PlotTable &adjusted,
                           const QStringList &adjustedNames, const std::vector<Pair> &pairs);

} // namespace penvik::chart
