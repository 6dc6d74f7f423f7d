/*
 * Options dialog for the summary plots of its window: four groups of controls, one per weather
 * variable, act on the page the window shows. fillFromChart() reads the settings from the chart,
 * and the controls write changes straight back. New subsets and statistics go through reload(),
 * which names a section and has the window load it. Check boxes also signal when code sets them,
 * so handlers set one another off; enter() and leave() keep the guarded ones from running inside
 * themselves. Variables are numbered from 1.
 */
#include "weather_manager/ui/summary_options_dialog.h"

#include "tool_common/ui/plot_options/chart_state.h"
#include "tool_common/ui/plot_options/colour_box.h"
#include "tool_common/ui/plot_options/view3d_group.h"
#include "weather_manager/core/summary_plot_rules.h"
#include "weather_manager/ui/summary_plots_window.h"

#include <QBarSet>
#include <QBoxPlotSeries>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace skyrel
{

namespace po = toolcommon::plotoptions;
using Page = SummaryPlotsWindow::Page;

namespace
{
// Fixed texts of one variable. The unit serves as axis title and is read as UTF-8 because of its
// degree sign; the other two are read as Latin-1.
struct VariableGroup {
    const char *caption;
    const char *prefix;
    const char *unit;
};
// The order carries meaning: variable n is entry n - 1, and the handlers test for n == 3 as
// rainfall and n == 4 as solar radiation.
const VariableGroup Groups[4] = {{"Maximum Temperature", "*TMAX", "Temperature (°C)"},
                                 {"Minimum Temperature", "*TMIN", "Temperature (°C)"},
                                 {"Rainfall (mm)", "*RAIN", "Rain (mm)"},
                                 {"Solar Radiation", "*SRAD", "Radiation (Mj/m2/day)"}};

QString unitOf(int n)
{
    return QString::fromUtf8(Groups[n - 1].unit);
}

} // namespace

// The window is both parent and source of the data. It deletes the dialog with itself, so the
// reference holds for the dialog's life.
SummaryOptionsDialog::SummaryOptionsDialog(SummaryPlotsWindow &window)
    : QDialog(&window), m_window(window)
{
    setWindowTitle(QStringLiteral("Summary Statistics Plots"));
    // No value means the user cancelled, which chooseFont() takes as leaving the font alone.
    fontChooser = [](const QFont &current, QWidget *owner) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, owner, QStringLiteral("Font"));
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    auto *plots = new QWidget;
    auto *plotsGrid = new QGridLayout(plots);
    for (int n = 1; n <= 4; ++n) {
        Group &g = m_groups[std::size_t(n - 1)];
        auto *box = new QGroupBox(QString::fromLatin1(Groups[n - 1].caption));
        auto *form = new QGridLayout(box);
        g.visible = new QCheckBox(QStringLiteral("Visible"));
        g.visible->setObjectName(QStringLiteral("visible%1").arg(n));
        g.labels = new QCheckBox(QStringLiteral("Labels"));
        g.labels->setObjectName(QStringLiteral("labels%1").arg(n));
        g.colour = new po::ColourBox(po::ColourBox::Range::StandardExtendedSystem);
        g.subset = new QComboBox;
        g.subset->setObjectName(QStringLiteral("subset%1").arg(n));
        // These texts are the second half of a section name, see section(). Rainfall has a blank
        // entry in place of DRY.
        g.subset->addItems({QStringLiteral("ALL"), QStringLiteral("WET"),
                            n == 3 ? QString() : QStringLiteral("DRY")});
        // Adding items to an empty list selects the first one, so the selection is removed here.
        // reload() loads no time plot while the statistic has none.
        g.subset->setCurrentIndex(-1);
        g.statistic = new QComboBox;
        g.statistic->setObjectName(QStringLiteral("statistic%1").arg(n));
        g.statistic->addItems({QStringLiteral("Mean"), QStringLiteral("Standard deviation"),
                               QStringLiteral("Skewness"), QStringLiteral("Kurtosis")});
        g.statistic->setCurrentIndex(-1);
        form->addWidget(g.visible, 0, 0);
        form->addWidget(g.labels, 0, 1);
        form->addWidget(g.colour, 1, 0, 1, 2);
        form->addWidget(g.subset, 2, 0);
        form->addWidget(g.statistic, 2, 1);
        plotsGrid->addWidget(box, (n - 1) / 2, (n - 1) % 2);
        // toggled also fires when code changes the box, whereas activated on the lists below
        // answers the user alone. That is why reset() blocks signals for the boxes but sets the
        // lists freely.
        connect(g.visible, &QCheckBox::toggled, this,
                [this, n](bool on) { visibleChanged(n, on); });
        connect(g.labels, &QCheckBox::toggled, this, [this, n](bool on) { labelsChanged(n, on); });
        connect(g.colour, &po::ColourBox::colourChosen, this,
                [this, n](const QColor &c) { colourChanged(n, c); });
        connect(g.subset, &QComboBox::activated, this, [this, n] { reload(n); });
        // The solar radiation statistic runs that variable's colour handling.
        connect(g.statistic, &QComboBox::activated, this, [this, n] {
            // The statistic lists are enabled on the time plot only, and there colourChanged()
            // ends in reload() too, so either path loads the new statistic.
            if (n == 4)
                colourChanged(4, m_groups[3].colour->colour());
            else
                reload(n);
        });
    }

    auto *options = new QWidget;
    m_view3D = new po::View3DGroup(po::View3DGroupStyle());
    connect(m_view3D, &po::View3DGroup::changed, this, [this] { write3D(); });

    auto *labels = new QGroupBox(QStringLiteral("Labels"));
    auto *gridL = new QGridLayout(labels);
    m_title = new QLineEdit;
    m_leftTitle = new QLineEdit;
    m_bottomTitle = new QLineEdit;
    int line = 0;
    for (auto [edit, caption] :
         {std::pair{m_title, "Chart Title"}, {m_leftTitle, "Y Axis"}, {m_bottomTitle, "X Axis"}}) {
        auto *font = new QToolButton;
        font->setText(QStringLiteral("Font"));
        // A copy for each button, as line goes on counting: 0 is the chart title, 1 the Y axis, 2
        // the X axis, the numbers chooseFont() expects.
        const int element = line;
        connect(font, &QToolButton::clicked, this, [this, element] { chooseFont(element); });
        gridL->addWidget(new QLabel(QString::fromLatin1(caption)), line, 0);
        gridL->addWidget(edit, line, 1);
        gridL->addWidget(font, line, 2);
        ++line;
    }
    // The chart is looked up at each signal, so the text goes to the page shown at that moment.
    // When fillFromChart() sets the field, the chart gets back the text just read from it.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString &t) {
        po::setTitleFirstLine(m_window.chart(m_window.page()), t);
    });
    connect(m_leftTitle, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (QAbstractAxis *a = po::leftAxis(m_window.chart(m_window.page())))
            a->setTitleText(t);
    });
    connect(m_bottomTitle, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (QAbstractAxis *a = po::bottomAxis(m_window.chart(m_window.page())))
            a->setTitleText(t);
    });
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_view3D);
    optionsLayout->addWidget(labels);

    auto *tabs = new QTabWidget;
    tabs->addTab(plots, QStringLiteral("Plots"));
    tabs->addTab(options, QStringLiteral("Options"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(568, 373);
}

// Returns false while the same handling is already running, and the inner call then gives up.
// Different names do not block each other: visibleChanged() calls reload(), and reload() ticks
// boxes that set off visibleChanged().
bool SummaryOptionsDialog::enter(const char *handling)
{
    return m_running.insert(handling).second;
}

// Must be reached on every path after a successful enter(), so the handlers leave their switches
// with break, not return. A missed call would block that handling as long as the dialog lives.
void SummaryOptionsDialog::leave(const char *handling)
{
    m_running.erase(handling);
}

// With WET selected, group 1 gives *TMAXWET.
QString SummaryOptionsDialog::section(int n) const
{
    return QString::fromLatin1(Groups[n - 1].prefix) +
           m_groups[std::size_t(n - 1)].subset->currentText();
}

// Returns to ALL and Mean and disables the boxes until fillFromChart() enables those the page
// allows. With signals on, clearing a box would run visibleChanged() and hide the series on the
// window's current page.
void SummaryOptionsDialog::reset()
{
    for (Group &g : m_groups) {
        g.subset->setCurrentIndex(0);
        g.statistic->setCurrentIndex(0);
        for (QCheckBox *b : {g.visible, g.labels}) {
            const QSignalBlocker block(b);
            b->setChecked(false);
            b->setEnabled(false);
        }
    }
}

// Each box that changes sets off visibleChanged(), which returns at once if it is already running
// and otherwise treats the change as a click.
void SummaryOptionsDialog::setVisibleOnly(int n)
{
    for (int i = 1; i <= 4; ++i)
        visibleBox(i)->setChecked(i == n);
}

// Loads the chosen subset and statistic of group n into the current page. Where one plot is
// shared, the tick moves to n as well; the time plot and histogram can show several variables
// together. Example: WET chosen for an unticked group 2 on the box page loads *TMINWET, then
// ticking box 2 runs visibleChanged(), whose own reload() returns at once.
void SummaryOptionsDialog::reload(int n)
{
    if (!enter("reload"))
        return;
    const SummaryPlotsWindow::Kind kind = m_window.kind();
    const QString s = section(n);
    int row = 1;
    switch (m_window.page()) {
    case Page::TimePlot:
        // A statistic list without a selection loads nothing.
        if (statisticList(n)->currentIndex() >= 0)
            m_window.loadTimePlot(
                kind,
                timePlotColumn(SummaryPlotsWindow::span(kind), statisticList(n)->currentIndex()), s,
                n);
        break;
    case Page::BoxPlot:
        // Stored before the load, since loadBoxPlot() is passed the kind but no section. The
        // cumulative and autocorrelation pages do the same with their own strings.
        m_window.BoxPlotSection = s;
        m_window.loadBoxPlot(kind);
        setVisibleOnly(n);
        break;
    case Page::Histogram:
        // Each variable has its own section here, so the sets on one histogram can come from
        // different subsets.
        m_window.HistPlotSections[std::size_t(n - 1)] = s;
        m_window.loadHistogram(kind, row, n);
        break;
    case Page::Cumulative:
        m_window.CumPlotSection = s;
        m_window.loadCumulative(kind, row);
        setVisibleOnly(n);
        break;
    case Page::Autocorrelation:
        if (n != 3) {
            // Autocorrelations exist only for all days.
            m_window.CorPlotSection =
                QString::fromLatin1(Groups[n - 1].prefix) + QStringLiteral("ALL");
            m_window.loadCorrelation(kind, row);
            setVisibleOnly(n);
        }
        break;
    case Page::RainProbability:
        break;
    }
    po::applyAxisRanges(m_window.chart(m_window.page()));
    leave("reload");
}

// Ticking sets an axis title to the variable's unit and loads its data, except on the rain page.
// Unticking hides something only on the time plot and histogram; a shared plot stays as it is. The
// guard also silences the boxes that are cleared in here.
void SummaryOptionsDialog::visibleChanged(int n, bool on)
{
    if (!enter("visible"))
        return;
    QChart *chart = m_window.chart(m_window.page());
    switch (m_window.page()) {
    case Page::TimePlot:
        m_window.timeSeries(n)->setVisible(on);
        if (on) {
            // Several series can be visible together, and the axis then names the unit of the one
            // ticked last.
            po::leftAxis(chart)->setTitleText(unitOf(n));
            reload(n);
        }
        break;
    case Page::BoxPlot:
        if (on) {
            for (int i = 1; i <= 4; ++i)
                if (i != n)
                    visibleBox(i)->setChecked(false);
            po::leftAxis(chart)->setTitleText(unitOf(n));
            reload(n);
            // The marks belong to the one box plot, so they take over the state of the new group's
            // Labels box.
            labelsChanged(n, labelsBox(n)->isChecked());
        }
        break;
    case Page::Histogram:
        po::setShown(m_window.histogramSet(n), on);
        if (on) {
            po::bottomAxis(chart)->setTitleText(unitOf(n));
            reload(n);
        }
        break;
    case Page::Cumulative:
    case Page::Autocorrelation:
        // Rainfall has no autocorrelation, so the tick is taken back.
        if (on && m_window.page() == Page::Autocorrelation && n == 3) {
            visibleBox(3)->setChecked(false);
            break;
        }
        if (on) {
            for (int i = 1; i <= 4; ++i)
                if (i != n)
                    visibleBox(i)->setChecked(false);
            // The title goes to the cumulative-distribution chart on both pages.
            po::bottomAxis(m_window.chart(Page::Cumulative))->setTitleText(unitOf(n));
            reload(n);
        }
        break;
    case Page::RainProbability:
        if (on)
            setVisibleOnly(3);
        break;
    }
    m_window.refreshLegends();
    po::applyAxisRanges(chart);
    leave("visible");
}

// Needs no guard, as it changes no box. On the box page only a ticked group may switch the marks;
// on the cumulative page the Labels box of any group switches the one shared series.
void SummaryOptionsDialog::labelsChanged(int n, bool on)
{
    switch (m_window.page()) {
    case Page::TimePlot:
        po::setLabelsVisible(m_window.timeSeries(n), on);
        break;
    case Page::BoxPlot:
        if (visibleBox(n)->isChecked())
            m_window.setBoxMarks(on);
        break;
    case Page::Histogram:
        po::setLabelsVisible(m_window.histogramSet(n), on);
        break;
    case Page::Cumulative:
        po::setLabelsVisible(m_window.cumulativeSeries(), on);
        break;
    case Page::Autocorrelation:
        if (n != 3)
            po::setLabelsVisible(m_window.correlationSeries(0), on);
        break;
    case Page::RainProbability:
        if (n == 3)
            po::setLabelsVisible(m_window.rainSet(), on);
        break;
    }
}

// The colour goes to the variable's own series or set on the time plot and histogram, and to the
// one shared series on the cumulative and autocorrelation pages. The rain page listens to group 3
// alone.
void SummaryOptionsDialog::colourChanged(int n, const QColor &c)
{
    if (!enter("colour"))
        return;
    switch (m_window.page()) {
    case Page::TimePlot:
        m_window.timeSeries(n)->setColor(c);
        reload(n);
        break;
    case Page::BoxPlot:
        // Here the four colour lists stand for parts of the box, not for variables: group 2 sets
        // part 1. The parts array in fillFromChart() has to keep the same order.
        m_window.setBoxColour(SummaryPlotsWindow::BoxPart(n - 1), c);
        m_window.initFamily(Page::BoxPlot, m_window.kind());
        break;
    case Page::Histogram:
        m_window.histogramSet(n)->setColor(c);
        m_window.stepRow(Page::Histogram);
        break;
    case Page::Cumulative:
        m_window.cumulativeSeries()->setColor(c);
        m_window.stepRow(Page::Cumulative);
        break;
    case Page::Autocorrelation:
        if (n != 3) {
            m_window.correlationSeries(0)->setColor(c);
            m_window.stepRow(Page::Autocorrelation);
        }
        break;
    case Page::RainProbability:
        if (n == 3) {
            m_window.rainSet()->setColor(c);
            m_window.stepRow(Page::RainProbability);
        }
        break;
    }
    leave("colour");
}

// Brings the current page's state into the controls. A check box set to a new value signals as for
// a click, so ticking one that was clear also runs visibleChanged() and its load.
void SummaryOptionsDialog::fillFromChart()
{
    const Page page = m_window.page();
    QChart *chart = m_window.chart(page);
    m_title->setText(po::titleFirstLine(chart));
    m_leftTitle->setText(po::leftAxis(chart) ? po::leftAxis(chart)->titleText() : QString());
    m_bottomTitle->setText(po::bottomAxis(chart) ? po::bottomAxis(chart)->titleText() : QString());
    m_view3D->setView(po::view3D(chart));

    // Called first in each case, so that single groups can be set differently afterwards, as the
    // autocorrelation and rain pages do with group 3.
    auto enableAll = [this](bool colours, bool boxes, bool subsets, bool statistics) {
        for (Group &g : m_groups) {
            g.colour->setEnabled(colours);
            g.visible->setEnabled(boxes);
            g.labels->setEnabled(boxes);
            g.subset->setEnabled(subsets);
            g.statistic->setEnabled(statistics);
        }
    };
    // The subset does not matter here: *TMAXDRY and *TMAXALL both belong to group 1.
    auto startsWith = [this](const QString &section, int n) {
        return section.startsWith(QString::fromLatin1(Groups[n - 1].prefix), Qt::CaseInsensitive);
    };
    switch (page) {
    case Page::TimePlot:
        enableAll(true, true, true, true);
        for (int n = 1; n <= 4; ++n) {
            QLineSeries *s = m_window.timeSeries(n);
            colourList(n)->setColour(s->color());
            visibleBox(n)->setChecked(s->isVisible());
            if (s->isVisible())
                labelsBox(n)->setChecked(s->pointLabelsVisible());
        }
        break;
    case Page::BoxPlot: {
        enableAll(true, true, true, false);
        const SummaryPlotsWindow::BoxPart parts[] = {
            SummaryPlotsWindow::P0, SummaryPlotsWindow::P25P75, SummaryPlotsWindow::P50,
            SummaryPlotsWindow::P100};
        for (int n = 1; n <= 4; ++n) {
            colourList(n)->setColour(m_window.boxColour(parts[n - 1]));
            const bool mine = startsWith(m_window.BoxPlotSection, n);
            // Set before the Labels box: for a group that does not own the plot it is now clear,
            // so clearing its labels leaves the marks alone.
            visibleBox(n)->setChecked(mine);
            labelsBox(n)->setChecked(mine && m_window.boxMarks());
        }
        break;
    }
    case Page::Histogram:
        enableAll(true, true, true, false);
        for (int n = 1; n <= 4; ++n) {
            colourList(n)->setColour(po::setColour(m_window.histogramSet(n)));
            visibleBox(n)->setChecked(po::isShown(m_window.histogramSet(n)));
            labelsBox(n)->setChecked(po::labelsVisible(m_window.histogramSet(n)));
        }
        break;
    case Page::Cumulative:
        enableAll(true, true, true, false);
        for (int n = 1; n <= 4; ++n) {
            colourList(n)->setColour(m_window.cumulativeSeries()->color());
            const bool mine = startsWith(m_window.CumPlotSection, n);
            visibleBox(n)->setChecked(mine);
            // The series is shared, so clearing another group's Labels box here would switch the
            // owner's labels off too.
            if (mine)
                labelsBox(n)->setChecked(m_window.cumulativeSeries()->pointLabelsVisible());
        }
        break;
    case Page::Autocorrelation: {
        enableAll(true, true, false, false);
        // Whole names are compared, because reload() stores only ALL sections for this page. The
        // blank entry keeps the index at n - 1; the loop passes over rainfall before reading it.
        const QStringList exact = {QStringLiteral("*TMAXALL"), QStringLiteral("*TMINALL"),
                                   QString(), QStringLiteral("*SRADALL")};
        for (int n = 1; n <= 4; ++n) {
            colourList(n)->setColour(m_window.correlationSeries(0)->color());
            if (n == 3) {
                colourList(3)->setEnabled(false);
                visibleBox(3)->setChecked(false);
                labelsBox(3)->setChecked(false);
                visibleBox(3)->setEnabled(false);
                labelsBox(3)->setEnabled(false);
                continue;
            }
            const bool mine = m_window.CorPlotSection == exact[n - 1];
            visibleBox(n)->setChecked(mine);
            if (mine)
                labelsBox(n)->setChecked(m_window.correlationSeries(0)->pointLabelsVisible());
        }
        break;
    }
    case Page::RainProbability:
        enableAll(false, false, false, false);
        for (int n = 1; n <= 4; ++n) {
            colourList(n)->setColour(m_window.rainSet()->color());
            if (n != 3) {
                visibleBox(n)->setChecked(false);
                labelsBox(n)->setChecked(false);
            }
        }
        // Opens group 3 again after everything was disabled, as it is the only group whose
        // controls act on this page.
        colourList(3)->setEnabled(true);
        visibleBox(3)->setEnabled(true);
        labelsBox(3)->setEnabled(true);
        visibleBox(3)->setChecked(true);
        labelsBox(3)->setChecked(po::labelsVisible(m_window.rainSet()));
        break;
    }
}

void SummaryOptionsDialog::write3D()
{
    po::setView3D(m_window.chart(m_window.page()), m_view3D->view());
}

// element is 0 for the chart title, 1 for the left axis and 2 for the bottom axis. An empty
// fontChooser counts as a cancelled choice.
void SummaryOptionsDialog::chooseFont(int element)
{
    QChart *chart = m_window.chart(m_window.page());
    QAbstractAxis *axis = element == 1 ? po::leftAxis(chart) : po::bottomAxis(chart);
    const QFont current = element == 0 ? chart->titleFont() : axis->titleFont();
    const std::optional<QFont> chosen = fontChooser ? fontChooser(current, this) : std::nullopt;
    if (!chosen)
        return;
    if (element == 0)
        chart->setTitleFont(*chosen);
    else
        axis->setTitleFont(*chosen);
}

} // namespace skyrel
