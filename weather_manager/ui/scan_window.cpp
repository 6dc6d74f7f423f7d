#include "weather_manager/ui/scan_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skyrel
{

ScanOptionsDialog::ScanOptionsDialog(QWidget *parent)
    : QDialog(parent), m_limits(new QCheckBox(QStringLiteral("Modify Import Limits"))),
      m_essential(new QCheckBox(QStringLiteral("Ignore Non-Essential Variables")))
{
    setWindowTitle(QStringLiteral("Scan Options"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_limits);
    layout->addWidget(m_essential);
    layout->addWidget(buttons);
}

bool ScanOptionsDialog::modifyLimits() const
{
    return m_limits->isChecked();
}

void ScanOptionsDialog::setModifyLimits(bool on)
{
    m_limits->setChecked(on);
}

bool ScanOptionsDialog::essentialOnly() const
{
    return m_essential->isChecked();
}

ScanWindow::ScanWindow(QWidget *parent) : QDialog(parent), m_list(new QTreeWidget(this))
{
    m_list->setObjectName(QStringLiteral("scanEntries"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("RecNo"), QStringLiteral("Date"),
                             QStringLiteral("Err #"), QStringLiteral("Error Description")});
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        emit recordChosen(item->data(1, Qt::UserRole).toInt());
        if (item->text(2) == QLatin1String("2"))
            emit missingDayChosen(item->data(1, Qt::UserRole).toInt());
    });
    // A click on a header sorts by its text; again on the same header reverses the order.
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == m_sortColumn)
            m_ascending = !m_ascending;
        m_sortColumn = column;
        const Qt::SortOrder order = m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
        m_list->header()->setSortIndicator(column, order);
        QList<QTreeWidgetItem *> items;
        while (m_list->topLevelItemCount() > 0)
            items << m_list->takeTopLevelItem(0);
        std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
            const int c = QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
            return m_ascending ? c < 0 : c > 0;
        });
        m_list->addTopLevelItems(items);
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(480, 360);
}

void ScanWindow::showEntries(const QString &table, const std::vector<ScanEntry> &entries)
{
    setWindowTitle(QStringLiteral("Scan Database File for Errors - ") + table);
    m_list->clear();
    for (const ScanEntry &e : entries) {
        auto *item = new QTreeWidgetItem(
            m_list, {QString::number(e.recordNumber),
                     serialToDate(e.date).toString(QStringLiteral("dd/MM/yyyy")),
                     QString::number(e.error), e.description});
        item->setData(1, Qt::UserRole, e.date);
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    QDialog::show();
    raise();
}

} // namespace skyrel
