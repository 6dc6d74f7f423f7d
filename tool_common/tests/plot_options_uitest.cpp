// The plot-options dialog on a stand-in chart window with the four pages and sixteen series the
// analysis programs' plot window has: every control reaches its chart property, and only the
// chart or series it names.
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/write_limit.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/plot_options/chart_output.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "tool_common/ui/plot_options/colour_box.h"
#include "tool_common/ui/plot_options/plot_options_dialog.h"
#include "tool_common/ui/plot_options/view3d_group.h"
#include "tool_common/ui/print_setup.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSlider>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QValueAxis>
#include <QtTest>

using namespace toolcommon::plotoptions;

namespace
{

// The members the dialog relies on, built the way the plot window builds them.
class StandInChartWindow : public PlotOptionsHost
{
public:
    // Builds charts[0] to charts[3] with fixed numbers that the tests below compare against. Each
    // chart gets its axes before its series, so attach can join a new series to both.
    StandInChartWindow()
    {
        for (auto &c : charts) {
            c = std::make_unique<QChart>();
            c->setTitle(QStringLiteral("First line\nSecond line"));
            auto *x = new QValueAxis;
            auto *y = new QValueAxis;
            x->setTitleText(QStringLiteral("X"));
            y->setTitleText(QStringLiteral("Y"));
            c->addAxis(x, Qt::AlignBottom);
            c->addAxis(y, Qt::AlignLeft);
        }
        // The series must be in the chart before attachAxis, which refuses one that belongs to no
        // chart. addSeries also gives the chart ownership, so the pointers kept in all are only
        // borrowed.
        auto attach = [this](int chart, QAbstractSeries *s) {
            charts[chart]->addSeries(s);
            for (QAbstractAxis *a : charts[chart]->axes())
                s->attachAxis(a);
        };
        // Series 2 to 4 are the stacked bars of the box plot. Each has two categories, with the
        // second set resting on the first: 10 + 5 = 15 at category 0 and 20 + 5 = 25 at category
        // 1.
        for (int n = 2; n <= 4; ++n) {
            auto *bars = new QStackedBarSeries;
            auto *base = new QBarSet(QString());
            auto *part = new QBarSet(QStringLiteral("part"));
            *base << 10 << 20;
            *part << 5 << 5;
            // The base is invisible and only lifts the blue part off the axis. The colour tests
            // expect blue from these series, so it is the part's colour that counts as the series
            // colour.
            base->setColor(Qt::transparent);
            part->setColor(Qt::blue);
            bars->append(base);
            bars->append(part);
            all[n] = bars;
            attach(0, bars);
        }
        // The median is a single point at category 0, inside the blue part that runs from 10 to 15
        // there, so it does not widen the range of the left axis.
        auto *median = new QScatterSeries;
        median->append(0, 12);
        median->setColor(Qt::red);
        all[5] = median;
        attach(0, median);
        auto *ev = new QScatterSeries;
        // The y values 4 and 9 become the ends of this chart's automatic left axis, which the
        // refused-limit test relies on.
        ev->append(100, 4);
        ev->append(200, 9);
        ev->setColor(Qt::green);
        all[6] = ev;
        attach(1, ev);
        // Each line starts 10 further right than the one before: series 7 runs from 70 to 120 and
        // series 16 from 160 to 210. The red part of the colour is n * 10 as well, so a colour
        // tells which line it came from.
        for (int n = 7; n <= 16; ++n) {
            auto *line = new QLineSeries;
            line->append(n * 10, 0);
            line->append(n * 10 + 50, 1);
            line->setColor(QColor::fromRgb(n * 10, 0, 0));
            all[n] = line;
            attach(2, line);
        }
        // This series is not entered in all, so series() cannot return it and no series number
        // reaches the fourth chart.
        auto *other = new QLineSeries;
        other->append(0, 0);
        other->append(1, 1);
        attach(3, other);
        // Ranges are worked out from the attached series, so this comes after the last attach.
        for (auto &c : charts)
            applyAxisRanges(c.get());
    }
    int chartPage() const override { return page; }
    QChart *chart(int number) const override
    {
        // Chart numbers count from 1 while the array and page count from 0: chart(2) is charts[1],
        // the chart shown when page is 1. A number outside 1 to 4 gives null.
        return number >= 1 && number <= 4 ? charts[number - 1].get() : nullptr;
    }
    QAbstractSeries *series(int number) const override
    {
        // Series numbers index the array directly. Entries 0 and 1 stay null and are outside the
        // accepted range.
        return number >= 2 && number <= 16 ? all[number] : nullptr;
    }

    // Counts from 0. Tests change it directly, and the dialog learns of the change when it next
    // asks chartPage().
    int page = 0;
    // The window owns its charts. A test that also puts one into a QChartView has to take it out
    // again before both are destroyed.
    std::unique_ptr<QChart> charts[4];
    // Seventeen entries make index 16 valid. The series belong to their charts, so nothing is
    // deleted through these pointers.
    QAbstractSeries *all[17] = {};
};

// Services for the dialog that keep the notices and help requests for the test to compare. Errors
// and skins are ignored, and of a notice only its text is kept.
class HelpRecorder : public toolcommon::MainFormServices
{
public:
    void HandleError(quint32, const QString &) override {}
    void LoadSkin(const QString &) override {}
    void notify(const platform::Notice &notice) override { messages << notice.text; }
    toolcommon::VersionInfo versionInfo() const override { return {}; }
    toolcommon::ProgramSettings &programSettings() override { return settings; }
    void showHelp(int context) override { helpContexts << context; }

    toolcommon::ProgramSettings settings;
    QStringList messages;
    QList<int> helpContexts;
};

// Looks a control up by object name, at any depth below the given widget. A missing name or a
// wrong type ends the whole test program through qFatal, because QVERIFY cannot be used in a
// function that returns a value.
template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Picks a colour as a user would. QComboBox sends activated only for a user's choice and not for
// setCurrentIndex, so the signal is sent by hand.
void chooseColour(ColourBox *box, const QString &name)
{
    const int index = box->findText(name);
    // findText gives -1 for an unknown name. The failure is recorded and leaves this helper only,
    // so the calling test runs on to its next check.
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

// QTest runs the private slots as tests in the order declared here. The slot ending in _data is
// not a test of its own: it supplies the rows for the slot of the same name.
class PlotOptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void chartWindowShowingSetsTheBoxPlotSeries();
    void seriesControlsReachOnlyTheirSeries();
    void colourOfTheMiddleHalfAppliesOnLeavingTheBox();
    void plotSelectorTenActsOnTheLastLine();
    void titlesAndFontsActOnTheChartWindowsPage();
    void pageWithoutOptionsIsInert();
    void axisScaleActsOnTheDialogsPage();
    void limitBeyondTheOtherEndIsRefused();
    void picturesReplaceAnOlderFileOnlyWhole();
    void printPreviewAndPrintDialogGoThroughOneSetUp();
    void typedLimitReadsAPointUnderACommaLocale();
    void automaticEndsFollowTheShownSeries();
    void view3DIsDrawnAndKept();
    void view3DGroupLaysOutAndRoundTrips_data();
    void view3DGroupLaysOutAndRoundTrips();
    void optionsButtonAndHelp();
};

void PlotOptionsTest::chartWindowShowingSetsTheBoxPlotSeries()
{
    StandInChartWindow host;
    // Puts series 2 to 5 into the opposite of the state expected after filling: hidden, and with
    // labels. The checks below then prove that fillForChartPage writes to the chart and does not
    // merely read it.
    for (int n = 2; n <= 5; ++n) {
        host.all[n]->setVisible(false);
        setLabelsVisible(host.all[n], true);
    }
    PlotOptionsDialog dialog(host, nullptr);
    dialog.fillForChartPage();
    for (int n = 2; n <= 5; ++n) {
        QVERIFY(host.all[n]->isVisible());
        QVERIFY(!labelsVisible(host.all[n]));
    }
    QCOMPARE(child<ColourBox>(dialog, "medianColour")->colour(), QColor(Qt::red));
    // The chart title has two lines, and the edit box offers only the first.
    QCOMPARE(child<QLineEdit>(dialog, "chartTitle")->text(), QStringLiteral("First line"));
    QCOMPARE(child<QLineEdit>(dialog, "leftAxisTitle")->text(), QStringLiteral("Y"));

    // Chart 2: points and their labels shown.
    host.page = 1;
    dialog.fillForChartPage();
    QVERIFY(host.all[6]->isVisible());
    QVERIFY(labelsVisible(host.all[6]));
    QCOMPARE(child<ColourBox>(dialog, "meanVarianceColour")->colour(), QColor(Qt::green));
}

void PlotOptionsTest::seriesControlsReachOnlyTheirSeries()
{
    // The host is declared before the dialog, which refers to it, so the dialog is destroyed
    // first. The other tests keep the same order.
    StandInChartWindow host;
    PlotOptionsDialog dialog(host, nullptr);
    dialog.fillForChartPage();
    child<QCheckBox>(dialog, "upperQuartileVisible")->click();
    QVERIFY(!host.all[4]->isVisible());
    // Series 2 and 3 share the chart with series 4, so a control that acted on the whole chart
    // would show here.
    QVERIFY(host.all[2]->isVisible() && host.all[3]->isVisible());
    child<QCheckBox>(dialog, "medianLabels")->click();
    QVERIFY(labelsVisible(host.all[5]));
    QVERIFY(!labelsVisible(host.all[2]));
    // Chart 1 is on show, yet this box still acts on series 6. Two clicks are used because the
    // outcome of one depends on how the box started; a series that begins visible and ends hidden
    // proves the box reached it.
    auto *evVisible = child<QCheckBox>(dialog, "meanVarianceVisible");
    evVisible->click();
    evVisible->click();
    QVERIFY(!host.all[6]->isVisible());
    // The first box applies its colour as soon as it is chosen.
    chooseColour(child<ColourBox>(dialog, "lowerQuartileColour"), QStringLiteral("Olive"));
    QCOMPARE(seriesColour(host.all[2]), QColor::fromRgb(0x808000));
    // Series 3 keeps the blue from the constructor, so Olive went to series 2 alone.
    QCOMPARE(seriesColour(host.all[3]), QColor(Qt::blue));
}

void PlotOptionsTest::colourOfTheMiddleHalfAppliesOnLeavingTheBox()
{
    StandInChartWindow host;
    PlotOptionsDialog dialog(host, nullptr);
    dialog.fillForChartPage();
    auto *box = child<ColourBox>(dialog, "middleHalfColour");
    chooseColour(box, QStringLiteral("Teal"));
    // Choosing has only changed the box so far; the series is still blue. It turns Teal when the
    // pointer leaves the box.
    QCOMPARE(seriesColour(host.all[3]), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    // sendEvent delivers at once, so the colour can be compared on the next line without running
    // the event loop.
    QApplication::sendEvent(box, &leave);
    QCOMPARE(seriesColour(host.all[3]), QColor::fromRgb(0x008080));
    // A colour the list lacks is added under its name and selected.
    box->setColour(QColor::fromRgb(0x123456));
    QCOMPARE(box->currentText(), QStringLiteral("#123456"));
}

void PlotOptionsTest::plotSelectorTenActsOnTheLastLine()
{
    StandInChartWindow host;
    host.page = 2;
    PlotOptionsDialog dialog(host, nullptr);
    dialog.fillForChartPage();
    // The state is changed on the series itself after the dialog was filled, so the boxes can only
    // be right if moving the selector reads the series again.
    setLabelsVisible(host.all[16], true);
    host.all[16]->setVisible(false);
    auto *selector = child<QSpinBox>(dialog, "cumulativePlot");
    QCOMPARE(selector->value(), 1);
    // The selector counts the ten lines from 1 while their series start at 7, so plot n is series
    // n + 6: 1 is series 7 and 10 is series 16.
    selector->setValue(10);
    // The boxes show line 10's state, and setting them left it as it was.
    QVERIFY(!child<QCheckBox>(dialog, "cumulativeVisible")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "cumulativeLabels")->isChecked());
    QCOMPARE(child<ColourBox>(dialog, "cumulativeColour")->colour(), QColor::fromRgb(160, 0, 0));
    QVERIFY(!host.all[16]->isVisible());
    child<QCheckBox>(dialog, "cumulativeVisible")->click();
    QVERIFY(host.all[16]->isVisible());
    chooseColour(child<ColourBox>(dialog, "cumulativeColour"), QStringLiteral("Navy"));
    QCOMPARE(seriesColour(host.all[16]), QColor::fromRgb(0x000080));
    // Series 7 was the selected plot before the change. Its red of 70 shows that the colour went
    // to the newly selected line and not to the old one.
    QCOMPARE(seriesColour(host.all[7]), QColor::fromRgb(70, 0, 0));
}

void PlotOptionsTest::titlesAndFontsActOnTheChartWindowsPage()
{
    StandInChartWindow host;
    host.page = 1;
    PlotOptionsDialog dialog(host, nullptr);
    child<QLineEdit>(dialog, "chartTitle")->setText(QStringLiteral("Mean against variance"));
    // Typing replaces the first line of the title only. The second line is kept from the chart,
    // and the title changes without a button being pressed.
    QCOMPARE(host.charts[1]->title(), QStringLiteral("Mean against variance\nSecond line"));
    QCOMPARE(host.charts[0]->title(), QStringLiteral("First line\nSecond line"));
    child<QLineEdit>(dialog, "bottomAxisTitle")->setText(QStringLiteral("Variance"));
    QCOMPARE(bottomAxis(host.charts[1].get())->titleText(), QStringLiteral("Variance"));

    QFont big(QStringLiteral("Serif"), 21);
    bool cancel = false;
    // Takes the place of the font dialog, which would wait for a user. An empty result means
    // cancelled, and since cancel is captured by reference the same chooser can answer both ways.
    dialog.fontChooser = [&](const QFont &, QWidget *) -> std::optional<QFont> {
        if (cancel)
            return std::nullopt;
        return big;
    };
    // A brush other than the default, so that a font change which reset the title's colour would
    // be noticed.
    const QBrush titleBrush(Qt::darkMagenta);
    host.charts[1]->setTitleBrush(titleBrush);
    QTest::mouseClick(child<QToolButton>(dialog, "chartTitleFont"), Qt::LeftButton);
    QCOMPARE(host.charts[1]->titleFont().pointSize(), 21);
    QCOMPARE(host.charts[1]->titleBrush(), titleBrush);
    QTest::mouseClick(child<QToolButton>(dialog, "leftAxisTitleFont"), Qt::LeftButton);
    QCOMPARE(leftAxis(host.charts[1].get())->titleFont().pointSize(), 21);
    cancel = true;
    // The font is read just before the cancelled choice, so the comparison holds whatever font the
    // axis started with.
    const QFont before = bottomAxis(host.charts[1].get())->titleFont();
    QTest::mouseClick(child<QToolButton>(dialog, "bottomAxisTitleFont"), Qt::LeftButton);
    QCOMPARE(bottomAxis(host.charts[1].get())->titleFont(), before);
}

void PlotOptionsTest::pageWithoutOptionsIsInert()
{
    StandInChartWindow host;
    host.page = 3;
    PlotOptionsDialog dialog(host, nullptr);
    // Should a font be asked for on this page, the answer comes at once and no modal dialog holds
    // up the test.
    dialog.fontChooser = [](const QFont &, QWidget *) { return std::optional<QFont>(QFont()); };
    // The fourth page has no options, so the call returns -1 at once instead of opening the dialog
    // and waiting.
    QCOMPARE(dialog.execForChartPage(), -1);
    dialog.fillForChartPage();
    child<QLineEdit>(dialog, "chartTitle")->setText(QStringLiteral("changed"));
    child<QCheckBox>(dialog, "orthogonal")->setChecked(false);
    QTest::mouseClick(child<QToolButton>(dialog, "chartTitleFont"), Qt::LeftButton);
    for (const auto &chart : host.charts) {
        QCOMPARE(chart->title(), QStringLiteral("First line\nSecond line"));
        // A dynamic property that was never set reads as an invalid QVariant, so this shows that
        // no 3D setting was stored on any of the four charts, not even a default one.
        QVERIFY(!chart->property("kavelOrthogonal").isValid());
    }
}

void PlotOptionsTest::axisScaleActsOnTheDialogsPage()
{
    StandInChartWindow host;
    host.page = 0;
    PlotOptionsDialog dialog(host, nullptr);
    // The chart window shows chart 1, but the scale follows the dialog's own page.
    dialog.showChartOptions(2);
    QChart *cpf = host.charts[2].get();
    // Automatic ends fall on round steps: lines from 70 to 210 take 60 to 220 in steps of 20.
    QCOMPARE(child<QDoubleSpinBox>(dialog, "bottomAxisMaximum")->value(), 220.0);
    auto *leftMaxAuto = child<QCheckBox>(dialog, "leftAxisMaximumAuto");
    QCOMPARE(leftMaxAuto->text(), QStringLiteral("YMaxAuto"));
    QVERIFY(leftMaxAuto->isChecked());
    // Unticking hands the end over to the number box. The left axis of charts[0], the one the
    // window shows, must stay automatic.
    leftMaxAuto->click();
    QVERIFY(!isAutoMaximum(leftAxis(cpf)));
    QVERIFY(isAutoMaximum(leftAxis(host.charts[0].get())));
    auto *leftMax = child<QDoubleSpinBox>(dialog, "leftAxisMaximum");
    leftMax->setValue(5);
    QCOMPARE(axisMaximum(leftAxis(cpf)), 5.0);
    // A typed limit waits while its end is automatic.
    child<QCheckBox>(dialog, "bottomAxisMinimumAuto")->setChecked(true);
    // The axis minimum stays at the automatic 60 after this. Clicking the box off afterwards
    // applies the waiting 100, with no need to type it again.
    child<QDoubleSpinBox>(dialog, "bottomAxisMinimum")->setValue(100);
    QCOMPARE(axisMinimum(bottomAxis(cpf)), 60.0);
    child<QCheckBox>(dialog, "bottomAxisMinimumAuto")->click();
    QCOMPARE(axisMinimum(bottomAxis(cpf)), 100.0);
}

void PlotOptionsTest::limitBeyondTheOtherEndIsRefused()
{
    StandInChartWindow host;
    // Declared before the dialog, which holds a pointer to it.
    HelpRecorder services;
    PlotOptionsDialog dialog(host, &services);
    dialog.showChartOptions(1);
    QAbstractAxis *left = leftAxis(host.charts[1].get());
    QCOMPARE(axisMinimum(left), 4.0);
    auto *leftMax = child<QDoubleSpinBox>(dialog, "leftAxisMaximum");
    // The axis runs from 4 to 9, so a maximum of 2 lies below the minimum. The user is told once,
    // the axis keeps 9, and the box keeps the typed 2 so that it can be corrected.
    leftMax->setValue(2);
    QCOMPARE(services.messages, QStringList{refusedMaximumText()});
    QCOMPARE(axisMaximum(left), 9.0);
    QCOMPARE(leftMax->value(), 2.0);
    // The mirror case: 50 lies above the maximum of 9, so the minimum stays at 4 and the notice is
    // the one for a minimum.
    child<QDoubleSpinBox>(dialog, "leftAxisMinimum")->setValue(50);
    QCOMPARE(services.messages.last(), refusedMinimumText());
    QCOMPARE(axisMinimum(left), 4.0);
}

// A German user typing "12.5" means twelve and a half, as in every other number box of the
// suite; the locale's own reading would take the point for a group separator.
void PlotOptionsTest::typedLimitReadsAPointUnderACommaLocale()
{
    const QLocale before;
    // Set before the dialog is built, because widgets take their locale from the default when they
    // are created. The inner block destroys the dialog before the old default is put back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        StandInChartWindow host;
        PlotOptionsDialog dialog(host, nullptr);
        dialog.showChartOptions(1);
        dialog.show();
        auto *leftMax = child<QDoubleSpinBox>(dialog, "leftAxisMaximum");
        // A limit typed for an automatic end would not reach the axis. The state is checked first
        // because click toggles, and would switch the automatic end on if it were off.
        if (auto *automatic = child<QCheckBox>(dialog, "leftAxisMaximumAuto");
            automatic->isChecked())
            automatic->click();
        leftMax->selectAll();
        QTest::keyClicks(leftMax, QStringLiteral("12.5"));
        QTest::keyClick(leftMax, Qt::Key_Return);
        QCOMPARE(leftMax->value(), 12.5);
        // The box also writes a point, with two decimals, although the locale in force uses a
        // comma.
        QCOMPARE(leftMax->text(), QStringLiteral("12.50"));
        QCOMPARE(axisMaximum(leftAxis(host.charts[1].get())), 12.5);
    }
    QLocale::setDefault(before);
}

void PlotOptionsTest::automaticEndsFollowTheShownSeries()
{
    StandInChartWindow host;
    host.page = 2;
    PlotOptionsDialog dialog(host, nullptr);
    QChart *cpf = host.charts[2].get();
    // 70 to 210 rounded out to steps of 20; without the first line 80 to 210.
    QCOMPARE(axisMinimum(bottomAxis(cpf)), 60.0);
    dialog.fillForChartPage();
    child<QCheckBox>(dialog, "cumulativeVisible")->click(); // hides line 1 (Series7)
    // Series 7, from 70 to 120, no longer counts. The remaining lines span 80 to 210; 80 is
    // already a multiple of 20, and 210 still rounds up to 220.
    QCOMPARE(axisMinimum(bottomAxis(cpf)), 80.0);
    QCOMPARE(axisMaximum(bottomAxis(cpf)), 220.0);
    // Box plot: stacked bars reach the sum of their sets, categories stand at 0, 1.
    QChart *box = host.charts[0].get();
    QCOMPARE(axisMaximum(leftAxis(box)), 25.0);
    // Each category reaches half a unit to either side of its position, so two categories at 0 and
    // 1 take -0.5 to 1.5.
    QCOMPARE(axisMinimum(bottomAxis(box)), -0.5);
    QCOMPARE(axisMaximum(bottomAxis(box)), 1.5);
}

void PlotOptionsTest::view3DIsDrawnAndKept()
{
    // The projection itself, by hand: off is no transform; orthogonal slants the plane by the
    // depth whatever the angles (a point 100 below the origin moves 50 across at 50 %); in
    // perspective the plane turns and far points shrink.
    View3D v;
    QVERIFY(view3DTransform(v).isIdentity());
    v.on = true;
    v.depthPercent = 50;
    v.rotation = 90;
    v.elevation = 0;
    // Depth 50 % of the 100 downwards gives the 50 across. The rotation of 90 has no part in it.
    QCOMPARE(view3DTransform(v).map(QPointF(0, 100)), QPointF(50, 100));
    v.orthogonal = false;
    v.rotation = 30;
    v.elevation = 350;
    const QTransform turned = view3DTransform(v);
    // TxProject means the matrix has perspective terms, which the plain slant of the orthogonal
    // form lacks.
    QVERIFY(turned.type() == QTransform::TxProject);
    // The origin is the fixed point of the turn, so the point 100 to its right can be judged by
    // its x alone.
    QCOMPARE(turned.map(QPointF(0, 0)), QPointF(0, 0));
    QVERIFY(turned.map(QPointF(100, 0)).x() < 100);
    v.perspective = 100; // closer: a stronger perspective
    QVERIFY(std::abs(view3DTransform(v).m13()) > std::abs(turned.m13()));

    StandInChartWindow host;
    host.page = 2;
    // The transform is applied to the view that shows the chart, so the checks below need a real
    // one. The view also takes ownership of the chart, which the last line of this test undoes.
    QChartView view(host.charts[2].get());
    PlotOptionsDialog dialog(host, nullptr);
    // With KAVEL_SCREENSHOTS naming a folder, the 3D page is saved there to look at.
    if (const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS"); !folder.isEmpty()) {
        dialog.show(); // showing opens the first page
        child<QTabWidget>(dialog, "optionTabs")->setCurrentIndex(1);
        dialog.grab().save(folder + "/plot-options-3d.png");
        dialog.hide();
    }
    for (const char *name :
         {"view3D", "orthogonal", "depthPercent", "rotation", "elevation", "perspective"})
        QVERIFY2(child<QWidget>(dialog, name)->isEnabled(), name);
    child<QCheckBox>(dialog, "view3D")->setChecked(true);
    auto *orthogonal = child<QCheckBox>(dialog, "orthogonal");
    orthogonal->setChecked(true);
    child<QSpinBox>(dialog, "depthPercent")->setValue(40);
    QVERIFY(view3D(host.charts[2].get()).orthogonal);
    // The expected value is computed from the settings stored on the chart, so this checks both
    // that the controls stored them and that the view was redrawn from them.
    QCOMPARE(view.transform(), view3DTransform(view3D(host.charts[2].get())));
    QVERIFY(!view.transform().isIdentity());
    orthogonal->setChecked(false);
    child<QSlider>(dialog, "rotation")->setValue(20);
    const View3D kept = view3D(host.charts[2].get());
    QCOMPARE(kept.depthPercent, 40);
    QCOMPARE(kept.rotation, 20);
    QVERIFY(kept.on && !kept.orthogonal);
    QCOMPARE(view.transform(), view3DTransform(kept));
    QVERIFY(view.transform().type() == QTransform::TxProject);
    // The settings are kept as properties of the chart itself, and the first chart, which the
    // dialog was not acting on, has none.
    QVERIFY(!host.charts[0]->property("kavelView3DPercent").isValid());
    // Switched off, the chart is drawn flat again; its settings stay.
    child<QCheckBox>(dialog, "view3D")->setChecked(false);
    QVERIFY(view.transform().isIdentity());
    QCOMPARE(view3D(host.charts[2].get()).rotation, 20);
    // Showing the chart window sets the boxes from the chart.
    View3D set;
    set.on = true;
    set.rotation = 123;
    // Changes the chart behind the dialog's back. The boxes follow only when fillForChartPage
    // reads the chart again.
    setView3D(host.charts[2].get(), set);
    dialog.fillForChartPage();
    QVERIFY(child<QCheckBox>(dialog, "view3D")->isChecked());
    QCOMPARE(child<QSlider>(dialog, "rotation")->value(), 123);
    // setChart hands the old chart back to the caller and takes the new one. Without it the view,
    // destroyed before the host, would delete the chart and the host's unique_ptr would delete it
    // a second time.
    view.setChart(new QChart); // the host owns its charts
}

// The three dialogs' forms of the group: the table chart's plot selection (hints on the slider
// captions too), the summary plots' options, and this dialog's 3D page.
void PlotOptionsTest::view3DGroupLaysOutAndRoundTrips_data()
{
    // The columns are declared in the order in which each row streams its values, and the test
    // fetches them by these names.
    QTest::addColumn<bool>("depthFirst");
    QTest::addColumn<QString>("depthCaption");
    QTest::addColumn<int>("minimumDepth");
    QTest::addColumn<bool>("disables");
    QTest::addColumn<bool>("captionHints");
    QTest::addColumn<QStringList>("rows");
    const QStringList depthFirst = {"3 Dimensions", "3D%",       "Orthogonal",
                                    "Rotation",     "Elevation", "Perspective"};
    QTest::addRow("plot selection") << true << "3D%" << 0 << true << true << depthFirst;
    QTest::addRow("summary options") << true << "3D%" << 0 << true << false << depthFirst;
    // The form that differs most: the depth row comes after Orthogonal, the depth starts at 1
    // instead of 0, and the sliders stay enabled while orthogonal is on.
    QTest::addRow("plot options") << false << "3D %" << 1 << false << false
                                  << QStringList{"3 Dimensions", "Orthogonal", "3D %",
                                                 "Rotation",     "Elevation",  "Perspective"};
}

void PlotOptionsTest::view3DGroupLaysOutAndRoundTrips()
{
    QFETCH(bool, depthFirst);
    QFETCH(QString, depthCaption);
    QFETCH(int, minimumDepth);
    QFETCH(bool, disables);
    QFETCH(bool, captionHints);
    QFETCH(QStringList, rows);
    View3DGroupStyle style;
    style.depthBeforeOrthogonal = depthFirst;
    style.depthCaption = depthCaption;
    style.minimumDepth = minimumDepth;
    style.orthogonalDisablesSliders = disables;
    style.hintOnSliderCaptions = captionHints;
    View3DGroup group(style);
    QCOMPARE(group.title(), QStringLiteral("3D"));
    auto *form = qobject_cast<QFormLayout *>(group.layout());
    QVERIFY(form);
    QStringList shown;
    // Reads the form row by row as a user sees it. A row with a label is named by that label; a
    // row without one holds a check box, which carries its own text and may sit in the field or
    // span the row.
    for (int r = 0; r < form->rowCount(); ++r) {
        QWidget *label = form->itemAt(r, QFormLayout::LabelRole)
                             ? form->itemAt(r, QFormLayout::LabelRole)->widget()
                             : nullptr;
        QWidget *field = form->itemAt(r, QFormLayout::FieldRole)
                             ? form->itemAt(r, QFormLayout::FieldRole)->widget()
                             : form->itemAt(r, QFormLayout::SpanningRole)->widget();
        if (auto *l = qobject_cast<QLabel *>(label)) {
            shown << l->text();
            // A hint is expected on the captions of the sliders only. The depth caption belongs to
            // a spin box and has none, even in the style with caption hints.
            QCOMPARE(!l->toolTip().isEmpty(), captionHints && qobject_cast<QSlider *>(field));
        } else {
            shown << qobject_cast<QCheckBox *>(field)->text();
        }
    }
    QCOMPARE(shown, rows);
    auto *depth = child<QSpinBox>(group, "depthPercent");
    QCOMPARE(depth->minimum(), minimumDepth);
    QCOMPARE(depth->maximum(), 100);
    QCOMPARE(group.rotationSlider()->maximum(), 360);
    QCOMPARE(child<QSlider>(group, "elevation")->maximum(), 360);
    QCOMPARE(child<QSlider>(group, "perspective")->maximum(), 100);

    // Settings set from a chart come back unchanged and report no change.
    int changes = 0;
    // Connected before setView, so a signal sent while the controls are being filled would be
    // counted and break the check for 0.
    connect(&group, &View3DGroup::changed, [&changes] { ++changes; });
    View3D set;
    set.on = true;
    set.depthPercent = 40;
    set.orthogonal = true;
    set.rotation = 123;
    set.elevation = 7;
    set.perspective = 88;
    group.setView(set);
    const View3D got = group.view();
    QVERIFY(got.on && got.orthogonal);
    QCOMPARE(got.depthPercent, 40);
    QCOMPARE(got.rotation, 123);
    QCOMPARE(got.elevation, 7);
    QCOMPARE(got.perspective, 88);
    QCOMPARE(changes, 0);
    // While orthogonal the sliders are disabled, or enabled and explained on entering them.
    QCOMPARE(group.rotationSlider()->isEnabled(), !disables);
    // With disabled sliders the tool tip carries the explanation. In the other style it is empty
    // at this point.
    QCOMPARE(!group.rotationSlider()->toolTip().isEmpty(), disables);
    // Every control the user changes reports it.
    group.orthogonalBox()->setChecked(false);
    QVERIFY(group.rotationSlider()->isEnabled());
    group.rotationSlider()->setValue(20);
    depth->setValue(60);
    child<QCheckBox>(group, "view3D")->setChecked(false);
    // Each of the four steps changes a value: orthogonal off, rotation 123 to 20, depth 40 to 60,
    // 3D off. Four reports therefore mean one per change, with none sent twice.
    QCOMPARE(changes, 4);
    QCOMPARE(group.view().rotation, 20);
    QCOMPARE(group.view().depthPercent, 60);
}

void PlotOptionsTest::optionsButtonAndHelp()
{
    StandInChartWindow host;
    HelpRecorder services;
    host.page = 1;
    PlotOptionsDialog dialog(host, &services);
    // execForChartPage does not return until the dialog closes, so these steps are queued first
    // and run from the dialog's own event loop. The click on OK is what ends that loop.
    QTimer::singleShot(0, &dialog, [&] {
        QCOMPARE(child<QTabWidget>(dialog, "optionTabs")->currentIndex(), 0);
        // The dialog opens on the options that belong to the chart window's page, here the second
        // of the stacked pages.
        QCOMPARE(child<QStackedWidget>(dialog, "chartPages")->currentIndex(), 1);
        QTest::keyClick(&dialog, Qt::Key_F1);
        child<QPushButton>(dialog, "okButton")->click();
    });
    QCOMPARE(dialog.execForChartPage(), int(QDialog::Accepted));
    QCOMPARE(services.helpContexts, QList<int>{PlotOptionsDialog::HelpContext});
}

KAVEL_QTEST_MAIN(PlotOptionsTest)
// Both picture saves write the file whole, and on a full disk keep the older one byte for byte
// and name the file and the cause, with nothing left beside it.
// The chart's print preview draws the chart on the printer; the print dialog presets the
// orientation asked for, and Cancel is no print.
void PlotOptionsTest::printPreviewAndPrintDialogGoThroughOneSetUp()
{
    QChart *chart = new QChart;
    auto *line = new QLineSeries;
    line->append(0, 1);
    line->append(1, 2);
    chart->addSeries(line);
    QChartView view(chart);
    view.resize(300, 200);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    {
        // While it lives, this object answers the print dialog: accepted, with the output going to
        // the PDF file. It also records what was asked.
        toolcommon::PrintDialogAnswer answer(true, pdf);
        printChartPreview(&view, nullptr);
        QCOMPARE(answer.asked.size(), size_t(1));
    }
    QVERIFY(testsupport::bytesOf(pdf).startsWith("%PDF"));

    QPrinter printer;
    // Starts from the opposite orientation, so the Landscape found at the end must come from the
    // set-up and not from the printer's default.
    printer.setPageOrientation(QPageLayout::Portrait);
    {
        // Each answer has its own block, so this one is gone before the accepting one is created.
        toolcommon::PrintDialogAnswer cancel(false);
        QVERIFY(!toolcommon::choosePrinter(
            printer, nullptr,
            toolcommon::PrintSetup().titled(QStringLiteral("Monthly Means")).withoutSelection()));
        QCOMPARE(cancel.asked[0].title, QStringLiteral("Monthly Means"));
        QVERIFY(!cancel.asked[0].offerSelection);
    }
    {
        toolcommon::PrintDialogAnswer printIt(true);
        QVERIFY(toolcommon::choosePrinter(
            printer, nullptr, toolcommon::PrintSetup().oriented(QPageLayout::Landscape)));
    }
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

void PlotOptionsTest::picturesReplaceAnOlderFileOnlyWhole()
{
    QChart *chart = new QChart;
    auto *line = new QLineSeries;
    line->append(0, 1);
    line->append(1, 2);
    chart->addSeries(line);
    // Comes after addSeries, since the default axes are made from the series already in the chart.
    chart->createDefaultAxes();
    QChartView view(chart);
    view.resize(300, 200);
    QTemporaryDir dir;
    using Save = platform::Status (*)(QChartView *, const QString &);
    // The lambdas capture nothing and so convert to the plain function pointer Save, which lets
    // one loop run both kinds of save through the same checks.
    const std::pair<const char *, Save> saves[] = {
        {"chart.bmp", [](QChartView *v, const QString &p) { return saveChartBitmap(v, p); }},
        {"chart.svg", [](QChartView *v, const QString &p) { return saveChartPicture(v, p); }}};
    for (const auto &[name, save] : saves) {
        const QString path = dir.filePath(QLatin1String(name));
        // The first save runs without a limit and leaves the older file that the failing save must
        // not damage.
        QVERIFY(save(&view, path).ok);
        const QByteArray first = testsupport::bytesOf(path);
        QVERIFY2(first.startsWith("BM") || first.contains("<svg"), name);
        platform::Status st;
        {
            // Neither picture fits within this limit, so the write fails as it would on a full
            // disk. The block lifts the limit again before the file is read back.
            testsupport::FileSizeLimit limit(16);
            st = save(&view, path);
        }
        // The status must name the path the caller gave, not that of a helper file, along with the
        // system's reason.
        QVERIFY2(!st.ok && st.file == path && st.message.contains(QStringLiteral("File too large")),
                 qPrintable(st.describe()));
        QCOMPARE(testsupport::bytesOf(path), first);
    }
    // Hidden files are listed too, so a leftover temporary file would show up. Sorting by name
    // makes the order fixed for the comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"chart.bmp", "chart.svg"}));
}

#include "plot_options_uitest.moc"
