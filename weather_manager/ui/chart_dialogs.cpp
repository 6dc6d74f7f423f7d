/*
 * Two small modal dialogs: a read-only table of six facts about a series, and a choice between two
 * ways to open a dataset. The table is filled and run by a single call. The choice is preset
 * before the dialog runs and read afterwards, and it means something only if the dialog was
 * accepted.
 */
#include "weather_manager/ui/chart_dialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace skyrel
{

SeriesStatsDialog::SeriesStatsDialog(QWidget *parent)
    : QDialog(parent), m_grid(new QTableWidget(6, 2, this))
{
    setWindowTitle(QStringLiteral("Series Statistics"));
    m_grid->setObjectName(QStringLiteral("seriesStats"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultSectionSize(110);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(260, 260);
    writeLabels();
}

// The order of these labels fixes the order in which showValues expects its values. The table owns
// its items and deletes the one it replaces, so repeated calls do not pile up.
void SeriesStatsDialog::writeLabels()
{
    static const char *const labels[] = {"Series",      "# of Points", "Max X Value",
                                         "Min X Value", "Max Y Value", "Min Y Value"};
    for (int row = 0; row < 6; ++row)
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(labels[row])));
}

void SeriesStatsDialog::showEvent(QShowEvent *event)
{
    writeLabels();
    QDialog::showEvent(event);
}

QString SeriesStatsDialog::value(int row) const
{
    // There is no item before the first showValues or for a row outside the table.
    const QTableWidgetItem *item = m_grid->item(row, 1);
    return item ? item->text() : QString();
}

int SeriesStatsDialog::showValues(const QStringList &values)
{
    // All six rows are rewritten, so nothing remains from an earlier series. A short list leaves
    // its last rows blank and extra entries are ignored.
    for (int row = 0; row < 6; ++row)
        m_grid->setItem(row, 1, new QTableWidgetItem(values.value(row)));
    return exec();
}

ChartTypeDialog::ChartTypeDialog(QWidget *parent)
    : QDialog(parent), m_options(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("View chart as .."));
    auto *group = new QGroupBox(QStringLiteral("Database Options"), this);
    auto *groupLayout = new QVBoxLayout(group);
    const QString captions[] = {
        QStringLiteral("View climate data for this dataset"),
        QStringLiteral("Load this dataset for comparison to the currently selected dataset")};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(captions[i], group);
        // The explicit ids 0 and 1 are what choice() returns and setChoice() accepts, so the order
        // of the captions matters.
        m_options->addButton(r, i);
        groupLayout->addWidget(r);
    }
    // One button is checked from the start, so choice() does not return -1.
    m_options->button(0)->setChecked(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

int ChartTypeDialog::choice() const
{
    return m_options->checkedId();
}

void ChartTypeDialog::setChoice(int index)
{
    // An unknown index finds no button and leaves the selection as it was.
    if (QAbstractButton *b = m_options->button(index))
        b->setChecked(true);
}

} // namespace skyrel
