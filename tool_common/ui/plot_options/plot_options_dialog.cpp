/*
 * Builds the three-tab options dialog and writes changes straight to the host's charts, so OK only
 * closes it. Titles, fonts and 3D settings go to the chart of the host's current page; axis limits
 * go to the chart whose page is shown in the Plots tab. Series are addressed by number: 2 to 5 are
 * the box plot's parts, 6 the mean-variance points, 7 to 16 the cumulative lines. fillForChartPage
 * loads the series controls, 3D settings and titles, while showChartOptions loads the axis limits.
 * Filling the limits raises m_filling, so that the controls' signals do not write back what was
 * just read.
 */
#include "tool_common/ui/plot_options/plot_options_dialog.h"

#include "platform/numbers.h"

#include "tool_common/core/main_form_services.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "tool_common/ui/plot_options/colour_box.h"
#include "tool_common/ui/plot_options/view3d_group.h"

#include <QAbstractSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace toolcommon::plotoptions
{

namespace
{

QCheckBox *checkBox(const QString &text, const QString &name)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

// One series' group: "Visible" and "Labels" boxes and a colour box.
QGroupBox *seriesGroup(const QString &caption, const QString &name, QCheckBox *&visible,
                       QCheckBox *&labels, ColourBox *&colour, ColourBox::Range range)
{
    auto *group = new QGroupBox(caption);
    visible = checkBox(QStringLiteral("Visible"), name + QStringLiteral("Visible"));
    labels = checkBox(QStringLiteral("Labels"), name + QStringLiteral("Labels"));
    colour = new ColourBox(range);
    colour->setObjectName(name + QStringLiteral("Colour"));
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(visible);
    layout->addWidget(labels);
    layout->addWidget(colour, 1);
    return group;
}

// The box rounds to two decimals and clamps to its range, so it can differ from the axis: a limit
// of 0.126 shows as 0.13. Handlers therefore must not write back a value that was only filled in.
QDoubleSpinBox *limitBox(const QString &name)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setLocale(platform::numberLocale());
    box->setDecimals(2);
    box->setRange(-1e12, 1e12);
    // A limit is applied when typing ends, so a number typed digit by digit is not refused on
    // its way.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

// services may be null: a refused limit is then reported by showWarning, and F1 goes on to
// QDialog. Building the tabs only creates and connects controls; the host is not asked for a chart
// or series until a signal fires or a fill method runs.
PlotOptionsDialog::PlotOptionsDialog(PlotOptionsHost &host, MainFormServices *services,
                                     QWidget *parent)
    : QDialog(parent), m_host(host), m_services(services)
{
    setObjectName(QStringLiteral("plotOptionsDialog"));
    setWindowTitle(QStringLiteral("Plot Options"));
    fontChooser = [](const QFont &current, QWidget *owner) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, owner, QStringLiteral("Font"));
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("optionTabs"));
    m_tabs->addTab(buildPlotsTab(), QStringLiteral("Plots"));
    m_tabs->addTab(build3DTab(), QStringLiteral("3D"));
    m_tabs->addTab(buildLabelsTab(), QStringLiteral("Labels and Axis"));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
}

// The order in which pages are added matters: scaleChart adds 1 to the page index to get the chart
// number, and execForChartPage passes the host's page on as that index.
QWidget *PlotOptionsDialog::buildPlotsTab()
{
    m_chartPages = new QStackedWidget;
    m_chartPages->setObjectName(QStringLiteral("chartPages"));

    // "Chart 1": the box plot's four series.
    const char *captions[] = {"0-25 Percentile", "25-75 Percentile", "75-100 Percentile",
                              "50th Percentile"};
    const char *names[] = {"lowerQuartile", "middleHalf", "upperQuartile", "median"};
    auto *boxPage = new QWidget;
    boxPage->setObjectName(QStringLiteral("Chart 1"));
    auto *boxLayout = new QVBoxLayout(boxPage);
    for (int i = 0; i < 4; ++i) {
        // c refers to an element of a member array, so the pointerLeft handler below, which
        // captures it by reference, still reaches the colour box after the loop ends.
        SeriesControls &c = m_boxPlot[i];
        boxLayout->addWidget(seriesGroup(QString::fromLatin1(captions[i]),
                                         QString::fromLatin1(names[i]), c.visible, c.labels,
                                         c.colour, ColourBox::Range::Standard));
        const int seriesNumber = 2 + i;
        connect(c.visible, &QCheckBox::toggled, this,
                [this, seriesNumber](bool on) { showSeries(seriesNumber, on); });
        connect(c.labels, &QCheckBox::toggled, this,
                [this, seriesNumber](bool on) { labelsTo(seriesNumber, on); });
        // The first box applies its colour when chosen, the others when the pointer leaves.
        if (i == 0) {
            connect(c.colour, &ColourBox::colourChosen, this,
                    [this](const QColor &colour) { colourTo(2, colour); });
        } else {
            // pointerLeft carries no colour, so the handler reads the box at that moment; it
            // writes on each leave, whether or not a choice was made.
            connect(c.colour, &ColourBox::pointerLeft, this,
                    [this, seriesNumber, &c] { colourTo(seriesNumber, c.colour->colour()); });
        }
    }
    boxLayout->addStretch(1);
    m_chartPages->addWidget(boxPage);

    // "Chart 2": the mean-variance points.
    auto *evPage = new QWidget;
    evPage->setObjectName(QStringLiteral("Chart 2"));
    auto *evLayout = new QVBoxLayout(evPage);
    evLayout->addWidget(seriesGroup(
        QStringLiteral("E-V Data"), QStringLiteral("meanVariance"), m_meanVariance.visible,
        m_meanVariance.labels, m_meanVariance.colour, ColourBox::Range::StandardExtendedSystem));
    evLayout->addStretch(1);
    connect(m_meanVariance.visible, &QCheckBox::toggled, this,
            [this](bool on) { setShown(m_host.series(6), on); });
    connect(m_meanVariance.labels, &QCheckBox::toggled, this,
            [this](bool on) { setLabelsVisible(m_host.series(6), on); });
    connect(m_meanVariance.colour, &ColourBox::pointerLeft, this,
            [this] { setSeriesColour(m_host.series(6), m_meanVariance.colour->colour()); });
    m_chartPages->addWidget(evPage);

    // "Chart 3": one of the ten cumulative lines at a time, chosen by "Plot".
    auto *cpfPage = new QWidget;
    cpfPage->setObjectName(QStringLiteral("Chart 3"));
    auto *cpfLayout = new QVBoxLayout(cpfPage);
    cpfLayout->addWidget(seriesGroup(QStringLiteral("CPF"), QStringLiteral("cumulative"),
                                     m_cumulative.visible, m_cumulative.labels, m_cumulative.colour,
                                     ColourBox::Range::Standard));
    m_plotSelector = new QSpinBox;
    m_plotSelector->setObjectName(QStringLiteral("cumulativePlot"));
    // Range and value are set before the connection below, so that building the page does not run
    // showCumulativeLine, which reads the host.
    m_plotSelector->setRange(1, 10);
    m_plotSelector->setValue(1);
    auto *selectorRow = new QFormLayout;
    selectorRow->addRow(QStringLiteral("Plot"), m_plotSelector);
    cpfLayout->addLayout(selectorRow);
    cpfLayout->addStretch(1);
    connect(m_plotSelector, &QSpinBox::valueChanged, this, [this] { showCumulativeLine(); });
    connect(m_cumulative.visible, &QCheckBox::toggled, this, [this](bool on) {
        if (const int line = cumulativeLine())
            setShown(m_host.series(line), on);
    });
    connect(m_cumulative.labels, &QCheckBox::toggled, this, [this](bool on) {
        if (const int line = cumulativeLine())
            setLabelsVisible(m_host.series(line), on);
    });
    connect(m_cumulative.colour, &ColourBox::colourChosen, this, [this](const QColor &colour) {
        if (const int line = cumulativeLine())
            setSeriesColour(m_host.series(line), colour);
    });
    m_chartPages->addWidget(cpfPage);
    return m_chartPages;
}

QWidget *PlotOptionsDialog::build3DTab()
{
    auto *page = new QWidget;
    View3DGroupStyle style;
    style.depthBeforeOrthogonal = false;
    style.depthCaption = QStringLiteral("3D %");
    style.minimumDepth = 1;
    style.orthogonalDisablesSliders = false;
    m_view3D = new View3DGroup(style);
    // These values show until fillForChartPage loads the chart's own. They are set before changed
    // is connected, so write3D does not store them on a chart.
    View3D start;
    start.orthogonal = false;
    start.rotation = start.elevation = start.perspective = 50;
    m_view3D->setView(start);
    connect(m_view3D, &View3DGroup::changed, this, [this] { write3D(); });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_view3D);
    layout->addStretch(1);
    return page;
}

QWidget *PlotOptionsDialog::buildLabelsTab()
{
    auto *page = new QWidget;
    auto *labels = new QGroupBox(QStringLiteral("Labels"));
    auto *labelGrid = new QGridLayout(labels);
    // Makes one title row and stores its editor in the member that edit refers to. element is the
    // number chooseFont expects: 0 for the chart title, 1 for the left axis, 2 for the bottom
    // axis.
    auto titleRow = [&](int row, const QString &caption, const QString &name, QLineEdit *&edit,
                        int element) {
        edit = new QLineEdit;
        edit->setObjectName(name);
        auto *font = new QToolButton;
        font->setObjectName(name + QStringLiteral("Font"));
        font->setText(QStringLiteral("Font..."));
        font->setToolTip(QStringLiteral("Choose the font of the %1").arg(caption.toLower()));
        labelGrid->addWidget(new QLabel(caption), row, 0);
        labelGrid->addWidget(edit, row, 1);
        labelGrid->addWidget(font, row, 2);
        connect(font, &QToolButton::clicked, this, [this, element] { chooseFont(element); });
    };
    titleRow(0, QStringLiteral("Chart Title"), QStringLiteral("chartTitle"), m_title, 0);
    titleRow(1, QStringLiteral("Y Axis"), QStringLiteral("leftAxisTitle"), m_leftTitle, 1);
    titleRow(2, QStringLiteral("X Axis"), QStringLiteral("bottomAxisTitle"), m_bottomTitle, 2);
    // textChanged also fires for text set by program, so when fillForChartPage loads a title the
    // same text is written back to the chart it came from.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (QChart *chart = pageChart())
            setTitleFirstLine(chart, text);
    });
    connect(m_leftTitle, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (QAbstractAxis *axis = leftAxis(pageChart()))
            axis->setTitleText(text);
    });
    connect(m_bottomTitle, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (QAbstractAxis *axis = bottomAxis(pageChart()))
            axis->setTitleText(text);
    });

    // The labels name the axis acted on; the boxes' captions are the ones users know.
    auto *scale = new QGroupBox(QStringLiteral("Axis Scale"));
    auto *scaleGrid = new QGridLayout(scale);
    // Makes one limit row; left and maximum choose which of the four axis ends its controls write.
    // Both signals also fire when fillAxisScale sets the controls, hence the m_filling test in
    // each handler.
    auto scaleRow = [&](int row, const QString &label, const QString &name,
                        const QString &autoCaption, QDoubleSpinBox *&box, QCheckBox *&autoBox,
                        bool left, bool maximum) {
        box = limitBox(name);
        autoBox = checkBox(autoCaption, name + QStringLiteral("Auto"));
        scaleGrid->addWidget(new QLabel(label), row, 0);
        scaleGrid->addWidget(box, row, 1);
        scaleGrid->addWidget(autoBox, row, 2);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, left, maximum](double value) {
            if (!m_filling)
                setLimit(left, maximum, value);
        });
        connect(autoBox, &QCheckBox::toggled, this, [this, left, maximum](bool on) {
            if (!m_filling)
                setAuto(left, maximum, on);
        });
    };
    scaleRow(0, QStringLiteral("Left Axis Max"), QStringLiteral("leftAxisMaximum"),
             QStringLiteral("YMaxAuto"), m_leftMax, m_leftMaxAuto, true, true);
    scaleRow(1, QStringLiteral("Left Axis Min"), QStringLiteral("leftAxisMinimum"),
             QStringLiteral("YMinAuto"), m_leftMin, m_leftMinAuto, true, false);
    scaleRow(2, QStringLiteral("Bottom Axis Max"), QStringLiteral("bottomAxisMaximum"),
             QStringLiteral("XMaxAuto"), m_bottomMax, m_bottomMaxAuto, false, true);
    scaleRow(3, QStringLiteral("Bottom Axis Min"), QStringLiteral("bottomAxisMinimum"),
             QStringLiteral("XMinAuto"), m_bottomMin, m_bottomMinAuto, false, false);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(labels);
    layout->addWidget(scale);
    layout->addStretch(1);
    return page;
}

// Goes by the host's current page: page 1 gives chart 2, and a page outside 0 to 2 gives null.
QChart *PlotOptionsDialog::pageChart() const
{
    const int page = m_host.chartPage();
    return page >= 0 && page <= 2 ? m_host.chart(page + 1) : nullptr;
}

// Goes by the page shown in m_chartPages, not by the host's page, so limits act on the chart last
// given to showChartOptions even if the host has moved on since.
QChart *PlotOptionsDialog::scaleChart() const
{
    return m_host.chart(m_chartPages->currentIndex() + 1);
}

// Plot 1 is series 7 and plot 10 is series 16; 0 stands for no line, which lets callers test the
// result as a condition.
int PlotOptionsDialog::cumulativeLine() const
{
    const int k = m_plotSelector->value();
    return k >= 1 && k <= 10 ? 6 + k : 0;
}

// Loads the controls from the chosen line. The colour box is set silently, but setBox emits
// toggled, so the visible and labels states just read are written back to the same series.
void PlotOptionsDialog::showCumulativeLine()
{
    const int line = cumulativeLine();
    if (!line)
        return;
    QAbstractSeries *series = m_host.series(line);
    m_cumulative.colour->setColour(seriesColour(series));
    setBox(m_cumulative.visible, isShown(series));
    setBox(m_cumulative.labels, labelsVisible(series));
}

// The bar set is tried first, since the box plot's parts share one series and a series-wide call
// would act on them together; a number with no set falls back to its series. The five methods
// below follow the same rule.
bool PlotOptionsDialog::shown(int n) const
{
    if (QBarSet *set = m_host.barSet(n))
        return isShown(set);
    return isShown(m_host.series(n));
}

void PlotOptionsDialog::showSeries(int n, bool on)
{
    if (QBarSet *set = m_host.barSet(n))
        setShown(set, on);
    else
        setShown(m_host.series(n), on);
}

QColor PlotOptionsDialog::colour(int n) const
{
    // Despite its name, setColour here reads: it returns the colour of a set, and setSetColour is
    // the one that changes it.
    if (QBarSet *set = m_host.barSet(n))
        return setColour(set);
    return seriesColour(m_host.series(n));
}

void PlotOptionsDialog::colourTo(int n, const QColor &c)
{
    if (QBarSet *set = m_host.barSet(n))
        setSetColour(set, c);
    else
        setSeriesColour(m_host.series(n), c);
}

bool PlotOptionsDialog::labels(int n) const
{
    if (QBarSet *set = m_host.barSet(n))
        return labelsVisible(set);
    return labelsVisible(m_host.series(n));
}

void PlotOptionsDialog::labelsTo(int n, bool on)
{
    if (QBarSet *set = m_host.barSet(n))
        setLabelsVisible(set, on);
    else
        setLabelsVisible(m_host.series(n), on);
}

// Exactly one toggled(checked) goes out in either case, as setChecked emits only on a change. If a
// box is already ticked, setBox(box, true) still runs its handler, so a series hidden by other
// means is shown again.
void PlotOptionsDialog::setBox(QCheckBox *box, bool checked)
{
    // A box set by program acts as a click does, even when its state does not change.
    if (box->isChecked() == checked)
        emit box->toggled(checked);
    else
        box->setChecked(checked);
}

void PlotOptionsDialog::write3D()
{
    if (m_filling)
        return;
    QChart *chart = pageChart();
    if (!chart)
        return;
    setView3D(chart, m_view3D->view());
}

void PlotOptionsDialog::chooseFont(int element)
{
    QChart *chart = pageChart();
    if (!chart)
        return;
    QAbstractAxis *axis = element == 1   ? leftAxis(chart)
                          : element == 2 ? bottomAxis(chart)
                                         : nullptr;
    // Past this test axis is set whenever element is not 0, which the lines below rely on; the
    // chart title needs no axis.
    if (element != 0 && !axis)
        return;
    const QFont current = element == 0 ? chart->titleFont() : axis->titleFont();
    // The colour lives in the element's brush, which the font dialog leaves alone.
    const std::optional<QFont> chosen = fontChooser(current, this);
    if (!chosen)
        return;
    if (element == 0)
        chart->setTitleFont(*chosen);
    else
        axis->setTitleFont(*chosen);
}

// Writes a typed limit and warns when it is refused: with a minimum of 5, a maximum of 3 brings
// the warning and the axis keeps its old maximum. A chart without that axis is passed over
// silently.
void PlotOptionsDialog::setLimit(bool left, bool maximum, double value)
{
    QChart *chart = scaleChart();
    QAbstractAxis *axis = left ? leftAxis(chart) : bottomAxis(chart);
    if (!axis)
        return;
    const LimitResult result =
        maximum ? setMaximum(chart, axis, value) : setMinimum(chart, axis, value);
    if (result == LimitResult::Applied)
        return;
    const QString text = maximum ? refusedMaximumText() : refusedMinimumText();
    if (m_services)
        m_services->showMessage(MessageKind::Warning, text, ButtonOk);
    else
        showWarning(this, text);
}

void PlotOptionsDialog::setAuto(bool left, bool maximum, bool automatic)
{
    QChart *chart = scaleChart();
    QAbstractAxis *axis = left ? leftAxis(chart) : bottomAxis(chart);
    if (maximum)
        setAutoMaximum(chart, axis, automatic);
    else
        setAutoMinimum(chart, axis, automatic);
}

// setValue and setChecked emit as they go, so m_filling has to stay true until the last one.
// Without it an axis maximum of 12.3456, shown as 12.35, would come back through setLimit as a
// typed limit of 12.35.
void PlotOptionsDialog::fillAxisScale()
{
    QChart *chart = scaleChart();
    QAbstractAxis *left = leftAxis(chart);
    QAbstractAxis *bottom = bottomAxis(chart);
    m_filling = true;
    m_leftMax->setValue(axisMaximum(left));
    m_leftMaxAuto->setChecked(isAutoMaximum(left));
    m_leftMin->setValue(axisMinimum(left));
    m_leftMinAuto->setChecked(isAutoMinimum(left));
    m_bottomMax->setValue(axisMaximum(bottom));
    m_bottomMaxAuto->setChecked(isAutoMaximum(bottom));
    m_bottomMin->setValue(axisMinimum(bottom));
    m_bottomMinAuto->setChecked(isAutoMinimum(bottom));
    m_filling = false;
}

// Loads the dialog for the host's page, but also changes the chart: the visible and labels boxes
// get fixed starting states, and setBox passes them on. Page 0 thus shows all four box plot parts
// and turns their labels off, whatever they were before; page 1 turns labels on. Colours, 3D
// settings and titles are read from the chart.
void PlotOptionsDialog::fillForChartPage()
{
    const int page = m_host.chartPage();
    QChart *chart = pageChart();
    if (!chart)
        return;
    switch (page) {
    case 0:
        for (int i = 0; i < 4; ++i) {
            setBox(m_boxPlot[i].visible, true);
            setBox(m_boxPlot[i].labels, false);
            m_boxPlot[i].colour->setColour(colour(2 + i));
        }
        break;
    case 1:
        setBox(m_meanVariance.visible, true);
        setBox(m_meanVariance.labels, true);
        m_meanVariance.colour->setColour(seriesColour(m_host.series(6)));
        break;
    case 2:
        setBox(m_cumulative.visible, true);
        setBox(m_cumulative.labels, false);
        m_cumulative.colour->setColour(seriesColour(m_host.series(7)));
        {
            // With the signal blocked, showCumulativeLine does not run, so the boxes keep the
            // states given above.
            const QSignalBlocker block(m_plotSelector);
            m_plotSelector->setValue(1);
        }
        break;
    }
    m_view3D->setView(view3D(chart));
    m_title->setText(titleFirstLine(chart));
    if (QAbstractAxis *axis = leftAxis(chart))
        m_leftTitle->setText(axis->titleText());
    if (QAbstractAxis *axis = bottomAxis(chart))
        m_bottomTitle->setText(axis->titleText());
}

// The page has to change first, because fillAxisScale finds its chart through the index of the
// page shown.
void PlotOptionsDialog::showChartOptions(int page)
{
    m_chartPages->setCurrentIndex(page);
    fillAxisScale();
}

// Returns -1 without opening when the host is on no chart page, distinct from QDialog's 0 for
// rejected and 1 for accepted. Only the axis limits are loaded here; the other controls keep what
// fillForChartPage or the user last put in them.
int PlotOptionsDialog::execForChartPage()
{
    const int page = m_host.chartPage();
    if (page < 0 || page > 2)
        return -1;
    showChartOptions(page);
    return exec();
}

void PlotOptionsDialog::showEvent(QShowEvent *event)
{
    m_tabs->setCurrentIndex(0);
    QDialog::showEvent(event);
}

// Other keys, and F1 without services, must reach QDialog, which closes on Escape and presses the
// default OK button on Enter.
void PlotOptionsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_services) {
        m_services->showHelp(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace toolcommon::plotoptions
