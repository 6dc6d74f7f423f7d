#include "weather_manager/ui/station_dialogs.h"

#include "tool_common/ui/desktop.h"
#include "weather_manager/ui/window_host.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skyrel
{

StationManagerDialog::StationManagerDialog(const QSqlDatabase &db, const ProgramState &state,
                                           toolcommon::Desktop &desktop, QWidget *parent)
    : QDialog(parent), m_desktop(desktop), m_db(db), m_state(state), m_list(new QTreeWidget(this)),
      m_tables(new QListWidget(this)), m_rawFiles(new QListWidget(this)),
      m_cliFile(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Manage PRM Files"));
    auto *directory = new QLineEdit(state.DatabaseDir);
    directory->setReadOnly(true);
    auto *folderButton = new QPushButton(QStringLiteral("..."));
    connect(folderButton, &QPushButton::clicked, this, [this, directory] {
        const QString dir = m_desktop.folderName(this, QString(), directory->text());
        if (!dir.isEmpty())
            information(this, QDir::toNativeSeparators(dir));
    });
    m_list->setObjectName(QStringLiteral("stationList"));
    m_list->setHeaderLabels({QStringLiteral("Station"), QStringLiteral("Location")});
    m_list->setRootIsDecorated(false);
    auto *buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("openStation"));
    m_delete = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
    m_view = buttons->addButton(QStringLiteral("View"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(m_open, &QPushButton::clicked, this, &StationManagerDialog::openSelected);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &StationManagerDialog::openSelected);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &StationManagerDialog::showInventory);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &StationManagerDialog::deleteSelected);
    connect(m_view, &QPushButton::clicked, this, &StationManagerDialog::viewSelected);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Current Search Directory")));
    top->addWidget(directory, 1);
    top->addWidget(folderButton);
    auto *details = new QVBoxLayout;
    const std::pair<const char *, QListWidget *> groups[] = {
        {"Database Tables", m_tables}, {"Raw Data", m_rawFiles}, {"CLI File", m_cliFile}};
    for (const auto &[caption, list] : groups) {
        auto *box = new QGroupBox(QString::fromLatin1(caption));
        (new QVBoxLayout(box))->addWidget(list);
        list->setEnabled(false);
        details->addWidget(box);
    }
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_list, 2);
    middle->addLayout(details, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);
    resize(620, 420);
    refresh();
}

void StationManagerDialog::refresh()
{
    m_list->clear();
    std::vector<StationEntry> stations;
    const platform::Status st = listStations(m_state, stations);
    if (!st)
        warning(this, st);
    for (const StationEntry &s : stations) {
        auto *item = new QTreeWidgetItem(m_list, {s.code, s.location.trimmed()});
        item->setData(0, Qt::UserRole, s.path);
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    if (m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    showInventory();
}

void StationManagerDialog::showInventory()
{
    QTreeWidgetItem *item = m_list->currentItem();
    for (QListWidget *l : {m_tables, m_rawFiles, m_cliFile})
        l->clear();
    for (QPushButton *b : {m_open, m_delete, m_view})
        b->setEnabled(item != nullptr);
    if (!item)
        return;
    m_inventory = stationInventory(m_db, m_state, item->text(0));
    auto fill = [](QListWidget *list, const QStringList &names) {
        for (const QString &n : names)
            (new QListWidgetItem(n, list))->setCheckState(Qt::Checked);
    };
    fill(m_tables, m_inventory.tables);
    fill(m_rawFiles, m_inventory.rawFiles);
    if (!m_inventory.cliFile.isEmpty())
        fill(m_cliFile, {m_inventory.cliFile});
}

void StationManagerDialog::deleteSelected()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item ||
        !confirmDelete(this, QStringLiteral("Delete selected station and all data files?")))
        return;
    const platform::Status st = deleteStation(m_db, m_state, item->text(0));
    if (!st)
        warning(this, st.message);
    refresh();
}

void StationManagerDialog::viewSelected()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || !confirm(this, QStringLiteral("View selected station and all data files?")))
        return;
    QStringList files = {item->data(0, Qt::UserRole).toString()};
    for (const QString &f : m_inventory.rawFiles)
        files << QDir(m_state.DatabaseDir).filePath(f);
    if (!m_inventory.cliFile.isEmpty())
        files << QDir(m_state.ClimateDir).filePath(m_inventory.cliFile);
    for (const QString &f : files)
        emit viewRequested(f);
}

void StationManagerDialog::openSelected()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    m_chosen = item->data(0, Qt::UserRole).toString();
    accept();
}

} // namespace skyrel
