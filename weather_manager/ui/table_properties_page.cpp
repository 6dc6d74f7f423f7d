/*
 * Lists a table's fields in a read-only grid and prints string grids over as many pages as they
 * need. load gets the field list and record count from tableFieldProperties and only then changes
 * the page. printStringGrid is independent of the page: it takes its paging from gridPrintLayout,
 * sets up the painter so that one unit is a tenth of a millimetre, and draws title, rows and
 * footer page by page.
 */
#include "weather_manager/ui/table_properties_page.h"

#include "weather_manager/core/table_properties.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace skyrel
{

TablePropertiesPage::TablePropertiesPage(QWidget *parent)
    : QWidget(parent), m_grid(new QTableWidget(0, 4)), m_records(new QLabel), m_database(new QLabel)
{
    m_grid->setObjectName(QStringLiteral("tableProperties"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Fieldname"), QStringLiteral("Required"),
                                       QStringLiteral("Size"), QStringLiteral("Type")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_records);
    layout->addWidget(m_database);
    layout->addWidget(m_grid, 1);
}

// The lookup fills local variables first, so when it fails the page keeps what it showed before.
bool TablePropertiesPage::load(const QSqlDatabase &db, const QString &table)
{
    std::vector<FieldProperty> fields;
    long records = 0;
    if (!tableFieldProperties(db, table, fields, records))
        return false;
    // Set only after the early return, so the one path that sets the wait cursor also restores it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Rows left from a longer table are cut off here; in the rows that remain, setItem takes
    // ownership of the new item and deletes the one it replaces.
    m_grid->setRowCount(int(fields.size()));
    for (int r = 0; r < int(fields.size()); ++r) {
        const FieldProperty &f = fields[std::size_t(r)];
        m_grid->setItem(r, 0, new QTableWidgetItem(f.name));
        m_grid->setItem(
            r, 1, new QTableWidgetItem(f.required ? QStringLiteral("Yes") : QStringLiteral("No")));
        m_grid->setItem(r, 2, new QTableWidgetItem(QString::number(f.size)));
        m_grid->setItem(r, 3, new QTableWidgetItem(f.type));
    }
    m_records->setText(QStringLiteral("Records in database : ") + QString::number(records));
    m_database->setText(QStringLiteral("Database name : ") + table + QStringLiteral(".db"));
    QApplication::restoreOverrideCursor();
    return true;
}

QString TablePropertiesPage::recordsText() const
{
    return m_records->text();
}

QString TablePropertiesPage::databaseText() const
{
    return m_database->text();
}

void printStringGrid(QPrinter &printer, const QTableWidget *grid, const QString &title,
                     QPageLayout::Orientation orientation)
{
    // The orientation must be set before the painter begins and before the paper is measured,
    // because the paper's width and height depend on it.
    printer.setPageOrientation(orientation);
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    // The header row takes up a line of its own, so the layout is asked for one row more than the
    // grid has.
    const GridPrintLayout layout =
        gridPrintLayout(paper.width(), paper.height(), printer.logicalDpiX(), printer.logicalDpiY(),
                        grid->rowCount() + 1);
    // Draw in tenths of a millimetre from the paper's corner.
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    // An inch is 254 tenths of a millimetre: a width of 2100 at 300 dpi gives 2100 / 254 * 300, or
    // 2480 device pixels. The origin is moved back by the page margins because the painter starts
    // at the printable area, while the layout counts from the paper's edge.
    painter.setViewport(-page.left(), -page.top(),
                        int(layout.width / 254.0 * printer.logicalDpiX()),
                        int(layout.height / 254.0 * printer.logicalDpiY()));
    painter.setWindow(0, 0, layout.width, layout.height);
    // Printed rows and columns run one ahead of the grid's, as the captions take index 0: printed
    // cell (1, 1) is grid item (0, 0). Cells and captions that have no item print as empty text.
    auto cell = [grid](int row, int column) {
        // Row 0 is the header row: the column captions, the row captions' corner empty.
        if (row == 0) {
            if (column == 0)
                return QString();
            const QTableWidgetItem *h = grid->horizontalHeaderItem(column - 1);
            return h ? h->text() : QString();
        }
        if (column == 0) {
            const QTableWidgetItem *h = grid->verticalHeaderItem(row - 1);
            return h ? h->text() : QString();
        }
        const QTableWidgetItem *item = grid->item(row - 1, column - 1);
        return item ? item->text() : QString();
    };
    // Widths are the grid's screen pixels; the drawing below multiplies them by 3, so a 100 pixel
    // column becomes 300 units, or 30 mm. Column 0 takes the width of the row captions.
    auto columnWidth = [grid](int column) {
        return column == 0 ? grid->verticalHeader()->width() : grid->columnWidth(column - 1);
    };
    const int rows = grid->rowCount() + 1;
    for (int p = 1; p <= layout.pages; ++p) {
        // The title size is set again on each page because the footer and rows of the page before
        // left the painter at 36.
        QFont font = painter.font();
        font.setPixelSize(48);
        painter.setFont(font);
        painter.drawText(QRect(0, 20, layout.width, 60), Qt::AlignHCenter | Qt::AlignTop, title);
        painter.setPen(QPen(Qt::black, 5));
        painter.drawLine(0, 100, layout.width, 100);
        font.setPixelSize(36);
        painter.setFont(font);
        painter.drawText(QRect(0, layout.height - 150 - 40, layout.width, 40), Qt::AlignHCenter,
                         QStringLiteral("Page: %1 of %2").arg(p).arg(layout.pages));
        int y = 110;
        // Pages count from 1: with 60 rows per page, page 2 prints rows 60 to 119, or fewer if the
        // grid ends sooner. The header is row 0 and so appears on page 1 only.
        for (int r = (p - 1) * layout.rowsPerPage; r < p * layout.rowsPerPage && r < rows; ++r) {
            int x = 0;
            for (int c = 0; c <= grid->columnCount(); ++c) {
                painter.drawText(QRect(x, y, columnWidth(c) * 3, 36), Qt::AlignLeft, cell(r, c));
                x += columnWidth(c) * 3;
            }
            y += 36;
        }
        // A new page is started only between pages, so no blank sheet follows the last one.
        if (p < layout.pages)
            printer.newPage();
    }
    painter.end();
}

} // namespace skyrel
