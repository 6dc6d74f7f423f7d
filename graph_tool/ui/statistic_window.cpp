/*
 * Shows the statistics from the database in a read-only table and prints them as a text report.
 * The constructor reads the rows once to fill the table, while report() reads the database again,
 * so a printout reflects the data at the time of printing. Printing and closing can be reached
 * both by the buttons and by Ctrl+P and Ctrl+O.
 */
#include "graph_tool/ui/statistic_window.h"

#include "graph_tool/core/chart/statistics.h"
#include "graph_tool/ui/graph_windows.h"
#include "tool_common/ui/print_setup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace penvik
{

StatisticWindow::StatisticWindow(ProgramState &state, const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), m_state(state), m_db(db), m_table(new QTableWidget),
      m_print(new QPushButton(QStringLiteral("&Print"))),
      m_ok(new QPushButton(QStringLiteral("&OK")))
{
    setObjectName(QStringLiteral("statisticWindow"));
    tag(this, 1078);
    setWindowTitle(QStringLiteral("Statistic"));
    m_print->setObjectName(QStringLiteral("print"));
    m_ok->setObjectName(QStringLiteral("ok"));
    tag(m_print, 1010);
    tag(m_ok, 1058);
    m_print->setToolTip(strings().text(1077, QString()));
    m_ok->setToolTip(strings().text(1014, QString()));
    const std::vector<chart::StatisticRow> rows = chart::readStatistics(db);
    // Headings on two lines, broken where the caption leaves a double blank (else at its last
    // blank), so that the thirteen columns fit the window side by side.
    QStringList captions;
    for (int i = 0; i < 13; ++i) {
        QString caption = strings().text(1121 + i, chart::statisticCaptions().value(i)).trimmed();
        // The caption is trimmed, so a double blank always has text before it: "Std Dev  Obs"
        // breaks at position 7 into "Std Dev" and "Obs".
        const int pair = caption.indexOf(QLatin1String("  "));
        if (pair > 0)
            caption = caption.left(pair) + QLatin1Char('\n') + caption.mid(pair).trimmed();
        else if (caption.size() > 12 && caption.lastIndexOf(QLatin1Char(' ')) > 0)
            caption[caption.lastIndexOf(QLatin1Char(' '))] = QLatin1Char('\n');
        captions << caption;
    }
    m_table->setColumnCount(13);
    m_table->setHorizontalHeaderLabels(captions);
    // Rows and columns must exist before setItem() is called, since the table does not take an
    // item for a cell outside its size.
    m_table->setRowCount(static_cast<int>(rows.size()));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const chart::StatisticRow &row = rows[static_cast<size_t>(r)];
        m_table->setItem(r, 0, new QTableWidgetItem(row.Variable));
        // Column 0 holds the variable, so field f goes to column f + 1 and the 13 columns have
        // room for 12 fields. A new field needs a wider table and another caption.
        for (int f = 0; f < chart::StatFieldCount; ++f) {
            const double v = row.values[static_cast<size_t>(f)];
            // A null value leaves an empty cell. Other values get six significant digits, so
            // 1234567 reads 1.23457e+06.
            auto *item = new QTableWidgetItem(isNull(v) ? QString() : QString::number(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, f + 1, item);
        }
    }
    auto *note = new QLabel(QStringLiteral("Note: Mean values were rounded to the nearest digit."));
    tag(note, 1035);
    note->setStyleSheet(QStringLiteral("color: red"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    firstfamily::LoadFormStrings(this, strings());
    resize(toPixels(9450, this), toPixels(3150, this, true));
    ScaleForm(this, m_state.ScaleX, m_state.ScaleY, true);
    // Sized after the scaling, which changes the font: every figure shows whole.
    m_table->resizeColumnsToContents();
    connect(m_print, &QPushButton::clicked, this, &StatisticWindow::print);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QStringList StatisticWindow::report() const
{
    return chart::statisticReport(chart::readStatistics(m_db));
}

void StatisticWindow::print()
{
    QPrinter printer;
    // Cancelling the printer choice ends here, before anything is drawn.
    if (!toolcommon::choosePrinter(printer, this, toolcommon::PrintSetup().withoutSelection()))
        return;
    // Set after the dialog, so landscape overrides the orientation chosen there, and before
    // painting begins, so it applies from the first page.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer))
        return;
    QFont font(QStringLiteral("Courier New"), 10);
    // If the named font is absent, the hint asks for another fixed-pitch one, which text columns
    // padded with blanks need to line up.
    font.setStyleHint(QFont::Monospace);
    p.setFont(font);
    // Measured through the painter after setFont(), so the spacing is in the printer's own units
    // and for this font.
    const int height = p.fontMetrics().lineSpacing();
    // drawText() takes the baseline, so starting at 0 would put the first line above the top edge.
    // With a spacing of 40 the lines fall at 40, 80 and 120.
    int y = height;
    for (const QString &line : report()) {
        p.drawText(0, y, line);
        y += height;
    }
    p.end();
}

void StatisticWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp(this, m_state);
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_O) {
            accept();
            return;
        }
        if (event->key() == Qt::Key_P) {
            print();
            return;
        }
    }
    // Keys not handled above keep the dialog's usual behaviour, such as Escape to close.
    QDialog::keyPressEvent(event);
}

} // namespace penvik
