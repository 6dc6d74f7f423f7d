/*
 * Fills the plot table: each fill finds or appends rows by a key (day number, date text or
 * calendar date) and writes one column per series. KeyedRows does the matching, and the steps
 * after the fills work on the rows in key order. changeDateFormat has to run before completeDates,
 * and before interpolateRuns or copyWithinKeys by RealDate, because these read the dates it sets.
 * interpolateRuns counts rows and not days, so completeDays or completeDates should have closed
 * the gaps first. Row indexes are shared by all steps, and keepOneDayZero and the seeding in
 * fillObservedTables change them.
 */
#include "graph_tool/core/plot_fills.h"

#include "formats/experiment/dates.h"
#include "graph_tool/core/text_rules.h"

#include <cmath>
#include <unordered_map>

namespace penvik
{

namespace
{

// The reference points into the row's own storage, so take it after any append and do not keep it
// across one: growing the table may move the rows.
double &cell(PlotTable &t, int row, int column)
{
    return t.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

void report(platform::Feedback *feedback, int percent)
{
    if (feedback)
        feedback->progress(percent);
}

// A series whose key repeats (the day of year of a run longer than a year) puts the n-th row
// of a key into the n-th plot row of that key, so no earlier value is overwritten.
class RepeatedKeys
{
public:
    // The plot row for the next row of the series with this key; -1 when there is none yet.
    int row(const KeyedRows &keyed, double key) { return keyed.nth(key, m_seen[key]++); }

private:
    std::unordered_map<double, int> m_seen;
};

} // namespace

// "1998 123" gives 123: the text from the sixth character on is the day. Text that holds no whole
// number there gives Null, which callers must test before using it as a key.
double dayOfYear(const QString &dateText)
{
    bool ok = false;
    const int day = dateText.mid(5).trimmed().toInt(&ok);
    return ok ? day : Null;
}

QDate dateOf(const QString &dateText)
{
    // The year is the text before its first blank; the day is read from its fifth character on
    // (blanks around it allowed), so "1998  123" is a date and "98123" is none.
    if (dateText.size() < 5)
        return {};
    bool ok = false;
    const int day = dateText.mid(4).trimmed().toInt(&ok);
    const qsizetype blankAt = dateText.indexOf(QLatin1Char(' '));
    if (!ok || blankAt < 0)
        return {};
    // ok is used again here, so the day's result has to be tested before this line. Text that
    // starts with a blank has an empty year and gives no date.
    const int year = dateText.left(blankAt).trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999)
        return {};
    return expfile::yearDayDate(year, day);
}

// Counts back to day 0 of a run: "1998 123" is 3 May 1998, and with a dayCount of 10 the result is
// 23 April 1998. Days from this date to another are then day counts of the same run. An unreadable
// date gives an invalid QDate.
QDate referenceDate(const QString &firstDATE, int dayCount)
{
    const QDate d = dateOf(firstDATE);
    return d.isValid() ? d.addDays(-dayCount) : QDate();
}

// The first series lays down the rows and the later ones join them by key. A false return can
// leave the table partly filled, since an unreadable day stops the work in the middle of a series.
bool fillSimulatedByDays(PlotTable &table, const std::vector<SimulatedSeries> &series, int optXAxis,
                         std::vector<int> &firstDay, std::vector<int> &lastDay,
                         platform::Feedback *feedback)
{
    const size_t n = series.size();
    // The limits count from 1: series k has its own at k + 1. There are at least three entries, so
    // index 1 exists even with no series at all.
    firstDay.assign(std::max<size_t>(3, n + 2), 0);
    lastDay.assign(firstDay.size(), 0);
    // 9999 means that no first day has been seen yet. It remains if the series has no rows, its
    // run is missing, or optXAxis is not 0.
    firstDay[1] = 9999;
    KeyedRows keyed(table, KeyedRows::By::Date);
    for (size_t k = 0; k < n; ++k) {
        const SimulatedSeries &s = series[k];
        // Each series is checked for its own run: a missing run passes over that series only.
        if (!s.runFound)
            continue;
        // Progress is reported from the second series on: the second of four gives 50. A later
        // series without rows keeps 0 as its limits, not 9999.
        if (k > 0) {
            report(feedback, static_cast<int>((k + 1) * 100 / n));
            if (s.rows.empty())
                continue;
            firstDay[k + 1] = 9999;
        }
        RepeatedKeys repeats;
        for (const RunRow &row : s.rows) {
            const double key = optXAxis == 2 ? dayOfYear(row.DATE) : row.day;
            if (isNull(key))
                return false;
            int r = -1;
            if (k == 0) {
                // The first series appends every row, repeated keys too.
                r = keyed.append(key);
                // The date text is set only by the series that creates the row. A later series
                // with the same day number but another calendar date shares the row under the
                // first one's text.
                table.rows[static_cast<size_t>(r)].TheOrder = row.DATE;
                if (optXAxis == 0 && firstDay[1] == 9999)
                    firstDay[1] = static_cast<int>(key);
                lastDay[1] = static_cast<int>(key);
            } else {
                if (optXAxis == 0) {
                    if (firstDay[k + 1] == 9999)
                        firstDay[k + 1] = static_cast<int>(key);
                    lastDay[k + 1] = static_cast<int>(key);
                }
                // On the day-of-year axis a two-year run has day 5 twice. Its second day 5 goes to
                // the second row of that key, or to a new row if the earlier series had only one.
                r = repeats.row(keyed, key);
                if (r < 0) {
                    r = keyed.append(key);
                    table.rows[static_cast<size_t>(r)].TheOrder = row.DATE;
                }
            }
            cell(table, r, s.column) = row.value;
        }
    }
    if (n > 1)
        report(feedback, 100);
    return table.rowCount() > 0;
}

// Run this after the Y values are in the table, as it looks for their rows. Unlike the Y fill it
// does not stop at an unreadable day: such a value gets a row of its own with a Null key.
void fillSimulatedXByDays(PlotTable &table, const std::vector<SimulatedSeries> &series,
                          int optXAxis)
{
    // Each X value goes into the row its run's Y value of the same day went into: by the same
    // key (the day count, or the day of year) and the same occurrence of it, so a run planted
    // on another date pairs its own days and a run longer than a year its own years.
    KeyedRows keyed(table, KeyedRows::By::Date);
    for (const SimulatedSeries &s : series) {
        if (!s.runFound)
            continue;
        RepeatedKeys repeats;
        for (const RunRow &row : s.rows) {
            const double key = optXAxis == 2 ? dayOfYear(row.DATE) : row.day;
            int r = isNull(key) ? -1 : repeats.row(keyed, key);
            if (r < 0)
                r = keyed.append(key);
            cell(table, r, s.column) = row.value;
        }
    }
}

// Matches rows by the date text, while dateOf serves to check the text and to find the limits. An
// unreadable date ends the fill with false, and the rows added up to then stay. RealDate is not
// set here; changeDateFormat derives it from the text.
bool fillSimulatedByDate(PlotTable &table, const std::vector<SimulatedSeries> &series,
                         std::vector<QDate> &firstDate, std::vector<QDate> &lastDate,
                         platform::Feedback *feedback)
{
    const size_t n = series.size();
    firstDate.assign(std::max<size_t>(3, n + 2), QDate());
    lastDate.assign(firstDate.size(), QDate());
    KeyedRows keyed(table, KeyedRows::By::TheOrder);
    for (size_t k = 0; k < n; ++k) {
        const SimulatedSeries &s = series[k];
        if (!s.runFound)
            continue;
        if (k > 0)
            report(feedback, static_cast<int>((k + 1) * 100 / n));
        for (const RunRow &row : s.rows) {
            const QDate d = dateOf(row.DATE);
            if (!d.isValid())
                return false;
            // The limits are the dates of the first and last rows as they come, not the smallest
            // and largest, so they rely on the series being in date order.
            if (!firstDate[k + 1].isValid())
                firstDate[k + 1] = d;
            lastDate[k + 1] = d;
            // The first series appends without searching, so each of its rows gets its own plot
            // row. Later series search first and append only dates that are new.
            int r = k == 0 ? -1 : keyed.first(row.DATE);
            if (r < 0)
                r = keyed.append(row.DATE);
            cell(table, r, s.column) = row.value;
        }
    }
    if (n > 1)
        report(feedback, 100);
    return table.rowCount() > 0;
}

// Runs after fillSimulatedByDate, so that X and Y of one date meet in one row. A date it does not
// find gets a new row, which then has an X value and no Y.
void fillSimulatedXByDate(PlotTable &table, const std::vector<SimulatedSeries> &series)
{
    KeyedRows keyed(table, KeyedRows::By::TheOrder);
    for (const SimulatedSeries &s : series) {
        if (!s.runFound)
            continue;
        for (const RunRow &row : s.rows) {
            int r = keyed.first(row.DATE);
            if (r < 0)
                r = keyed.append(row.DATE);
            cell(table, r, s.column) = row.value;
        }
    }
}

void fillObservedByOrder(PlotTable &table, const std::vector<ObservedSeries> &series)
{
    KeyedRows keyed(table, KeyedRows::By::TheOrder);
    for (const ObservedSeries &s : series)
        for (const ObservedValue &v : s.values) {
            // The search takes the column into account: a second value of the same date in one
            // series goes to another row of that date, or to a new one, instead of replacing the
            // first.
            int r = keyed.firstFree(v.TheOrder, s.column);
            if (r < 0)
                r = keyed.append(v.TheOrder);
            cell(table, r, s.column) = v.value;
        }
}

// Each value gets a row of its own, even when its day is already in the table, so days can repeat.
// copyWithinKeys can later spread values among rows of one day.
void fillObservedYByDays(PlotTable &table, const std::vector<ObservedSeries> &series)
{
    for (const ObservedSeries &s : series)
        for (const ObservedValue &v : s.values) {
            const QDate d = dateOf(v.TheOrder);
            const int r = table.appendRow();
            PlotRow &row = table.rows[static_cast<size_t>(r)];
            row.TheOrder = v.TheOrder;
            // The day is counted from the series' own reference date: with 23 April 1998 as
            // reference, 3 May 1998 is day 10. If either date is invalid the row gets day 0, the
            // day completeDays passes over when it looks for a start.
            row.Date = d.isValid() && s.reference.isValid()
                           ? static_cast<double>(s.reference.daysTo(d))
                           : 0.0;
            row.cells[static_cast<size_t>(s.column)] = v.value;
        }
}

// Rows without a date text keep the RealDate they have, while an unreadable text replaces it with
// an invalid date.
void changeDateFormat(PlotTable &table)
{
    for (PlotRow &r : table.rows)
        if (!r.TheOrder.isNull())
            r.RealDate = dateOf(r.TheOrder);
}

// Appends a row for each whole day missing between the first and last day. With days 0, 3 and 6
// the range starts at 3, because day 0 is passed over, and days 4 and 5 are added. The new rows go
// to the end of the table, so readers must go through orderedRows.
void completeDays(PlotTable &table)
{
    const std::vector<int> order = orderedRows(table, KeyedRows::By::Date);
    // An empty table keeps both limits at 0 and so gets a single row for day 0.
    double first = 0, last = 0;
    if (!order.empty()) {
        size_t i = 0;
        while (i < order.size() && (isNull(table.rows[static_cast<size_t>(order[i])].Date) ||
                                    table.rows[static_cast<size_t>(order[i])].Date == 0))
            ++i;
        if (i == order.size())
            return; // every row has day 0: there is no first day
        first = table.rows[static_cast<size_t>(order[i])].Date;
        last = table.rows[static_cast<size_t>(order.back())].Date;
    }
    KeyedRows keyed(table, KeyedRows::By::Date);
    const long from = std::lrint(first), to = std::lrint(last); // halves to the even day
    for (long d = from; d <= to; ++d)
        if (keyed.first(static_cast<double>(d)) < 0)
            keyed.append(static_cast<double>(d));
}

// For 1 May and 4 May it appends 2 and 3 May. Rows with an invalid RealDate play no part in the
// range, and a table without any valid date is left as it is.
void completeDates(PlotTable &table, platform::Feedback *feedback)
{
    const std::vector<int> order = orderedRows(table, KeyedRows::By::RealDate);
    QDate first, last;
    for (int i : order)
        if (table.rows[static_cast<size_t>(i)].RealDate.isValid()) {
            if (!first.isValid())
                first = table.rows[static_cast<size_t>(i)].RealDate;
            last = table.rows[static_cast<size_t>(i)].RealDate;
        }
    if (!first.isValid())
        return;
    KeyedRows keyed(table, KeyedRows::By::RealDate);
    const qint64 n = first.daysTo(last);
    // Starts at 1 because the first date has a row already. With a single date n is 0, the loop
    // does not run, and the division by n is never reached.
    for (qint64 i = 1; i <= n; ++i) {
        report(feedback, static_cast<int>(
                             std::lrint(100.0 / static_cast<double>(n) * static_cast<double>(i))));
        const QDate d = first.addDays(i);
        if (keyed.first(d) < 0)
            keyed.append(d);
    }
}

// Of the day 0 rows that have a date text, at most one stays: the last day 0 row in table order.
// If that last one has no text, all those with a text go. Row numbers shift, so indexes or
// KeyedRows made earlier no longer fit the table.
void keepOneDayZero(PlotTable &table)
{
    int keep = -1;
    for (int i = 0; i < table.rowCount(); ++i)
        if (table.rows[static_cast<size_t>(i)].Date == 0)
            keep = i;
    if (keep < 0)
        return;
    std::vector<PlotRow> rows;
    rows.reserve(table.rows.size());
    for (int i = 0; i < table.rowCount(); ++i) {
        // The row is moved out only after its tests, and table.rows is replaced as a whole at the
        // end, so the emptied rows are never read again.
        PlotRow &r = table.rows[static_cast<size_t>(i)];
        // Rows of day 0 without a date text are no match for the delete and stay.
        if (r.Date == 0 && i != keep && !r.TheOrder.isNull())
            continue;
        rows.push_back(std::move(r));
    }
    table.rows = std::move(rows);
}

// Fills Null cells of each column on a straight line between its neighbouring values, within the
// run's limits. Here limits[k] belongs to columns[k], counted from 0, and the shorter list decides
// how many columns are done. For RealDate the limits have to be Julian day numbers, as keyAt
// returns them.
void interpolateRuns(PlotTable &table, const std::vector<int> &columns,
                     const std::vector<RunLimits> &limits, KeyedRows::By by)
{
    const std::vector<int> order = orderedRows(table, by);
    const long R = static_cast<long>(order.size());
    if (R == 0)
        return;
    auto keyAt = [&](long p) {
        const PlotRow &r = table.rows[static_cast<size_t>(order[static_cast<size_t>(p)])];
        if (by == KeyedRows::By::RealDate)
            return r.RealDate.isValid() ? static_cast<double>(r.RealDate.toJulianDay()) : Null;
        return r.Date;
    };
    for (size_t k = 0; k < columns.size() && k < limits.size(); ++k) {
        const int c = columns[k];
        // A column whose first key is not in the table is passed over. A last key that is not
        // found lets the run reach to the table's last row. With repeated keys the first match
        // counts in both searches.
        long start = -1;
        for (long p = 0; p < R; ++p)
            if (keyAt(p) == limits[k].first) {
                start = p;
                break;
            }
        if (start < 0)
            continue;
        long end = R - 1;
        for (long p = start; p < R; ++p)
            if (keyAt(p) == limits[k].last) {
                end = p;
                break;
            }
        std::vector<double> v;
        for (long p = start; p <= end; ++p)
            v.push_back(cell(table, order[static_cast<size_t>(p)], c));
        const long m = static_cast<long>(v.size());
        // Nulls before the first value and after the last one have no second end for a line and
        // stay Null.
        long a = 0;
        while (a < m && isNull(v[static_cast<size_t>(a)]))
            ++a;
        while (a < m) {
            long b = -1;
            // The search for the next value goes at most R - 2 rows on, R being the rows of the
            // whole table and not of this run.
            for (long q = a + 1; q < m && q - a <= R - 2; ++q)
                if (!isNull(v[static_cast<size_t>(q)])) {
                    b = q;
                    break;
                }
            if (b < 0)
                break;
            // In a table of ten rows, 10, Null, Null, 16 gives a step of (16 - 10) / 3 = 2 and so
            // 12 and 14. The step is per row, so repeated keys or missing days bend the line.
            const double va = v[static_cast<size_t>(a)], vb = v[static_cast<size_t>(b)];
            for (long q = a + 1; q < b; ++q)
                v[static_cast<size_t>(q)] = static_cast<float>(
                    va + (vb - va) / static_cast<double>(b - a) * static_cast<double>(q - a));
            a = b;
        }
        // Only Null cells are written, so given values keep their full precision, while the filled
        // ones were cut to float.
        for (long q = 0; q < m; ++q) {
            double &x = cell(table, order[static_cast<size_t>(start + q)], c);
            if (isNull(x))
                x = v[static_cast<size_t>(q)];
        }
    }
}

// Gives the Null cells of a key the first value found among the rows of that key. For one key with
// Null, 5, Null, 7 the forward pass makes Null, 5, 5, 5, the backward pass fills the front, and
// the table ends with 5, 5, 5, 7.
void copyWithinKeys(PlotTable &table, const std::vector<int> &columns, KeyedRows::By by)
{
    const std::vector<int> order = orderedRows(table, by);
    const size_t R = order.size();
    std::vector<double> keys(R);
    for (size_t j = 0; j < R; ++j) {
        const PlotRow &r = table.rows[static_cast<size_t>(order[j])];
        keys[j] =
            by == KeyedRows::By::RealDate
                ? (r.RealDate.isValid() ? static_cast<double>(r.RealDate.toJulianDay()) : Null)
                : r.Date;
    }
    // A Null key equals no other, so rows without a key never exchange values.
    auto same = [&](size_t a, size_t b) {
        return !isNull(keys[a]) && !isNull(keys[b]) && keys[a] == keys[b];
    };
    for (int c : columns) {
        std::vector<double> v(R);
        for (size_t j = 0; j < R; ++j)
            v[j] = cell(table, order[j], c);
        // j + 1 < R avoids R - 1, which would wrap round for an empty table; the next loop stops
        // at 2 for the same reason, as it reads j - 2.
        for (size_t j = 0; j + 1 < R; ++j)
            if (same(j + 1, j) && !isNull(v[j]))
                v[j + 1] = v[j];
        for (size_t j = R; j >= 2; --j)
            if (same(j - 2, j - 1) && !isNull(v[j - 1]))
                v[j - 2] = v[j - 1];
        for (size_t j = 0; j < R; ++j) {
            double &x = cell(table, order[j], c);
            if (isNull(x))
                x = v[j];
        }
    }
}

// The result is also the key by which columns are looked up, so adding and finding must both use
// this function. GWAD of table MZCER for treatment 1 gives "GWAD(MZCER) TRT 1", with "X_Axis_" in
// front for the X step.
QString observedFileColumn(const QString &variable, const QString &table, int trno, bool x)
{
    return (x ? QStringLiteral("X_Axis_") : QString()) + variable + QLatin1Char('(') + table +
           QStringLiteral(") TRT ") + QString::number(trno);
}

// Adds one column for each variable and treatment of each table, then fills them row by row: 2
// variables and 3 treatments of one table ask for 6 columns. All columns are added before any row
// is, so cells exist for every series when values arrive. Returns by how many columns the table
// grew.
int fillObservedTables(PlotTable &table, const std::vector<ObservedTable> &tables, bool xStep,
                       bool seed, int optXAxis, platform::Feedback *feedback)
{
    const int before = table.columnCount();
    const SeriesKind kind = xStep ? SeriesKind::TFileX : SeriesKind::TFileY;
    for (const ObservedTable &t : tables)
        for (const QString &v : t.variables)
            for (int trno : t.treatments)
                table.addColumn(observedFileColumn(v, t.name, trno, xStep), kind);
    const int added = table.columnCount() - before;

    const bool byDay = optXAxis == 2;
    // By day the key is the number in DATE, and neither date text nor RealDate is set here.
    // Otherwise the key is the date text, and RealDate is set at once.
    auto appendKey = [&](KeyedRows &keyed, const ObservedTable &t, size_t i) {
        if (byDay)
            return keyed.append(static_cast<double>(t.DATE[i]));
        const int r = keyed.append(t.TheOrder[i]);
        table.rows[static_cast<size_t>(r)].RealDate = dateOf(t.TheOrder[i]);
        return r;
    };
    auto firstFree = [&](KeyedRows &keyed, const ObservedTable &t, size_t i, int c) {
        return byDay ? keyed.firstFree(static_cast<double>(t.DATE[i]), c)
                     : keyed.firstFree(t.TheOrder[i], c);
    };
    const KeyedRows::By by = byDay ? KeyedRows::By::Date : KeyedRows::By::TheOrder;

    int seedColumn = -1;
    // The seed lays down the first rows from the first variable and treatment of the first table,
    // one row for each source row, without looking for existing keys.
    if (seed && !tables.empty() && !tables[0].variables.isEmpty() &&
        !tables[0].treatments.empty()) {
        const ObservedTable &t = tables[0];
        seedColumn = table.column(
            observedFileColumn(t.variables.first(), t.name, t.treatments.front(), xStep));
        const qsizetype vc = t.columns.indexOf(t.variables.first());
        KeyedRows keyed(table, by);
        for (size_t i = 0; i < t.TRNO.size(); ++i)
            if (t.TRNO[i] == t.treatments.front()) {
                const int r = appendKey(keyed, t, i);
                cell(table, r, seedColumn) = vc < 0 ? Null : t.values[static_cast<size_t>(vc)][i];
            }
        // In the Y step rows without a seed value are dropped, including rows the table held
        // before the call. In the X step all rows stay.
        if (!xStep) {
            std::vector<PlotRow> kept;
            for (PlotRow &r : table.rows)
                if (!isNull(r.cells[static_cast<size_t>(seedColumn)]))
                    kept.push_back(std::move(r));
            table.rows = std::move(kept);
        }
    }

    // Built anew because the seed may have added rows and then renumbered them.
    KeyedRows keyed(table, by);
    for (const ObservedTable &t : tables)
        for (int trno : t.treatments) {
            // These are positions in the source table. TRNO, DATE, TheOrder and each column of
            // values run in parallel, so one position serves them all.
            std::vector<size_t> rowsOf;
            for (size_t i = 0; i < t.TRNO.size(); ++i)
                if (t.TRNO[i] == trno)
                    rowsOf.push_back(i);
            for (const QString &v : t.variables) {
                const int c = table.column(observedFileColumn(v, t.name, trno, xStep));
                // The seed is complete; a column without any Null cell (or a table without
                // rows) is left as it is.
                if (c == seedColumn || table.rowCount() == 0 ||
                    !std::any_of(table.rows.begin(), table.rows.end(), [c](const PlotRow &r) {
                        return isNull(r.cells[static_cast<size_t>(c)]);
                    }))
                    continue;
                // A variable that is listed but has no column gives -1, and its cells are written
                // as Null.
                const qsizetype vc = t.columns.indexOf(v);
                for (size_t n = 0; n < rowsOf.size(); ++n) {
                    report(feedback, static_cast<int>((n + 1) * 100 / rowsOf.size()));
                    const size_t i = rowsOf[n];
                    // Replicates of one date spread over the rows of that key whose cell in this
                    // column is free, and a new row is added when none is left.
                    int r = firstFree(keyed, t, i, c);
                    if (r < 0)
                        r = appendKey(keyed, t, i);
                    cell(table, r, c) = vc < 0 ? Null : t.values[static_cast<size_t>(vc)][i];
                }
            }
        }
    return added;
}

} // namespace penvik
