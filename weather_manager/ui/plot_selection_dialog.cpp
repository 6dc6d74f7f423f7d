/*
 * Builds and runs the dialog that chooses a chart window's series, labels, colours, titles, 3D
 * view and axis limits. Choices act on the chart at once through m_window; OK merely closes the
 * dialog. A series is addressed by its row and its database, which seriesOfRow turns into the
 * chart's number. The constructor builds the pages and then calls reset, which leaves all rows
 * clear and disabled until enableRow and tickRow are called. Each time the dialog is shown,
 * showEvent reads the limits back from the axes.
 */
#include "weather_manager/ui/plot_selection_dialog.h"

#include "platform/numbers.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "tool_common/ui/plot_options/colour_box.h"
#include "tool_common/ui/plot_options/view3d_group.h"
#include "weather_manager/ui/table_chart_window.h"
#include "weather_manager/ui/window_host.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace skyrel
{

namespace po = toolcommon::plotoptions;

namespace
{
// Makes a box for an axis limit, with the application's number format and two decimals.
QDoubleSpinBox *numberBox(const QString &name)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setLocale(platform::numberLocale());
    box->setDecimals(2);
    box->setRange(-1e9, 1e9);
    // The value is reported when typing is finished, not at each key. Otherwise typing 120 with a
    // minimum of 50 would report 1 first, and limitChanged would raise it to 50 in the middle of
    // the entry.
    box->setKeyboardTracking(false);
    return box;
}
} // namespace

PlotSelectionDialog::PlotSelectionDialog(TableChartWindow &window)
    : QDialog(&window), m_window(window)
{
    setWindowTitle(QStringLiteral("Plot Selection"));
    m_plotPages = new QTabWidget;
    m_plotPages->addTab(buildPlotsPage(false), QStringLiteral("Database 1"));
    m_plotPages->addTab(buildPlotsPage(true), QStringLiteral("Database 2"));
    m_pages = new QTabWidget;
    m_pages->addTab(m_plotPages, QStringLiteral("Plots"));
    m_pages->addTab(buildOptionsPage(), QStringLiteral("Options"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(480, 493);
    // Comes last because it writes to the row widgets and the 3D group, which the page builders
    // above create. It also writes to the window, so the chart must exist before this dialog is
    // made.
    reset();
}

// Builds the twelve rows of one database. The flag is also the first index of m_rows, so false is
// the first database and true the second; chartVariables must have an entry for each row.
QWidget *PlotSelectionDialog::buildPlotsPage(bool second)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    for (int row = 0; row < 12; ++row) {
        Row &r = m_rows[second][row];
        const char *caption = chartVariables()[std::size_t(row)].caption;
        r.series = new QCheckBox(QString::fromUtf8(caption));
        // Object names count from 1, so row 0 of the second database is "series2_1".
        r.series->setObjectName(QStringLiteral("series%1_%2").arg(second ? 2 : 1).arg(row + 1));
        r.labels = new QCheckBox(QStringLiteral("Labels"));
        r.colour = new po::ColourBox(po::ColourBox::Range::StandardExtendedSystem);
        grid->addWidget(r.series, row, 0);
        grid->addWidget(r.labels, row, 1);
        grid->addWidget(r.colour, row, 2);
        // Row and database are captured by value, since the handlers run long after the loop
        // variable is gone.
        connect(r.series, &QCheckBox::toggled, this,
                [this, row, second](bool on) { onSeriesBox(row, second, on); });
        connect(r.labels, &QCheckBox::toggled, this, [this, row, second](bool on) {
            m_window.setMarks(TableChartWindow::seriesOfRow(row, second), on);
        });
        connect(r.colour, &po::ColourBox::colourChosen, this, [this, row, second](const QColor &c) {
            m_window.setColour(TableChartWindow::seriesOfRow(row, second), c);
        });
    }
    return page;
}

QWidget *PlotSelectionDialog::buildOptionsPage()
{
    auto *page = new QWidget;
    po::View3DGroupStyle style;
    style.hintOnSliderCaptions = true;
    m_view3D = new po::View3DGroup(style);
    connect(m_view3D, &po::View3DGroup::changed, this, [this] { write3D(); });

    auto *labels = new QGroupBox(QStringLiteral("Labels"));
    auto *formL = new QGridLayout(labels);
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("chartTitle"));
    m_leftTitle = new QLineEdit;
    m_leftTitle->setObjectName(QStringLiteral("leftTitle"));
    m_bottomTitle = new QLineEdit;
    m_bottomTitle->setObjectName(QStringLiteral("bottomTitle"));
    int line = 0;
    // The order of these pairs fixes the element numbers that chooseFont understands: 0 is the
    // chart title, 1 the left axis and 2 the bottom axis.
    for (auto [edit, caption] :
         {std::pair{m_title, "Chart Title"}, {m_leftTitle, "Y Axis"}, {m_bottomTitle, "X Axis"}}) {
        auto *font = new QToolButton;
        font->setText(QStringLiteral("Font"));
        // A copy for the handler, because line goes on counting and is used again for the scale
        // rows.
        const int element = line;
        connect(font, &QToolButton::clicked, this, [this, element] { chooseFont(element); });
        formL->addWidget(new QLabel(QString::fromLatin1(caption)), line, 0);
        formL->addWidget(edit, line, 1);
        formL->addWidget(font, line, 2);
        ++line;
    }
    // These handlers also run when the text is set by code, which is how setTexts reaches the
    // chart.
    connect(m_title, &QLineEdit::textChanged, this,
            [this](const QString &t) { po::setTitleFirstLine(m_window.chart(), t); });
    connect(m_leftTitle, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_window.leftAxis()->setTitleText(t); });
    connect(m_bottomTitle, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_window.bottomAxis()->setTitleText(t); });

    auto *scale = new QGroupBox(QStringLiteral("Axis Scale"));
    auto *gridS = new QGridLayout(scale);
    m_leftMax = numberBox(QStringLiteral("leftMax"));
    m_leftMin = numberBox(QStringLiteral("leftMin"));
    m_bottomMax = numberBox(QStringLiteral("bottomMax"));
    m_bottomMin = numberBox(QStringLiteral("bottomMin"));
    // The boxes right of the limits say Y for the left axis and X for the bottom axis.
    m_leftMaxAuto = new QCheckBox(QStringLiteral("YMaxAuto"));
    m_leftMinAuto = new QCheckBox(QStringLiteral("YMinAuto"));
    m_bottomMaxAuto = new QCheckBox(QStringLiteral("XMaxAuto"));
    m_bottomMinAuto = new QCheckBox(QStringLiteral("XMinAuto"));
    // One line of the scale group: its caption, its two widgets and the pair of flags that tells
    // the shared handlers which limit is meant.
    struct ScaleRow {
        const char *caption;
        QDoubleSpinBox *box;
        QCheckBox *automatic;
        bool left, maximum;
    };
    const ScaleRow rows[] = {{"Left Axis Max", m_leftMax, m_leftMaxAuto, true, true},
                             {"Left Axis Min", m_leftMin, m_leftMinAuto, true, false},
                             {"Bottom Axis Max", m_bottomMax, m_bottomMaxAuto, false, true},
                             {"Bottom Axis Min", m_bottomMin, m_bottomMinAuto, false, false}};
    line = 0;
    for (const ScaleRow &r : rows) {
        gridS->addWidget(new QLabel(QString::fromLatin1(r.caption)), line, 0);
        gridS->addWidget(r.box, line, 1);
        gridS->addWidget(r.automatic, line, 2);
        // Copied out so that the handlers hold plain flags and don't refer to the local table,
        // which ends with this method.
        const bool left = r.left, maximum = r.maximum;
        connect(r.box, &QDoubleSpinBox::valueChanged, this,
                [this, left, maximum] { limitChanged(left, maximum); });
        connect(r.automatic, &QCheckBox::toggled, this,
                [this, left, maximum](bool on) { autoChanged(left, maximum, on); });
        ++line;
    }

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_view3D);
    layout->addWidget(labels);
    layout->addWidget(scale);
    return page;
}

// Brings the dialog and the chart back to the same starting point: no series, no labels, default
// colours and a flat view.
void PlotSelectionDialog::reset()
{
    for (bool second : {false, true})
        for (int row = 0; row < 12; ++row) {
            Row &r = m_rows[second][row];
            // Clearing a ticked box sends toggled, so onSeriesBox switches its series off in the
            // chart. A box that is already clear sends nothing.
            r.series->setChecked(false);
            r.labels->setChecked(false);
            r.series->setEnabled(false);
            r.labels->setEnabled(false);
            const int number = TableChartWindow::seriesOfRow(row, second);
            r.colour->setColour(TableChartWindow::defaultColour(number));
            r.colour->setEnabled(false);
            // Colour and marks are written to the window outright, as a box that didn't change
            // wouldn't pass them on.
            m_window.setColour(number, TableChartWindow::defaultColour(number));
            m_window.setMarks(number, false);
        }
    // Flat, orthogonal, 15 % deep; the angles stay as they were.
    po::View3D view = m_view3D->view();
    view.on = false;
    view.orthogonal = true;
    view.depthPercent = 15;
    m_view3D->setView(view);
    // Puts the view on the chart here, without relying on setView to send its changed signal.
    write3D();
}

// Opens a row for use without ticking it; in this dialog only reset closes it again.
void PlotSelectionDialog::enableRow(int row, bool second)
{
    Row &r = m_rows[second][row];
    r.series->setEnabled(true);
    r.labels->setEnabled(true);
    r.colour->setEnabled(true);
}

// Ticks through the check box, so onSeriesBox switches the series on and names the left axis as if
// the user had clicked. A row that is already ticked causes nothing.
void PlotSelectionDialog::tickRow(int row, bool second)
{
    m_rows[second][row].series->setChecked(true);
}

// Each text that differs reaches the chart through its edit's signal. Ticking a row later replaces
// the left title, so a left title that should stay has to be set after the ticks.
void PlotSelectionDialog::setTexts(const QString &title, const QString &left, const QString &bottom)
{
    m_title->setText(title);
    m_leftTitle->setText(left);
    m_bottomTitle->setText(bottom);
}

// Switches one series on or off. With several ticked, the left axis carries the name of the one
// ticked last.
void PlotSelectionDialog::onSeriesBox(int row, bool second, bool on)
{
    m_window.setActive(TableChartWindow::seriesOfRow(row, second), on);
    // Ticking names the left axis after the variable; clearing leaves the title.
    if (on) {
        const QString title = QString::fromUtf8(chartVariables()[std::size_t(row)].dialogTitle);
        m_window.leftAxis()->setTitleText(title);
        // The axis has its title already, so the edit is updated silently and its handler doesn't
        // set the title a second time.
        m_leftTitle->blockSignals(true);
        m_leftTitle->setText(title);
        m_leftTitle->blockSignals(false);
    }
}

void PlotSelectionDialog::write3D()
{
    po::setView3D(m_window.chart(), m_view3D->view());
}

// Takes a changed limit from its box to the axis, after holding it against the opposite limit.
void PlotSelectionDialog::limitChanged(bool left, bool maximum)
{
    // The corrections below call setValue, which sends valueChanged and leads back here; the flag
    // stops that inner call.
    if (m_limitBusy)
        return;
    m_limitBusy = true;
    QDoubleSpinBox *box =
        left ? (maximum ? m_leftMax : m_leftMin) : (maximum ? m_bottomMax : m_bottomMin);
    QDoubleSpinBox *other =
        left ? (maximum ? m_leftMin : m_leftMax) : (maximum ? m_bottomMin : m_bottomMax);
    // A maximum never below the typed minimum, a minimum never above the typed maximum.
    if (maximum && box->value() < other->value())
        box->setValue(other->value());
    if (!maximum && box->value() > other->value())
        box->setValue(other->value());
    QChart *chart = m_window.chart();
    QAbstractAxis *axis = left ? static_cast<QAbstractAxis *>(m_window.leftAxis())
                               : static_cast<QAbstractAxis *>(m_window.bottomAxis());
    const po::LimitResult result = maximum ? po::setMaximum(chart, axis, box->value())
                                           : po::setMinimum(chart, axis, box->value());
    // The chart may still refuse the value. The user is told only while the dialog is on view, so
    // limits set with it hidden bring up no message.
    if (result == po::LimitResult::Refused && isVisible())
        warning(this, maximum ? po::refusedMaximumText() : po::refusedMinimumText());
    m_limitBusy = false;
}

// Hands one limit to automatic scaling or takes it back. The number box isn't touched; it gets the
// axis value again when the dialog is next shown.
void PlotSelectionDialog::autoChanged(bool left, bool maximum, bool automatic)
{
    QChart *chart = m_window.chart();
    QAbstractAxis *axis = left ? static_cast<QAbstractAxis *>(m_window.leftAxis())
                               : static_cast<QAbstractAxis *>(m_window.bottomAxis());
    if (maximum)
        po::setAutoMaximum(chart, axis, automatic);
    else
        po::setAutoMinimum(chart, axis, automatic);
}

// Changes the font of one title, numbered as in buildOptionsPage; any number other than 0 and 1
// means the bottom axis.
void PlotSelectionDialog::chooseFont(int element)
{
    QChart *chart = m_window.chart();
    QFont current = element == 0   ? chart->titleFont()
                    : element == 1 ? m_window.leftAxis()->titleFont()
                                   : m_window.bottomAxis()->titleFont();
    // The chooser is a function the window may or may not have been given; without one the button
    // does nothing. An empty result from it leaves the font as it was.
    if (!m_window.fontChooser)
        return;
    const std::optional<QFont> chosen = m_window.fontChooser(current, this);
    if (!chosen)
        return;
    if (element == 0)
        chart->setTitleFont(*chosen);
    else if (element == 1)
        m_window.leftAxis()->setTitleFont(*chosen);
    else
        m_window.bottomAxis()->setTitleFont(*chosen);
}

// Returns to the first pages and loads the limits and automatic boxes from the axes before the
// dialog appears.
void PlotSelectionDialog::showEvent(QShowEvent *event)
{
    m_pages->setCurrentIndex(0);
    m_plotPages->setCurrentIndex(0);
    // Each box set runs its handling, in the order maximum, its box, minimum, its box, left
    // axis first.
    QValueAxis *left = m_window.leftAxis();
    QValueAxis *bottom = m_window.bottomAxis();
    // A value equal to the box's runs the handling too, as any setting does.
    auto setLimit = [this](QDoubleSpinBox *box, double v, bool isLeft, bool maximum) {
        // setValue sends no signal when the value stays the same. With 50 in the box and 50 on the
        // axis, limitChanged would be skipped, so it is called directly.
        if (box->value() == v)
            limitChanged(isLeft, maximum);
        else
            box->setValue(v);
    };
    auto setAuto = [this](QCheckBox *box, bool on, bool isLeft, bool maximum) {
        // The same holds for toggled: a box already in the wanted state stays silent, and
        // autoChanged is called by hand.
        if (box->isChecked() == on)
            autoChanged(isLeft, maximum, on);
        else
            box->setChecked(on);
    };
    setLimit(m_leftMax, left->max(), true, true);
    setAuto(m_leftMaxAuto, po::isAutoMaximum(left), true, true);
    setLimit(m_leftMin, left->min(), true, false);
    setAuto(m_leftMinAuto, po::isAutoMinimum(left), true, false);
    setLimit(m_bottomMax, bottom->max(), false, true);
    setAuto(m_bottomMaxAuto, po::isAutoMaximum(bottom), false, true);
    setLimit(m_bottomMin, bottom->min(), false, false);
    setAuto(m_bottomMinAuto, po::isAutoMinimum(bottom), false, false);
    QDialog::showEvent(event);
}

} // namespace skyrel
