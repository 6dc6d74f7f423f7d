/*
 * Shows the current plot as a Qt chart in a window of its own and lets the user print, copy, save
 * or export it. The constructor builds the widgets and then loads the data: the plot table in the
 * shared program state is filtered, paired, put in order and scaled into a copy, and a chart model
 * made from that copy is turned into Qt series and axes. Pairs and statistics found while loading
 * are kept as members, because the workbook export reuses them later. Printing and saving draw
 * from the view, while the exports work from the program state.
 */
#include "graph_tool/ui/chart_window.h"

#include "graph_tool/core/chart/workbook.h"
#include "graph_tool/core/plot_fills.h"
#include "graph_tool/ui/data_export_window.h"
#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/statistic_window.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include "platform/text_io.h"
#include "tool_common/ui/print_setup.h"
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QUrl>
#include <QVBoxLayout>
#include <QValueAxis>

namespace penvik
{

namespace
{

// The button is made without a parent; the window's layout adopts it later. The number tags the
// control, while tip is a separate number that picks the tooltip text.
QPushButton *button(const QString &text, int number, const char *name, int tip)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    tag(b, number);
    b->setToolTip(strings().text(tip, QString()));
    return b;
}

// The markers Qt Charts has no shape for, drawn as images.
QImage markerImage(chart::Marker m, const QColor &colour, double size)
{
    // The image is twice the model's size but at least 4 pixels: size 8 gives 16 pixels, size 1
    // would give 2 and is raised to 4. The pen is an eighth of that, so 2 wide at 16 pixels, and
    // never thinner than 1.
    const int px = std::max(4, static_cast<int>(size * 2));
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, std::max(1.0, px / 8.0)));
    // Shapes keep a tenth of the image clear on each side, so thick strokes are not cut at the
    // edge. At 16 pixels they run from 1.6 to 14.4.
    const double a = px * 0.1, b = px * 0.9;
    switch (m) {
    case chart::Marker::FilledTriangleDown:
    case chart::Marker::TriangleDown: {
        QPainterPath path;
        // Image y grows downwards, so the flat side at a is the top and the tip at b the bottom.
        path.moveTo(a, a);
        path.lineTo(b, a);
        path.lineTo(px / 2.0, b);
        path.closeSubpath();
        p.setBrush(m == chart::Marker::FilledTriangleDown ? QBrush(colour) : QBrush(Qt::NoBrush));
        p.drawPath(path);
        break;
    }
    case chart::Marker::Plus:
        p.drawLine(QPointF(px / 2.0, a), QPointF(px / 2.0, b));
        p.drawLine(QPointF(a, px / 2.0), QPointF(b, px / 2.0));
        break;
    case chart::Marker::Cross:
        p.drawLine(QPointF(a, a), QPointF(b, b));
        p.drawLine(QPointF(a, b), QPointF(b, a));
        break;
    default:
        break;
    }
    return img;
}

// The series has no owner on return; adding it to a chart hands it over. Markers with a Qt shape
// use that shape, and the rest get an image that already carries the colour.
QScatterSeries *scatterFor(const chart::ChartSeries &cs)
{
    auto *s = new QScatterSeries;
    s->setMarkerSize(cs.markerSize * 1.5);
    const bool filled = chart::isFilled(cs.marker);
    // Open markers have a clear fill and show by their border alone, so the border always takes
    // the series colour.
    s->setColor(filled ? cs.colour : QColor(Qt::transparent));
    s->setBorderColor(cs.colour);
    switch (cs.marker) {
    case chart::Marker::FilledSquare:
    case chart::Marker::Square:
        s->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        break;
    case chart::Marker::FilledDiamond:
    case chart::Marker::Diamond:
        s->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
        break;
    case chart::Marker::FilledTriangleUp:
    case chart::Marker::TriangleUp:
        s->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        break;
    case chart::Marker::Star:
        s->setMarkerShape(QScatterSeries::MarkerShapeStar);
        break;
    default:
        s->setLightMarker(markerImage(cs.marker, cs.colour, cs.markerSize));
        break;
    }
    for (const QPointF &pt : cs.points)
        s->append(pt);
    return s;
}

} // namespace

// Loading comes last because it enables buttons and fills the view, which must exist by then.
ChartWindow::ChartWindow(ProgramState &state, MainWindow *main)
    : m_state(state), m_main(main), m_view(new QChartView),
      m_statistic(button(QStringLiteral("&Statistic"), 1116, "statistic", 1015)),
      m_print(button(QStringLiteral("&Print"), 1010, "print", 1016)),
      m_toFile(button(QStringLiteral("Ex&port data to text file"), 1036, "exportToFile", 1037)),
      m_excel(button(QStringLiteral("&Export to Excel"), 1064, "exportToExcel", 1017)),
      m_back(button(QStringLiteral("< &Back"), 1050, "back", 1018))
{
    setObjectName(QStringLiteral("chartWindow"));
    tag(this, 1057);
    // The window deletes itself when closed, so it must be created with new, and pointers to it
    // end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_view->setObjectName(QStringLiteral("chart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Replaces the plain tooltip set when the button was made with one that also names the output
    // file in the program folder.
    m_toFile->setToolTip(strings().text(1037, QString()) + QLatin1Char(' ') +
                         QDir(m_state.ProgramFolder).filePath(QStringLiteral("Graph_Data[].txt")));
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_statistic, m_print, m_toFile, m_excel, m_back})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    firstfamily::LoadFormStrings(this, strings());
    resize(toPixels(9450, this), toPixels(6400, this, true));
    ScaleForm(this, m_state.ScaleX, m_state.ScaleY, true);
    connect(m_statistic, &QPushButton::clicked, this, &ChartWindow::showStatistic);
    connect(m_print, &QPushButton::clicked, this, &ChartWindow::print);
    connect(m_toFile, &QPushButton::clicked, this, &ChartWindow::exportToFile);
    connect(m_excel, &QPushButton::clicked, this, &ChartWindow::exportToExcel);
    connect(m_back, &QPushButton::clicked, this, &ChartWindow::back);
    connect(m_view, &QWidget::customContextMenuRequested, this, &ChartWindow::showContextMenu);
    load();
}

// The pointer holds only until the next draw, which deletes the chart it replaces.
QChart *ChartWindow::chart() const
{
    return m_view->chart();
}

void ChartWindow::load()
{
    // The spreadsheet export is always at hand: it writes its own workbook.
    m_statistic->setEnabled(m_state.OptStatistics == 1);
    m_excel->setEnabled(m_state.Export.Ready);
    // Without a plot the view keeps the empty chart it was created with.
    if (!m_state.Plot)
        return;
    PlotTable &plot = *m_state.Plot;
    // Rows of day 0 are not drawn.
    if (m_state.OptXAxis == 0 || m_state.OptXAxis == 2) {
        // The kept rows replace those in the program state itself, so later users of the plot miss
        // the dropped rows too. Dates 0, 5, 0, 7 leave 5 and 7, in the same order. With OptXAxis
        // at 1 the rows stay, since that axis is ordered by RealDate.
        std::vector<PlotRow> kept;
        for (PlotRow &r : plot.rows)
            if (!(r.Date == 0))
                kept.push_back(std::move(r));
        plot.rows = std::move(kept);
    }
    const bool summary = m_state.FileKind == QLatin1String("SUM");
    m_statisticAvailable = false;
    if (m_state.FileKind == QLatin1String("OUT") || summary) {
        m_pairs = chart::FindMatchingPairs(m_state);
        chart::fillSameDay(m_state);
        m_statisticAvailable = true;
        if (m_state.OptStatistics == 1 &&
            !chart::CalculateStatistic(m_state, m_main->database(), m_pairs, m_statistics)) {
            // OptStatistics was 1 on the way in, so a 0 here means the calculation itself switched
            // it off, and the button follows.
            m_statisticAvailable = false;
            if (m_state.OptStatistics == 0)
                m_statistic->setEnabled(false);
        }
    }
    // The scaled copy, rows in key order.
    PlotTable ordered;
    // Ordering and scaling work on this copy, so the state's own table keeps its row order and
    // values.
    ordered.columns = plot.columns;
    if (summary) {
        ordered.rows = plot.rows;
    } else {
        // The ordering yields row indexes into the plot, not rows. Summary data skips this step
        // and keeps the order it came in.
        for (int i : orderedRows(plot, m_state.OptXAxis == 1 ? KeyedRows::By::RealDate
                                                             : KeyedRows::By::Date))
            ordered.rows.push_back(plot.rows[static_cast<size_t>(i)]);
    }
    // The common multiplier must be taken out before the table is adjusted, because the values and
    // the names passed to the model both come from this one scaling.
    chart::Scaling scaling = chart::MakeDataAdjusted(ordered, summary);
    chart::removeCommonMultiplier(scaling);
    const PlotTable adjusted = chart::adjustedTable(ordered, scaling, m_state.OptXAxis);
    // A failed store is reported but does not stop the load; the chart is still built from the
    // table in memory.
    if (const platform::Status st = chart::storeAdjusted(m_main->database(), adjusted); !st)
        firstfamily::showError(this, st.describe(), QStringLiteral("Form_Load"),
                               QStringLiteral("Graph"));
    if (adjusted.rowCount() == 0)
        return;
    m_model = chart::buildChartModel(m_state, m_main->database(), adjusted, scaling.names, m_pairs);
    draw();
}

// Builds a complete new chart from the model and swaps it in at the end, so nothing from an
// earlier draw carries over.
void ChartWindow::draw()
{
    auto *c = new QChart;
    c->setTitle(m_model.title);
    QFont f = c->titleFont();
    f.setPointSize(16);
    c->setTitleFont(f);
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(false);
    // Beside the plot, one entry a line: every legend shows whole. Each entry shows its series
    // as drawn (the marker's shape and colour, or the line), not a box in the fill colour,
    // which is clear for the open markers.
    c->legend()->setAlignment(Qt::AlignRight);
    c->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QAbstractAxis *x = nullptr;
    if (m_model.xDates) {
        auto *d = new QDateTimeAxis;
        d->setFormat(m_model.xFormat);
        // Slanted, dates show whole even when the plot is narrow.
        d->setLabelsAngle(-45);
        x = d;
    } else {
        auto *v = new QValueAxis;
        v->setLabelFormat(QStringLiteral("%g"));
        x = v;
    }
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%g"));
    x->setTitleText(m_model.xTitle);
    y->setTitleText(m_model.yTitle);
    for (QAbstractAxis *a : {x, static_cast<QAbstractAxis *>(y)}) {
        a->setGridLineVisible(m_model.gridlines);
        if (m_model.dotted) {
            QPen pen = a->gridLinePen();
            pen.setStyle(Qt::DotLine);
            a->setGridLinePen(pen);
        }
    }
    // Both axes join the chart before any series, since a series can only be attached to an axis
    // its chart already holds.
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // The order matters: the chart takes ownership of the series first, and only then can axes be
    // attached and legend markers be found. A series with an empty name gets no legend entry.
    auto attach = [&](QXYSeries *s, const QString &name, bool inLegend) {
        s->setName(name);
        c->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        for (QLegendMarker *mk : c->legend()->markers(s))
            mk->setVisible(inLegend && !name.isEmpty());
    };
    for (const chart::ChartSeries &cs : m_model.series) {
        if (cs.hidden)
            continue;
        // A model series with both line and markers becomes two Qt series of the same name. Only
        // the line is then listed in the legend; a series with markers alone is listed by its
        // markers.
        if (cs.line) {
            auto *l = new QLineSeries;
            l->setPen(QPen(cs.colour, cs.oneToOne ? 1 : 2));
            for (const QPointF &pt : cs.points)
                l->append(pt);
            attach(l, cs.legend, true);
        }
        if (cs.markers)
            attach(scatterFor(cs), cs.legend, !cs.line);
    }
    // Qt Charts would take its ranges from the first series alone: the axes are set to show
    // every series and every observed point.
    const chart::AxisEnds ends = chart::axisEnds(m_model);
    if (ends.valid) {
        if (auto *d = qobject_cast<QDateTimeAxis *>(x)) {
            // The x ends are milliseconds since the start of 1970 in UTC, so 86400000 is 2 January
            // 1970.
            d->setRange(QDateTime::fromMSecsSinceEpoch(qint64(ends.xMinimum), Qt::UTC),
                        QDateTime::fromMSecsSinceEpoch(qint64(ends.xMaximum), Qt::UTC));
            d->setTickCount(ends.xTicks);
        } else if (auto *v = qobject_cast<QValueAxis *>(x)) {
            v->setRange(ends.xMinimum, ends.xMaximum);
            v->setTickCount(ends.xTicks);
        }
        y->setRange(ends.yMinimum, ends.yMaximum);
        y->setTickCount(ends.yTicks);
    }
    // The view gives up the old chart when a new one is set, so it has to be deleted here, and
    // only after the swap, while the view no longer uses it.
    QChart *old = m_view->chart();
    m_view->setChart(c);
    delete old;
}

void ChartWindow::back()
{
    m_state.KeepSimObsList = m_state.OptSimVsObs == 1;
    m_main->showSelection();
    // Closing can delete this window, so this stays the last step and no member is used after it.
    m_main->closeChart();
}

void ChartWindow::showStatistic()
{
    // The keyboard shortcut gets here even when the button is disabled, so availability is checked
    // again.
    if (!m_statisticAvailable)
        return;
    // Runs modally, so the local window lives exactly as long as the user keeps it open.
    StatisticWindow window(m_state, m_main->database(), this);
    window.exec();
}

void ChartWindow::print()
{
    QPrinter printer;
    if (!toolcommon::choosePrinter(printer, this, toolcommon::PrintSetup().withoutSelection()))
        return;
    // Set after the dialog, so landscape wins over the orientation chosen there, and before
    // painting begins, so the page is measured in landscape.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The chart framed on the page; the window itself is not rearranged.
    const QRect page = painter.viewport();
    // A twentieth of the page is left free on each side: a 6000 by 4000 page has margins of 300
    // and 200 and a chart area of 5400 by 3600.
    const QRect area = page.adjusted(page.width() / 20, page.height() / 20, -page.width() / 20,
                                     -page.height() / 20);
    m_view->render(&painter, area);
    painter.setPen(QPen(QColor(0x00, 0x00, 0x80)));
    painter.drawRect(area.adjusted(-2, -2, 2, 2));
    painter.end();
}

void ChartWindow::exportToFile()
{
    // Shown without blocking, so it lives on the heap and deletes itself on closing.
    auto *window = new DataExportWindow(m_state, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

// Writes a new workbook from the program state and the pairs and statistics found on loading, then
// tries to open it.
void ChartWindow::exportToExcel()
{
    const QString path = chart::nextExportName(m_state.LastFileFolder, QStringLiteral(".xlsx"));
    const platform::Status st =
        chart::writeWorkbook(m_state, m_main->database(), path, m_pairs, m_statistics);
    if (!st) {
        toolcommon::messageBox(this, QMessageBox::Critical,
                               st.describe() + QStringLiteral(" in Create Excel Application."));
        return;
    }
    // Remembered only once the file is written. If opening it then fails, the export still counts
    // as done and the user is told where the file is.
    m_lastWorkbook = path;
    if (!m_main->desktop().openDocument(path))
        toolcommon::messageBox(this, QMessageBox::Information,
                               QStringLiteral("The workbook was saved as ") +
                                   QDir::toNativeSeparators(path) + QLatin1Char('.'));
}

// The suffix picks the format regardless of case, so "plot.PDF" gives a PDF; a suffix other than
// pdf or svg, or none, gives PNG data. Returns true only if the file was written, and shows its
// own message on failure.
bool ChartWindow::saveImage(const QString &path)
{
    // Drawn into memory first, so the one save routine puts it in place whole or says why.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    bool ok = false;
    if (suffix == QLatin1String("pdf")) {
        QPdfWriter pdf(&drawn);
        pdf.setPageOrientation(QPageLayout::Landscape);
        QPainter p(&pdf);
        m_view->render(&p);
        // Ending the painter here completes the document in the buffer before its bytes are read,
        // and tells whether drawing succeeded.
        ok = p.end();
    } else if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&drawn);
        svg.setSize(m_view->size());
        // The view box equals the size, so one drawing unit is one pixel of the view.
        svg.setViewBox(QRect(QPoint(0, 0), m_view->size()));
        QPainter p(&svg);
        m_view->render(&p);
        ok = p.end();
    } else {
        ok = m_view->grab().save(&drawn, "PNG");
    }
    const platform::Status st =
        ok ? platform::writeFileAtomically(path, drawn.data())
           : platform::Status::failure(QStringLiteral("the picture could not be drawn"), path);
    if (!st)
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("Cannot save %1 (%2).").arg(QDir::toNativeSeparators(path), st.message));
    return st.ok;
}

void ChartWindow::showContextMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copy image"), this,
                   [this] { QApplication::clipboard()->setPixmap(m_view->grab()); });
    menu.addAction(QStringLiteral("Save as..."), this, [this] {
        const QString path = m_main->desktop().saveFileName(
            this, QStringLiteral("Save chart"), m_state.LastFileFolder,
            QStringLiteral("PNG image (*.png);;PDF document (*.pdf);;SVG image (*.svg)"));
        // An empty path means the dialog was cancelled. The result of saving is not needed, as
        // failures are already reported there.
        if (!path.isEmpty())
            saveImage(path);
    });
    menu.exec(m_view->mapToGlobal(at));
}

void ChartWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp(this, m_state);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        back();
        return;
    }
    // Only Control is tested, so adding Shift runs the same command.
    if (event->modifiers() & Qt::ControlModifier) {
        // The keys run their commands whether or not the buttons are enabled.
        switch (event->key()) {
        case Qt::Key_B:
            back();
            return;
        case Qt::Key_E:
            exportToExcel();
            return;
        case Qt::Key_F:
            print();
            return;
        case Qt::Key_P:
            exportToFile();
            return;
        case Qt::Key_S:
            showStatistic();
            return;
        default:
            break;
        }
    }
    // Keys not handled above go to the base class, which lets them travel on to a parent.
    QWidget::keyPressEvent(event);
}

} // namespace penvik
