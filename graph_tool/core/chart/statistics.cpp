/*
 * Reduces paired simulated and observed columns of the plot to goodness-of-fit figures and
 * presents them as a database table and as a text report. CalculateStatistic collects the values
 * of each pair, has computeStatistic turn them into a row, and passes the rows to storeStatistics;
 * readStatistics loads the same table back by column position. statisticReport works on the rows
 * alone, without the database. Null marks a figure that could not be computed at each of these
 * stages, and the StatField order ties together the value array, the table columns and the
 * captions.
 */
#include "graph_tool/core/chart/statistics.h"

#include "graph_tool/core/plot_export.h"
#include "graph_tool/core/temp_db.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/database.h"
#include "platform/rounding.h"

#include <QSqlQuery>
#include <charconv>
#include <cmath>
#include <map>

namespace penvik::chart
{

namespace db = platform::db;

namespace
{

// Null is a marker and not a quantity, so it is passed through before any rounding.
double rounded(double v, int d)
{
    return isNull(v) ? Null : platform::roundHalfEven(v, d);
}

// Indexed by StatField, so the names must keep the order of the enum: the table columns are
// created from this list and value i is bound to column i + 1.
const char *const FieldNames[StatFieldCount] = {
    "Mean_Obs",  "Mean_Sim",      "Mean_Ratio", "STDEV_Obs", "STDEV_Sim",  "R_Square",
    "MEAN_Diff", "MEAN_ABS_Diff", "RMSE",       "D_stat",    "Obs_Number", "Total_Obs_Number"};

} // namespace

// The first loop filters and rounds the rows; deviations need a later loop because the means are
// known only then. Simulated 2 and 4 against observed 1 and 5: both means are 3, the ratios 2 and
// 0.8 average 1.4, RMSE is 1, r-square is 4 * 4 / (2 * 8) = 1 and the d-statistic is 1 - 2 / 18 =
// 0.889.
StatisticRow computeStatistic(const std::vector<double> &simIn, const std::vector<double> &obsIn,
                              int D)
{
    StatisticRow row;
    // The array starts as zeros; filling it with Null makes a skipped figure read as not computed
    // instead of 0.
    row.values.fill(Null);
    const size_t n = std::min(simIn.size(), obsIn.size());
    // Ratios of the unrounded values, each rounded to 3 decimals.
    double ratioSum = 0;
    int ratios = 0, total = 0;
    std::vector<double> s, o;
    for (size_t i = 0; i < n; ++i) {
        const double sv = simIn[i], ov = obsIn[i];
        if (!isNull(sv) && !isNull(ov) && ov != 0) {
            ratioSum += platform::roundHalfEven(sv / ov, 3);
            ++ratios;
        }
        // The ratio test above looks at the raw observed value, this one at the rounded value. An
        // observed 0.0004 enters the ratio mean but is 0 here, so it counts in Total_Obs_Number
        // and not in Obs_Number.
        const double s3 = rounded(sv, 3), o3 = rounded(ov, 3);
        if (!isNull(o3))
            ++total;
        // Observed zeros and half-missing rows take no part.
        if (isNull(s3) || isNull(o3) || o3 == 0)
            continue;
        s.push_back(s3);
        o.push_back(o3);
    }
    const size_t m = s.size();
    row.values[Total_Obs_Number] = total;
    row.values[Obs_Number] = static_cast<double>(m);
    if (ratios > 0)
        row.values[Mean_Ratio] = platform::roundHalfEven(ratioSum / ratios, 3);
    // The divisions below need m > 0. The counts, and a ratio mean if there is one, are already in
    // the row.
    if (m == 0)
        return row;
    // Centred sums in double: the differences of large sums cancel near 10,000 otherwise.
    double sumS = 0, sumO = 0;
    for (size_t i = 0; i < m; ++i) {
        sumS += s[i];
        sumO += o[i];
    }
    const double meanS = sumS / m, meanO = sumO / m;
    double ss = 0, oo = 0, so = 0, diff = 0, absDiff = 0, sq = 0, willmott = 0;
    for (size_t i = 0; i < m; ++i) {
        const double ds = s[i] - meanS, dobs = o[i] - meanO, e = s[i] - o[i];
        ss += ds * ds;
        oo += dobs * dobs;
        so += ds * dobs;
        diff += e;
        absDiff += std::fabs(e);
        sq += e * e;
        // Both distances are measured from the observed mean. Their sum is at least |e|, so sq /
        // willmott, and with it the d-statistic, stays between 0 and 1.
        const double w = std::fabs(s[i] - meanO) + std::fabs(o[i] - meanO);
        willmott += w * w;
    }
    const double dm = static_cast<double>(m);
    row.values[Mean_Obs] = platform::roundHalfEven(meanO, D);
    row.values[Mean_Sim] = platform::roundHalfEven(meanS, D);
    // The divisor is m, not m - 1, so a single row gives a deviation of 0.
    row.values[STDEV_Obs] = platform::roundHalfEven(std::sqrt(oo / dm), 3);
    row.values[STDEV_Sim] = platform::roundHalfEven(std::sqrt(ss / dm), 3);
    // A constant series has no spread, which would make the divisor 0; r-square then stays Null.
    if (ss > 0 && oo > 0)
        row.values[R_Square] = platform::roundHalfEven(so * so / (ss * oo), 3);
    // Rounding to 3 decimals and then to D can differ from rounding once: with D = 0, 0.5004
    // becomes 0.5 and then 0 (half to even), where one step would give 1.
    row.values[MEAN_Diff] = platform::roundHalfEven(platform::roundHalfEven(diff / dm, 3), D);
    row.values[MEAN_ABS_Diff] =
        platform::roundHalfEven(platform::roundHalfEven(absDiff / dm, 3), D);
    row.values[RMSE] = platform::roundHalfEven(std::sqrt(sq / dm), 3);
    if (willmott > 0)
        row.values[D_stat] = platform::roundHalfEven(1 - sq / willmott, 3);
    return row;
}

bool CalculateStatistic(ProgramState &s, const QSqlDatabase &database,
                        const std::vector<Pair> &pairs, std::vector<StatisticRow> &rows)
{
    rows.clear();
    // Dropped before the early returns, so that these leave no table of an earlier plot behind.
    dropTable(database, QStringLiteral("Statistic_Data"));
    dropTable(database, QStringLiteral("Statistic_Calculated"));
    // A lack of pairs also switches the option off; a plot without rows returns false and leaves
    // the option alone.
    if (pairs.empty()) {
        s.OptStatistics = 0;
        return false;
    }
    const PlotTable &t = *s.Plot;
    if (t.rowCount() == 0)
        return false;
    const std::vector<int> order =
        s.FileKind == QLatin1String("SUM")
            ? [&] {
                  std::vector<int> all;
                  for (int i = 0; i < t.rowCount(); ++i)
                      all.push_back(i);
                  return all;
              }()
            : orderedRows(t, s.OptXAxis == 1 ? KeyedRows::By::RealDate : KeyedRows::By::Date);
    const CodeTable codes(database);
    // Every run of a variable shares its column and so its number of decimals; each output
    // table is read once for all the plotted variables rather than once per pair.
    QStringList simulated;
    // Both indexes of a pair must be real columns: the default -1 would become a huge subscript.
    for (const Pair &p : pairs)
        simulated.append(t.columns[static_cast<size_t>(p.sim)].name);
    const std::map<QString, int> decimalsByColumn = decimalsOfColumns(s, database, simulated);
    for (const Pair &p : pairs) {
        std::vector<double> sim, obs;
        // Null cells are copied too, so equal positions in sim and obs mean the same plot row.
        for (int i : order) {
            sim.push_back(t.rows[static_cast<size_t>(i)].cells[static_cast<size_t>(p.sim)]);
            obs.push_back(t.rows[static_cast<size_t>(i)].cells[static_cast<size_t>(p.obs)]);
        }
        const QString S = t.columns[static_cast<size_t>(p.sim)].name;
        const auto decimals = decimalsByColumn.find(decimalsSource(s, S));
        StatisticRow row =
            computeStatistic(sim, obs, decimals == decimalsByColumn.end() ? 0 : decimals->second);
        row.Variable = StatVariable(s, SelectedVariable(codes, S));
        rows.push_back(row);
    }
    storeStatistics(database, rows);
    return true;
}

platform::Status storeStatistics(const QSqlDatabase &database,
                                 const std::vector<StatisticRow> &rows)
{
    // Repeated here because this function can be called on its own, and CREATE TABLE fails if the
    // table exists.
    dropTable(database, QStringLiteral("Statistic_Calculated"));
    QString sql = QStringLiteral("CREATE TABLE Statistic_Calculated (Variable TEXT");
    QStringList cols{"Variable"};
    for (const char *f : FieldNames) {
        sql += QStringLiteral(", ") + QLatin1String(f) + QStringLiteral(" REAL");
        cols << QLatin1String(f);
    }
    platform::Status st = db::exec(database, sql + QLatin1Char(')'));
    if (!st)
        return st;
    db::BulkInserter insert(database, QStringLiteral("Statistic_Calculated"), cols);
    for (const StatisticRow &r : rows) {
        insert.bindText(0, r.Variable);
        for (int i = 0; i < StatFieldCount; ++i)
            if (!isNull(r.values[static_cast<size_t>(i)]))
                insert.bindDouble(i + 1, r.values[static_cast<size_t>(i)]);
        insert.insertRow();
    }
    return insert.finish();
}

std::vector<StatisticRow> readStatistics(const QSqlDatabase &database)
{
    std::vector<StatisticRow> rows;
    QSqlQuery q(database);
    // SELECT * depends on the column order set by storeStatistics, and rowid restores the order of
    // insertion. If the table is missing, the query fails and the list is empty.
    if (!q.exec(QStringLiteral("SELECT * FROM Statistic_Calculated ORDER BY rowid")))
        return rows;
    while (q.next()) {
        StatisticRow r;
        r.Variable = q.value(0).toString();
        for (int i = 0; i < StatFieldCount; ++i)
            r.values[static_cast<size_t>(i)] = q.isNull(i + 1) ? Null : q.value(i + 1).toDouble();
        rows.push_back(r);
    }
    return rows;
}

// The general format changes to an exponent when seven digits do not suffice: 1234567 prints in
// full, 12345678 as 1.234568e+07. A plain 0 keeps its digit, as it has no point after it.
QString reportNumber(double v)
{
    char buf[48];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(static_cast<float>(v)),
                      std::chars_format::general, 7);
    QString t = QString::fromLatin1(buf, res.ptr - buf);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

QStringList statisticReport(const std::vector<StatisticRow> &rows)
{
    auto blanks = [](int n) { return QString(std::max(0, n), QLatin1Char(' ')); };
    // Values start after 41 characters and take 14 each; the blank before a non-negative number
    // stands where a minus would. Completeness is judged per block: with a constant observed
    // series the r-square is Null and the row is missing from the first block, yet it can appear
    // in the second.
    auto block = [&](QStringList &out, std::initializer_list<StatField> fields) {
        for (const StatisticRow &r : rows) {
            if (r.Variable.isEmpty())
                continue;
            QString line =
                blanks(10) + r.Variable + blanks(31 - static_cast<int>(r.Variable.size()));
            bool complete = true;
            for (StatField f : fields) {
                const double v = r.values[static_cast<size_t>(f)];
                if (isNull(v)) {
                    complete = false; // a row with an empty value is left out of its block
                    break;
                }
                const QString text = (v < 0 ? QString() : QStringLiteral(" ")) + reportNumber(v);
                line += text.leftJustified(14, QLatin1Char(' '));
            }
            if (complete)
                out << line;
        }
    };
    QStringList out{
        QStringLiteral(" "),
        blanks(30) + QStringLiteral("Statistic"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        blanks(58) + QStringLiteral("Mean") + blanks(27) + QStringLiteral("Std.Dev.") + blanks(18),
        blanks(10) + QStringLiteral("Variable Name") + blanks(19) + QStringLiteral("Observed") +
            blanks(6) + QStringLiteral("Simulated") + blanks(5) + QStringLiteral("Ratio") +
            blanks(6) + QStringLiteral("Observed") + blanks(6) + QStringLiteral("Simulated") +
            blanks(5) + QStringLiteral("r-Square") + blanks(7)};
    // The field order has to follow the headings just above it.
    block(out, {Mean_Obs, Mean_Sim, Mean_Ratio, STDEV_Obs, STDEV_Sim, R_Square});
    out << QStringLiteral(" ") << QStringLiteral(" ")
        << blanks(10) + QStringLiteral("Variable Name") + blanks(19) +
               QStringLiteral("Mean Diff.") + blanks(4) + QStringLiteral("Mean Abs.Diff") +
               blanks(1) + QStringLiteral("RMSE") + blanks(10) + QStringLiteral("d-Stat.") +
               blanks(7) + QStringLiteral("Used Obs.") + blanks(5) + QStringLiteral("Total Obs.");
    block(out, {MEAN_Diff, MEAN_ABS_Diff, RMSE, D_stat, Obs_Number, Total_Obs_Number});
    return out;
}

// Variable comes first and the rest follow StatField, so value i belongs to caption i + 1.
QStringList statisticCaptions()
{
    return {"Variable Name",    "Mean  (Obs.)",
            "Mean  (Sim.)",     "Mean  (Ratio)",
            "Std.Dev.  (Obs.)", "Std.Dev.  (Sim.)",
            "r-Square",         "Mean. Diff.",
            "Mean.Abs.  Diff.", "RMSE",
            "d-Stat.",          "Used  Obs.",
            "Total Number Obs."};
}

} // namespace penvik::chart
