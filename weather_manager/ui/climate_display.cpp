/*
 * Shows the current station's climate file on four tabs: two grids, a bar chart, a painted climate
 * diagram and the raw text. Data runs one way: a non-spontaneous show event reads the file into
 * the grids, the monthly grid then fills the bar sets, and the same grid gives the diagram its 37
 * numbers. The later steps read the grid cells, not the file, so the grids must be filled first.
 * The window keeps the shown flags, the check boxes and the bars in step, while the diagram only
 * paints the values and public fields it has been given.
 */
#include "weather_manager/ui/climate_display.h"

#include "platform/numbers.h"
#include "platform/text_io.h"
#include "weather_manager/ui/chart_common.h"
#include "weather_manager/ui/main_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>

namespace skyrel
{

namespace
{
// Index 0 is January. The diagram labels, the monthly grid rows and the chart's category axis
// share this order.
const char *const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

// --- Climate diagram --------------------------------------------------------------------------

ClimateDiagram::ClimateDiagram(QWidget *parent) : QWidget(parent)
{
    // The painting margins take 120 pixels of width and 70 of height, so the smallest widget still
    // has a plot area of 180 by 180.
    setMinimumSize(300, 250);
    setObjectName(QStringLiteral("climateDiagram"));
}

// Stores one number without repainting, so a caller can set the whole run and call update() once.
void ClimateDiagram::setValue(int index, double value)
{
    // An index outside 0 to 36 is ignored. The getter in the header has no such check.
    if (index >= 0 && index <= 36)
        m_values[std::size_t(index)] = value;
}

// Works in two passes: the first finds common scales over the twelve months, the second draws
// frame, rain and month names, then the three curves. Drawing the curves last keeps them on top of
// the rain bars.
void ClimateDiagram::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), BackgroundColor);
    const QRectF area = QRectF(rect()).adjusted(50, 30, -70, -40);
    if (!Title.isEmpty())
        p.drawText(QRectF(0, 4, width(), 22), Qt::AlignCenter, Title);
    // Months in drawing order: January first, or July first when rotated.
    auto month = [this](int k) { return (k + (Rotated ? 6 : 0)) % 12; };
    // These starting values are also limits. A year without rain divides by 1 rather than 0, and
    // the temperature scale always includes 0 to 1 degrees, so lows of 8 still leave the scale
    // starting at 0.
    double rainMax = 1, tLow = 0, tHigh = 1;
    for (int m = 0; m < 12; ++m) {
        rainMax = std::max(rainMax, m_values[std::size_t(m)]);
        // The third block holds the full daily span, so half of it goes to each side of the mean:
        // mean 5 with range 8 gives a lower curve at 1 and an upper one at 9.
        const double mean = m_values[std::size_t(m + 12)], half = m_values[std::size_t(m + 24)] / 2;
        tLow = std::min(tLow, mean - half);
        tHigh = std::max(tHigh, mean + half);
    }
    // With tLow at most 0 and tHigh at least 1 the span is at least 1, so the division in curve()
    // is defined.
    const double tSpan = tHigh - tLow > 0 ? tHigh - tLow : 1;
    // Builds one of the three curves in drawing order. k is the place on the chart and m the
    // calendar month whose values go there, so rotation changes the order but not the data.
    auto curve = [&](int which) { // 0 lower, 1 mean, 2 upper
        QPolygonF points;
        for (int k = 0; k < 12; ++k) {
            const int m = month(k);
            const double mean = m_values[std::size_t(m + 12)];
            const double half = m_values[std::size_t(m + 24)] / 2;
            const double t = which == 0 ? mean - half : which == 1 ? mean : mean + half;
            // Position within the temperature scale, 0 at tLow and 1 at tHigh. With a scale of -5
            // to 20, a temperature of 7.5 gives 0.5.
            const double f = (t - tLow) / tSpan;
            if (Polar) {
                // Starts at the top and steps 30 degrees a month. Because y grows downwards on the
                // widget this runs clockwise, so k = 3 lies to the right of the centre.
                const double angle = -M_PI / 2 + 2 * M_PI * k / 12;
                // The coldest value sits at a fifth of the radius instead of at the centre, where
                // the months would fall on one point. A fraction of 0.5 lands at 0.6 of the
                // radius.
                const double r = std::min(area.width(), area.height()) / 2 * (0.2 + 0.8 * f);
                points << area.center() + QPointF(r * std::cos(angle), r * std::sin(angle));
            } else {
                // The half step puts the point in the middle of its month's column, over the
                // centre of the rain bar.
                points << QPointF(area.left() + area.width() * (k + 0.5) / 12,
                                  area.bottom() - f * area.height());
            }
        }
        // A polyline stays open, so the first point is repeated to join the twelfth month to the
        // first.
        if (Polar && !points.isEmpty())
            points << points.first();
        return points;
    };
    p.setPen(Qt::gray);
    if (Polar) {
        const double radius = std::min(area.width(), area.height()) / 2;
        p.drawEllipse(area.center(), radius, radius);
        for (int k = 0; k < 12; ++k) {
            const double angle = -M_PI / 2 + 2 * M_PI * k / 12;
            const QPointF tip =
                area.center() + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            p.drawLine(area.center(), tip);
            // Rain as a wedge along the spoke.
            const double r = radius * m_values[std::size_t(month(k))] / rainMax;
            // Rain is measured from the centre, without the inner fifth the curves leave free, so
            // the wettest month reaches the rim when rainMax is its own value.
            p.setPen(QPen(RainBarColor, 6));
            p.drawLine(area.center(),
                       area.center() + QPointF(r * std::cos(angle), r * std::sin(angle)));
            p.setPen(Qt::black);
            p.drawText(QRectF(tip.x() - 20, tip.y() - 10, 40, 20), Qt::AlignCenter,
                       QString::fromLatin1(MonthNames[month(k)]));
            // The rain and label pens replaced the grey one, which the next spoke needs again.
            p.setPen(Qt::gray);
        }
    } else {
        p.drawRect(area);
        // Each month gets a twelfth of the width, with the bar taking the middle 60 percent. At a
        // width of 180 that is a column of 15, a bar of 9 and a gap of 3 on either side.
        const double w = area.width() / 12;
        for (int k = 0; k < 12; ++k) {
            const double rain = m_values[std::size_t(month(k))];
            // Scaled against the wettest month: 40 mm beside a maximum of 80 fills half the
            // height.
            const double h = area.height() * rain / rainMax;
            p.fillRect(QRectF(area.left() + k * w + w * 0.2, area.bottom() - h, w * 0.6, h),
                       RainBarColor);
            p.setPen(Qt::black);
            p.drawText(QRectF(area.left() + k * w, area.bottom() + 4, w, 16), Qt::AlignCenter,
                       QString::fromLatin1(MonthNames[month(k)]));
        }
        // The scale ends are written only on the line graph: temperatures at the left, top and
        // bottom, and the rain maximum at the upper right.
        p.setPen(Qt::black);
        p.drawText(QRectF(2, area.top(), 46, 16), Qt::AlignRight,
                   QString::number(tHigh, 'f', 1) + QStringLiteral("°"));
        p.drawText(QRectF(2, area.bottom() - 16, 46, 16), Qt::AlignRight,
                   QString::number(tLow, 'f', 1) + QStringLiteral("°"));
        p.drawText(QRectF(area.right() + 4, area.top(), 46, 16), Qt::AlignLeft,
                   QString::number(rainMax, 'f', 0) + QStringLiteral(" mm"));
    }
    p.setPen(QPen(LowerCurveColor, 2));
    p.drawPolyline(curve(0));
    p.setPen(QPen(MeanCurveColor, 2));
    p.drawPolyline(curve(1));
    p.setPen(QPen(UpperCurveColor, 2));
    p.drawPolyline(curve(2));
}

// Edits copies of the title and colours and writes them back only after OK, so Cancel leaves the
// diagram as it was.
void ClimateDiagram::showProperties()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Climate Diagram Properties"));
    auto *form = new QFormLayout(&dialog);
    auto *title = new QLineEdit(Title);
    form->addRow(QStringLiteral("Title"), title);
    // Ties each caption to the address of the field it edits, so the loop that builds the buttons
    // and the one that stores the result can share one index.
    struct Pick {
        const char *caption;
        QColor *colour;
    };
    const Pick picks[] = {{"Rain bars", &RainBarColor},
                          {"Upper temperature", &UpperCurveColor},
                          {"Mean temperature", &MeanCurveColor},
                          {"Lower temperature", &LowerCurveColor},
                          {"Background", &BackgroundColor}};
    std::array<QColor, 5> chosen;
    for (std::size_t i = 0; i < 5; ++i) {
        chosen[i] = *picks[i].colour;
        auto *button = new QPushButton(chosen[i].name());
        // chosen and dialog are captured by reference, which holds because exec() below keeps this
        // function running while the buttons can be clicked. i and button differ on each pass and
        // so are captured by value.
        connect(button, &QPushButton::clicked, &dialog, [&chosen, i, button, &dialog] {
            const QColor c = QColorDialog::getColor(chosen[i], &dialog);
            // A cancelled colour picker returns an invalid colour, and the earlier choice then
            // stands.
            if (c.isValid()) {
                chosen[i] = c;
                button->setText(c.name());
            }
        });
        form->addRow(QString::fromLatin1(picks[i].caption), button);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Title = title->text();
    for (std::size_t i = 0; i < 5; ++i)
        *picks[i].colour = chosen[i];
    // The fields are plain data and do not trigger a repaint themselves.
    update();
}

// --- Window -----------------------------------------------------------------------------------

ClimateDisplayWindow::ClimateDisplayWindow(MainWindow &main)
    : QDialog(&main), m_main(main), m_pages(new QTabWidget), m_stationGrid(new QTableWidget(2, 10)),
      m_monthlyGrid(new QTableWidget(13, 6)), m_chart(new QChart), m_view(new QChartView(m_chart)),
      m_diagram(new ClimateDiagram), m_graphKind(new QComboBox), m_rotation(new QComboBox),
      m_source(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("Climate Data"));
    setSizeGripEnabled(true);
    m_pages->setObjectName(QStringLiteral("climatePages"));

    // Summary: the station grid and the monthly grid with their headings.
    const char *const headings[] = {"INSI", "LAT",  "LONG", "ELEV", "TAV",
                                    "AMP",  "SRAY", "TMXY", "TMNY", "RAIY"};
    // Row 0 holds the headings and row 1 the station's values, which readClimateData() fills.
    for (int c = 0; c < 10; ++c) {
        m_stationGrid->setItem(0, c, new QTableWidgetItem(QString::fromLatin1(headings[c])));
        m_stationGrid->setColumnWidth(c, 50);
    }
    // Row 0 and column 0 are headings, so month m is row m and the five variables are columns 1 to
    // 5. Every reader of this grid depends on that offset.
    const char *const monthly[] = {"MaxT", "MinT", "SRad", "Rain", "RNum"};
    for (int c = 1; c <= 5; ++c)
        m_monthlyGrid->setItem(0, c, new QTableWidgetItem(QString::fromLatin1(monthly[c - 1])));
    for (int m = 1; m <= 12; ++m)
        m_monthlyGrid->setItem(m, 0, new QTableWidgetItem(QString::fromLatin1(MonthNames[m - 1])));
    for (QTableWidget *grid : {m_stationGrid, m_monthlyGrid}) {
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
    }
    auto *summary = new QWidget;
    auto *summaryLayout = new QVBoxLayout(summary);
    m_stationGrid->setMaximumHeight(70);
    summaryLayout->addWidget(m_stationGrid);
    summaryLayout->addWidget(m_monthlyGrid, 1);
    m_pages->addTab(summary, QStringLiteral("Summary"));

    // Chart: five bar sets, shown by the check list.
    m_chart->setTitle(QStringLiteral("Climate Monthly Summary"));
    m_chart->setBackgroundBrush(QColor(192, 192, 192));
    m_bars = new QBarSeries(m_chart);
    auto *months = new QBarCategoryAxis;
    for (const char *m : MonthNames)
        months->append(QString::fromLatin1(m));
    auto *values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(months, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    // This order sets the series index used by m_sets, m_boxes and m_shown. It differs from the
    // column order of the monthly grid, and loadClimateFile() maps between the two.
    const char *const titles[] = {"Rain", "TMax", "TMin", "SRad", "RNum"};
    const QColor colours[] = {Qt::red, QColor(0, 128, 0), Qt::yellow, Qt::blue,
                              QColor(0, 255, 255)};
    auto *tools = new QToolBar;
    for (int i = 0; i < 5; ++i) {
        // The window owns a set while it is not displayed, and rebuildBars() moves it into the
        // series and back.
        auto *set = new QBarSet(QString::fromLatin1(titles[i]), this);
        set->setColor(colours[i]);
        m_sets[std::size_t(i)] = set;
        auto *box = new QCheckBox(QString::fromLatin1(titles[i]));
        m_boxes[std::size_t(i)] = box;
        tools->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { setShown(i, on); });
    }
    // The series must belong to the chart before axes can be attached to it, and the axes were
    // added above for the same reason.
    m_chart->addSeries(m_bars);
    m_bars->attachAxis(months);
    m_bars->attachAxis(values);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu *output = chartOutputMenu(
        this, m_main.desktop(), [this] { return m_view; },
        [this] { return m_main.state().ProgramDir; }, QStringLiteral("SKZ.bmp"),
        QStringLiteral("SKZ.wmf"));
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this, output](const QPoint &at) { output->popup(m_view->mapToGlobal(at)); });
    auto *chartPage = new QWidget;
    auto *chartLayout = new QVBoxLayout(chartPage);
    chartLayout->addWidget(tools);
    chartLayout->addWidget(m_view, 1);
    m_pages->addTab(chartPage, QStringLiteral("Chart"));

    // Climate object: the diagram with its two lists and its properties.
    m_graphKind->addItems({QStringLiteral("Line Graph"), QStringLiteral("Polar Graph")});
    m_rotation->addItems({QStringLiteral("No Rotation"), QStringLiteral("Rotated")});
    m_graphKind->setCurrentIndex(0);
    m_rotation->setCurrentIndex(1);
    connect(m_graphKind, &QComboBox::activated, this, [this](int index) {
        m_diagram->Polar = index == 1 ? 1 : 0;
        m_diagram->update();
    });
    connect(m_rotation, &QComboBox::activated, this, [this](int index) {
        m_diagram->Rotated = index == 1 ? 1 : 0;
        m_diagram->update();
    });
    auto *diagramTools = new QToolBar;
    diagramTools->addWidget(m_graphKind);
    diagramTools->addWidget(m_rotation);
    diagramTools->addAction(QStringLiteral("Graph Properties"), this,
                            [this] { m_diagram->showProperties(); });
    auto *diagramPage = new QWidget;
    auto *diagramLayout = new QVBoxLayout(diagramPage);
    diagramLayout->addWidget(diagramTools);
    diagramLayout->addWidget(m_diagram, 1);
    m_pages->addTab(diagramPage, QStringLiteral("Climate Object"));

    m_source->setReadOnly(true);
    m_source->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pages->addTab(m_source, QStringLiteral("Source"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(658, 557);
}

// The index must be 0 to 4, as the array access is unchecked.
bool ClimateDisplayWindow::shown(int index) const
{
    return m_shown[std::size_t(index)];
}

// Serves both a click on a box and a call from code, and brings the flag, the box and the bars to
// the same state.
void ClimateDisplayWindow::setShown(int index, bool on)
{
    m_shown[std::size_t(index)] = on;
    // Without the blocker, a changed check mark would emit toggled and call this method again,
    // rebuilding the bars twice.
    const QSignalBlocker block(m_boxes[std::size_t(index)]);
    m_boxes[std::size_t(index)]->setChecked(on);
    rebuildBars();
}

// Takes out the sets that are in the series and appends the shown ones in index order, so bars
// keep their order within a month however the boxes were clicked.
void ClimateDisplayWindow::rebuildBars()
{
    // Only the shown series take a place beside each other in a month.
    for (QBarSet *set : m_sets)
        if (m_bars->barSets().contains(set)) {
            // take() detaches the set without deleting it, whereas remove() would destroy an
            // object m_sets still points to. The series stays its parent until the next line
            // changes that.
            m_bars->take(set);
            set->setParent(this);
        }
    double high = 0;
    for (std::size_t i = 0; i < 5; ++i)
        if (m_shown[i]) {
            m_bars->append(m_sets[i]);
            for (int m = 0; m < m_sets[i]->count(); ++m)
                high = std::max(high, m_sets[i]->at(m));
        }
    // Leaves 5 percent of space above the tallest shown bar: a maximum of 200 gives an axis up to
    // 210. With nothing shown, or no value above zero, the axis runs from 0 to 1.
    for (QAbstractAxis *a : m_chart->axes(Qt::Vertical))
        if (auto *v = qobject_cast<QValueAxis *>(a))
            v->setRange(0, high > 0 ? high * 1.05 : 1);
}

// Reads the file named after the station code, fills the text page and both grids, then passes on
// to the chart and the diagram. A missing or unreadable file returns before any page is touched.
void ClimateDisplayWindow::readClimateData()
{
    const QString path = QDir(m_main.state().ClimateDir)
                             .filePath(m_main.station().Code.trimmed() + QStringLiteral(".CLI"));
    if (!QFileInfo(path).isFile())
        return;
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return;
    QString text;
    for (const std::string &l : lines)
        text += QString::fromLatin1(l) + QLatin1Char('\n');
    m_source->setPlainText(text);
    ClimateView view;
    // Rows the file lacks keep what the grids held.
    for (int c = 0; c < 10; ++c)
        if (const QTableWidgetItem *item = m_stationGrid->item(1, c))
            view.station[std::size_t(c)] = item->text();
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 5; ++c)
            if (const QTableWidgetItem *item = m_monthlyGrid->item(m + 1, c + 1))
                view.monthly[std::size_t(m)][std::size_t(c)] = item->text();
    // The view already carries the present cell texts, so entries this call does not set go back
    // into the grids unchanged.
    readClimateView(lines, view);
    // setItem() hands the new item to the grid, which deletes the one it replaces.
    for (int c = 0; c < 10; ++c)
        m_stationGrid->setItem(1, c, new QTableWidgetItem(view.station[std::size_t(c)]));
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 5; ++c)
            m_monthlyGrid->setItem(
                m + 1, c + 1, new QTableWidgetItem(view.monthly[std::size_t(m)][std::size_t(c)]));
    // Must follow the grid updates, because the bars are computed from the cells.
    loadClimateFile();
}

// Refills the five bar sets from the monthly grid, returns the display to rain alone and then
// updates the diagram.
void ClimateDisplayWindow::loadClimateFile()
{
    // Grid column of each series: Rain 4, MaxT 1, MinT 2, SRad 3, RNum 5.
    const int columns[] = {4, 1, 2, 3, 5};
    for (std::size_t i = 0; i < 5; ++i) {
        QBarSet *set = m_sets[i];
        // Old points go first, otherwise a second load would append months 13 to 24 to the same
        // set.
        set->remove(0, set->count());
        for (int m = 1; m <= 12; ++m) {
            const QTableWidgetItem *item = m_monthlyGrid->item(m, columns[i]);
            // A missing item counts as an empty cell, and text that does not parse as a number
            // becomes 0 too, so each set ends up with twelve points.
            const QString text = item ? item->text().trimmed() : QString();
            // An empty cell is a null point: nothing is drawn for that month.
            set->append(text.isEmpty() ? 0.0 : platform::parseNumber(text).value_or(0));
        }
    }
    // Every load starts with only rain shown, whatever was checked before.
    m_shown = {true, false, false, false, false};
    for (std::size_t i = 0; i < 5; ++i) {
        // Blocked so that changing a box does not run setShown(), and with it a rebuild, for each
        // series. One rebuild follows the loop.
        const QSignalBlocker block(m_boxes[i]);
        m_boxes[i]->setChecked(m_shown[i]);
    }
    rebuildBars();
    readClxFile();
}

// Opens no file: it collects the monthly cells into a view, has the 37 diagram values worked out
// from it and stores them. The view's station fields stay at their defaults.
void ClimateDisplayWindow::readClxFile()
{
    ClimateView view;
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 5; ++c)
            if (const QTableWidgetItem *item = m_monthlyGrid->item(m + 1, c + 1))
                view.monthly[std::size_t(m)][std::size_t(c)] = item->text();
    const std::array<double, 37> values = climateDiagramValues(view);
    for (int i = 0; i <= 36; ++i)
        m_diagram->setValue(i, values[std::size_t(i)]);
    m_diagram->update();
}

// Loads the data on each show the program asks for, so the window follows the station that is
// current then.
void ClimateDisplayWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window. Reloading then would reset the user's tab and checked series.
    if (event->spontaneous())
        return;
    readClimateData();
    m_pages->setCurrentIndex(0);
}

} // namespace skyrel
