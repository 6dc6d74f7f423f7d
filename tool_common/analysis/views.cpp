/*
 * Presents analysis results as tables in dialogs: a data set summary, the figures of one variable
 * per treatment, a strategy comparison and a plain grid that can be printed. The first three build
 * their lists with reportList, which stores the design widths on the widget, and run widenToTexts
 * after each fill so that the columns follow the new texts. Filling replaces the earlier rows, so
 * a window can be used again for other data. The grid works apart from them: setRows loads it, its
 * context menu asks for a printer, and printGrid draws the pages from the cells.
 */
#include "tool_common/analysis/views.h"

#include "common/analysis/plot_data.h"
#include "common/analysis/report.h"
#include "tool_common/ui/print_setup.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace analysis::ui
{

namespace
{

// Each column keeps its design width and widens to its heading and its longest text, so that
// names and fields show whole.
void widenToTexts(QTreeWidget *list)
{
    // Starting from the stored widths and not the present ones lets a column widened for one fill
    // shrink again at the next. A column beyond the stored list reads as 0, so its heading and
    // texts decide.
    const QList<int> design = list->property("designWidths").value<QList<int>>();
    // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, so the call
    // goes through the base type.
    const QAbstractItemView *view = list;
    // The widths asked for, not the header's length: the last section stretches over the room
    // the list already has, and counting that room would widen the window at every fill.
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        const int width = std::max(
            {design.value(c), list->header()->sectionSizeHint(c), view->sizeHintForColumn(c)});
        list->setColumnWidth(c, width);
        total += width;
    }
    // The list, and so its window, is as wide as its columns, up to two thirds of the screen.
    const QScreen *screen = list->screen();
    // Adds room for the frame on both sides, a vertical scroll bar and two spare pixels, so that a
    // long list does not need a horizontal bar as well.
    const int columns = total + 2 * list->frameWidth() + 2 +
                        list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // Being a minimum, this makes the dialog's layout widen the window. With 1920 pixels available
    // the cap is 1280, and a wider list scrolls sideways.
    list->setMinimumWidth(screen ? std::min(columns, screen->availableGeometry().width() * 2 / 3)
                                 : columns);
}

QTreeWidget *reportList(const QString &name, const QStringList &columns,
                        const std::vector<int> &widths)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->setHeaderLabels(columns);
    QList<int> design;
    for (int w : widths)
        design << w;
    // widenToTexts reads this property, so it has to be set before that call.
    list->setProperty("designWidths", QVariant::fromValue(design));
    widenToTexts(list);
    return list;
}

QPushButton *okButton(QDialog *dialog)
{
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return ok;
}

QString number91(double v)
{
    return QString::fromStdString(stats::fmt("%9.1f", v));
}

} // namespace

SummaryWindow::SummaryWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("summaryWindow"));
    setWindowTitle(QStringLiteral("Summary"));
    resize(450, 399);
    m_identification = new QTableWidget(6, 2);
    m_identification->setObjectName(QStringLiteral("identification"));
    m_identification->horizontalHeader()->hide();
    m_identification->verticalHeader()->hide();
    m_identification->setColumnWidth(0, 120);
    m_identification->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_identification->horizontalHeader()->setStretchLastSection(true);
    m_treatments =
        reportList(QStringLiteral("treatmentList"),
                   {QStringLiteral("Treatment"), QStringLiteral("Title"), QStringLiteral("Field"),
                    QStringLiteral("Reps"), QStringLiteral("Crops")},
                   {70, 150, 100, 40, 72});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton(this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_identification);
    layout->addWidget(m_treatments, 1);
    layout->addLayout(buttons);
}

void SummaryWindow::setIdentification(const std::vector<std::pair<QString, QString>> &rows)
{
    m_identification->setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        m_identification->setItem(int(r), 0, new QTableWidgetItem(rows[r].first));
        m_identification->setItem(int(r), 1, new QTableWidgetItem(rows[r].second));
    }
    // Fixing the height to the rows leaves the rest of the window to the treatment list. Row 0
    // stands for all of them: six rows of 30 pixels give 184.
    m_identification->setFixedHeight(m_identification->rowHeight(0) * int(rows.size()) + 4);
}

void SummaryWindow::setTreatmentColumns(const QStringList &columns, const QList<int> &widths)
{
    // Exactly these columns: the seasonal ones the list was made with do not linger empty.
    m_treatments->setColumnCount(int(columns.size()));
    // setHeaderLabels adds columns when there are too few but removes none, which is why the count
    // is set before it.
    m_treatments->setHeaderLabels(columns);
    m_treatments->setProperty("designWidths", QVariant::fromValue(widths));
    widenToTexts(m_treatments);
}

void SummaryWindow::setTreatmentRows(const std::vector<QStringList> &rows)
{
    m_treatments->clear();
    for (const QStringList &row : rows)
        m_treatments->addTopLevelItem(new QTreeWidgetItem(row));
    widenToTexts(m_treatments);
}

// The treatment rows follow the column order given in the constructor, so this method does not
// suit columns changed through setTreatmentColumns. The replication count belongs to the whole
// data set and is the same in each row.
void SummaryWindow::fill(const summary::SeasonalDataSet &data)
{
    setIdentification({
        {QStringLiteral("Experiment Title"), data.experimentTitle.trimmed()},
        {QStringLiteral("Experiment Code"), data.experimentCode},
        {QStringLiteral("Crop Group"), data.experimentCrop},
        {QStringLiteral("Runs"), QString::number(data.runCount())},
        {QStringLiteral("Replications"), QString::number(data.replicationCount())},
        {QStringLiteral("File Creation date"),
         QLocale().toString(data.fileModified, QStringLiteral("hh:mm:ss, ddd, d MMMM yyyy"))},
    });
    std::vector<QStringList> rows;
    for (const summary::Treatment &t : data.treatments)
        rows.push_back({QString::number(t.number), t.name, t.field,
                        QString::number(data.replicationCount()), t.crop});
    setTreatmentRows(rows);
}

VariableView::VariableView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("variableView"));
    resize(609, 272);
    m_list = reportList(QStringLiteral("variableList"),
                        {QStringLiteral("Trt"), QStringLiteral("Title"), QStringLiteral("Field"),
                         QStringLiteral("Crop"), QStringLiteral("Mean"), QStringLiteral("St. Dev."),
                         QStringLiteral("Min"), QStringLiteral("Max")},
                        {29, 150, 80, 40, 70, 70, 70, 75});
    // Figures stand right in their columns, and so do their headings: the last column stretches
    // over the list's spare room, where a heading on the left would stand far from its value.
    for (int c = 4; c < 8; ++c)
        m_list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton(this));
    m_missing = new QLabel;
    m_missing->setObjectName(QStringLiteral("missingNote"));
    m_missing->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_missing);
    layout->addLayout(buttons);
}

VariableRow variableRow(int number, const QString &title, const QString &field, const QString &crop,
                        const stats::TreatmentFigures &f)
{
    // The values are matched by position, so the figures must stay in the order mean, standard
    // deviation, minimum, maximum. used and total are carried along for the missing-values note in
    // VariableView::fill.
    VariableRow r{
        number,           title, field, crop, f.figures.mean, f.figures.sd, f.figures.minimum,
        f.figures.maximum};
    r.used = f.used;
    r.total = f.total;
    return r;
}

void VariableView::fill(const QString &caption, const std::vector<VariableRow> &rows)
{
    setWindowTitle(caption);
    m_list->clear();
    // Both vectors get one entry per row, in the same order, and go to missingValuesLine together.
    // Of each count only used and total are set.
    std::vector<int> numbers;
    std::vector<stats::TreatmentFigures> counts;
    for (const VariableRow &r : rows) {
        auto figure = [&r](double v) {
            return QString::fromStdString(stats::figureText(v, r.present(), 9, 1));
        };
        auto *item = new QTreeWidgetItem(QStringList{QString::number(r.number), r.title, r.field,
                                                     r.crop, figure(r.mean), figure(r.sd),
                                                     figure(r.minimum), figure(r.maximum)});
        // The heading's alignment does not carry over to the items, so each new row sets it for
        // the same columns, 4 to 7.
        for (int c = 4; c < 8; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        m_list->addTopLevelItem(item);
        stats::TreatmentFigures count;
        count.used = r.used;
        count.total = r.total;
        numbers.push_back(r.number);
        counts.push_back(count);
    }
    widenToTexts(m_list);
    m_missing->setText(QString::fromStdString(stats::missingValuesLine(numbers, counts)).trimmed());
    // A hidden label takes no room in the layout, so without a note its space goes to the list.
    m_missing->setVisible(!m_missing->text().isEmpty());
}

QString VariableView::missingNote() const
{
    return m_missing->text();
}

StrategyWindow::StrategyWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("strategyWindow"));
    setWindowTitle(QStringLiteral("Strategy Analysis"));
    resize(520, 300);
    m_list = reportList(QStringLiteral("strategyList"),
                        {QStringLiteral("Trt"), QStringLiteral("Title"), QStringLiteral("Field"),
                         QStringLiteral("E(x)"), QStringLiteral("E(x)-T(x)"),
                         QStringLiteral("Efficient")},
                        {25, 150, 80, 70, 70, 85});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton(this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Mean-Gini Dominance : E(x) mean return $/ha")));
    layout->addWidget(new QLabel(QStringLiteral("T(x) Gini coefficient $/ha")));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void StrategyWindow::fill(const std::vector<StrategyRow> &rows)
{
    m_list->clear();
    // An unranked row keeps its number, title and field but has blank figures and "no returns" in
    // the last column, so it cannot be taken for a mean of 0.0 or an inefficient strategy.
    for (const StrategyRow &r : rows)
        m_list->addTopLevelItem(new QTreeWidgetItem(
            r.ranked ? QStringList{QString::number(r.number), r.title, r.field, number91(r.mean),
                                   number91(r.meanMinusGini),
                                   r.efficient ? QStringLiteral("Yes") : QStringLiteral(" No")}
                     : QStringList{QString::number(r.number), r.title, r.field, QString(),
                                   QString(), QStringLiteral("no returns")}));
    widenToTexts(m_list);
}

DataGridWindow::DataGridWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dataGridWindow"));
    setWindowTitle(QStringLiteral("DataGrid"));
    resize(446, 368);
    m_grid = new QTableWidget;
    m_grid->setObjectName(QStringLiteral("dataGrid"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates; mapping it from the grid itself
    // would shift the menu by the size of the headers. exec blocks, so the menu can live on the
    // stack.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        menu.addAction(QStringLiteral("&Print grid"), this, &DataGridWindow::choosePrinterAndPrint);
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

// The longest row sets the column count, and shorter rows leave cells without an item. Rows of 3
// and 5 texts give 5 columns, and the last two cells of the first row are null, which printGrid
// draws as blank.
void DataGridWindow::setRows(const std::vector<QStringList> &rows)
{
    int columns = 0;
    for (const QStringList &r : rows)
        columns = std::max(columns, int(r.size()));
    m_grid->clear();
    m_grid->setRowCount(int(rows.size()));
    m_grid->setColumnCount(columns);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            m_grid->setItem(int(r), c, new QTableWidgetItem(rows[r][c]));
}

void DataGridWindow::choosePrinterAndPrint()
{
    QPrinter printer;
    if (toolcommon::choosePrinter(printer, this,
                                  toolcommon::PrintSetup().titled(QStringLiteral("Print"))))
        printGrid(printer);
}

void DataGridWindow::printGrid(QPrinter &printer) const
{
    // Set before the page is measured, because the width, the height and the page count depend on
    // it.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(printTitle);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Work in 0.1 mm, as the layout is given.
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    // Cutting to whole millimetres keeps the layout inside the printable area: 190.7 mm gives 1900
    // units.
    const int width = int(page.width()) * 10;
    const int height = int(page.height()) * 10;
    // An inch is 254 tenths of a millimetre, so at 600 dpi one unit is about 2.36 dots. The
    // scaling covers pen widths and font pixel sizes too: font(36) sets a size of 3.6 mm.
    const double scale = printer.resolution() / 254.0;
    painter.scale(scale, scale);
    // The row loop goes by rowsPerPage alone and does not compare y with the footer line, so
    // gridPages must agree with the row step of 36 and the header and footer positions used here.
    const GridPages layout = gridPages(height, m_grid->rowCount());
    auto font = [&painter](int tenthsMm) {
        QFont f = painter.font();
        f.setPixelSize(tenthsMm);
        painter.setFont(f);
    };
    auto centred = [&](const QString &text, int y) {
        // The text is measured in the current font, so font has to be called before centred.
        const int w = painter.fontMetrics().horizontalAdvance(text);
        painter.drawText(width / 2 - w / 2, y, text);
    };
    for (int p = 1; p <= layout.pages; ++p) {
        font(48);
        // drawText takes the baseline, so the font size is added to the wanted top edge: the
        // title's baseline lies at 68, above the line at 100. The footer and the first row are
        // placed the same way.
        centred(printTitle, 20 + 48);
        painter.setPen(QPen(Qt::black, 5));
        painter.drawLine(0, 100, width, 100);
        painter.drawLine(0, height - 200, width, height - 200);
        font(36);
        centred(QStringLiteral("Page: %1 of %2").arg(p).arg(layout.pages), height - 150 + 36);
        int y = 110 + 36;
        for (int k = 1; k <= layout.rowsPerPage; ++k) {
            // Turns page and line, both counted from 1, into a grid row counted from 0. With 60
            // rows a page, page 2 starts at 1 * 60 + 1 - 1 = 60, the 61st row. The last page
            // breaks off when the rows run out.
            const int r = (p - 1) * layout.rowsPerPage + k - 1;
            if (r >= m_grid->rowCount())
                break;
            int x = 0;
            for (int c = 0; c < m_grid->columnCount(); ++c) {
                const QTableWidgetItem *item = m_grid->item(r, c);
                painter.drawText(x, y, item ? item->text() : QString());
                // Three units per screen pixel keep the proportions the columns have on screen:
                // one of 100 pixels takes 30 mm.
                x += 3 * m_grid->columnWidth(c);
            }
            y += 36;
        }
        // Called only between pages, since a call after the last one would add a blank sheet.
        if (p < layout.pages)
            printer.newPage();
    }
    painter.end();
}

} // namespace analysis::ui
