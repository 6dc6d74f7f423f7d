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
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(480, 360);
}

void ScanWindow::showEntries(const QString &table, const std::vector<weather::ScanEntry> &entries)
{
    setWindowTitle(QStringLiteral("Scan Database File for Errors - ") + table);
    m_list->clear();
    for (const weather::ScanEntry &e : entries) {
        auto *item = new QTreeWidgetItem(
            m_list, {QString::number(e.recordNumber),
                     weather::serialToDate(e.date).toString(QStringLiteral("dd/MM/yyyy")),
                     QString::number(e.error), e.description});
        item->setData(1, Qt::UserRole, e.date);
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    QDialog::show();
    raise();
}

} // namespace skyrel
