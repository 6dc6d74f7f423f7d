/*
 * Builds the table behind one plot from the marked variables and runs, and stores it as
 * Graph_Data, with Exp_OUT beside it for output files. Builder::run checks the selection, takes
 * one of three roads by FileKind (output files, summary or T-file), drops empty columns where the
 * axis asks for it, recounts the columns and stores the result. On the output road, chosenSeries
 * must come first: it fills ExpOut and the column numbers that the series readers and the cached
 * table reads depend on. The functions after the class prepare or test the lists from which the
 * user picks. Results also go into ProgramState, as counts, day limits and option changes.
 */
#include "graph_tool/core/plot_build.h"

#include "graph_tool/core/marks.h"
#include "graph_tool/core/plot_export.h"
#include "graph_tool/core/plot_fills.h"
#include "graph_tool/core/temp_db.h"
#include "platform/db/bulk_read.h"
#include "platform/db/database.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace penvik
{

namespace db = platform::db;
using platform::Notice;
using platform::Notices;

namespace
{

const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

bool isOut(const ProgramState &s)
{
    return s.FileKind == QLatin1String("OUT");
}
bool isSummaryPlot(const ProgramState &s)
{
    return s.FileKind == QLatin1String("SUM");
}
// A scatter plot is what remains when neither the time series nor simulated against observed is
// switched on; only then do output files get X columns.
bool isScatter(const ProgramState &s)
{
    return s.OptTimeSeries != 1 && s.OptSimVsObs != 1;
}

// Entries of the open files with their table prefixes, in OutFileNames order.
QList<QPair<QString, QString>> openFiles(const ProgramState &state)
{
    // Bounded by the count and by the list's real length, whichever is smaller; a file without a
    // bound table prefix is left out.
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < state.OutFileCount && i < state.OutFileNames.size(); ++i) {
        const QString p = state.Tables.prefix(state.OutFileNames[i]);
        if (!p.isEmpty())
            out.append({state.OutFileNames[i], p});
    }
    return out;
}

// Codes of a list table whose mark is one of marks, in stored order.
QStringList markedVariables(const QSqlDatabase &database, const QString &table,
                            const QStringList &marks)
{
    // A query that fails, for instance because the list table does not exist, gives an empty list,
    // so callers see it as nothing marked.
    QStringList out;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT VariableID, Selected FROM %1 ORDER BY rowid")
                    .arg(db::quoteIdentifier(table))))
        return out;
    // A NULL mark reads as an empty string, so a caller that passes an empty string among the
    // marks also gets the unmarked variables.
    while (q.next())
        if (marks.contains(q.value(1).toString()))
            out << q.value(0).toString();
    return out;
}

struct RunInfoRow {
    int RunNumber = 0, TRNO = 0;
    QString ExperimentID, CropID, Selected;
};

// The rows of a file's run table in stored order, whether selected or not. ExperimentID and CropID
// are trimmed because they are joined into T-file names; a failing query gives no runs.
std::vector<RunInfoRow> runTable(const QSqlDatabase &database, const QString &prefix)
{
    std::vector<RunInfoRow> out;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT RunNumber, TRNO, ExperimentID, CropID, Selected FROM %1 "
                               "ORDER BY rowid")
                    .arg(db::quoteIdentifier(TableNames::fileInfo(prefix)))))
        return out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                       q.value(3).toString().trimmed(), q.value(4).toString()});
    return out;
}

// The rows of one output table, read once for every series of the plot.
struct OutputData {
    // The two flags differ: hasCDAY means that the column exists, hasDAP that it exists and holds
    // at least one value.
    bool hasCDAY = false, hasDAP = false;
    // The numbers are positions in DATE, CDAY, DAS, DAP and each inner vector of values, which all
    // grow by one entry per row read.
    QHash<int, std::vector<int>> rowsOfRun; // stored order
    std::vector<QString> DATE;
    std::vector<double> CDAY, DAS, DAP;
    // Holds only the requested variables that the table really has; values has one vector for each
    // of them in the same order.
    QStringList variables;
    std::vector<std::vector<double>> values; // per variable, per row

    // The day column of this table: CDAY when it has one, else DAP when it holds values, else
    // DAS.
    const std::vector<double> &day() const { return hasCDAY ? CDAY : hasDAP ? DAP : DAS; }
};

// Only the rows of the runs given are read (all when none is given): a plot of a few runs of a
// long output need not read the others.
OutputData loadOutput(const QSqlDatabase &database, const QString &prefix,
                      const QStringList &variables, const QSet<int> &runs = {})
{
    OutputData out;
    const QString table = TableNames::out(prefix);
    const QStringList cols = db::tableColumns(database, table);
    out.hasCDAY = cols.contains(QLatin1String("CDAY"));
    const bool hasDAS = cols.contains(QLatin1String("DAS"));
    if (cols.contains(QLatin1String("DAP"))) {
        QSqlQuery q(database);
        out.hasDAP = q.exec(QStringLiteral("SELECT 1 FROM %1 WHERE DAP IS NOT NULL LIMIT 1")
                                .arg(db::quoteIdentifier(table))) &&
                     q.next();
    }
    // The first five result columns have fixed places: run 0, date 1, CDAY 2, DAS 3, DAP 4. A
    // missing day column is selected as NULL to hold its place, so the variables start at 5.
    QStringList select{"RunNumber", "DATE"};
    select << (out.hasCDAY ? QStringLiteral("CDAY") : QStringLiteral("NULL"))
           << (hasDAS ? QStringLiteral("DAS") : QStringLiteral("NULL"))
           << (out.hasDAP ? QStringLiteral("DAP") : QStringLiteral("NULL"));
    for (const QString &v : variables)
        if (cols.contains(v)) {
            out.variables << v;
            select << db::quoteIdentifier(v);
        }
    out.values.resize(static_cast<size_t>(out.variables.size()));
    QString where;
    if (!runs.isEmpty()) {
        // A QSet has no fixed order; sorting makes the statement the same each time for the same
        // runs.
        QList<int> sorted(runs.begin(), runs.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList numbers;
        for (int run : sorted)
            numbers << QString::number(run);
        where = QStringLiteral(" WHERE RunNumber IN (") + numbers.join(QLatin1Char(',')) +
                QLatin1Char(')');
    }
    // Read on the engine's own handle: a plot reads thousands of rows.
    db::BulkReader q(
        database, QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid")
                      .arg(select.join(QStringLiteral(", ")), db::quoteIdentifier(table), where));
    // After a failed read the variables are known but there are no rows, so callers must look rows
    // up through rowsOfRun before they index values.
    if (!q.status())
        return out;
    auto number = [&](int i) { return q.isNull(i) ? Null : q.toDouble(i); };
    while (q.next()) {
        const int i = static_cast<int>(out.DATE.size());
        out.rowsOfRun[q.toInt(0)].push_back(i);
        out.DATE.push_back(q.toString(1));
        out.CDAY.push_back(number(2));
        out.DAS.push_back(number(3));
        out.DAP.push_back(number(4));
        for (int v = 0; v < out.variables.size(); ++v)
            out.values[static_cast<size_t>(v)].push_back(number(5 + v));
    }
    return out;
}

// An observed-data table in memory: every column.
struct ObservedData {
    bool exists = false;
    QStringList columns; // all, TheOrder first
    std::vector<QString> TheOrder;
    std::vector<int> DATE, TRNO;
    std::vector<std::vector<double>> values; // per column after TRNO
    // The first three columns are TheOrder, DATE and TRNO, so column 5 of the table is values[2].
    // A name that is not found has index -1 and, like those three, gives -1. The comparison is
    // case-sensitive.
    int valueColumn(const QString &v) const
    {
        const qsizetype i = columns.indexOf(v);
        return i < 3 ? -1 : static_cast<int>(i) - 3;
    }
};

// The prefix of a T file is itself the name of its data table. A table with fewer than three
// columns is treated as having no data.
ObservedData loadObserved(const QSqlDatabase &database, const QString &prefix)
{
    ObservedData out;
    out.columns = db::tableColumns(database, prefix);
    if (out.columns.size() < 3)
        return out;
    out.exists = true;
    QStringList select;
    for (const QString &c : out.columns)
        select << db::quoteIdentifier(c);
    QSqlQuery q(database);
    q.setForwardOnly(true);
    // A failure here leaves values without any vectors. Loops over TRNO then run zero times, so
    // nothing is indexed.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                    .arg(select.join(QStringLiteral(", ")), db::quoteIdentifier(prefix))))
        return out;
    out.values.resize(static_cast<size_t>(out.columns.size() - 3));
    while (q.next()) {
        out.TheOrder.push_back(q.value(0).toString());
        out.DATE.push_back(q.value(1).toInt());
        out.TRNO.push_back(q.value(2).toInt());
        for (int c = 3; c < out.columns.size(); ++c)
            out.values[static_cast<size_t>(c - 3)].push_back(q.isNull(c) ? Null
                                                                         : q.value(c).toDouble());
    }
    return out;
}

// Joins the parts to the T file's name, experiment "ABCD0101" with crop "MZ" to "ABCD0101.MZT",
// and looks up its table prefix. FindExpVariable takes an empty result as no open T file.
QString observedPrefix(const ProgramState &state, const QString &experiment, const QString &crop)
{
    return state.Tables.prefix(experiment + QLatin1Char('.') + crop + QLatin1Char('T'));
}

QString simulatedName(const ExpOutRow &r, bool x)
{
    return (x ? QStringLiteral("X_Axis_") : QString()) + r.Variable + QLatin1Char('(') +
           r.OUT_File + QStringLiteral(") Run ") + QString::number(r.Run);
}

// Carries treatment and run, as in "TRT 2/5", so two runs of the same treatment get different
// names for their observed columns.
QString observedName(const ExpOutRow &r, bool x)
{
    return (x ? QStringLiteral("X_Exp_Axis_") : QString()) + r.Variable + QLatin1Char('(') +
           r.observedTable() + QStringLiteral(") TRT ") + QString::number(r.TRNO) +
           QLatin1Char('/') + QString::number(r.Run);
}

// The whole build of one Next, with the caches of the tables it reads.
class Builder
{
public:
    // Binds a reference to the plot table, so state.Plot must be set beforehand, as buildPlot
    // does, and must not be replaced while the Builder lives.
    Builder(ProgramState &state, const QSqlDatabase &db, platform::Feedback *fb)
        : s(state), database(db), feedback(fb), t(*state.Plot)
    {
    }
    BuildResult run();

private:
    bool outputRoad(BuildResult &result);
    bool observedRoad(BuildResult &result);
    bool summaryRoad(BuildResult &result);
    void chosenSeries();
    std::vector<SimulatedSeries> simulatedSeries(const QString &axis, bool sortByDay);
    std::vector<ObservedSeries> observedSeries(const QString &axis, bool withReference,
                                               QString &failure);
    // Both readers load a table at its first use and answer from the cache afterwards. Do not hold
    // the returned reference across a call that may insert into the same hash, since that can move
    // the entries.
    const OutputData &output(const QString &prefix);
    const ObservedData &observed(const QString &prefix);
    void makeDataOrder();
    void recount();

    ProgramState &s;
    QSqlDatabase database;
    platform::Feedback *feedback;
    PlotTable &t;
    QHash<QString, OutputData> outputs;
    QHash<QString, ObservedData> observedTables;
    QHash<QString, std::vector<RunInfoRow>> runTables;
    // Entry k belongs to the k-th ExpOut row of that axis, not to ExpOut row k; simulatedSeries
    // counts along in the same way.
    std::vector<int> simY, simX;    // plot column per Y / X row of Exp_OUT
    // A row without an entry here has no observed column, and observedSeries passes it over.
    QHash<int, int> obsColumnOfRow; // Exp_OUT row -> its observed column
};

// Collects the variables and runs of all ExpOut rows of this file, on both axes, and reads them in
// one pass. ExpOut must be complete before the first call, because a variable or run added later
// would be missing from the cached data.
const OutputData &Builder::output(const QString &prefix)
{
    auto it = outputs.find(prefix);
    if (it == outputs.end()) {
        QStringList vars;
        QSet<int> runs;
        for (const ExpOutRow &r : s.ExpOut)
            if (r.OUT_File == prefix) {
                if (!vars.contains(r.Variable))
                    vars << r.Variable;
                runs.insert(r.Run);
            }
        it = outputs.insert(prefix, loadOutput(database, prefix, vars, runs));
    }
    return *it;
}

const ObservedData &Builder::observed(const QString &prefix)
{
    auto it = observedTables.find(prefix);
    if (it == observedTables.end())
        it = observedTables.insert(prefix, loadObserved(database, prefix));
    return *it;
}

void Builder::chosenSeries()
{
    s.ExpOut.clear();
    const bool scatter = isScatter(s);
    // All Y rows come before all X rows in ExpOut, and X rows are made only for a scatter plot.
    for (const QString &axis : {QStringLiteral("Y"), QStringLiteral("X")}) {
        if (axis == QLatin1String("X") && !scatter)
            break;
        for (const auto &[entry, prefix] : openFiles(s)) {
            // Simulated against observed takes its Y variables from the separate list of shared
            // variables; X variables come from the file's ordinary list.
            const QString list =
                axis == QLatin1String("Y") ? variablesListOf(s, entry) : TableNames::list(prefix);
            // A variable marked "XY" is taken in both passes and so gets one row on each axis.
            const QStringList vars = markedVariables(
                database, list,
                axis == QLatin1String("Y") ? QStringList{"Y", "XY"} : QStringList{"X", "XY"});
            if (!runTables.contains(prefix))
                runTables.insert(prefix, runTable(database, prefix));
            std::vector<RunInfoRow> runs;
            for (const RunInfoRow &r : runTables[prefix])
                if (r.Selected == QLatin1String("Y") || r.Selected == QLatin1String("XY"))
                    runs.push_back(r);
            // Equal run numbers keep their stored order.
            std::stable_sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
                return a.RunNumber < b.RunNumber;
            });
            // Variables change fastest: runs 1 and 2 with variables A and B give A of run 1, B of
            // run 1, A of run 2, B of run 2.
            for (const RunInfoRow &run : runs)
                for (const QString &v : vars) {
                    ExpOutRow row{prefix,           v,          run.RunNumber, run.TRNO,
                                  run.ExperimentID, run.CropID, kNo,           axis};
                    // With observed data switched off the row keeps NO, and no observed table is
                    // searched for it.
                    if (s.OptExpDataPlot == 1)
                        row.ExpCheck =
                            FindExpVariable(s, database, run.CropID, run.ExperimentID, v);
                    s.ExpOut.push_back(row);
                }
        }
    }
    // Columns: simulated X, simulated Y, observed X, observed Y.
    simX.clear();
    simY.clear();
    obsColumnOfRow.clear();
    // The row number i goes into the column, so makeDataOrder can later find the ExpOut row a
    // dropped column came from. ExpOut must therefore not be reordered from here on.
    for (int i = 0; i < static_cast<int>(s.ExpOut.size()); ++i)
        if (s.ExpOut[static_cast<size_t>(i)].Axis == QLatin1String("X"))
            simX.push_back(t.addColumn(simulatedName(s.ExpOut[static_cast<size_t>(i)], true),
                                       SeriesKind::SimulatedX, i));
    for (int i = 0; i < static_cast<int>(s.ExpOut.size()); ++i)
        if (s.ExpOut[static_cast<size_t>(i)].Axis == QLatin1String("Y"))
            simY.push_back(t.addColumn(simulatedName(s.ExpOut[static_cast<size_t>(i)], false),
                                       SeriesKind::SimulatedY, i));
    s.SimColumnCount = static_cast<int>(simY.size());

    std::vector<int> candidates, observedX;
    for (int i = 0; i < static_cast<int>(s.ExpOut.size()); ++i) {
        const ExpOutRow &r = s.ExpOut[static_cast<size_t>(i)];
        // In a simulated against observed plot each row gets an observed column, even one whose
        // observed data was not found; otherwise only Y rows with observed data do.
        if (s.OptSimVsObs == 1 || (r.hasObserved() && r.Axis == QLatin1String("Y")))
            candidates.push_back(i);
        if (r.hasObserved() && r.Axis == QLatin1String("X"))
            observedX.push_back(i);
    }
    if (!candidates.empty())
        s.ObsCandidateCount = static_cast<int>(candidates.size());
    auto addObservedY = [&] {
        for (int i : candidates)
            obsColumnOfRow.insert(i,
                                  t.addColumn(observedName(s.ExpOut[static_cast<size_t>(i)], false),
                                              SeriesKind::ObservedY, i));
    };
    // A scatter plot needs observed values on both axes to place a point, so the observed X
    // columns are added only together with the Y columns, and before them.
    if (!candidates.empty() && !observedX.empty()) {
        for (int i : observedX)
            obsColumnOfRow.insert(i,
                                  t.addColumn(observedName(s.ExpOut[static_cast<size_t>(i)], true),
                                              SeriesKind::ObservedX, i));
        addObservedY();
    } else if (s.OptTimeSeries != 0 || s.OptSimVsObs != 0) {
        addObservedY();
    } else {
        // A scatter plot lacking observed data on one axis plots no observed data.
        for (ExpOutRow &r : s.ExpOut)
            r.ExpCheck = kNo;
    }
}

// Gives one series for each ExpOut row of the axis, in row order, including runs without any rows.
// Each series carries its plot column, whether its run is known, and its dates, days and values.
std::vector<SimulatedSeries> Builder::simulatedSeries(const QString &axis, bool sortByDay)
{
    std::vector<SimulatedSeries> out;
    const std::vector<int> &columns = axis == QLatin1String("Y") ? simY : simX;
    size_t k = 0;
    for (const ExpOutRow &r : s.ExpOut) {
        if (r.Axis != axis)
            continue;
        SimulatedSeries series;
        series.column = columns[k++];
        const std::vector<RunInfoRow> &runs = runTables[r.OUT_File];
        // Run number and treatment must both match, since the run number alone does not show that
        // the row still belongs to the same treatment.
        series.runFound = std::any_of(runs.begin(), runs.end(), [&](const RunInfoRow &x) {
            return x.RunNumber == r.Run && x.TRNO == r.TRNO;
        });
        const OutputData &o = output(r.OUT_File);
        const qsizetype v = o.variables.indexOf(r.Variable);
        // A copy, so that sorting leaves the stored order in the cached table as it is.
        std::vector<int> rows = o.rowsOfRun.value(r.Run);
        // On the date axis the rows are sorted by CDAY or DAS and DAP is left aside; the day
        // handed on with each value below still comes from day().
        const std::vector<double> &day = s.OptXAxis == 1 ? (o.hasCDAY ? o.CDAY : o.DAS) : o.day();
        if (sortByDay)
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                const double da = day[static_cast<size_t>(a)], db = day[static_cast<size_t>(b)];
                // Rows without a day sort first and count as equal to each other, which
                // stable_sort needs for a consistent order.
                if (isNull(da) || isNull(db))
                    return isNull(da) && !isNull(db);
                return da < db;
            });
        series.rows.reserve(rows.size());
        // A variable that the table lacks still yields its rows, each with the value Null, so the
        // dates and days are not lost.
        for (int i : rows)
            series.rows.push_back(
                {o.DATE[static_cast<size_t>(i)], o.day()[static_cast<size_t>(i)],
                 v < 0 ? Null : o.values[static_cast<size_t>(v)][static_cast<size_t>(i)]});
        out.push_back(std::move(series));
    }
    return out;
}

// Gives the observed values of the ExpOut rows on one axis that have an observed column. Unlike
// simulatedSeries it leaves out rows without values, so the result can be shorter than the row
// list. With withReference each series also gets a reference date; if that cannot be found,
// failure is set and the list is incomplete, so the caller must test failure first.
std::vector<ObservedSeries> Builder::observedSeries(const QString &axis, bool withReference,
                                                    QString &failure)
{
    std::vector<ObservedSeries> out;
    for (int i = 0; i < static_cast<int>(s.ExpOut.size()); ++i) {
        const ExpOutRow &r = s.ExpOut[static_cast<size_t>(i)];
        if (r.Axis != axis || !r.hasObserved() || !obsColumnOfRow.contains(i))
            continue;
        const ObservedData &o = observed(observedPrefix(s, r.ExperimentID, r.CropID));
        const int v = o.valueColumn(r.Variable);
        if (v < 0)
            continue;
        ObservedSeries series;
        series.column = obsColumnOfRow.value(i);
        // The observed table holds all treatments of the experiment; only rows of this run's
        // treatment with a value are taken.
        for (size_t j = 0; j < o.TRNO.size(); ++j)
            if (o.TRNO[j] == r.TRNO && !isNull(o.values[static_cast<size_t>(v)][j]))
                series.values.push_back({o.TheOrder[j], o.values[static_cast<size_t>(v)][j]});
        if (series.values.empty())
            continue;
        if (withReference) {
            const OutputData &out2 = output(r.OUT_File);
            // The reference comes from the run's first stored row in the output table, from its
            // date together with its day count. Without such a row or day there is nothing to tie
            // observed dates to, and the build stops with a message.
            const std::vector<int> rows = out2.rowsOfRun.value(r.Run);
            if (rows.empty() || isNull(out2.day()[static_cast<size_t>(rows.front())])) {
                failure = QStringLiteral("Run %1 has no day count in %2.")
                              .arg(r.Run)
                              .arg(TableNames::out(r.OUT_File));
                return out;
            }
            const size_t first = static_cast<size_t>(rows.front());
            series.reference = referenceDate(out2.DATE[first], static_cast<int>(out2.day()[first]));
        }
        out.push_back(std::move(series));
    }
    return out;
}

// Simulated values go in first because they set up the rows, then gaps are completed and lines
// interpolated, and observed values come last. A false return means that result.message tells the
// user why.
bool Builder::outputRoad(BuildResult &result)
{
    chosenSeries();
    const bool scatter = isScatter(s);
    // Interpolation serves drawn lines only; simulated against observed is plotted without it.
    const bool lines = s.OptShowLine == 1 && s.OptSimVsObs == 0;
    if (s.OptXAxis == 1) {
        if (!fillSimulatedByDate(t, simulatedSeries(QStringLiteral("Y"), true), s.RunStartDates,
                                 s.RunEndDates, feedback)) {
            result.message = QStringLiteral("Please select Run(s).");
            return false;
        }
        if (scatter)
            fillSimulatedXByDate(t, simulatedSeries(QStringLiteral("X"), false));
        changeDateFormat(t);
        completeDates(t, feedback);
        if (lines) {
            std::vector<RunLimits> limits;
            // The run limits are kept from slot 1 on: the first Y series, k = 0, has its dates in
            // slot 1. A missing date is passed on as Null.
            for (size_t k = 0; k < simY.size(); ++k) {
                const QDate a = s.RunStartDates[k + 1], b = s.RunEndDates[k + 1];
                limits.push_back({a.isValid() ? static_cast<double>(a.toJulianDay()) : Null,
                                  b.isValid() ? static_cast<double>(b.toJulianDay()) : Null});
            }
            // Only the simulated Y columns are handed over, so observed values are not
            // interpolated.
            interpolateRuns(t, simY, limits, KeyedRows::By::RealDate);
        }
        // Without a reference date observedSeries has no way to fail, so its message is not looked
        // at here.
        QString unused;
        fillObservedByOrder(t, observedSeries(QStringLiteral("X"), false, unused));
        fillObservedByOrder(t, observedSeries(QStringLiteral("Y"), false, unused));
        changeDateFormat(t);
    } else if (s.OptXAxis == 0 || s.OptXAxis == 2) {
        if (!fillSimulatedByDays(t, simulatedSeries(QStringLiteral("Y"), true), s.OptXAxis,
                                 s.SeriesFirstDay, s.SeriesLastDay, feedback)) {
            result.message = QStringLiteral("Please select Run(s).");
            return false;
        }
        if (scatter)
            fillSimulatedXByDays(t, simulatedSeries(QStringLiteral("X"), true), s.OptXAxis);
        completeDays(t);
        if (lines) {
            keepOneDayZero(t);
            std::vector<RunLimits> limits;
            // A first day of 9999 means that none was found for the series and is passed on as
            // Null. The slots are again shifted by one against k.
            for (size_t k = 0; k < simY.size(); ++k)
                limits.push_back({s.SeriesFirstDay[k + 1] == 9999
                                      ? Null
                                      : static_cast<double>(s.SeriesFirstDay[k + 1]),
                                  static_cast<double>(s.SeriesLastDay[k + 1])});
            interpolateRuns(t, simY, limits, KeyedRows::By::Date);
        }
        QString failure;
        fillObservedByOrder(t, observedSeries(QStringLiteral("X"), false, failure));
        // Only the Y series need a reference date, because their observed dates must be turned
        // into days on this axis.
        const std::vector<ObservedSeries> y = observedSeries(QStringLiteral("Y"), true, failure);
        if (!failure.isEmpty()) {
            result.message =
                failure + QStringLiteral(" in AddExpDataToGraphData_AfterPlanting/frmSelection.");
            return false;
        }
        fillObservedYByDays(t, y);
    }
    // The axis titles follow the day columns of the tables plotted.
    if (!outputs.isEmpty()) {
        // The flags are worked out anew from the tables this plot read: one table with the column
        // is enough to set the flag.
        s.HasCDAY = s.HasDAP = false;
        for (const OutputData &o : outputs) {
            s.HasCDAY = s.HasCDAY || o.hasCDAY;
            s.HasDAP = s.HasDAP || o.hasDAP;
        }
    }
    // Also reached when OptXAxis is not 0, 1 or 2, since neither branch above then adds a row.
    if (t.rowCount() == 0) {
        result.message = QStringLiteral("Please select a variable/Run for plotting.");
        dropTable(database, QStringLiteral("Graph_Data"));
        dropTable(database, QStringLiteral("Exp_OUT"));
        return false;
    }
    return true;
}

// Plots T files alone, without simulated values. X tables are read unless the plot is a time
// series; the Y tables decide whether the selection is complete.
bool Builder::observedRoad(BuildResult &result)
{
    s.XListTables.clear();
    s.YListTables.clear();
    for (const auto &[entry, prefix] : openFiles(s)) {
        const QString list = TableNames::list(prefix);
        // A file with an "XY" variable is entered in both lists.
        if (!markedVariables(database, list, {"X", "XY"}).isEmpty())
            s.XListTables << entry;
        if (!markedVariables(database, list, {"Y", "XY"}).isEmpty())
            s.YListTables << entry;
    }
    s.ObsXColumnCount = 0;
    // Gathers what fillObservedTables needs for each file: its rows, the variables with one of the
    // given marks, and the treatments marked "Y". A run table that cannot be read leaves the
    // treatments empty.
    auto tables = [&](const QStringList &entries, const QStringList &marks) {
        std::vector<ObservedTable> out;
        for (const QString &entry : entries) {
            const QString prefix = s.Tables.prefix(entry);
            const ObservedData &o = observed(prefix);
            ObservedTable ot;
            ot.name = entry;
            ot.TheOrder = o.TheOrder;
            ot.DATE = o.DATE;
            ot.TRNO = o.TRNO;
            // Drops TheOrder, DATE and TRNO, so columns and values have the same positions.
            ot.columns = o.columns.mid(3);
            ot.values = o.values;
            ot.variables = markedVariables(database, TableNames::list(prefix), marks);
            QSqlQuery q(database);
            if (q.exec(QStringLiteral("SELECT TRNO, Selected FROM %1 ORDER BY rowid")
                           .arg(db::quoteIdentifier(TableNames::fileInfo(prefix)))))
                while (q.next())
                    if (q.value(1).toString() == QLatin1String("Y"))
                        ot.treatments.push_back(q.value(0).toInt());
            out.push_back(std::move(ot));
        }
        return out;
    };
    if (s.OptTimeSeries != 1) {
        const std::vector<ObservedTable> x = tables(s.XListTables, {"X", "XY"});
        s.ObsXColumnCount = fillObservedTables(
            t, x, true, !x.empty() && !x.front().treatments.empty(), s.OptXAxis, feedback);
    }
    // Only the mark "Y" counts here, so a file that is in YListTables merely for an "XY" variable
    // comes back without variables and is removed.
    std::vector<ObservedTable> y = tables(s.YListTables, {"Y"});
    y.erase(std::remove_if(y.begin(), y.end(),
                           [](const ObservedTable &o) { return o.variables.isEmpty(); }),
            y.end());
    // Not a failure of this road: run goes on and decides by whether the plot table holds any
    // data.
    if (y.empty()) {
        result.notices << Notice::info(QStringLiteral("No variables have been selected."));
        return true;
    }
    // One Y table without a marked treatment stops the whole build, even if the others have some.
    for (const ObservedTable &o : y)
        if (o.treatments.empty()) {
            result.message = QStringLiteral("Please select Treatment(s).");
            return false;
        }
    s.ObsYColumnCount =
        fillObservedTables(t, y, false, s.ObsXColumnCount == 0, s.OptXAxis, feedback);
    return true;
}

// Plots the evaluation summary: each marked variable has a column ending in "S", which becomes its
// X values, and one ending in "M", which becomes its Y values.
bool Builder::summaryRoad(BuildResult &result)
{
    s.ObsXColumnCount = 0;
    const QStringList vars =
        markedVariables(database, QStringLiteral("Evaluate_List"), {QStringLiteral("Y")});
    if (vars.isEmpty()) {
        result.notices << Notice::info(QStringLiteral("No variables have been selected."));
        return true;
    }
    const QStringList cols = db::tableColumns(database, QStringLiteral("Evaluate_SUM"));
    // All X columns are added before all Y columns: with k variables, variable i has X in column i
    // and Y in column k + i.
    for (const QString &v : vars)
        t.addColumn(QStringLiteral("X_Axis_") + v, SeriesKind::SummaryX);
    for (const QString &v : vars)
        t.addColumn(v, SeriesKind::SummaryY);
    QStringList select;
    for (const QString &v : vars) {
        // Both halves of the pair are required; one missing column ends the build, since its
        // variable could not be plotted.
        if (!cols.contains(v + QLatin1Char('S')) || !cols.contains(v + QLatin1Char('M'))) {
            result.message = QStringLiteral("Selection is not complete.");
            return false;
        }
        select << db::quoteIdentifier(v + QLatin1Char('S'))
               << db::quoteIdentifier(v + QLatin1Char('M'));
    }
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM Evaluate_SUM ORDER BY rowid")
                    .arg(select.join(QStringLiteral(", "))))) {
        result.message = QStringLiteral("Selection is not complete.");
        return false;
    }
    const int k = static_cast<int>(vars.size());
    // The query gives the pairs side by side, the plot table keeps them apart. With k = 3,
    // variable 1 is read from fields 2 and 3 and written to cells 1 and 4.
    while (q.next()) {
        const int r = t.appendRow();
        for (int i = 0; i < k; ++i) {
            t.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(i)] =
                q.isNull(2 * i) ? Null : q.value(2 * i).toDouble();
            t.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(k + i)] =
                q.isNull(2 * i + 1) ? Null : q.value(2 * i + 1).toDouble();
        }
    }
    return true;
}

// Removes columns without values, on the day axis 0 only; on the other axes empty columns stay.
void Builder::makeDataOrder()
{
    if (s.OptXAxis != 0)
        return;
    // Goes from the last column to the first, so a drop does not shift the columns still to be
    // looked at.
    for (int c = t.columnCount() - 1; c >= 0; --c) {
        if (!t.columnEmpty(c))
            continue;
        // A copy, because the column's kind and row are still needed after dropColumn has removed
        // it.
        const PlotColumn col = t.columns[static_cast<size_t>(c)];
        t.dropColumn(c);
        // The dropped observed series' own row says it has no observed data.
        if (isObservedKind(col.kind) && col.expRow >= 0)
            s.ExpOut[static_cast<size_t>(col.expRow)].ExpCheck = kNo;
    }
}

// Counts the columns that are really left, replacing the counts set while the roads ran. It must
// follow makeDataOrder, which can drop columns.
void Builder::recount()
{
    if (isOut(s)) {
        s.SimColumnCount = t.countOf(SeriesKind::SimulatedY);
        s.ObsXColumnCount = t.countOf(SeriesKind::ObservedX);
        s.ObsYColumnCount = t.countOf(SeriesKind::ObservedY);
        // Stays 0 for output files unless there are observed X columns: 2 X and 2 Y give 4, but 0
        // X and 2 Y give 0.
        s.ObsColumnCount = s.ObsXColumnCount > 0 ? s.ObsXColumnCount + s.ObsYColumnCount : 0;
    } else if (s.FileKind == QLatin1String("T-file")) {
        s.SimColumnCount = 0;
        s.ObsXColumnCount = t.countOf(SeriesKind::TFileX);
        s.ObsYColumnCount = t.countOf(SeriesKind::TFileY);
        s.ObsColumnCount = s.ObsXColumnCount + s.ObsYColumnCount;
    } else {
        // The summary's Y columns are counted as simulated, although no run stands behind them.
        s.SimColumnCount = t.countOf(SeriesKind::SummaryY);
        s.ObsXColumnCount = s.ObsYColumnCount = s.ObsColumnCount = 0;
    }
}

BuildResult Builder::run()
{
    BuildResult result;
    s.OptStatistics = 1;
    // Dropped before any check, so a build that is refused or fails early does not leave the
    // tables of the plot before it.
    dropTable(database, QStringLiteral("Graph_Data"));
    dropTable(database, QStringLiteral("Exp_OUT"));
    // Tested before the plot table is cleared: a refused selection keeps the rows of the earlier
    // plot in memory.
    if (!XYAxisApproved(s, database) || !Y_Variable_Selected(s, database)) {
        result.message = QStringLiteral("You must select a variable.");
        return result;
    }
    t.clear();
    s.ExpOut.clear();
    bool ok = true;
    if (isOut(s))
        ok = outputRoad(result);
    else if (isSummaryPlot(s))
        ok = summaryRoad(result);
    else
        ok = observedRoad(result);
    if (!ok)
        return result;

    // These four tests overrule each other in order, so the later one wins: a scatter plot gets 0,
    // simulated against observed 1, a T file 0 in any case and a summary 1 in any case.
    if (s.OptTimeSeries != 1)
        s.OptStatistics = 0;
    if (s.OptSimVsObs == 1)
        s.OptStatistics = 1;
    if (s.FileKind == QLatin1String("T-file"))
        s.OptStatistics = 0;
    if (isSummaryPlot(s))
        s.OptStatistics = 1;

    // Rows may exist with nothing but Null in them, so the values are tested and not the row
    // count.
    if (!t.anyData()) {
        result.message = QStringLiteral("The file does not have any data for plotting.");
        result.critical = true;
        return result;
    }
    // Empty columns must go before the counting and the storing, or the counts and Graph_Data
    // would still include them.
    makeDataOrder();
    recount();
    if (s.OptTimeSeries != 1 && !isSummaryPlot(s)) {
        std::vector<int> simulated;
        for (int c = 0; c < t.columnCount(); ++c)
            if (isSimulatedKind(t.columns[static_cast<size_t>(c)].kind))
                simulated.push_back(c);
        // The key has to fit the axis the rows were built on: the real date for the date axis, the
        // day otherwise.
        copyWithinKeys(t, simulated,
                       s.OptXAxis == 1 ? KeyedRows::By::RealDate : KeyedRows::By::Date);
    }
    // Stored only now because makeDataOrder may have changed ExpCheck to NO in some rows. The
    // other kinds have no ExpOut rows to store and start with a good status.
    platform::Status st = isOut(s) ? storeExpOut(database, s.ExpOut) : platform::Status{};
    if (st)
        st = storeGraphData(database, t);
    if (!st) {
        result.message = st.message + QStringLiteral(" in cmdOK/frmSelection(1).");
        return result;
    }
    const CodeTable codes(database);
    // The plot is already stored at this point, so a failed export is only a warning and the build
    // still succeeds. The time series export is tried only after the first one went well.
    const platform::Status exported = FindExcelData(s, codes);
    if (!exported)
        result.notices << Notice::warning(exported.message + QStringLiteral(" in FindExcelData."));
    else if (isOut(s) && s.OptTimeSeries == 1) {
        const platform::Status timed = FindExcelDataOUT_Time(s, codes);
        if (!timed)
            result.notices << Notice::warning(timed.message +
                                              QStringLiteral(" in FindExcelDataOUT_Time."));
    }
    result.ok = true;
    return result;
}

} // namespace

QString variablesListOf(const ProgramState &state, const QString &entry)
{
    const QString prefix = state.Tables.prefix(entry);
    if (state.FileKind == QLatin1String("OUT") && state.OptSimVsObs == 1)
        return TableNames::list(prefix) + QStringLiteral("_EXPOUT");
    return TableNames::list(prefix);
}

// A scatter plot from output or T files needs exactly one file with a marked X variable: none and
// two are both refused. The other plot kinds take no X variable and pass at once.
bool XYAxisApproved(const ProgramState &state, const QSqlDatabase &database)
{
    if (isSummaryPlot(state) || state.OptTimeSeries == 1 || state.OptSimVsObs == 1)
        return true;
    int files = 0;
    for (const auto &[entry, prefix] : openFiles(state))
        if (!markedVariables(database, TableNames::list(prefix), {"X", "XY"}).isEmpty())
            ++files;
    return files == 1;
}

// One marked variable in one open file is enough; the list looked at is the same one chosenSeries
// reads for the Y axis.
bool Y_Variable_Selected(const ProgramState &state, const QSqlDatabase &database)
{
    if (isSummaryPlot(state))
        return !markedVariables(database, QStringLiteral("Evaluate_List"), {"Y"}).isEmpty();
    for (const auto &[entry, prefix] : openFiles(state))
        if (!markedVariables(database, variablesListOf(state, entry), {"Y", "XY"}).isEmpty())
            return true;
    return false;
}

QString FindExpVariable(const ProgramState &state, const QSqlDatabase &database,
                        const QString &crop, const QString &experiment, const QString &variable)
{
    const QString prefix = observedPrefix(state, experiment, crop);
    if (prefix.isEmpty())
        return kNo;
    const QStringList cols = db::tableColumns(database, prefix);
    // Starts at 1 to pass over TheOrder. The name must match exactly, including its case.
    for (int i = 1; i < cols.size(); ++i)
        if (cols[i] == variable)
            return kYes;
    return kNo;
}

bool True_ExpExist(ProgramState &state, const QSqlDatabase &database, const QString &listTable,
                   const QString &variable)
{
    QString prefix = listTable;
    // Both removals together turn the name of either list table back into the file's prefix, by
    // which its run table is found.
    prefix.remove(QStringLiteral("_EXPOUT"));
    prefix.remove(QStringLiteral("_List"));
    QSet<QString> seen;
    for (const RunInfoRow &r : runTable(database, prefix)) {
        const QString pair = r.ExperimentID + QLatin1Char('.') + r.CropID + QLatin1Char('T');
        // Many runs can share one experiment and crop; each pair is looked up once.
        if (seen.contains(pair))
            continue;
        seen.insert(pair);
        if (!state.TFileNames.contains(pair))
            continue;
        const QString t = state.Tables.prefix(pair);
        // The table must hold rows as well as the column. ObservedDataFound is only ever set here,
        // not cleared, when no data is found.
        if (db::rowCount(database, t) > 0 && db::tableColumns(database, t).contains(variable)) {
            state.ObservedDataFound = true;
            return true;
        }
    }
    return false;
}

// Builds, for each open file, the list of variables found both in its output and in the observed
// data of its runs, from which simulated against observed plots are chosen. If a file's observed
// data has no variable in common with it, the options fall back to a time series with lines.
Notices Create_New_List_Table(ProgramState &state, const QSqlDatabase &database)
{
    Notices notices;
    const CodeTable codes(database);
    for (const auto &[entry, prefix] : openFiles(state)) {
        const QString table = TableNames::list(prefix) + QStringLiteral("_EXPOUT");
        dropTable(database, table);
        db::exec(database, QStringLiteral("CREATE TABLE %1 (VariableID TEXT, VariableDescription "
                                          "TEXT, Selected TEXT)")
                               .arg(db::quoteIdentifier(table)));
        // The empty mark stands for unmarked rows, so together these four fetch the list
        // regardless of what is selected.
        const QStringList own = markedVariables(
            database, TableNames::list(prefix),
            {QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("XY")});
        QStringList common;
        bool sharesNothing = false;
        QSet<QString> seen;
        for (const RunInfoRow &r : runTable(database, prefix)) {
            const QString t = observedPrefix(state, r.ExperimentID, r.CropID);
            if (t.isEmpty() || seen.contains(t))
                continue;
            seen.insert(t);
            // Observed tables without rows are passed over; they do not count as sharing nothing
            // and so do not force the fallback.
            if (db::rowCount(database, t) <= 0)
                continue;
            const QStringList cols = db::tableColumns(database, t).mid(3);
            bool any = false;
            // Compared without regard to case, but the output file's spelling is the one that is
            // kept.
            for (const QString &c : cols)
                for (const QString &v : own)
                    if (v.compare(c, Qt::CaseInsensitive) == 0) {
                        any = true;
                        if (!common.contains(v))
                            common << v; // one row per variable, whichever table shares it
                    }
            // Observed data of the file's runs that share no variable with it cannot be set
            // against the simulated values: the plot becomes a time series.
            if (!any) {
                sharesNothing = true;
                break;
            }
        }
        // New rows have no mark, so the user starts with nothing selected. A code without a
        // description is shown as itself.
        for (const QString &v : common) {
            const QString d = codes.contains(v) ? codes.describe(v) : v;
            db::exec(
                database,
                QStringLiteral("INSERT INTO %1 (VariableID, VariableDescription) VALUES (?, ?)")
                    .arg(db::quoteIdentifier(table)),
                {v, d});
        }
        if (sharesNothing) {
            notices << Notice::info(QStringLiteral("The file ") +
                                    QFileInfo(entry).completeBaseName() +
                                    QStringLiteral(" does not have data for Exp/Sim plotting."));
            state.OptSimVsObs = 0;
            state.OptTimeSeries = 1;
            state.OptShowLine = 1;
            // The fallback holds for every file: the later ones need no common list.
            break;
        }
    }
    return notices;
}

// Fills empty DAP columns from another open file's planting offset. Tables whose DAP has values
// are donors, tables whose DAP column is all NULL are receivers, and tables without the column are
// left alone.
void Add_DAP_Collumn_To_OUT(ProgramState &state, const QSqlDatabase &database)
{
    QStringList donors, receivers;
    for (const auto &[entry, prefix] : openFiles(state)) {
        const QString table = TableNames::out(prefix);
        if (!db::tableColumns(database, table).contains(QLatin1String("DAP")))
            continue;
        QSqlQuery q(database);
        const bool has = q.exec(QStringLiteral("SELECT 1 FROM %1 WHERE DAP IS NOT NULL LIMIT 1")
                                    .arg(db::quoteIdentifier(table))) &&
                         q.next();
        (has ? donors : receivers) << table;
    }
    state.HasDAP = !donors.isEmpty();
    if (donors.isEmpty())
        return;
    // Only the first donor in file order serves as reference, even if there are more.
    const QString ref = db::quoteIdentifier(donors.first());
    // The planting offset of every run the reference table has; other runs take the offset of
    // the table's first run, as one offset served all runs before.
    for (const QString &table : receivers) {
        const QString t = db::quoteIdentifier(table);
        db::Transaction tx(database);
        QSqlQuery first(database);
        // Stays 0 if the reference has no usable row for this run, so runs without an offset then
        // get DAP equal to DAS.
        int fallback = 0;
        if (first.exec(QStringLiteral("SELECT RunNumber FROM %1 ORDER BY DAS LIMIT 1").arg(t)) &&
            first.next()) {
            QSqlQuery o(database);
            // The offset is taken from the earliest row where both counts are non-zero: DAS 40
            // with DAP 30 gives 10.
            o.prepare(QStringLiteral("SELECT DAS - DAP FROM %1 WHERE RunNumber = ? AND DAS <> 0 "
                                     "AND DAP <> 0 ORDER BY DAS LIMIT 1")
                          .arg(ref));
            o.addBindValue(first.value(0));
            if (o.exec() && o.next())
                fallback = o.value(0).toInt();
        }
        // With an offset of 10, DAS 25 becomes DAP 15, and DAS 4, before planting, becomes 0
        // instead of -6.
        db::exec(database,
                 QStringLiteral("UPDATE %1 SET DAP = max(0, DAS - coalesce((SELECT DAS - DAP "
                                "FROM %2 r WHERE r.RunNumber = %1.RunNumber AND r.DAS <> 0 AND "
                                "r.DAP <> 0 ORDER BY r.DAS LIMIT 1), ?))")
                     .arg(t, ref),
                 {fallback});
        tx.commit();
    }
}

// Creates the plot table on first use and otherwise fills the existing one again, so whoever
// shares state.Plot sees the new plot. The table caches live only as long as this call, so each
// build reads the database afresh.
BuildResult buildPlot(ProgramState &state, const QSqlDatabase &db, platform::Feedback *feedback)
{
    if (!state.Plot)
        state.Plot = std::make_shared<PlotTable>();
    Builder builder(state, db, feedback);
    return builder.run();
}

} // namespace penvik
