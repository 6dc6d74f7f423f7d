#include "weather_manager/ui/station_dialogs.h"

#include "weather_manager/ui/window_host.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skyrel
{

StationManagerDialog::StationManagerDialog(const QSqlDatabase &db,
                                           const weather::ProgramState &state, QWidget *parent)
    : QDialog(parent), m_db(db), m_state(state), m_list(new QTreeWidget(this)),
      m_inventory(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Climate Station File Manager"));
    m_list->setObjectName(QStringLiteral("stationList"));
    m_list->setHeaderLabels({QStringLiteral("Station"), QStringLiteral("Location")});
    m_list->setRootIsDecorated(false);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *open = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("openStation"));
    QPushButton *remove =
        buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(open, &QPushButton::clicked, this, &StationManagerDialog::openSelected);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &StationManagerDialog::openSelected);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &StationManagerDialog::showInventory);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem *item = m_list->currentItem();
        if (!item)
            return;
        const QString code = item->text(0);
        if (!confirm(this,
                     QStringLiteral("Delete station %1 with its tables and files?").arg(code)))
            return;
        const platform::Status st = weather::deleteStation(m_db, m_state, code);
        if (!st)
            warning(this, st.message);
        refresh();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_inventory);
    layout->addWidget(buttons);
    resize(520, 400);
    refresh();
}

void StationManagerDialog::refresh()
{
    m_list->clear();
    std::vector<weather::StationEntry> stations;
    const platform::Status st = weather::listStations(m_state, stations);
    if (!st)
        m_inventory->setText(st.message);
    for (const weather::StationEntry &s : stations) {
        auto *item = new QTreeWidgetItem(m_list, {s.code, s.location.trimmed()});
        item->setData(0, Qt::UserRole, s.path);
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    if (m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void StationManagerDialog::showInventory()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item) {
        m_inventory->clear();
        return;
    }
    const weather::StationInventory inv = weather::stationInventory(m_db, m_state, item->text(0));
    m_inventory->setText(QStringLiteral("Tables: %1\nFiles: %2\nClimate file: %3")
                             .arg(inv.tables.isEmpty() ? QStringLiteral("none")
                                                       : inv.tables.join(QStringLiteral(", ")),
                                  inv.rawFiles.isEmpty() ? QStringLiteral("none")
                                                         : inv.rawFiles.join(QStringLiteral(", ")),
                                  inv.cliFile.isEmpty() ? QStringLiteral("none") : inv.cliFile));
}

void StationManagerDialog::openSelected()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    m_chosen = item->data(0, Qt::UserRole).toString();
    accept();
}

ImportFilesDialog::ImportFilesDialog(const QString &folder, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Import KAVEL weather files"));
    m_list->setObjectName(QStringLiteral("weatherStations"));
    m_list->setHeaderLabels({QStringLiteral("Station"), QStringLiteral("Files")});
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *import =
        buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("importStations"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Weather files in %1").arg(folder)));
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(560, 420);
}

bool ImportFilesDialog::scan()
{
    m_list->clear();
    m_stations.clear();
    const platform::Status st = weather::scanWeatherFolder(
        m_folder, QStringLiteral("*.wth"), weather::ImportFileKind::Kavel4, m_stations);
    if (!st) {
        information(this, st.message);
        return false;
    }
    for (size_t i = 0; i < m_stations.size(); ++i) {
        const weather::WeatherStation &s = m_stations[i];
        auto *item = new QTreeWidgetItem(m_list, {s.text, QString::number(s.files.size())});
        item->setCheckState(0, Qt::Checked);
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        for (const QString &f : s.files)
            new QTreeWidgetItem(item, {f});
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    return !m_stations.empty();
}

std::vector<weather::WeatherStation> ImportFilesDialog::chosen() const
{
    std::vector<weather::WeatherStation> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out.push_back(m_stations[static_cast<size_t>(item->data(0, Qt::UserRole).toInt())]);
    }
    return out;
}

} // namespace skyrel
