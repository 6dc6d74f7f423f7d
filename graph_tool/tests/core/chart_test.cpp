// The chart's statistics against hand and R figures, its scaling, labels, the statistics
// report, numbered export names, and workbooks of every plot kind checked by a Python script.
#include "graph_tool/tests/core/graph_test_support.h"
#include "graph_tool/tests/model_outputs.h"

#include "graph_tool/core/chart/chart_data.h"
#include "graph_tool/core/chart/statistics.h"
#include "graph_tool/core/chart/workbook.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/plot_build.h"
#include "graph_tool/core/plot_export.h"
#include "platform/testsupport/temp_suite.h"

#include <QFile>
#include <QProcess>

using namespace penvik;
using namespace penvik::chart;

namespace
{

const double Missing = Null;

void expectNull(double v, const char *what)
{
    EXPECT_TRUE(isNull(v)) << what << " = " << v;
}

} // namespace

TEST(Statistics, AgainstTheDefinitions)
{
    // s = (1.25, 2.5, 3, 4.75), o = (1, 2, 3.5, 5), D = 2. By hand and in R 4.2:
    // mean 2.875 both -> 2.88; ratios 1.25, 1.25, 0.857, 0.95 -> 1.077; population SDs
    // 1.51554446 and 1.25623445; cor(s, o)^2 = 0.95379538; RMSE sqrt(0.625 / 4) = 0.39528471;
    // d = 1 - 0.625 / 30.375 = 0.97942387.
    const std::vector<double> s{1.25, 2.5, 3, 4.75}, o{1, 2, 3.5, 5};
    StatisticRow r = computeStatistic(s, o, 2);
    EXPECT_DOUBLE_EQ(r.values[Mean_Obs], 2.88);
    EXPECT_DOUBLE_EQ(r.values[Mean_Sim], 2.88);
    EXPECT_DOUBLE_EQ(r.values[Mean_Ratio], 1.077);
    EXPECT_DOUBLE_EQ(r.values[STDEV_Obs], 1.516);
    EXPECT_DOUBLE_EQ(r.values[STDEV_Sim], 1.256);
    EXPECT_DOUBLE_EQ(r.values[R_Square], 0.954);
    EXPECT_DOUBLE_EQ(r.values[MEAN_Diff], 0);
    EXPECT_DOUBLE_EQ(r.values[MEAN_ABS_Diff], 0.38);
    EXPECT_DOUBLE_EQ(r.values[RMSE], 0.395);
    EXPECT_DOUBLE_EQ(r.values[D_stat], 0.979);
    EXPECT_EQ(r.values[Obs_Number], 4);
    EXPECT_EQ(r.values[Total_Obs_Number], 4);

    // Both + 10,000: the centred sums keep every figure; the ratio becomes 1.
    std::vector<double> s2, o2;
    for (size_t i = 0; i < s.size(); ++i) {
        s2.push_back(s[i] + 10000);
        o2.push_back(o[i] + 10000);
    }
    StatisticRow big = computeStatistic(s2, o2, 2);
    for (StatField f : {STDEV_Obs, STDEV_Sim, R_Square, RMSE, D_stat, MEAN_ABS_Diff})
        EXPECT_DOUBLE_EQ(big.values[f], r.values[f]) << f;
    EXPECT_DOUBLE_EQ(big.values[Mean_Obs], 10002.88);
    EXPECT_DOUBLE_EQ(big.values[Mean_Ratio], 1);

    // An observed 0, a missing simulated and a missing observed value: Total 6, rest the same.
    StatisticRow more =
        computeStatistic({1.25, 2.5, 3, 4.75, 2, Missing, 3.3}, {1, 2, 3.5, 5, 0, 4, Missing}, 2);
    EXPECT_EQ(more.values[Total_Obs_Number], 6);
    for (StatField f :
         {Mean_Obs, Mean_Sim, Mean_Ratio, STDEV_Obs, R_Square, RMSE, D_stat, Obs_Number})
        EXPECT_DOUBLE_EQ(more.values[f], r.values[f]) << f;

    // One row s 2, o 3: SDs 0, r² Null, d 0, RMSE 1. s = o: d Null. Constant o: r² Null, d 0.
    StatisticRow one = computeStatistic({2}, {3}, 0);
    EXPECT_EQ(one.values[STDEV_Obs], 0);
    EXPECT_EQ(one.values[STDEV_Sim], 0);
    expectNull(one.values[R_Square], "r2");
    EXPECT_EQ(one.values[D_stat], 0);
    EXPECT_EQ(one.values[RMSE], 1);
    EXPECT_EQ(one.values[MEAN_ABS_Diff], 1);
    expectNull(computeStatistic({2}, {2}, 0).values[D_stat], "d of s = o");
    StatisticRow constant = computeStatistic({1, 2, 3}, {2, 2, 2}, 0);
    expectNull(constant.values[R_Square], "r2 constant");
    EXPECT_EQ(constant.values[D_stat], 0);
    // ō 2.5 with D 0 gives 2 (half to even).
    EXPECT_EQ(computeStatistic({1, 4}, {2, 3}, 0).values[Mean_Obs], 2);
    // Nothing matched: counts only.
    StatisticRow none = computeStatistic({1, Missing}, {Missing, 2}, 1);
    EXPECT_EQ(none.values[Obs_Number], 0);
    EXPECT_EQ(none.values[Total_Obs_Number], 1);
    expectNull(none.values[Mean_Obs], "mean");
}

TEST(Statistics, ReportText)
{
    StatisticRow r;
    r.Variable = QStringLiteral("LAI");
    r.values = {0.5, -2.25, 1, 1, 1, 0.9, 0, 0.1, 0.2, 0.95, 4, 5};
    StatisticRow empty = r;
    empty.values[Mean_Obs] = Null; // left out of the first block only
    const QStringList lines = statisticReport({r, empty});
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[1], QString(30, ' ') + "Statistic");
    EXPECT_EQ(lines[4],
              QString(58, ' ') + "Mean" + QString(27, ' ') + "Std.Dev." + QString(18, ' '));
    const QString head = QString(10, ' ') + "LAI" + QString(28, ' ');
    EXPECT_EQ(lines[6], head + " .5" + QString(11, ' ') + "-2.25" + QString(9, ' ') + " 1" +
                            QString(12, ' ') + " 1" + QString(12, ' ') + " 1" + QString(12, ' ') +
                            " .9" + QString(11, ' '));
    EXPECT_EQ(lines[9].left(23), QString(10, ' ') + "Variable Name");
    EXPECT_EQ(lines[10], head + " 0" + QString(12, ' ') + " .1" + QString(11, ' ') + " .2" +
                             QString(11, ' ') + " .95" + QString(10, ' ') + " 4" +
                             QString(12, ' ') + " 5" + QString(12, ' '));
    EXPECT_EQ(lines[11], lines[10]);
}

TEST(ChartData, AxisEndsLeaveRoomForEdgeMarkers)
{
    // A marker is drawn centred on its point; an axis that ends on the point cuts it in half.
    // Every case holds points on round numbers, where rounding alone adds no room.
    struct Case {
        const char *name;
        std::vector<QPointF> points;
        bool square;
    };
    const std::vector<Case> cases{
        {"largest observation on a round number", {{0, 0}, {10, 50}, {20, 100}}, false},
        {"values from zero", {{1, 0}, {2, 3.5}, {3, 2}}, false},
        {"negative values", {{-40, -20}, {-10, -5}}, false},
        {"leaf area from 0.3", {{100, 0.3}, {150, 4.8}, {200, 0.6}}, false},
        {"simulated against observed", {{1000, 1200}, {5000, 4000}, {8000, 8000}}, true},
    };
    for (const Case &c : cases) {
        penvik::chart::ChartModel model;
        model.square = c.square;
        penvik::chart::ChartSeries series;
        series.points = c.points;
        model.series.push_back(series);
        const penvik::chart::AxisEnds ends = penvik::chart::axisEnds(model);
        ASSERT_TRUE(ends.valid) << c.name;
        double xLow = 1e300, xHigh = -1e300, yLow = 1e300, yHigh = -1e300;
        for (const QPointF &p : c.points) {
            xLow = std::min(xLow, p.x());
            xHigh = std::max(xHigh, p.x());
            yLow = std::min(yLow, p.y());
            yHigh = std::max(yHigh, p.y());
        }
        // At least a fortieth of the axis between the outermost points and its ends; values
        // that are never negative start at zero at the latest (no "-5000" under yields).
        const auto roomy = [&](double low, double high, double from, double to) {
            const double room = (to - from) / 40;
            const bool lowEnd =
                low >= 0 ? from >= 0 && (from <= low - room || from == 0) : from <= low - room;
            return lowEnd && to >= high + room;
        };
        EXPECT_TRUE(roomy(xLow, xHigh, ends.xMinimum, ends.xMaximum))
            << c.name << ": x " << ends.xMinimum << " to " << ends.xMaximum;
        EXPECT_TRUE(roomy(yLow, yHigh, ends.yMinimum, ends.yMaximum))
            << c.name << ": y " << ends.yMinimum << " to " << ends.yMaximum;
        if (c.square) {
            EXPECT_EQ(ends.xMinimum, ends.yMinimum) << c.name;
            EXPECT_EQ(ends.xMaximum, ends.yMaximum) << c.name;
        }
    }
}

TEST(ChartData, ScalingTablesAndLabels)
{
    struct Case {
        const char *name;
        std::vector<double> maxima;
        std::vector<const char *> names;
        std::vector<const char *> scaled;
    };
    const std::vector<Case> cases{
        {"5000 and 5",
         {5000, 5},
         {"A(O1) Run 1", "B(O1) Run 1"},
         {"A(O1) Run 1", "B(O1) Run 1 x 1000"}},
        {"100 and 10.5",
         {100, 10.5},
         {"A(O1) Run 1", "B(O1) Run 1"},
         {"A(O1) Run 1", "B(O1) Run 1 x 10"}},
        {"100 and 11.8",
         {100, 11.8},
         {"A(O1) Run 1", "B(O1) Run 1"},
         {"A(O1) Run 1", "B(O1) Run 1"}},
        {"runs share the group maximum",
         {5000, 3, 50},
         {"A(O1) Run 1", "B(O1) Run 1", "B(O1) Run 2"},
         {"A(O1) Run 1", "B(O1) Run 1 x 100", "B(O1) Run 2 x 100"}},
        {"no value, no factor",
         {5000, Missing},
         {"A(O1) Run 1", "B(O1) Run 1"},
         {"A(O1) Run 1", "B(O1) Run 1"}},
    };
    for (const Case &c : cases) {
        PlotTable t;
        for (const char *n : c.names)
            t.addColumn(QString::fromLatin1(n), SeriesKind::SimulatedY);
        const int r = t.appendRow();
        t.rows[static_cast<size_t>(r)].cells = c.maxima;
        const Scaling sc = MakeDataAdjusted(t, false);
        QStringList expected;
        for (const char *n : c.scaled)
            expected << QString::fromLatin1(n);
        EXPECT_EQ(sc.names, expected) << c.name;
    }
    // All scaled: divided by the smallest factor.
    Scaling sc{{100, 10}, {"A x 100", "B x 10"}};
    removeCommonMultiplier(sc);
    EXPECT_EQ(sc.names, QStringList({"A x 10", "B"}));
    EXPECT_EQ(sc.factor, std::vector<double>({10, 1}));

    // Colours and markers cycle from 1.
    EXPECT_EQ(seriesColour(16), seriesColour(1));
    EXPECT_EQ(seriesColour(0), QColor(0, 255, 64));
    EXPECT_EQ(markerStyle(12), Marker::FilledSquare);
    EXPECT_EQ(markerStyle(6), Marker::Cross);
    EXPECT_EQ(decimalsOf({1, 2.5, 3.25}), 2);
    EXPECT_EQ(decimalsOf({1, 2, 3}), 0);
    EXPECT_EQ(decimalsOf({0.1234567}), 5);

    // Legends: run descriptions and treatment titles from the file tables.
    graphtest::TempDatabase db;
    platform::db::exec(db.db(), "CREATE TABLE ABCD9901_File_Info (RunNumber INTEGER, "
                                "RunDescription TEXT)");
    platform::db::exec(db.db(), "INSERT INTO ABCD9901_File_Info VALUES (2, 'Irrigated  ')");
    platform::db::exec(db.db(), "CREATE TABLE T1_File_Info (TRNO INTEGER, Selected TEXT, "
                                "Description TEXT)");
    platform::db::exec(db.db(), "INSERT INTO T1_File_Info VALUES (3, NULL, '   ')");
    ProgramState s;
    s.FileKind = "OUT";
    s.Tables.bind("ABCD9901 SBT", "T1");
    EXPECT_EQ(RunName(s, db.db(), "LAID(ABCD9901) Run 2 x 10"),
              QStringLiteral("LAID (Irrigated) x 10"));
    EXPECT_EQ(RunName(s, db.db(), "LAID(ABCD9901) Run 5"), QString());
    EXPECT_EQ(RunName(s, db.db(), "Date"), QStringLiteral("Date"));
    EXPECT_EQ(RunName(s, db.db(), "LAID(ABCD9901 SBT) TRT 3/2"),
              QStringLiteral("LAID(ABCD9901 SBT) TRT 3"));
    EXPECT_EQ(RunName(s, db.db(), "LAID(ABCD9901 SBT) TRT 3"), QStringLiteral("LAID ( TRT 3 )"));
    EXPECT_EQ(StatVariable(s, "LAI(O1) Run 1"),
              QStringLiteral("LAI") + QString(18, ' ') + "( Run 1)");
    EXPECT_EQ(StatVariable(s, "ABCDEFGHIJKLMNOPQRSTUVWXYZ(x) Run 1").left(21),
              QStringLiteral("ABCDEFGHIJKLMNOPQRST("));
}

TEST(Export, NextNumberedNames)
{
    QTemporaryDir dir;
    EXPECT_EQ(QFileInfo(nextExportName(dir.path(), ".txt")).fileName(), "Graph_data1.txt");
    for (const char *n : {"Graph_data2.txt", "GRAPH_DATA10.txt", "Graph_data_old.txt"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QFileInfo(nextExportName(dir.path(), ".txt")).fileName(), "Graph_data11.txt");
    EXPECT_EQ(dataRange(3, 120), "=Data!$C$2:$C$121");
    EXPECT_EQ(Find_MyColorIndex(16), Find_MyColorIndex(1));
}

// ---- Workbooks of every plot kind, checked by a script that reads the .xlsx ---------------

namespace
{

struct WorkbookDemo {
    testsupport::TempSuite suite{"DATA.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",
                                 "Maize/DEMO2601.MZT",
                                 "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    graphtest::TempDatabase t;
    ProgramState state;
    QString maize;
    WorkbookDemo()
    {
        maize = suite.file(QStringLiteral("Maize"));
        EXPECT_TRUE(graphtest::copyDemoOutputs(maize).ok);
        state.ProgramFolder = t.folder();
        setDefaultOptions(state);
        EXPECT_TRUE(SaveOptionFile(state, true).ok);
        EXPECT_TRUE(FillData(t.db(), QDir(suite.path()).filePath(QStringLiteral("DATA.CDE"))).ok);
    }
    void mark(const QString &sql)
    {
        EXPECT_TRUE(platform::db::exec(t.db(), sql).ok) << sql.toStdString();
    }
    // Next, then the chart window's statistics and the workbook.
    QString workbook(const QString &name)
    {
        EXPECT_TRUE(buildPlot(state, t.db()).ok);
        const std::vector<Pair> pairs = FindMatchingPairs(state);
        fillSameDay(state);
        std::vector<StatisticRow> stats;
        if (state.OptStatistics == 1)
            CalculateStatistic(state, t.db(), pairs, stats);
        const QString path = QDir(t.folder()).filePath(name);
        const platform::Status st = writeWorkbook(state, t.db(), path, pairs, stats);
        EXPECT_TRUE(st.ok) << st.describe().toStdString();
        return path;
    }
};

// Runs the checking script on a workbook with the expectations as arguments.
void check(const QString &path, const QStringList &expectations)
{
    QProcess p;
    p.start(QStringLiteral(GRAPH_PYTHON),
            QStringList{QStringLiteral(GRAPH_TEST_DATA "/check_workbook.py"), path} + expectations);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString()
                               << p.readAllStandardError().toStdString();
}

} // namespace

TEST(Workbook, EveryPlotKind)
{
    WorkbookDemo d;
    ASSERT_TRUE(openSelection(d.state, d.t.db(), d.maize, {"PlantGro.OUT"}).showSelection);
    // Time series with observed data, by days after planting: layout A, statistics.
    d.state.OptXAxis = 0;
    d.mark("UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'");
    d.mark("UPDATE O1_File_Info SET Selected = 'Y'");
    QString path = d.workbook("time.xlsx");
    // Run 1's range ends at the last row of the simulated block, not at the longer observed one.
    int simulatedRows = 0;
    for (int r = 1; r <= d.state.Export.RowCount; ++r)
        if (d.state.Export.at(r, 1).kind == ExportCell::Kind::Number)
            simulatedRows = r;
    ASSERT_GT(simulatedRows, 0);
    check(path, {"sheets=Data,Chart1,Statistic", "series=8", "A1=Day", "statistic_rows=4",
                 QStringLiteral("range=Data!$B$2:$B$%1").arg(simulatedRows + 1)});
    // Scatter: LAID against CWAD... X CWAD, Y LAID, runs 1 and 3.
    d.state.OptTimeSeries = 0;
    d.mark("UPDATE O1_List SET Selected = 'X' WHERE VariableID = 'CWAD'");
    d.mark("UPDATE O1_File_Info SET Selected = NULL WHERE RunNumber IN (2, 4)");
    path = d.workbook("scatter.xlsx");
    // Two runs and their two treatments: two simulated and two observed pairs.
    check(path, {"sheets=Data,Chart1", "series=4", "A1=Days after Planting"});
    // Simulated against observed: one series per pair and statistics.
    d.state.OptSimVsObs = 1;
    Create_New_List_Table(d.state, d.t.db());
    d.mark("UPDATE O1_List_EXPOUT SET Selected = 'Y' WHERE VariableID IN ('LAID', 'CWAD')");
    path = d.workbook("simobs.xlsx");
    check(path, {"sheets=Data,Chart1,Statistic", "series=4", "statistic_rows=4"});

    // Summary.
    WorkbookDemo e;
    ASSERT_TRUE(openSelection(e.state, e.t.db(), e.maize, {"Evaluate.OUT"}).showSelection);
    e.state.SelectedFile = "EVALUATE.OUT";
    e.mark("UPDATE Evaluate_List SET Selected = 'Y' WHERE VariableID IN ('HWAM', 'CWAM')");
    path = e.workbook("summary.xlsx");
    check(path, {"sheets=Data,Chart1,Statistic", "series=2", "A1= ", "statistic_rows=2",
                 QStringLiteral("range=Data!$B$2:$B$%1").arg(e.state.Export.RowCount + 1)});
}
