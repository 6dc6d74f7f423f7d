/*
 * Turns the plot table held in the program state into a chart: which columns belong together, how
 * they are scaled, what they are called and how far the axes reach. MakeDataAdjusted picks a power
 * of ten for a column, removeCommonMultiplier can reduce those factors, and adjustedTable applies
 * them. buildChartModel then makes series from the adjusted table, and axisEnds reads the finished
 * model. Column names carry data: the variable, the file in brackets, a run or treatment, and a "
 * x 10" style multiplier, so many helpers work by cutting names. Null marks a missing value and is
 * kept out of maxima, points and decimals. fillSameDay changes the state's table in place, and
 * buildChartModel writes some options back to the state.
 */
#include "graph_tool/core/chart/chart_data.h"

#include "graph_tool/core/plot_export.h"
#include "graph_tool/core/plot_fills.h"
#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/text_rules.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "tool_common/core/axis_scale.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace penvik::chart
{

namespace db = platform::db;

namespace
{

bool isSummary(const ProgramState &s)
{
    return s.FileKind == QLatin1String("SUM");
}

// Gives nullptr when the column's row index lies outside the chosen series, so callers test the
// pointer before comparing runs or treatments.
const ExpOutRow *expRowOf(const ProgramState &s, const PlotColumn &c)
{
    return c.expRow >= 0 && c.expRow < static_cast<int>(s.ExpOut.size())
               ? &s.ExpOut[static_cast<size_t>(c.expRow)]
               : nullptr;
}

int columnOfRow(const PlotTable &t, SeriesKind kind, int expRow)
{
    for (int c = 0; c < t.columnCount(); ++c)
        if (t.columns[static_cast<size_t>(c)].kind == kind &&
            t.columns[static_cast<size_t>(c)].expRow == expRow)
            return c;
    return -1;
}

// Only axis option 1 plots calendar dates; the other options group rows by the numeric Date.
KeyedRows::By keyOf(const ProgramState &s)
{
    return s.OptXAxis == 1 ? KeyedRows::By::RealDate : KeyedRows::By::Date;
}

// The table prefix of a name's file part, for shown names of observed files too.
QString tablePrefix(const ProgramState &s, const QString &file)
{
    const QString p = s.Tables.prefix(file);
    return p.isEmpty() ? file : p;
}

// "(O1)" and the like shown as the file's stem.
QString withFileStems(const ProgramState &s, QString text)
{
    // A file whose prefix is empty or equal to its own name is left alone. The brackets are part
    // of the search text, so a prefix such as O1 is not replaced inside other words.
    for (const QString &entry : s.OutFileNames) {
        const QString p = s.Tables.prefix(entry);
        if (!p.isEmpty() && p != entry)
            text.replace(QLatin1Char('(') + p + QLatin1Char(')'),
                         QLatin1Char('(') + QFileInfo(entry).completeBaseName() + QLatin1Char(')'));
    }
    return text;
}

// Calendar dates become milliseconds since the epoch at midnight UTC. Using UTC keeps days exactly
// 86400000 apart, with no daylight saving shift, and axisEnds relies on that when it divides by
// the length of a day. An invalid date gives Null, and the point is then left out.
double xValue(const PlotRow &r, int optXAxis)
{
    if (optXAxis == 1)
        return r.RealDate.isValid()
                   ? static_cast<double>(
                         QDateTime(r.RealDate, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch())
                   : Null;
    return r.Date;
}

// An observed series' legend: the variable, "observed" and its treatment, short enough to
// show whole beside the runs' legends ("LAI(DEMO2601 MZT) TRT 1" -> "LAI observed (TRT 1)").
QString observedLegend(const QString &legend)
{
    const qsizetype open = legend.indexOf(QLatin1Char('('));
    const qsizetype close = legend.indexOf(QLatin1Char(')'), open);
    // A name without a complete bracket pair, or one that starts with the bracket, has no variable
    // to cut out and is returned unchanged.
    if (open <= 0 || close < 0)
        return legend;
    const QString rest = legend.mid(close + 1).trimmed();
    return legend.left(open).trimmed() + QStringLiteral(" observed") +
           (rest.isEmpty() ? QString() : QStringLiteral(" (") + rest + QLatin1Char(')'));
}

} // namespace

// Pairs hold column indexes of the plot table. In a summary the k-th X column goes with the k-th Y
// column, and surplus columns on the longer side are left out; there sim holds the X column and
// obs the Y column.
std::vector<Pair> FindMatchingPairs(const ProgramState &s)
{
    std::vector<Pair> out;
    const PlotTable &t = *s.Plot;
    if (isSummary(s)) {
        const std::vector<int> x = t.columnsOf(SeriesKind::SummaryX);
        const std::vector<int> y = t.columnsOf(SeriesKind::SummaryY);
        for (size_t k = 0; k < std::min(x.size(), y.size()); ++k)
            out.push_back({x[k], y[k]});
        return out;
    }
    if (s.FileKind != QLatin1String("OUT"))
        return out;
    // Each observed series with the simulated series of its own chosen-series row; a pair
    // missing a member is passed over.
    for (int i = 0; i < static_cast<int>(s.ExpOut.size()); ++i) {
        const ExpOutRow &r = s.ExpOut[static_cast<size_t>(i)];
        // A Y row without observed data is passed over unless simulated is plotted against
        // observed. Even then both columns must exist before a pair is made.
        if (r.Axis != QLatin1String("Y") || (!r.hasObserved() && s.OptSimVsObs != 1))
            continue;
        const int sim = columnOfRow(t, SeriesKind::SimulatedY, i);
        const int obs = columnOfRow(t, SeriesKind::ObservedY, i);
        if (sim >= 0 && obs >= 0)
            out.push_back({sim, obs});
    }
    return out;
}

// Outside the summary and simulated-against-observed cases, every X column is combined with every
// Y column of the same run or treatment, so one X and three Y columns of a run make three pairs.
// The third member tells observed pairs from simulated ones, which later affects the marker and
// the axis title.
std::vector<XYPair> FindPairsXY(const ProgramState &s)
{
    std::vector<XYPair> out;
    const PlotTable &t = *s.Plot;
    if (isSummary(s) || s.OptSimVsObs == 1) {
        for (const Pair &p : FindMatchingPairs(s))
            out.push_back({p.sim, p.obs, false});
        return out;
    }
    if (s.FileKind == QLatin1String("OUT")) {
        for (int x : t.columnsOf(SeriesKind::SimulatedX)) {
            const ExpOutRow *rx = expRowOf(s, t.columns[static_cast<size_t>(x)]);
            for (int y : t.columnsOf(SeriesKind::SimulatedY)) {
                const ExpOutRow *ry = expRowOf(s, t.columns[static_cast<size_t>(y)]);
                if (rx && ry && rx->Run == ry->Run)
                    out.push_back({x, y, false});
            }
        }
        for (int x : t.columnsOf(SeriesKind::ObservedX)) {
            const ExpOutRow *rx = expRowOf(s, t.columns[static_cast<size_t>(x)]);
            for (int y : t.columnsOf(SeriesKind::ObservedY)) {
                const ExpOutRow *ry = expRowOf(s, t.columns[static_cast<size_t>(y)]);
                if (rx && ry && rx->TRNO == ry->TRNO)
                    out.push_back({x, y, true});
            }
        }
        return out;
    }
    // Reached when the file kind is neither SUM nor OUT, where the treatment is read from the
    // column name: " TRT 3" gives 3. Names without the tag give -1 and so pair only with other
    // untagged names.
    auto treatment = [&](int c) {
        const QString &n = t.columns[static_cast<size_t>(c)].name;
        const qsizetype at = n.indexOf(QStringLiteral(" TRT "));
        return at < 0 ? -1.0 : leadingPlainNumber(n.mid(at + 5));
    };
    for (int x : t.columnsOf(SeriesKind::TFileX))
        for (int y : t.columnsOf(SeriesKind::TFileY))
            if (treatment(x) == treatment(y))
                out.push_back({x, y, true});
    return out;
}

// Works on the state's table directly, so it has to run before a copy of that table is scaled if
// its values are to be drawn. The second pass sees the cells as the first left them, and it groups
// by real date whatever the axis option is.
void fillSameDay(ProgramState &s)
{
    PlotTable &t = *s.Plot;
    if (s.FileKind != QLatin1String("OUT"))
        return;
    std::vector<int> simulated;
    for (int c = 0; c < t.columnCount(); ++c)
        if (isSimulatedKind(t.columns[static_cast<size_t>(c)].kind))
            simulated.push_back(c);
    if (s.OptXAxis >= 0 && s.OptXAxis <= 2)
        copyWithinKeys(t, simulated, keyOf(s));
    if (s.OptSimVsObs == 1)
        copyWithinKeys(t, t.columnsOf(SeriesKind::SimulatedY), KeyedRows::By::RealDate);
}

// Finds a power of ten that brings small variables up towards the largest one, so they can share
// an axis. With maxima of 5000 for one variable and 5 for another, the ratios are 1 and 1000: the
// first keeps factor 1 and its name, the second gets factor 1000 and " x 1000" after its name. The
// table itself is not changed; a column without values keeps factor 1.
Scaling MakeDataAdjusted(const PlotTable &t, bool summary)
{
    const int n = t.columnCount();
    Scaling out;
    out.factor.assign(static_cast<size_t>(n), 1.0);
    std::vector<double> maxima(static_cast<size_t>(n), Null);
    for (const PlotRow &r : t.rows)
        for (int c = 0; c < n; ++c) {
            const double v = r.cells[static_cast<size_t>(c)];
            double &m = maxima[static_cast<size_t>(c)];
            if (!isNull(v) && (isNull(m) || v > m))
                m = v;
        }
    // Columns with the same key share one reference maximum. The prefix "X_Axis_" is seven
    // characters long, so a summary's X column joins the Y column of the same name; elsewhere the
    // key is the variable before the bracket.
    auto groupKey = [&](const QString &name) {
        if (summary)
            return name.startsWith(QLatin1String("X_Axis_")) ? name.mid(7) : name;
        return name.left(name.indexOf(QLatin1Char('(')));
    };
    // Decides whether an earlier column's factor is reused. It also strips a multiplier, and in a
    // summary it drops the last character, so names that differ only there count as the same.
    auto baseName = [&](QString name) {
        name.remove(QStringLiteral("X_Axis_"));
        const qsizetype x = name.indexOf(QStringLiteral(" x "));
        if (x >= 0)
            name = name.left(x);
        name = name.trimmed();
        if (summary)
            return name.left(name.size() - 1);
        const qsizetype open = name.indexOf(QLatin1Char('('));
        return open < 0 ? name : name.left(open);
    };
    // The reference is the largest maximum within a column's group, not the column's own. Runs of
    // one variable therefore get one ratio and stay comparable on the chart.
    std::vector<double> reference(static_cast<size_t>(n), Null);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (groupKey(t.columns[static_cast<size_t>(j)].name) ==
                    groupKey(t.columns[static_cast<size_t>(i)].name) &&
                !isNull(maxima[static_cast<size_t>(j)]) &&
                (isNull(reference[static_cast<size_t>(i)]) ||
                 maxima[static_cast<size_t>(j)] > reference[static_cast<size_t>(i)]))
                reference[static_cast<size_t>(i)] = maxima[static_cast<size_t>(j)];
    double M = Null;
    for (double r : reference)
        if (!isNull(r) && (isNull(M) || r > M))
            M = r;
    for (int i = 0; i < n; ++i) {
        const QString name = t.columns[static_cast<size_t>(i)].name;
        out.names << name;
        const double R = reference[static_cast<size_t>(i)];
        if (isNull(R))
            continue;
        // The first earlier column with the same base name supplies its factor as the ratio.
        // Passing a power of ten through the loop below gives it back unchanged: 100 ends at F =
        // 100, and 1 stays below the threshold.
        double q = Null;
        for (int j = 0; j < i; ++j)
            if (baseName(t.columns[static_cast<size_t>(j)].name) == baseName(name)) {
                q = out.factor[static_cast<size_t>(j)];
                break;
            }
        // A reference of zero takes ratio 1, which avoids a division by zero. A negative reference
        // under a positive overall maximum gives a negative ratio, and the column is then left
        // unscaled.
        if (isNull(q))
            q = R == 0 ? 1 : std::nearbyint(static_cast<float>(M) / R);
        if (q >= 10) {
            // F grows until the rounded quotient has one digit. A ratio of 250 stops at 100, since
            // 2.5 is below ten, but 96 also reaches 100, because 96 / 10 rounds to 10.
            double F = 10;
            while (std::nearbyint(q / F) >= 10)
                F *= 10;
            out.factor[static_cast<size_t>(i)] = F;
            out.names.last() = name + QStringLiteral(" x ") + QString::number(F, 'f', 0);
        }
    }
    return out;
}

// When every name carries a multiplier, the smallest factor is common to them all and is divided
// out: factors 10 and 1000 become 1 and 100, and the first name loses its suffix. A single name
// without a multiplier means that nothing is changed. Names and factors must have the same length
// and order.
void removeCommonMultiplier(Scaling &sc)
{
    if (sc.names.isEmpty())
        return;
    for (const QString &n : sc.names)
        if (!n.contains(QStringLiteral(" x ")))
            return;
    const double m = *std::min_element(sc.factor.begin(), sc.factor.end());
    for (qsizetype i = 0; i < sc.names.size(); ++i) {
        const QString base = sc.names[i].left(sc.names[i].indexOf(QStringLiteral(" x "))).trimmed();
        const double r = sc.factor[static_cast<size_t>(i)] / m;
        sc.factor[static_cast<size_t>(i)] = r;
        sc.names[i] = r > 1 ? base + QStringLiteral(" x ") + QString::number(r, 'f', 0) : base;
    }
}

// The scaling must hold a factor for each cell of a row, in column order; a missing name falls
// back on the column's own. Only the date that the axis option reads is carried over, so the
// result must be drawn with the same option. Null cells are not multiplied, or they would stop
// being recognised as missing.
PlotTable adjustedTable(const PlotTable &t, const Scaling &sc, int optXAxis)
{
    PlotTable out;
    for (int c = 0; c < t.columnCount(); ++c) {
        const PlotColumn &col = t.columns[static_cast<size_t>(c)];
        out.addColumn(sc.names.value(c, col.name), col.kind, col.expRow);
    }
    for (const PlotRow &r : t.rows) {
        PlotRow a;
        if (optXAxis == 1)
            a.RealDate = r.RealDate;
        else
            a.Date = r.Date;
        a.cells = r.cells;
        for (size_t c = 0; c < a.cells.size(); ++c)
            if (!isNull(a.cells[c]))
                a.cells[c] *= sc.factor[c];
        out.rows.push_back(std::move(a));
    }
    return out;
}

platform::Status storeAdjusted(const QSqlDatabase &database, const PlotTable &adjusted)
{
    return storeGraphData(database, adjusted, QStringLiteral("Adjusted_Graph_Data"));
}

// Values of all columns are compared with the limits that a new ValueRange starts with. A table
// without values returns those starting limits.
ValueRange FindMaxValueScale(const PlotTable &t)
{
    ValueRange r;
    for (const PlotRow &row : t.rows)
        for (double v : row.cells)
            if (!isNull(v)) {
                r.maximum = std::max(r.maximum, v);
                r.minimum = std::min(r.minimum, v);
            }
    return r;
}

// Indexes count from 1 and repeat after fifteen: 1 and 16 give the first colour, while 0 and 15
// give the last. Below -15 the remainder turns negative, and the answer is black instead of a read
// outside the table.
QColor seriesColour(int index)
{
    static const int table[15][3] = {{255, 0, 0},     {255, 255, 0}, {0, 255, 0},   {64, 64, 64},
                                     {0, 64, 255},    {128, 0, 0},   {0, 128, 0},   {0, 0, 128},
                                     {255, 64, 64},   {0, 255, 255}, {255, 125, 0}, {255, 64, 125},
                                     {255, 125, 125}, {0, 125, 255}, {0, 255, 64}};
    const int r = (index + 15) % 15;
    if (r < 0)
        return QColor(0, 0, 0);
    const int e = r == 0 ? 15 : r;
    return QColor(table[e - 1][0], table[e - 1][1], table[e - 1][2]);
}

// Repeats after eleven styles in the same way, so 12 gives the first marker again. The cast
// depends on the order of the Marker enumeration: inserting a value among the first eleven changes
// the style of existing series.
Marker markerStyle(int index)
{
    const int r = (index + 11) % 11;
    if (r < 0)
        return Marker::FilledSquare;
    return static_cast<Marker>((r == 0 ? 11 : r) - 1);
}

bool isFilled(Marker m)
{
    return m == Marker::FilledSquare || m == Marker::FilledDiamond ||
           m == Marker::FilledTriangleUp || m == Marker::FilledTriangleDown;
}

// Reads the digits, points and one leading minus at the start of the text and ignores what
// follows, so "3) x 10" gives 3. An exponent or a plus sign ends the scan. Text that does not
// parse gives 0, which callers cannot tell from a real zero.
double leadingPlainNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && (t[end].isDigit() || (end == 0 && (t[end] == QLatin1Char('-'))) ||
                              t[end] == QLatin1Char('.')))
        ++end;
    return platform::parseNumber(QStringView(t).first(end)).value_or(0);
}

// From "LAI(DEMO MZT) TRT 3" it takes the file "DEMO MZT" and treatment 3, then looks up that
// treatment's description. The result is "LAI (description)", or "LAI ( TRT 3 )" when the
// description is blank. A name without these parts, a failed query or an unknown treatment gives
// an empty string.
QString TreatmentDescription(const ProgramState &s, const QSqlDatabase &database,
                             const QString &name)
{
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const qsizetype close = name.indexOf(QLatin1Char(')'), open + 1);
    const qsizetype trt = name.indexOf(QStringLiteral("TRT"));
    if (open < 0 || close < 0 || trt < 0)
        return {};
    const QString file = name.mid(open + 1, close - open - 1);
    const int treatment = static_cast<int>(leadingPlainNumber(name.mid(trt + 4)));
    const QString prefix = name.left(open);
    QSqlQuery q(database);
    // A table name cannot be a bound parameter, so it is quoted into the statement, while the
    // treatment number is bound.
    q.prepare(QStringLiteral("SELECT TRNO, Description FROM %1 WHERE TRNO = ? ORDER BY rowid")
                  .arg(db::quoteIdentifier(TableNames::fileInfo(tablePrefix(s, file)))));
    q.addBindValue(treatment);
    if (!q.exec() || !q.next())
        return {};
    const QString d = q.value(1).toString().trimmed();
    if (!d.isEmpty())
        return prefix + QStringLiteral(" (") + d + QLatin1Char(')');
    return prefix + QStringLiteral(" ( TRT ") + QString::number(q.value(0).toInt()) +
           QStringLiteral(" )");
}

// Replaces the file and run in a column name by the run's description and keeps the multiplier:
// "LAI(O1, Run 2) x 10" looks up run 2 of O1 and becomes "LAI (description) x 10". The names Day
// and Date pass through. An empty result means the name could not be resolved.
QString RunName(const ProgramState &s, const QSqlDatabase &database, const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("Day") || name == QLatin1String("Date"))
        return name;
    const qsizetype x = name.indexOf(QStringLiteral(" x "));
    const QString multiplier = x < 0 ? QString() : name.mid(x);
    if (name.contains(QStringLiteral("TRT "))) {
        // The search for the slash starts at position 15, so an earlier one does not count. A name
        // with such a slash is shortened there without asking the database.
        const qsizetype slash = name.indexOf(QLatin1Char('/'), 15);
        if (slash >= 0)
            return name.left(slash) + multiplier;
        return TreatmentDescription(s, database, name);
    }
    const qsizetype runAt = name.indexOf(QStringLiteral("Run "));
    const qsizetype open = name.lastIndexOf(QLatin1Char('('));
    // Two characters, such as a comma and a space, are expected between the file and "Run ".
    // Without room for them and a file name after the bracket, there is nothing to look up.
    if (runAt < 0 || open < 0 || runAt - 2 <= open)
        return {};
    const int run = static_cast<int>(leadingPlainNumber(name.mid(runAt + 4)));
    const QString file = name.mid(open + 1, runAt - 2 - open - 1).trimmed();
    const qsizetype varEnd = name.indexOf(QLatin1Char('(') + file, 1);
    const QString variable = name.left(varEnd < 0 ? open : varEnd).trimmed();
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT RunDescription FROM %1 WHERE RunNumber = ? ORDER BY rowid")
                  .arg(db::quoteIdentifier(TableNames::fileInfo(tablePrefix(s, file)))));
    q.addBindValue(run);
    if (!q.exec() || !q.next())
        return {};
    return variable + QStringLiteral(" (") + q.value(0).toString().trimmed() + QLatin1Char(')') +
           multiplier;
}

// Drops the file from the name, leaving the variable and whatever follows the first closing
// bracket: "LAI(DEMO MZT) TRT 1" becomes LAI padded to 21 characters and then "( TRT 1)". A
// variable of 20 characters or more is cut to 20 and gets no padding. Code that compares or splits
// these names depends on that spacing.
QString StatVariable(const ProgramState &s, const QString &name)
{
    if (isSummary(s))
        return name;
    QString head = name.left(name.indexOf(QLatin1Char('('))).left(20);
    if (head.size() < 20)
        head = head.leftJustified(21, QLatin1Char(' '));
    const qsizetype close = name.indexOf(QLatin1Char(')'));
    return head + QLatin1Char('(') + (close < 0 ? QString() : name.mid(close + 1)) +
           QLatin1Char(')');
}

// Returns the smallest number of decimals, from 0 to 5, at which rounding leaves every value
// unchanged: 1.5 and 2.25 together need 2. Comparing as float ignores the digits that appear when
// a single-precision value is widened to double. No values at all give 0, and values that need
// more than five decimals give 5.
int decimalsOf(const std::vector<double> &values)
{
    // Outputs repeat their values many times over (flat stretches, runs that agree); each
    // distinct value is tried once, since rounding a value is the costly part.
    std::vector<double> distinct;
    for (double v : values)
        if (!isNull(v))
            distinct.push_back(v);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (int d = 0; d <= 5; ++d) {
        bool all = true;
        for (double v : distinct)
            if (static_cast<float>(platform::roundHalfEven(static_cast<float>(v), d)) !=
                static_cast<float>(v)) {
                all = false;
                break;
            }
        if (all)
            return d;
    }
    return 5;
}

// The part of a name that decides its decimals: for "LAI(O1) TRT 1" it is "LAI(O1)". Names that
// differ only after the bracket share one result, and decimalsOfColumns uses this text as its key.
QString decimalsSource(const ProgramState &s, const QString &name)
{
    if (isSummary(s))
        return name;
    const qsizetype close = name.indexOf(QLatin1Char(')'));
    return close < 0 ? name : name.left(close + 1);
}

// A summary is measured on the plot table, while other names are measured on the whole output
// column in the database, including rows that are not plotted. A missing column, a malformed name
// or a failed query gives 0.
int NumberOfDecimals(const ProgramState &s, const QSqlDatabase &database, const QString &name)
{
    std::vector<double> values;
    if (isSummary(s)) {
        const int c = s.Plot->column(name);
        if (c < 0)
            return 0;
        for (const PlotRow &r : s.Plot->rows)
            values.push_back(r.cells[static_cast<size_t>(c)]);
        return decimalsOf(values);
    }
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const qsizetype close = name.indexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return 0;
    const QString table = TableNames::out(tablePrefix(s, name.mid(open + 1, close - open - 1)));
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                    .arg(db::quoteIdentifier(name.left(open)), db::quoteIdentifier(table))))
        return 0;
    while (q.next())
        values.push_back(q.value(0).toDouble());
    return decimalsOf(values);
}

// Gives the same answers as NumberOfDecimals for each name, but reads the columns of one table in
// a single query. The map's keys come from decimalsSource, so a caller must look results up by
// that text and not by the full name.
std::map<QString, int> decimalsOfColumns(const ProgramState &s, const QSqlDatabase &database,
                                         const QStringList &names)
{
    std::map<QString, int> decimals;
    // Output columns grouped by table: variable name -> source key.
    std::map<QString, std::vector<std::pair<QString, QString>>> byTable;
    for (const QString &name : names) {
        const QString source = decimalsSource(s, name);
        if (decimals.count(source))
            continue;
        const qsizetype open = name.indexOf(QLatin1Char('('));
        const qsizetype close = name.indexOf(QLatin1Char(')'));
        if (isSummary(s) || open < 0 || close < open) {
            decimals[source] = NumberOfDecimals(s, database, name);
            continue;
        }
        // The provisional 0 marks the source as taken, so a later name with the same source is
        // skipped and its column is selected once.
        decimals[source] = 0;
        const QString table = TableNames::out(tablePrefix(s, name.mid(open + 1, close - open - 1)));
        auto &columns = byTable[table];
        if (std::none_of(columns.begin(), columns.end(),
                         [&](const auto &c) { return c.second == source; }))
            columns.emplace_back(name.left(open), source);
    }
    for (const auto &[table, columns] : byTable) {
        QStringList selected;
        for (const auto &c : columns)
            selected.append(db::quoteIdentifier(c.first));
        QSqlQuery q(database);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(selected.join(QLatin1Char(',')), db::quoteIdentifier(table)))) {
            // A column the table lacks: each column on its own, as NumberOfDecimals reads it.
            for (const auto &c : columns)
                decimals[c.second] = NumberOfDecimals(s, database, c.second);
            continue;
        }
        // One list per selected column, in the order of the SELECT list. Nulls are tested here for
        // each cell, because a row can be null in one column and hold a value in another.
        std::vector<std::vector<double>> values(columns.size());
        while (q.next())
            for (size_t i = 0; i < columns.size(); ++i) {
                const QVariant v = q.value(static_cast<int>(i));
                if (!v.isNull())
                    values[i].push_back(v.toDouble());
            }
        for (size_t i = 0; i < columns.size(); ++i)
            decimals[columns[i].second] = decimalsOf(values[i]);
    }
    return decimals;
}

// The names and the table's columns must run in parallel, and the pairs must index those same
// columns. The state is not only read: a summary switches the time series option off, a scatter
// plot clears the line option, and the plots with a 1:1 line store their scale limits.
ChartModel buildChartModel(ProgramState &s, const QSqlDatabase &database, const PlotTable &a,
                           const QStringList &names, const std::vector<Pair> &pairs)
{
    ChartModel m;
    const CodeTable codes(database);
    const double markerSize = s.OptMarkerSize == 1 ? 7.0 : 7.0 * s.CustomMarkerSize;
    m.gridlines = s.OptGridlines == 1;
    auto display = [&](const QString &n) { return withFileStems(s, displayText(codes, n)); };
    auto legendOf = [&](const QString &n) {
        return withFileStems(s, RunName(s, database, RestoreSymbols(SelectedVariable(codes, n))));
    };
    // Turns a series into markers without a line. Both flags are set because a series may have
    // been a line before, as an observed one is until the pairs are handled.
    auto markersOn = [&](ChartSeries &cs, int style, const QColor &c) {
        cs.markers = true;
        cs.line = false;
        cs.marker = markerStyle(style);
        cs.colour = c;
        cs.markerSize = markerSize;
    };
    const bool summary = isSummary(s);
    if (summary)
        s.OptTimeSeries = 0;

    if (s.OptTimeSeries == 1) {
        m.title = QStringLiteral("Time series");
        m.xDates = s.OptXAxis == 1;
        m.xFormat = m.xDates ? QStringLiteral("d MMM yyyy") : QStringLiteral("###");
        m.xTitle = s.OptXAxis == 1           ? QStringLiteral("Date")
                   : s.OptXAxis == 2         ? QStringLiteral("Days of a Year")
                   : (s.HasCDAY || s.HasDAP) ? QStringLiteral("Days after Planting")
                                             : QStringLiteral("Days after Start of Simulation ");
        const bool out = s.FileKind == QLatin1String("OUT");
        // One series is made for each column, even one that ends up without points, because the
        // pairs below use column numbers as indexes into the series list.
        for (int k = 0; k < a.columnCount(); ++k) {
            ChartSeries cs;
            for (const PlotRow &r : a.rows) {
                const double x = xValue(r, s.OptXAxis), y = r.cells[static_cast<size_t>(k)];
                if (!isNull(x) && !isNull(y))
                    cs.points.emplace_back(x, platform::roundHalfEven(y, 4));
            }
            cs.legend = a.columns[static_cast<size_t>(k)].kind == SeriesKind::ObservedY
                            ? observedLegend(legendOf(names.value(k)))
                            : legendOf(names.value(k));
            if (out && s.OptShowLine == 1) {
                cs.colour = seriesColour(k + 1);
                cs.line = true;
                cs.markers = false;
            } else {
                markersOn(cs, k + 1, seriesColour(k + 1));
            }
            m.series.push_back(std::move(cs));
        }
        // The value axis names the variables plotted, each once, with any common scaling.
        QStringList variables;
        // The multiplier is part of the text compared, so a variable drawn both plain and scaled
        // is listed twice, as "LAI, LAI x 10". A code without a label is shown under its own name.
        for (int k = 0; k < a.columnCount(); ++k) {
            QString n = names.value(k);
            const qsizetype times = n.indexOf(QStringLiteral(" x "));
            const QString multiplier = times < 0 ? QString() : n.mid(times);
            const qsizetype open = n.indexOf(QLatin1Char('('));
            n = (open < 0 ? n : n.left(open)).trimmed();
            const QString label = codes.label(n);
            const QString shown = RestoreSymbols(label.isNull() ? n : label.trimmed()) + multiplier;
            if (!variables.contains(shown))
                variables << shown;
        }
        m.yTitle = variables.join(QStringLiteral(", "));
        // Runs after all series exist, since it overrides their first styling. The observed member
        // takes the simulated one's colour and becomes markers, while the simulated one becomes a
        // line. With lines switched off the simulated series keeps markers as well, in a style two
        // further on: the first pair uses 1 for observed and 3 for simulated.
        for (size_t p = 0; p < pairs.size(); ++p) {
            ChartSeries &sim = m.series[static_cast<size_t>(pairs[p].sim)];
            ChartSeries &obs = m.series[static_cast<size_t>(pairs[p].obs)];
            const QColor c = sim.colour;
            markersOn(obs, static_cast<int>(p) + 1, c);
            sim.line = true;
            sim.markers = false;
            if (s.OptShowLine != 1) {
                sim.markers = true;
                sim.marker = markerStyle(static_cast<int>(p) + 3);
                sim.markerSize = markerSize;
            }
        }
    } else {
        m.title = QStringLiteral("Scatter Plot");
        if (s.OptSimVsObs == 1)
            m.title = QStringLiteral("Experimental Data vs. Simulated Data");
        if (summary)
            m.title = s.SelectedFile;
        const std::vector<XYPair> xy = FindPairsXY(s);
        if (summary) {
            m.xTitle = QStringLiteral("Simulated Data");
        } else if (!xy.empty()) {
            const QString xName = a.columns[static_cast<size_t>(xy.front().x)].name;
            // Cuts the run or treatment off the X column's name, leaving the variable for the axis
            // title. The first pair stands for all of them.
            const qsizetype cut =
                xName.indexOf(xy.front().observed && s.OptSimVsObs != 1 ? QStringLiteral("TRT")
                                                                        : QStringLiteral("Run"));
            m.xTitle = display((cut < 0 ? xName : xName.left(cut)).trimmed());
        }
        // The variable found for the X axis moves to the title before the axis gets its general
        // name; in the other order the variable would be lost.
        if (s.OptSimVsObs == 1) {
            m.title = m.xTitle;
            m.xTitle = QStringLiteral("Simulated");
            m.yTitle = QStringLiteral("Experimental");
        }
        s.OptShowLine = 0;
        // Colour by X series, marker by pair.
        std::vector<int> xOrder;
        int n = 0;
        for (const XYPair &p : xy) {
            ++n;
            if (std::find(xOrder.begin(), xOrder.end(), p.x) == xOrder.end())
                xOrder.push_back(p.x);
            // The colour number is the position of the X series among those met so far, counted
            // from 1, while n counts pairs. Two pairs on one X series followed by one on another
            // get colours 1, 1, 2 and, when simulated, markers 1, 2, 3.
            const int kx =
                static_cast<int>(std::find(xOrder.begin(), xOrder.end(), p.x) - xOrder.begin() + 1);
            ChartSeries cs;
            for (const PlotRow &r : a.rows) {
                const double x = r.cells[static_cast<size_t>(p.x)],
                             y = r.cells[static_cast<size_t>(p.y)];
                if (!isNull(x) && !isNull(y))
                    cs.points.emplace_back(x, y);
            }
            const QString yName = names.value(p.y);
            QString legend =
                summary ? RestoreSymbols(SelectedVariable(codes, yName)) : legendOf(yName);
            if (s.OptSimVsObs == 1) {
                // The variable and the treatment: "LAI, TRT 1".
                const qsizetype open = legend.indexOf(QLatin1Char('('));
                // A legend without brackets stays whole: close is -1, so the text is taken from
                // position 0 and nothing is put in front of it.
                const qsizetype close = legend.indexOf(QLatin1Char(')'));
                legend =
                    (open > 0 ? legend.left(open).trimmed() + QStringLiteral(", ") : QString()) +
                    legend.mid(close + 1).trimmed();
            }
            cs.legend = legend;
            markersOn(cs, p.observed ? n + 1 : n, seriesColour(kx));
            m.series.push_back(std::move(cs));
        }
        // The 1:1 line spans the smallest to the largest value of the entire adjusted table, not
        // just of the paired columns. In a summary it is hidden but still belongs to the series,
        // so axisEnds counts its end points.
        if (summary || s.OptSimVsObs == 1) {
            const ValueRange range = FindMaxValueScale(a);
            s.ScaleMinimum = range.minimum;
            s.ScaleMaximum = range.maximum;
            m.square = true;
            m.minimum = range.minimum;
            m.maximum = range.maximum;
            ChartSeries one;
            one.points = {{range.minimum, range.minimum}, {range.maximum, range.maximum}};
            one.colour = seriesColour(4);
            one.line = true;
            one.markers = false;
            one.oneToOne = true;
            one.hidden = summary;
            one.legend = summary ? QString() : QStringLiteral("1x1");
            m.series.push_back(std::move(one));
            m.gridlines = true;
            m.dotted = true;
        }
    }
    // A line joins its points in list order, so they must run by rising x or it would double back.
    // The stable sort keeps points with equal x in row order. Series drawn only as markers do not
    // need it.
    for (ChartSeries &cs : m.series)
        if (cs.line)
            std::stable_sort(cs.points.begin(), cs.points.end(),
                             [](const QPointF &p, const QPointF &q) { return p.x() < q.x(); });
    return m;
}

// Looks at the points of all series, hidden ones included, and passes over any that are not
// finite. Without a usable point the result stays invalid, so callers must check valid before
// using the limits.
AxisEnds axisEnds(const ChartModel &m)
{
    AxisEnds e;
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    for (const ChartSeries &cs : m.series)
        for (const QPointF &p : cs.points) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            // The first usable point sets all four limits. Starting from zero instead would pull
            // the axes to the origin even for data far from it.
            if (!e.valid) {
                xLow = xHigh = p.x();
                yLow = yHigh = p.y();
                e.valid = true;
            }
            xLow = std::min(xLow, p.x());
            xHigh = std::max(xHigh, p.x());
            yLow = std::min(yLow, p.y());
            yHigh = std::max(yHigh, p.y());
        }
    if (!e.valid)
        return e;
    // Markers are drawn centred on their point: an axis that ended on the largest or smallest
    // value would cut those markers in half. A twentieth of the span either side keeps them
    // whole; the rounding below only adds to it.
    const auto withRoom = [](double low, double high) {
        toolcommon::addMargin(low, high, 1.0 / 20);
        return std::pair{low, high};
    };
    if (m.square) {
        // Both axes on one scale, so the 1:1 line runs corner to corner.
        const auto [low, high] = withRoom(std::min(xLow, yLow), std::max(xHigh, yHigh));
        const toolcommon::AxisScale s = toolcommon::roundedScale(low, high);
        e.xMinimum = e.yMinimum = s.minimum;
        e.xMaximum = e.yMaximum = s.maximum;
        e.xTicks = e.yTicks = s.tickCount;
        return e;
    }
    const auto [yFrom, yTo] = withRoom(yLow, yHigh);
    const toolcommon::AxisScale y = toolcommon::roundedScale(yFrom, yTo);
    e.yMinimum = y.minimum;
    e.yMaximum = y.maximum;
    e.yTicks = y.tickCount;
    if (m.xDates) {
        // Whole days, with a day or a fiftieth of the span either side so edge markers show.
        constexpr double day = 86400000.0;
        // Dates from day 0 to day 10 get one day of room either side, and a span of 100 days gets
        // two. Ticks are limited to five but also to the whole days shown: a single date covers
        // three days and gets three ticks, so no day is labelled twice.
        const double first = std::floor(xLow / day), last = std::ceil(xHigh / day);
        const double room = std::max(1.0, std::ceil((last - first) / 50));
        e.xMinimum = (first - room) * day;
        e.xMaximum = (last + room) * day;
        e.xTicks = static_cast<int>(std::min(5.0, last - first + 2 * room + 1));
        return e;
    }
    const auto [xFrom, xTo] = withRoom(xLow, xHigh);
    const toolcommon::AxisScale x = toolcommon::roundedScale(xFrom, xTo);
    e.xMinimum = x.minimum;
    e.xMaximum = x.maximum;
    e.xTicks = x.tickCount;
    return e;
}

} // namespace penvik::chart
