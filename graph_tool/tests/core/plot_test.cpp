// Next: the row rules of the fills on literal rows, a keyed-against-literal differential test,
// the plot text file byte for byte, and whole builds on the stand-in's demo outputs.
#include "graph_tool/tests/core/graph_test_support.h"
#include "graph_tool/tests/model_outputs.h"

#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/plot_build.h"
#include "graph_tool/core/plot_export.h"
#include "graph_tool/core/plot_fills.h"
#include "graph_tool/tests/suite_parts.h"
#include "platform/rounding.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <random>

using namespace penvik;
using graphtest::rows;

namespace
{

// Short form of the library's Null for the literal rows below; the helpers ask isNull instead of
// comparing with it.
const double N = Null;

// The cells of one column in table order, "" for Null.
QStringList cellsOf(const PlotTable &t, int c)
{
    // QString::number writes six significant digits, enough for the small literals here; values
    // that differ further down would look equal. The list keeps table order, so an expected list
    // also pins down where a row was appended.
    QStringList out;
    for (const PlotRow &r : t.rows)
        out << (isNull(r.cells[static_cast<size_t>(c)])
                    ? QString()
                    : QString::number(r.cells[static_cast<size_t>(c)]));
    return out;
}

// Reads the numeric key Date, not RealDate. Null becomes N here and not an empty text, so a row
// without a key stands out in a list of days.
QStringList datesOf(const PlotTable &t)
{
    QStringList out;
    for (const PlotRow &r : t.rows)
        out << (isNull(r.Date) ? QStringLiteral("N") : QString::number(r.Date));
    return out;
}

// runFound keeps its default, under which the fills take the series in; a test of a missing run
// clears it afterwards.
SimulatedSeries series(int column, std::vector<RunRow> rows)
{
    SimulatedSeries s;
    s.column = column;
    s.rows = std::move(rows);
    return s;
}

} // namespace

TEST(PlotFills, SimulatedByDaysMergesLaterSeriesByKeyAndOccurrence)
{
    PlotTable t;
    const int a = t.addColumn("A(O1) Run 1", SeriesKind::SimulatedY);
    const int b = t.addColumn("A(O1) Run 2", SeriesKind::SimulatedY);
    const int c2 = t.addColumn("A(O1) Run 3", SeriesKind::SimulatedY);
    // The first series repeats day 2: both rows are kept. The second writes its day 2 into the
    // first of them and appends its day 5. The third meets day 2 three times: the first two
    // take the two rows of day 2 in order, the third gets a row of its own; nothing is
    // overwritten.
    std::vector<SimulatedSeries> s{
        series(a,
               {{"1982 120", 1, 10}, {"1982 121", 2, 20}, {"1982 122", 2, 21}, {"1982 123", 3, N}}),
        series(b, {{"1982 200", 2, 7}, {"1982 203", 5, 8}}),
        series(c2, {{"1983 1", 2, 31}, {"1983 2", 2, 32}, {"1983 3", 2, 33}})};
    std::vector<int> first, last;
    // The third argument chooses the axis: 0 keys the rows by the run's day count, 2 by the day of
    // year in the date text. first and last are results.
    ASSERT_TRUE(fillSimulatedByDays(t, s, 0, first, last));
    // Rows stand in the order they were made and are not sorted: 1, 2, 2, 3 come from the first
    // series, 5 from the second, and the last 2 from the third series, whose third row of day 2
    // finds both existing ones taken.
    EXPECT_EQ(datesOf(t), QStringList({"1", "2", "2", "3", "5", "2"}));
    EXPECT_EQ(cellsOf(t, a), QStringList({"10", "20", "21", "", "", ""}));
    EXPECT_EQ(cellsOf(t, b), QStringList({"", "7", "", "", "8", ""}));
    EXPECT_EQ(cellsOf(t, c2), QStringList({"", "31", "32", "", "", "33"}));
    // An appended row carries the date text of the series that made it: row 4 comes from the
    // second series, row 5 from the third.
    EXPECT_EQ(t.rows[4].TheOrder, QStringLiteral("1982 203"));
    EXPECT_EQ(t.rows[5].TheOrder, QStringLiteral("1983 3"));
    // Slot k belongs to series k, counted from 1: the first runs from day 1 to 3, the second from
    // 2 to 5, the third from 2 to 2. Slot 0 and the one after the last series stay 0, so three
    // series give five entries.
    EXPECT_EQ(first, std::vector<int>({0, 1, 2, 2, 0}));
    EXPECT_EQ(last, std::vector<int>({0, 3, 5, 2, 0}));

    // Day of year: keys from the date text, no first days.
    PlotTable d;
    const int c = d.addColumn("A(O1) Run 1", SeriesKind::SimulatedY);
    // The day counts 1 and 366 play no part on this axis. Both texts give key 120, and as they
    // belong to the first series each keeps a row of its own.
    ASSERT_TRUE(fillSimulatedByDays(d, {series(c, {{"1982 120", 1, 1}, {"1983 120", 366, 2}})}, 2,
                                    first, last));
    EXPECT_EQ(datesOf(d), QStringList({"120", "120"}));
    // 9999 stands for an unknown first day; interpolateRuns is given the same value further down
    // and leaves such a column alone.
    EXPECT_EQ(first[1], 9999);

    // A missing run passes over its own series only; no row at all is a failure.
    PlotTable e;
    const int x = e.addColumn("A", SeriesKind::SimulatedY),
              y = e.addColumn("B", SeriesKind::SimulatedY);
    std::vector<SimulatedSeries> missing{series(x, {{"1982 120", 1, 1}}),
                                         series(y, {{"1982 120", 1, 2}})};
    missing[0].runFound = false;
    // One series with rows is enough for success, even when it is not the first in the list.
    ASSERT_TRUE(fillSimulatedByDays(e, missing, 0, first, last));
    EXPECT_EQ(cellsOf(e, y), QStringList({"2"}));
    missing[1].runFound = false;
    // A new table is needed because e already has a row. It gets the same two columns, since the
    // series still carry the column numbers handed out for e.
    PlotTable f;
    f.addColumn("A", SeriesKind::SimulatedY);
    f.addColumn("B", SeriesKind::SimulatedY);
    EXPECT_FALSE(fillSimulatedByDays(f, missing, 0, first, last));
    // A Null day count on the day axis fails the fill.
    PlotTable g;
    g.addColumn("A", SeriesKind::SimulatedY);
    EXPECT_FALSE(fillSimulatedByDays(g, {series(0, {{"1982 120", N, 1}})}, 0, first, last));
}

TEST(PlotFills, ObservedRowsByDateAndByDays)
{
    // Two observations on 1982 150 fill the simulated row and one new row.
    PlotTable t;
    const int sim = t.addColumn("LAID(O1) Run 1", SeriesKind::SimulatedY);
    const int obs = t.addColumn("LAID(ABCD8201 MZT) TRT 1/1", SeriesKind::ObservedY);
    std::vector<QDate> first, last;
    ASSERT_TRUE(fillSimulatedByDate(
        t, {series(sim, {{"1982 120", 0, 1}, {"1982 150", 30, 2}, {"1982 273", 153, 3}})}, first,
        last));
    // Slot 1 is the first series again, this time with dates: day 120 of 1982 is 31 + 28 + 31 +
    // 30, so 30 April, and day 273 is 30 September.
    EXPECT_EQ(first[1], QDate(1982, 4, 30));
    EXPECT_EQ(last[1], QDate(1982, 9, 30));
    ObservedSeries o;
    o.column = obs;
    o.values = {{"1982 150", 0.5}, {"1982 150", 0.7}};
    // Each value goes to the first row with its date text whose cell in this column is still Null.
    // 0.5 takes row 1; 0.7 finds that cell filled and row 3 is appended for it, so a replicate
    // never overwrites another.
    fillObservedByOrder(t, {o});
    EXPECT_EQ(cellsOf(t, obs), QStringList({"", "0.5", "", "0.7"}));
    EXPECT_EQ(t.rows[3].TheOrder, QStringLiteral("1982 150"));
    // Derives RealDate from the date text, also for the row that the observed fill appended: day
    // 150 is 30 days after 30 April, so 30 May.
    changeDateFormat(t);
    EXPECT_EQ(t.rows[3].RealDate, QDate(1982, 5, 30));

    // 30 days before 1982 123 is 3 April; 1982 150 is then day 57. Day 0 and before it.
    EXPECT_EQ(referenceDate("1982 123", 30), QDate(1982, 4, 3));
    // Day 60 of the leap year 1984 is 29 February, and 59 days before it is 1 January.
    EXPECT_EQ(referenceDate("1984 060", 59), QDate(1984, 1, 1));
    EXPECT_EQ(referenceDate("1982 123", 0), QDate(1982, 5, 3));
    PlotTable d;
    const int y = d.addColumn("LAID(ABCD8201 MZT) TRT 1/1", SeriesKind::ObservedY);
    ObservedSeries byDays;
    byDays.column = y;
    byDays.reference = QDate(1982, 4, 3);
    byDays.values = {{"1982 150", 1}, {"1982 093", 2}, {"1982 090", 3}, {"1982 150", 4}};
    fillObservedYByDays(d, {byDays});
    // Day 093 is 3 April, the reference itself, and gives 0; day 090 is 31 March and gives -3. The
    // second observation of day 57 gets a row of its own.
    EXPECT_EQ(datesOf(d), QStringList({"57", "0", "-3", "57"}));
    // Counted from 31 December of the year before, the distance in days equals the day of year,
    // here 60 for 29 February 1984.
    EXPECT_EQ(QDate(1983, 12, 31).daysTo(dateOf("1984 060")), 60);
}

// Day 1 is 1 January and days run over year ends both ways: 1998 day 123 is 3 May (31 + 28 +
// 31 + 30 + 3), 2000 day 60 the leap day, 1999 day 366 the first day of 2000.
TEST(PlotFills, DayOfYearTextsBecomeCalendarDates)
{
    // For the well-formed texts the expected date is 31 December of the year before plus the day
    // number: 1998 with -5 gives 26 December 1997. Day 366 stays inside the leap year 2000 but
    // passes into the next year from 1999.
    const struct {
        const char *in;
        QDate out;
    } cases[] = {
        {"1998 123", QDate(1998, 5, 3)},
        {"1998 1", QDate(1998, 1, 1)},
        {"2000 60", QDate(2000, 2, 29)},
        {"1999 60", QDate(1999, 3, 1)},
        {"1999 365", QDate(1999, 12, 31)},
        {"1999 366", QDate(2000, 1, 1)},
        {"2000 366", QDate(2000, 12, 31)},
        {"1998 0", QDate(1997, 12, 31)},
        {"1998 -5", QDate(1997, 12, 26)},
        {"1998  123", QDate(1998, 5, 3)},
        {"98123", QDate()},
        {"1998123", QDate()},
        {"Gap", QDate()},
        {"", QDate()},
        {"1998 12x", QDate()},
        {"abcd 123", QDate()},
    };
    // A text without a blank between year and day, or with a part that is not a number, gives an
    // invalid date. Two null QDates compare equal, so the same check serves those cases too.
    for (const auto &c : cases)
        EXPECT_EQ(dateOf(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(PlotFills, CompletionAndGaps)
{
    struct Case {
        const char *name;
        std::vector<double> keys;
        std::vector<QString> added;
    };
    // With 0, 0, 3, 6 the filling starts at 3, the first day that is not 0, so 1 and 2 are not
    // added, only 4 and 5. Between -2 and 1 the day 0 is an ordinary gap and is added.
    const std::vector<Case> cases{
        {"holes filled", {1, 2, 5}, {"3", "4"}},
        {"day 0 rows are no start", {0, 0, 3, 6}, {"4", "5"}},
        {"negative days", {-2, 1}, {"-1", "0"}},
        {"empty table gets day 0", {}, {"0"}},
    };
    for (const Case &c : cases) {
        PlotTable t;
        for (double k : c.keys)
            t.rows[static_cast<size_t>(t.appendRow())].Date = k;
        completeDays(t);
        QStringList added;
        // Completion appends its rows behind the existing ones, so everything from the old size on
        // is new, in the order it was added.
        for (size_t i = c.keys.size(); i < t.rows.size(); ++i)
            added << QString::number(t.rows[i].Date);
        EXPECT_EQ(added, QStringList(c.added.begin(), c.added.end())) << c.name;
    }
    // Calendar days between the first and last date.
    PlotTable dates;
    dates.rows.resize(2);
    dates.rows[0].RealDate = QDate(1998, 5, 1);
    dates.rows[1].RealDate = QDate(1998, 5, 4);
    std::vector<int> progress;
    platform::CallbackFeedback fb([&](int p) { progress.push_back(p); });
    completeDates(dates, &fb);
    ASSERT_EQ(dates.rows.size(), 4u);
    EXPECT_EQ(dates.rows[2].RealDate, QDate(1998, 5, 2));
    // From 1 to 4 May there are three day steps, and the reported values are thirds of 100 rounded
    // to whole numbers; the last one is 100.
    EXPECT_EQ(progress, std::vector<int>({33, 67, 100}));

    // 2, N, N, 8 becomes 2, 4, 6, 8 in ten rows and stays in four (R - 2 positions ahead).
    for (int rowsInTable : {10, 4}) {
        PlotTable t;
        const int c = t.addColumn("A(O1) Run 1", SeriesKind::SimulatedY);
        const std::vector<double> v{2, N, N, 8};
        // Only the first four rows can hold a value; in the table of ten the other six have a day
        // and a Null cell. They change nothing but the size of the table, which limits how far the
        // search for the next value reaches.
        for (int i = 0; i < rowsInTable; ++i) {
            const int r = t.appendRow();
            t.rows[static_cast<size_t>(r)].Date = i + 1;
            if (i < 4)
                t.rows[static_cast<size_t>(r)].cells[0] = v[static_cast<size_t>(i)];
        }
        interpolateRuns(t, {c}, {{1, 4}}, KeyedRows::By::Date);
        // From 2 to 8 over three positions the step is (8 - 2) / 3 = 2, which gives 4 and 6. The 8
        // stands three positions after the 2: ten rows allow 10 - 2 = 8 positions, four rows only
        // 4 - 2 = 2, so there the gap stays open.
        EXPECT_EQ(cellsOf(t, c).mid(0, 4), rowsInTable == 10 ? QStringList({"2", "4", "6", "8"})
                                                             : QStringList({"2", "", "", "8"}));
        // An unknown first day leaves the column.
        interpolateRuns(t, {c}, {{9999, 4}}, KeyedRows::By::Date);
    }

    // Of three day-0 rows only the last added stays, with its own date text; Null, 3, 7 of one
    // key become 3, 3, 7 in simulated columns only.
    PlotTable z;
    const int s = z.addColumn("A(O1) Run 1", SeriesKind::SimulatedY);
    const int o = z.addColumn("A(E T) TRT 1/1", SeriesKind::ObservedY);
    for (const char *order : {"1982 100", "1982 101", "1982 102"}) {
        const int r = z.appendRow();
        z.rows[static_cast<size_t>(r)].Date = 0;
        z.rows[static_cast<size_t>(r)].TheOrder = QString::fromLatin1(order);
    }
    keepOneDayZero(z);
    ASSERT_EQ(z.rows.size(), 1u);
    EXPECT_EQ(z.rows[0].TheOrder, QStringLiteral("1982 102"));
    // The surviving row and the two pushed by hand share day 0. Each needs one cell per column,
    // because cellsOf indexes the cells by column number.
    z.rows[0].cells = {N, N};
    z.rows.push_back({{}, 0, {}, {3, N}});
    z.rows.push_back({{}, 0, {}, {7, N}});
    // Only the columns in the list are treated. The Null takes the 3 that follows under the same
    // key, while 3 and 7 keep their own values; the observed column is not in the list and stays
    // Null.
    copyWithinKeys(z, {s}, KeyedRows::By::Date);
    EXPECT_EQ(cellsOf(z, s), QStringList({"3", "3", "7"}));
    EXPECT_EQ(cellsOf(z, o), QStringList({"", "", ""}));
    EXPECT_TRUE(z.anyData());
}

TEST(PlotFills, ObservedFilesAlone)
{
    // The table holds parallel arrays: TheOrder, DATE and TRNO have one entry per file row, and
    // values has one array per column, indexed by the same row. Treatment 1 owns the first three
    // rows, treatment 2 the last two.
    ObservedTable t;
    t.name = "ABCD2601 MZT";
    t.TheOrder = {"2026 150", "2026 150", "2026 165", "2026 150", "2026 180"};
    t.DATE = {150, 150, 165, 150, 180};
    t.TRNO = {1, 1, 1, 2, 2};
    t.columns = {"LAID", "CWAD"};
    t.values = {{N, 0.5, 0.9, 0.4, 1.1}, {200, 210, 700, N, 900}};
    t.variables = {"LAID", "CWAD"};
    t.treatments = {1, 2};
    PlotTable p;
    const int added = fillObservedTables(p, {t}, false, true, 1, nullptr);
    // Two variables times two treatments. The columns go variable by variable: LAID 1, LAID 2,
    // CWAD 1, CWAD 2.
    EXPECT_EQ(added, 4);
    EXPECT_EQ(p.columns[0].name, QStringLiteral("LAID(ABCD2601 MZT) TRT 1"));
    EXPECT_EQ(p.columns[1].name, QStringLiteral("LAID(ABCD2601 MZT) TRT 2"));
    // The seed (LAID, treatment 1) lost its Null row; the replicate of 150 in CWAD 1 takes the
    // next row of that date, a new one.
    EXPECT_EQ(cellsOf(p, 0), QStringList({"0.5", "0.9", "", ""}));
    EXPECT_EQ(cellsOf(p, 2), QStringList({"200", "700", "210", ""}));
    // The rows are made treatment by treatment, unlike the columns: 210 of CWAD 1 appends row 2
    // before 1.1 of LAID 2, on day 180, appends row 3. The 900 of CWAD 2 then joins that row.
    EXPECT_EQ(cellsOf(p, 1), QStringList({"0.4", "", "", "1.1"}));
    EXPECT_EQ(cellsOf(p, 3), QStringList({"", "", "", "900"}));
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(p.rows[2].TheOrder, QStringLiteral("2026 150"));
    // Day 180 of 2026 is 151 days to the end of May plus 29, so 29 June.
    EXPECT_EQ(p.rows[3].RealDate, QDate(2026, 6, 29));

    // The X seed keeps its Null rows and is not written twice.
    PlotTable x;
    ObservedTable tx = t;
    tx.variables = {"LAID"};
    tx.treatments = {1};
    // Here the first flag asks for X columns and the axis is 2, day of year. Three file rows of
    // treatment 1 give exactly three plot rows, the Null one included; a second writing of the
    // seed would show as further rows.
    fillObservedTables(x, {tx}, true, true, 2, nullptr);
    EXPECT_EQ(x.columns[0].name, QStringLiteral("X_Axis_LAID(ABCD2601 MZT) TRT 1"));
    EXPECT_EQ(cellsOf(x, 0), QStringList({"", "0.5", "0.9"}));
    EXPECT_EQ(datesOf(x), QStringList({"150", "150", "165"}));
}

// ---- Keyed fills against a literal per-row transcription of the row rules -----------------

namespace
{

// Literal: a look-up scans the table in order for every row, as the database queries did.
struct Literal {
    // The row number in this vector is what the look-ups return. The number of columns is not kept
    // here, so append has to be told it.
    std::vector<PlotRow> rows;
    // The n-th row (from 0) of that day.
    int find(double date, int n) const
    {
        // The && counts n down only on rows of the wanted day. With days 1, 2, 2, 3 and find(2,
        // 1), row 1 matches and takes n from 1 to 0, then row 2 matches with n at 0 and is
        // returned.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Date == date && n-- == 0)
                return static_cast<int>(i);
        return -1;
    }
    // The rule for observed values: same date text and a cell still Null in this column. -1 tells
    // the caller to append, which is how a second observation of one date gets its own row.
    int findFree(const QString &order, int c) const
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].TheOrder == order && isNull(rows[i].cells[static_cast<size_t>(c)]))
                return static_cast<int>(i);
        return -1;
    }
    // The rule for simulated values by date: the first row with this text, whether or not its cell
    // is filled. A series after the first that repeats a date therefore writes again into the same
    // cell, and the later value stays.
    int findOrder(const QString &order) const
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].TheOrder == order)
                return static_cast<int>(i);
        return -1;
    }
    // The cells start as Null because findFree looks for Null and sameRows tells it from a number.
    // The caller sets TheOrder, and Date where the axis uses it.
    int append(size_t columns)
    {
        PlotRow r;
        r.cells.assign(columns, Null);
        rows.push_back(r);
        return static_cast<int>(rows.size()) - 1;
    }
};

// Null agrees only with Null, and numbers are compared only when neither side is Null. RealDate is
// left out, as the literal rules never set it. Both tables need the same number of cells per row,
// since the loop runs over the cells of a.
bool sameRows(const std::vector<PlotRow> &a, const std::vector<PlotRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].TheOrder != b[i].TheOrder)
            return false;
        if (isNull(a[i].Date) != isNull(b[i].Date) ||
            (!isNull(a[i].Date) && a[i].Date != b[i].Date))
            return false;
        for (size_t c = 0; c < a[i].cells.size(); ++c)
            if (isNull(a[i].cells[c]) != isNull(b[i].cells[c]) ||
                (!isNull(a[i].cells[c]) && a[i].cells[c] != b[i].cells[c]))
                return false;
    }
    return true;
}

} // namespace

TEST(PlotFills, KeyedFillsAgreeWithTheRowByRowRules)
{
    // The seed is fixed and the numbers of mt19937 are laid down by the C++ standard. Taking the
    // remainder instead of using a library distribution, whose results may differ between
    // platforms, gives the same 200 rounds everywhere, so a round number in a failure can be run
    // again.
    std::mt19937 random(20260117);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 200; ++round) {
        // There is at least one simulated series and there may be no observed one. Columns 0 to
        // nSim - 1 are simulated, the observed ones follow.
        const int nSim = 1 + pick(3), nObs = pick(3);
        const size_t columns = static_cast<size_t>(nSim + nObs);
        std::vector<SimulatedSeries> sim;
        for (int k = 0; k < nSim; ++k) {
            SimulatedSeries s;
            s.column = k;
            // About one run in six is missing, and n below can be 0, so some rounds have no
            // simulated row at all and reach the failing result of the fill.
            s.runFound = pick(6) != 0;
            const int n = pick(8);
            int day = pick(3);
            for (int i = 0; i < n; ++i) {
                day += pick(3); // repeated keys
                // Text and day count move together, day 3 being 1982 103, so two rows share a day
                // exactly when they share a date text. About a quarter of the values are Null.
                s.rows.push_back({QStringLiteral("1982 %1").arg(100 + day), double(day),
                                  pick(4) == 0 ? N : double(pick(50))});
            }
            sim.push_back(s);
        }
        std::vector<ObservedSeries> obs;
        for (int k = 0; k < nObs; ++k) {
            ObservedSeries o;
            o.column = nSim + k;
            const int n = pick(6);
            // Observed dates lie between 100 and 107, inside the range the runs can cover,
            // unsorted and with repeats. This reaches both branches: a free cell in an existing
            // row and a newly appended row.
            for (int i = 0; i < n; ++i)
                o.values.push_back({QStringLiteral("1982 %1").arg(100 + pick(8)), double(pick(9))});
            obs.push_back(o);
        }

        // Keyed, by days after planting and by date text.
        for (int axis : {0, 1}) {
            // Both fills start from an empty table for each axis: 0 merges by day and occurrence,
            // 1 by date text.
            PlotTable keyed;
            for (size_t c = 0; c < columns; ++c)
                keyed.addColumn(QString::number(c),
                                c < size_t(nSim) ? SeriesKind::SimulatedY : SeriesKind::ObservedX);
            std::vector<int> f, l;
            std::vector<QDate> fd, ld;
            const bool ok = axis == 0 ? fillSimulatedByDays(keyed, sim, 0, f, l)
                                      : fillSimulatedByDate(keyed, sim, fd, ld);
            // Comes after the simulated fill because observed values look for rows that already
            // exist; the literal version keeps the same order.
            fillObservedByOrder(keyed, obs);

            Literal lit;
            for (size_t k = 0; k < sim.size(); ++k) {
                if (!sim[k].runFound)
                    continue;
                // A new map for each series, since occurrences are counted within one series. The
                // second row of day 2 in a series asks for find(2, 1), the second row of that day
                // in the table.
                std::map<double, int> seen; // a series' rows of one day so far
                for (const RunRow &r : sim[k].rows) {
                    int row = -1;
                    // The series at place 0 appends every row, repeated days included. k is the
                    // place in the list and not among the runs found: if series 0 is missing,
                    // series 1 still looks up, and by date its second row of one date lands in the
                    // row its first has just made.
                    if (k > 0)
                        row = axis == 0 ? lit.find(r.day, seen[r.day]++) : lit.findOrder(r.DATE);
                    if (row < 0) {
                        row = lit.append(columns);
                        lit.rows[static_cast<size_t>(row)].TheOrder = r.DATE;
                        // By date the key stays at its default, as it does in the keyed table;
                        // sameRows compares Date on both axes.
                        if (axis == 0)
                            lit.rows[static_cast<size_t>(row)].Date = r.day;
                    }
                    lit.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(sim[k].column)] =
                        r.value;
                }
            }
            // The fill succeeds exactly when some run gave a row. This has to be asked before the
            // observed values go in, because they could append rows of their own to an empty
            // table.
            EXPECT_EQ(ok, !lit.rows.empty()) << round;
            for (const ObservedSeries &o : obs)
                for (const ObservedValue &v : o.values) {
                    int row = lit.findFree(v.TheOrder, o.column);
                    if (row < 0) {
                        row = lit.append(columns);
                        lit.rows[static_cast<size_t>(row)].TheOrder = v.TheOrder;
                    }
                    lit.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(o.column)] =
                        v.value;
                }
            EXPECT_TRUE(sameRows(keyed.rows, lit.rows)) << "round " << round << " axis " << axis;
        }
    }
}

// ---- Graph_Data.txt byte for byte -----------------------------------------------------------

TEST(PlotText, TitlesAndZones)
{
    struct Case {
        const char *name, *title;
    };
    // The prefix up to the variable and the file tag in the parentheses drop out, and what follows
    // the tag moves inside them. Titles are padded to 13 characters, which with the blank before
    // them fill a zone of 14; the two-letter name comes back unpadded.
    for (const Case &c : std::vector<Case>{{"Day", "Day          "},
                                           {"LAID", "LAID         "},
                                           {"LAID(O1) Run 1", "LAID(Run 1)  "},
                                           {"CWAD(O1) Run 12", "CWAD(Run 12) "},
                                           {"LAID(ABCD2601 MZT) TRT 1/1", "LAID(TRT 1/1)"},
                                           {"X_Exp_Axis_LAID(E C) TRT 1/1", "LAID(TRT 1/1)"},
                                           {"HWAM", "HWAM         "},
                                           {"NOPARENTHESES", "NOPARENTHESES"},
                                           {"AB", "AB"}})
        EXPECT_EQ(columnTitle(QString::fromLatin1(c.name), true), QString::fromLatin1(c.title))
            << c.name;
    EXPECT_EQ(generalNumber(12.5), "12.5");
    // Seven significant digits are kept, so the decimal goes and the last digit is rounded up.
    EXPECT_EQ(generalNumber(1234567.8), "1234568");
    // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4. The double nearest to 2.675 lies slightly
    // below it, yet it has to count as a tie and give 2.68. 9.99995 at four places carries all the
    // way to 10.
    for (const auto &[v, d, r] : std::vector<std::tuple<double, int, double>>{{2.5, 0, 2},
                                                                              {3.5, 0, 4},
                                                                              {0.125, 2, 0.12},
                                                                              {2.675, 2, 2.68},
                                                                              {-2.5, 0, -2},
                                                                              {1.23456, 4, 1.2346},
                                                                              {9.99995, 4, 10}})
        EXPECT_DOUBLE_EQ(platform::roundHalfEven(v, d), r) << v;
}

namespace
{

ProgramState exportState(const QString &folder, const QString &kind, int timeSeries)
{
    ProgramState s;
    // Graph_Data.txt is written to this folder, where textOf looks for it. FilesToOpen supplies
    // the File(s) line that the expected head begins with.
    s.ProgramFolder = folder;
    s.FileKind = kind;
    s.OptTimeSeries = timeSeries;
    s.OptXAxis = 0;
    s.OptExpDataPlot = 1;
    s.FilesToOpen = QStringLiteral("/data/PlantGro.OUT");
    s.Plot = std::make_shared<PlotTable>();
    return s;
}

QByteArray textOf(const QString &folder)
{
    // Opened without QIODevice::Text, which would turn line ends into plain newlines and hide a
    // wrong one from the comparison.
    QFile f(QDir(folder).filePath(QStringLiteral("Graph_Data.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The given cells replace the whole vector, so there must be one for each column already added. A
// null order leaves the row without date text.
void addRow(PlotTable &t, const char *order, double date, std::vector<double> cells)
{
    const int r = t.appendRow();
    t.rows[static_cast<size_t>(r)].TheOrder = order ? QString::fromLatin1(order) : QString();
    t.rows[static_cast<size_t>(r)].Date = date;
    t.rows[static_cast<size_t>(r)].cells = std::move(cells);
}

} // namespace

// Print zones of 14 characters: each text padded to the next zone start.
QByteArray zones(std::initializer_list<const char *> cells)
{
    // leftJustified pads but does not cut, so a text over 14 characters would shift the rest of
    // the line. An empty text and a single blank both end as 14 blanks; the expected rows write
    // them differently only to tell unset from Null for the reader.
    QByteArray out;
    for (const char *c : cells)
        out += QByteArray(c).leftJustified(14, ' ');
    return out + "\r\n";
}

TEST(PlotText, GoldenFiles)
{
    graphtest::TempDatabase db;
    const CodeTable codes(db.db());
    const QByteArray head = "\r\nFile(s): /data/PlantGro.OUT\r\n\r\n";

    // Single layout (an observed-files plot): key, Null as one blank, negative numbers.
    {
        ProgramState s = exportState(db.folder(), "T-file", 1);
        s.Plot->addColumn("LAID(ABCD2601 MZT) TRT 1", SeriesKind::TFileY);
        s.Plot->addColumn("CWAD(ABCD2601 MZT) TRT 1", SeriesKind::TFileY);
        addRow(*s.Plot, "2026 165", 165, {0.97, N});
        addRow(*s.Plot, "2026 150", 150, {-0.31, 210});
        addRow(*s.Plot, nullptr, 151, {5, 5}); // no date text: not exported
        // The rows go in as 165, 150 and come out by rising key, 150 first. A positive number has
        // a blank in front where a negative one has its minus sign.
        ASSERT_TRUE(FindExcelData(s, codes).ok);
        EXPECT_EQ(s.Export.RowCount, 2);
        EXPECT_EQ(s.Export.XCount, 1);
        EXPECT_EQ(QString::fromLatin1(textOf(db.folder())),
                  QString::fromLatin1(head + " Date         LAID(TRT 1)   CWAD(TRT 1)  \r\n" +
                                      zones({" 150", "-0.31", " 210"}) +
                                      zones({" 165", " 0.97", " "})));
    }
    // Two blocks with observed data: the observed block has its own key and rows; rows past
    // a block are unset (blank zones) or Null.
    {
        ProgramState s = exportState(db.folder(), "OUT", 1);
        s.Plot->addColumn("LAID(O1) Run 1", SeriesKind::SimulatedY);
        s.Plot->addColumn("LAID(DEMO2601 MZT) TRT 1/1", SeriesKind::ObservedY);
        addRow(*s.Plot, "2026 120", 1, {0.1, N});
        addRow(*s.Plot, "2026 121", 2, {0.2, N});
        addRow(*s.Plot, "2026 121", 2, {N, 0.25});
        ASSERT_TRUE(FindExcelData(s, codes).ok);
        // A time series from an OUT file takes both calls, in this order; in the T-file and
        // summary cases the first one alone leaves the finished text.
        ASSERT_TRUE(FindExcelDataOUT_Time(s, codes).ok);
        // Three plot rows give three text rows. The observed value stands in the third plot row,
        // but its block starts at the top, so key 2 and 0.25 share the first line with day 1 of
        // the run, and the third line is blank.
        EXPECT_EQ(s.Export.RowCount, 3);
        EXPECT_EQ(QString::fromLatin1(textOf(db.folder())),
                  QString::fromLatin1(
                      head + " Day           LAID(Run 1)   Day           LAID(TRT 1/1)\r\n" +
                      zones({" 1", " 0.1", " 2", " 0.25"}) + zones({" 2", " 0.2", "", " "}) +
                      zones({"", "", "", " "})));
    }
    // Two blocks without observed data: key and simulated columns only.
    {
        ProgramState s = exportState(db.folder(), "OUT", 1);
        s.Plot->addColumn("CWAD(O1) Run 1", SeriesKind::SimulatedY);
        addRow(*s.Plot, "2026 120", 1, {1500});
        ASSERT_TRUE(FindExcelData(s, codes).ok);
        ASSERT_TRUE(FindExcelDataOUT_Time(s, codes).ok);
        EXPECT_EQ(QString::fromLatin1(textOf(db.folder())),
                  QString::fromLatin1(head + " Day           CWAD(Run 1)  \r\n" +
                                      zones({" 1", " 1500"})));
    }
    // Summary: no key column, no header start.
    {
        ProgramState s = exportState(db.folder(), "SUM", 1);
        s.Plot->addColumn("X_Axis_HWAM", SeriesKind::SummaryX);
        s.Plot->addColumn("HWAM", SeriesKind::SummaryY);
        // Neither date text nor day: unlike in the T-file case, such a row is exported in a
        // summary. Both names lose their prefix, if any, so the two titles read the same.
        addRow(*s.Plot, nullptr, N, {7000, 6512.5});
        ASSERT_TRUE(FindExcelData(s, codes).ok);
        EXPECT_EQ(QString::fromLatin1(textOf(db.folder())),
                  QString::fromLatin1(head + " HWAM          HWAM         \r\n" +
                                      zones({" 7000", " 6512.5"})));
    }
}

// ---- Whole builds on the stand-in's demo outputs --------------------------------------------

namespace
{

// Everything one build needs, used in a fixed order: open() makes the list tables for a file,
// mark() selects variables and runs in them, and buildPlot then reads the marks from the database
// and the options from state.
struct Demo {
    testsupport::TempSuite suite{suiteparts::graphDemoParts()};
    graphtest::TempDatabase t;
    ProgramState state;
    QString maize;
    Demo()
    {
        maize = suite.file(QStringLiteral("Maize"));
        EXPECT_TRUE(graphtest::copyDemoOutputs(maize).ok);
        state.ProgramFolder = t.folder();
        setDefaultOptions(state);
        EXPECT_TRUE(SaveOptionFile(state, true).ok);
        // This is a second load: the constructor of TempDatabase has already run FillData with its
        // own DATA.CDE.
        EXPECT_TRUE(FillData(db(), QDir(suite.path()).filePath(QStringLiteral("DATA.CDE"))).ok);
    }
    QSqlDatabase db() const { return t.db(); }
    void open(const QString &name)
    {
        EXPECT_TRUE(openSelection(state, db(), maize, {name}).showSelection);
    }
    void mark(const QString &table, const QString &column, const QStringList &keys,
              const QString &mark)
    {
        // Table and column are put into the text because SQL cannot bind names; mark and key are
        // bound. An UPDATE that matches no row succeeds as well, so a wrong key shows only in the
        // build that follows.
        for (const QString &k : keys)
            EXPECT_TRUE(
                platform::db::exec(
                    db(),
                    QStringLiteral("UPDATE %1 SET Selected = ? WHERE %2 = ?").arg(table, column),
                    {mark, k})
                    .ok);
    }
    // The file has a blank line, the File(s) line, another blank line and the title line before
    // the data, which is why the tests expect 4 + RowCount.
    int textLines() { return static_cast<int>(textOf(t.folder()).count("\r\n")); }
};

} // namespace

TEST(PlotBuild, DemoOutputsByEveryAxis)
{
    Demo d;
    d.open(QStringLiteral("PlantGro.OUT"));
    d.mark("O1_List", "VariableID", {"LAID", "CWAD"}, "Y");
    d.mark("O1_File_Info", "RunNumber", {"1", "2", "3", "4"}, "Y");
    d.state.OptXAxis = 0;
    d.state.OptExpDataPlot = 1;
    BuildResult r = buildPlot(d.state, d.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Two variables times four runs make the 8 in each of these counts.
    EXPECT_EQ(platform::db::rowCount(d.db(), "Exp_OUT"), 8);
    EXPECT_EQ(d.state.Plot->countOf(SeriesKind::SimulatedY), 8);
    EXPECT_EQ(d.state.Plot->countOf(SeriesKind::ObservedY), 8);
    EXPECT_EQ(d.state.SimColumnCount, 8);
    EXPECT_EQ(d.state.ObsYColumnCount, 8);
    // Three columns come before the series, then 8 simulated and 8 observed ones: 3 + 16 = 19. For
    // the same reason the first series has index 3 and other tests use mid(3).
    EXPECT_EQ(graphtest::columns(d.db(), "Graph_Data").size(), 19);
    EXPECT_EQ(graphtest::columns(d.db(), "Graph_Data")[3], QStringLiteral("LAID(O1) Run 1"));
    EXPECT_EQ(rows(d.db(), "SELECT DISTINCT ExpCheck FROM Exp_OUT"), QStringList({"YES"}));
    EXPECT_TRUE(d.state.Export.Ready);
    EXPECT_EQ(d.textLines(), 4 + d.state.Export.RowCount);
    EXPECT_EQ(d.state.OptStatistics, 1);
    // Every observed value of the four treatments got a row of its own: 28 rows, 7 a treatment.
    int observed = 0;
    for (int c : d.state.Plot->columnsOf(SeriesKind::ObservedY))
        for (const PlotRow &row : d.state.Plot->rows)
            observed += !isNull(row.cells[static_cast<size_t>(c)]);
    EXPECT_EQ(observed, 2 * 28);

    for (int axis : {1, 2}) {
        // The marks stay in the database between builds, so changing the option is enough to plot
        // the same selection on another axis.
        d.state.OptXAxis = axis;
        r = buildPlot(d.state, d.db());
        ASSERT_TRUE(r.ok) << axis << r.message.toStdString();
        EXPECT_EQ(d.textLines(), 4 + d.state.Export.RowCount) << axis;
    }
    // By date every row of the plot has its calendar date.
    d.state.OptXAxis = 1;
    ASSERT_TRUE(buildPlot(d.state, d.db()).ok);
    EXPECT_EQ(rows(d.db(), "SELECT count(*) FROM Graph_Data WHERE RealDate IS NULL"),
              QStringList({"0"}));
    // ... stored as Qt's ISO text of that date.
    QDate firstDate;
    // The earliest date is worked out from the plot in memory. ISO text sorts like the dates
    // themselves, so min() over the stored text must find the same day.
    for (const PlotRow &row : d.state.Plot->rows)
        if (row.RealDate.isValid() && (!firstDate.isValid() || row.RealDate < firstDate))
            firstDate = row.RealDate;
    EXPECT_EQ(rows(d.db(), "SELECT min(RealDate) FROM Graph_Data"),
              QStringList({firstDate.toString(Qt::ISODate)}));
    // date() reduces its argument to year, month and day, so a stored value with a time of day or
    // another notation would be counted.
    EXPECT_EQ(rows(d.db(), "SELECT count(*) FROM Graph_Data WHERE RealDate <> date(RealDate)"),
              QStringList({"0"}));

    // Messages: no run, no variable, X marks in a scatter plot.
    d.mark("O1_File_Info", "RunNumber", {"1", "2", "3", "4"}, QString());
    EXPECT_EQ(buildPlot(d.state, d.db()).message, QStringLiteral("Please select Run(s)."));
    // With neither runs nor variables marked the message is about the variable, so that check
    // comes before the one for runs.
    d.mark("O1_List", "VariableID", {"LAID", "CWAD"}, QString());
    EXPECT_EQ(buildPlot(d.state, d.db()).message, QStringLiteral("You must select a variable."));
    // The successful builds above had made this table; after a refused build the old plot must not
    // be left in the database.
    EXPECT_FALSE(platform::db::tableExists(d.db(), "Graph_Data"));
}

namespace
{

// A program folder of the test's own with the installed options and its database.
struct OwnProgram {
    graphtest::TempDatabase t;
    ProgramState state;
    OwnProgram()
    {
        state.ProgramFolder = t.folder();
        setDefaultOptions(state);
        EXPECT_TRUE(SaveOptionFile(state, true).ok);
    }
};

// The rows of the plot that hold a value, in table order: "Date|TheOrder|cell|cell...", an
// empty cell for Null.
QStringList valueRows(const PlotTable &t)
{
    // Rows whose cells are all Null are skipped, so rows that only complete the days do not
    // appear. A kept row still shows each column: 100|2025 100|1.1| ends in a bar because run 2
    // has no value there.
    QStringList out;
    for (const PlotRow &r : t.rows) {
        QStringList cells;
        bool any = false;
        for (double v : r.cells) {
            any = any || !isNull(v);
            cells << (isNull(v) ? QString() : QString::number(v));
        }
        if (any)
            out << (isNull(r.Date) ? QString() : QString::number(r.Date)) + QLatin1Char('|') +
                       r.TheOrder + QLatin1Char('|') + cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Two runs of one output, each longer than a year, the second planted five days after the
// first (runs_over_a_year.OUT):
//   run 1, planted 2025 099: DAP 1, 6, 366, 371 on 2025 100, 2025 105, 2026 100, 2026 105,
//          LAID 1.1 1.2 2.1 2.2, CWAD 110 120 210 220;
//   run 2, planted 2025 104: DAP 1, 6, 366, 371 on 2025 105, 2025 110, 2026 105, 2026 110,
//          LAID 3.1 3.2 4.1 4.2, CWAD 310 320 410 420.
TEST(PlotBuild, RunsOverAYearAndPlantedOnOtherDatesKeepTheirOwnDays)
{
    OwnProgram p;
    graphtest::TempDatabase &t = p.t;
    ProgramState &state = p.state;
    QTemporaryDir data;
    const QString file = data.filePath(QStringLiteral("Plant.OUT"));
    ASSERT_TRUE(QFile::copy(graphtest::fixture(QStringLiteral("runs_over_a_year.OUT")), file));
    ASSERT_TRUE(openSelection(state, t.db(), data.path(), {"Plant.OUT"}).showSelection);
    auto mark = [&](const QString &sql) { ASSERT_TRUE(platform::db::exec(t.db(), sql).ok); };
    mark(QStringLiteral("UPDATE O1_File_Info SET Selected = 'Y'"));
    // Observed data are switched off, so the plot holds simulated columns only and the lists below
    // are complete.
    state.OptExpDataPlot = 0;
    state.OptShowLine = 0;

    // Day of year, LAID of both runs. Run 1 makes a row for each of its days, day 100 and day
    // 105 twice (2025, then 2026). Run 2's 2025 105 goes into the first row of day 105, its
    // 2026 105 into the second; its day 110 has no row, so its two years append one each.
    mark(QStringLiteral("UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'"));
    state.OptTimeSeries = 1;
    state.OptXAxis = 2;
    BuildResult r = buildPlot(state, t.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(graphtest::columns(t.db(), "Graph_Data").mid(3),
              QStringList({"LAID(O1) Run 1", "LAID(O1) Run 2"}));
    EXPECT_EQ(valueRows(*state.Plot),
              QStringList({"100|2025 100|1.1|", "105|2025 105|1.2|3.1", "100|2026 100|2.1|",
                           "105|2026 105|2.2|4.1", "110|2025 110||3.2", "110|2026 110||4.2"}));

    // Days after planting, scatter of LAID against CWAD: both runs share rows by DAP (the row
    // carries run 1's date), and each run's CWAD stands beside its own LAID of the same day.
    mark(QStringLiteral("UPDATE O1_List SET Selected = 'X' WHERE VariableID = 'CWAD'"));
    state.OptTimeSeries = 0;
    state.OptXAxis = 0;
    r = buildPlot(state, t.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The X columns of all runs come first, then the Y columns, each group in run order; the cells
    // in valueRows follow the same order.
    EXPECT_EQ(graphtest::columns(t.db(), "Graph_Data").mid(3),
              QStringList({"X_Axis_CWAD(O1) Run 1", "X_Axis_CWAD(O1) Run 2", "LAID(O1) Run 1",
                           "LAID(O1) Run 2"}));
    EXPECT_EQ(valueRows(*state.Plot),
              QStringList({"1|2025 100|110|310|1.1|3.1", "6|2025 105|120|320|1.2|3.2",
                           "366|2026 100|210|410|2.1|4.1", "371|2026 105|220|420|2.2|4.2"}));
    // Day of year with the same scatter: each year's X meets its own year's Y.
    state.OptXAxis = 2;
    r = buildPlot(state, t.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Run 2's first day, 2025 105, meets run 1's sixth: its 310 and 3.1 both go to the first row
    // of day 105, beside 120 and 1.2. X and Y of a run are matched by the same occurrence, which
    // keeps a 2025 value from pairing with one of 2026.
    EXPECT_EQ(valueRows(*state.Plot),
              QStringList({"100|2025 100|110||1.1|", "105|2025 105|120|310|1.2|3.1",
                           "100|2026 100|210||2.1|", "105|2026 105|220|410|2.2|4.1",
                           "110|2025 110||320||3.2", "110|2026 110||420||4.2"}));
}

// The common lists of a simulated-against-observed plot, for an output whose runs belong to two
// experiments, each with its observed data beside it or not.
TEST(PlotBuild, CommonListsFallBackWhenOneObservedTableSharesNothing)
{
    const std::vector<std::string> output = {"*GROWTH ASPECTS OUTPUT FILE",
                                             "*RUN   1        : One",
                                             " MODEL          : MZKAV045 - MAIZE",
                                             " EXPERIMENT     : ABCD2501 MZ    FIRST",
                                             " TREATMENT  1   : One",
                                             "@YEAR DOY   DAS   DAP  LAID  CWAD",
                                             " 2025 100     1     1  1.10   110",
                                             "*RUN   2        : Two",
                                             " MODEL          : MZKAV045 - MAIZE",
                                             " EXPERIMENT     : EFGH2501 MZ    SECOND",
                                             " TREATMENT  1   : Two",
                                             "@YEAR DOY   DAS   DAP  LAID  CWAD",
                                             " 2025 100     1     1  3.10   310"};
    // Only the header of the second observed file changes between cases; its data line stays the
    // same, so the names in the header decide what is shared.
    struct Case {
        const char *name;
        const char *secondHeader; // of EFGH2501.MZT; null: no such file
        QStringList list;         // Plant_List_EXPOUT
        bool fallsBack;
    };
    // The list gathers what any experiment shares with the output: CWAD enters through the second
    // file alone, and its lower case does not matter. A file that is there but shares nothing
    // causes the fall back, while a file that does not exist causes none.
    const std::vector<Case> cases = {
        {"second shares nothing", "@TRNO   DATE  HIAD", {"LAID"}, true},
        {"second shares CWAD", "@TRNO   DATE  cwad  LAID", {"LAID", "CWAD"}, false},
        {"no second observed file", nullptr, {"LAID"}, false}};
    for (const Case &c : cases) {
        OwnProgram p;
        graphtest::TempDatabase &t = p.t;
        ProgramState &state = p.state;
        QTemporaryDir data;
        ASSERT_TRUE(platform::writeTextLines(data.filePath("Plant.OUT"), output).ok);
        // The experiment line of the output leads to this name: ABCD2501 MZ belongs to
        // ABCD2501.MZT, placed in the folder of the output.
        ASSERT_TRUE(platform::writeTextLines(data.filePath("ABCD2501.MZT"),
                                             {"*EXP. DATA (T): ABCD2501MZ FIRST",
                                              "@TRNO   DATE  LAID", "     1 25100  1.00"})
                        .ok);
        if (c.secondHeader) {
            ASSERT_TRUE(platform::writeTextLines(data.filePath("EFGH2501.MZT"),
                                                 {"*EXP. DATA (T): EFGH2501MZ SECOND",
                                                  c.secondHeader, "     1 25100  0.50   300"})
                            .ok);
        }
        ASSERT_TRUE(openSelection(state, t.db(), data.path(), {"Plant.OUT"}).showSelection)
            << c.name;
        // These three start opposite to what the fall back sets, so the checks at the end can tell
        // a changed option from an untouched one.
        state.OptSimVsObs = 1;
        state.OptTimeSeries = 0;
        state.OptShowLine = 0;
        const platform::Notices said = Create_New_List_Table(state, t.db());
        EXPECT_EQ(rows(t.db(), "SELECT VariableID FROM O1_List_EXPOUT ORDER BY rowid"), c.list)
            << c.name;
        QStringList texts;
        for (const platform::Notice &n : said)
            texts << n.text;
        EXPECT_EQ(texts, c.fallsBack ? QStringList{"The file Plant does not have data for Exp/Sim "
                                                   "plotting."}
                                     : QStringList())
            << c.name;
        EXPECT_EQ(state.OptSimVsObs, c.fallsBack ? 0 : 1) << c.name;
        EXPECT_EQ(state.OptTimeSeries, c.fallsBack ? 1 : 0) << c.name;
        EXPECT_EQ(state.OptShowLine, c.fallsBack ? 1 : 0) << c.name;
    }
}

TEST(PlotBuild, DemoScatterSummaryAndObservedFile)
{
    Demo d;
    d.open(QStringLiteral("PlantGro.OUT"));
    d.state.OptTimeSeries = 0;
    d.state.OptXAxis = 0;
    d.mark("O1_List", "VariableID", {"LAID"}, "X");
    d.mark("O1_List", "VariableID", {"CWAD"}, "Y");
    d.mark("O1_File_Info", "RunNumber", {"1", "3"}, "Y");
    BuildResult r = buildPlot(d.state, d.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // For two runs the order is simulated X, simulated Y, observed X, observed Y. LAID was marked
    // X and CWAD Y, so each run has a pair of columns on both sides.
    EXPECT_EQ(graphtest::columns(d.db(), "Graph_Data").mid(3),
              QStringList({"X_Axis_LAID(O1) Run 1", "X_Axis_LAID(O1) Run 3", "CWAD(O1) Run 1",
                           "CWAD(O1) Run 3", "X_Exp_Axis_LAID(DEMO2601 MZT) TRT 1/1",
                           "X_Exp_Axis_LAID(DEMO2601 MZT) TRT 3/3", "CWAD(DEMO2601 MZT) TRT 1/1",
                           "CWAD(DEMO2601 MZT) TRT 3/3"}));
    EXPECT_EQ(d.state.Export.XCount, 2);
    EXPECT_EQ(d.state.Export.ObsXCount, 2);
    EXPECT_EQ(d.state.OptStatistics, 0);
    EXPECT_EQ(d.textLines(), 4 + d.state.Export.RowCount);

    // A new Demo has its own database and state, so no marks or options carry over from the
    // scatter plot.
    Demo e;
    e.open(QStringLiteral("Evaluate.OUT"));
    e.mark("Evaluate_List", "VariableID", {"HWAM"}, "Y");
    r = buildPlot(e.state, e.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // One marked variable of the summary gives two columns, the X one and the Y one, and no run
    // has to be chosen.
    EXPECT_EQ(graphtest::columns(e.db(), "Graph_Data").mid(3),
              QStringList({"X_Axis_HWAM", "HWAM"}));
    EXPECT_EQ(platform::db::rowCount(e.db(), "Graph_Data"),
              platform::db::rowCount(e.db(), "Evaluate_SUM"));
    EXPECT_EQ(e.state.OptStatistics, 1);

    Demo f;
    f.open(QStringLiteral("DEMO2601.MZT"));
    f.mark("T1_List", "VariableID", {"LAID"}, "Y");
    EXPECT_EQ(buildPlot(f.state, f.db()).message, QStringLiteral("Please select Treatment(s)."));
    f.mark("T1_File_Info", "TRNO", {"1", "2"}, "Y");
    r = buildPlot(f.state, f.db());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(graphtest::columns(f.db(), "Graph_Data").mid(3),
              QStringList({"LAID(DEMO2601 MZT) TRT 1", "LAID(DEMO2601 MZT) TRT 2"}));
    // Each treatment was observed on seven dates, and the two share rows by date, so there are 7
    // rows and not 14.
    EXPECT_EQ(platform::db::rowCount(f.db(), "Graph_Data"), 7);
    EXPECT_EQ(f.state.OptStatistics, 0);
}
