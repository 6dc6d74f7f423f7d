/*
 * Two dialogs take the user from a folder of daily weather files to imported stations. In the
 * first, the folder box and the folder tree follow each other, a scan fills the list with stations
 * and their files, and the ticks in that list decide what chosen() returns and whether OK and View
 * are enabled. In the second, the stations that stay ticked each get a code, and a callback set by
 * the owner imports them one after another. The scanned folder is kept apart from the folder box,
 * because the file names in the list belong to the scanned one.
 */
#include "weather_manager/ui/import_dialogs.h"

#include "weather_manager/ui/window_host.h"

#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/whole_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skyrel
{

namespace
{
// Marks the file rows of the station list. It lies one above Qt::UserRole, which holds the
// station's key, so the two cannot collide. A station row has nothing stored under this role and
// therefore reads as false in viewSelected.
constexpr int FileNodeRole = Qt::UserRole + 1;
} // namespace

ImportFilesDialog::ImportFilesDialog(ProgramState &state, const QString &folder,
                                     weather::ImportFileKind kind, toolcommon::Desktop &desktop,
                                     QWidget *parent)
    : QDialog(parent), m_state(state), m_kind(kind), m_folderBox(new QLineEdit(this)),
      m_mask(new QLineEdit(QStringLiteral("*.wth"), this)), m_folders(new QFileSystemModel(this)),
      m_folderTree(new QTreeView(this)), m_list(new QTreeWidget(this))
{
    m_choosers = toolcommon::Choosers::standard(desktop);
    setWindowTitle(QStringLiteral("Station to Import"));
    m_folderBox->setObjectName(QStringLiteral("searchFolder"));
    m_mask->setObjectName(QStringLiteral("searchMask"));
    auto *browseButton = new QPushButton(QStringLiteral("..."), this);
    browseButton->setObjectName(QStringLiteral("browseFolder"));
    connect(browseButton, &QPushButton::clicked, this, &ImportFilesDialog::browse);
    // Leaving the folder box moves the tree to the typed folder when it exists.
    connect(m_folderBox, &QLineEdit::editingFinished, this, [this] {
        if (QFileInfo(m_folderBox->text()).isDir())
            setFolder(m_folderBox->text());
    });

    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());
    m_folderTree->setObjectName(QStringLiteral("folderTree"));
    m_folderTree->setModel(m_folders);
    // Column 0 is the folder's name; the model's further columns, such as size and date, are
    // hidden.
    for (int c = 1; c < m_folders->columnCount(); ++c)
        m_folderTree->hideColumn(c);
    m_folderTree->setHeaderHidden(true);
    toolcommon::showFolderNamesWhole(m_folderTree);
    m_folderTree->setToolTip(QStringLiteral("Double click to load a new directory"));
    // Moving through the tree writes the folder's path to the box. QLineEdit::setText does not
    // raise editingFinished, so the box and the tree do not call each other in a circle when
    // setFolder moves the tree.
    connect(m_folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    m_folderBox->setText(QDir::toNativeSeparators(m_folders->filePath(index)));
            });
    connect(m_folderTree, &QTreeView::doubleClicked, this, [this] { scan(); });

    m_list->setObjectName(QStringLiteral("weatherStations"));
    m_list->setHeaderLabels({QStringLiteral("Station")});
    connect(m_list, &QTreeWidget::itemChanged, this, &ImportFilesDialog::updateButtons);

    m_view = new QPushButton(QStringLiteral("View"), this);
    m_view->setObjectName(QStringLiteral("viewFile"));
    connect(m_view, &QPushButton::clicked, this, &ImportFilesDialog::viewSelected);
    m_scan = new QPushButton(QStringLiteral("Scan Directory"), this);
    m_scan->setObjectName(QStringLiteral("scanFolder"));
    connect(m_scan, &QPushButton::clicked, this, [this] { scan(); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ok = new QPushButton(QStringLiteral(" OK"), this);
    m_ok->setObjectName(QStringLiteral("importStations"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_saveDefault =
        new QCheckBox(QStringLiteral("Save directory as default search directory"), this);
    m_saveDefault->setChecked(true);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderBox, 1);
    folderRow->addWidget(browseButton);
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("Current Search Directory")));
    leftLayout->addLayout(folderRow);
    leftLayout->addWidget(new QLabel(QStringLiteral("Current Search Mask")));
    leftLayout->addWidget(m_mask);
    leftLayout->addWidget(m_folderTree, 1);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_list);
    splitter->setStretchFactor(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveDefault);
    buttons->addStretch();
    for (QPushButton *b : {m_view, m_scan, cancel, m_ok})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(760, 480);
    // These two calls come last because updateButtons uses m_ok and m_view, and setFolder relies
    // on the model and the tree being set up. The list is still empty here, so OK and View start
    // disabled.
    setFolder(folder);
    updateButtons();
}

// Brings the box and the tree to one folder without scanning it. The model gets a cleaned path
// with forward slashes and the box the native form: on Windows "C:\Data\..\Wth" is looked up as
// "C:/Wth" and shown as "C:\Wth". When the model has no index for the path, the box still takes
// the text and the tree stays where it was.
void ImportFilesDialog::setFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    m_folderBox->setText(QDir::toNativeSeparators(path));
    const QModelIndex index = m_folders->index(path);
    if (index.isValid()) {
        m_folderTree->setCurrentIndex(index);
        m_folderTree->scrollTo(index);
    }
}

void ImportFilesDialog::browse()
{
    const QString chosen =
        m_choosers.folder(this, QStringLiteral("Select folder"),
                          toolcommon::dialogStart(m_folderBox->text(), m_state.WeatherDir));
    if (!chosen.isEmpty())
        setFolder(chosen);
}

// The folder setting and m_scanned are set before the search, so they hold the new folder even
// when the search is cancelled or finds nothing. The result depends only on whether a station
// ended up in the list, not on the status of the search.
bool ImportFilesDialog::scan(bool quiet)
{
    const QString folder = QDir::fromNativeSeparators(m_folderBox->text().trimmed());
    // The scanned folder becomes the folder of this kind of file.
    (m_kind == weather::ImportFileKind::Kavel4 ? m_state.OldWeatherDir : m_state.WeatherDir) =
        QDir::cleanPath(folder);
    m_scanned = folder;
    // Each row's setCheckState would otherwise raise itemChanged and run updateButtons over the
    // growing list. The signals stay blocked to the end of the method, which is why updateButtons
    // is called by hand once the list is filled.
    const QSignalBlocker block(m_list);
    m_list->clear();
    std::vector<weather::WeatherStation> stations;
    const QString mask =
        m_mask->text().trimmed().isEmpty() ? QStringLiteral("*") : m_mask->text().trimmed();
    // Reading every file head of a large folder takes a while: it runs behind the progress
    // window, whose Cancel leaves the list empty.
    platform::Status st;
    bool cancelled = false;
    // The status of the search goes into st while the worker itself returns success. That leaves
    // the message to the end of scan(), where quiet or a cancel can hold it back.
    toolcommon::runWithProgress(
        this, QStringLiteral("Searching for valid weather files"),
        [&](platform::Feedback &feedback) {
            st = weather::scanWeatherFolder(folder, mask, m_kind, stations, &feedback);
            return platform::Status::success();
        },
        &cancelled);
    if (cancelled)
        stations.clear();
    for (const weather::WeatherStation &s : stations) {
        auto *node = new QTreeWidgetItem(m_list, {s.text});
        // ItemIsAutoTristate ties the station's tick to its files: ticking the station ticks its
        // files, and with one of three files ticked the station shows as partially checked.
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        node->setCheckState(0, Qt::Unchecked);
        node->setData(0, Qt::UserRole, s.key);
        for (const QString &f : s.files) {
            auto *file = new QTreeWidgetItem(node, {f});
            file->setFlags(file->flags() | Qt::ItemIsUserCheckable);
            file->setCheckState(0, Qt::Unchecked);
            file->setData(0, FileNodeRole, true);
        }
    }
    m_list->expandAll();
    updateButtons();
    if (!st && !quiet && !cancelled)
        information(this, st.message);
    return m_list->topLevelItemCount() > 0;
}

// Rebuilds the stations from the ticks in the list. A partially checked station counts: with one
// of its three files ticked it is returned with that one file.
std::vector<weather::WeatherStation> ImportFilesDialog::chosen() const
{
    std::vector<weather::WeatherStation> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = m_list->topLevelItem(i);
        if (node->checkState(0) == Qt::Unchecked)
            continue;
        weather::WeatherStation s;
        s.key = node->data(0, Qt::UserRole).toString();
        s.text = node->text(0);
        for (int f = 0; f < node->childCount(); ++f)
            if (node->child(f)->checkState(0) == Qt::Checked)
                s.files << node->child(f)->text(0);
        out.push_back(s);
    }
    return out;
}

// One station that is not unchecked is enough, a partially checked one included, so the search
// stops at the first it meets.
void ImportFilesDialog::updateButtons()
{
    bool any = false;
    for (int i = 0; i < m_list->topLevelItemCount() && !any; ++i)
        any = m_list->topLevelItem(i)->checkState(0) != Qt::Unchecked;
    m_ok->setEnabled(any);
    m_view->setEnabled(any);
}

void ImportFilesDialog::viewSelected()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item || !item->data(0, FileNodeRole).toBool())
        return;
    // The path is built on m_scanned because the folder box may have been changed since the scan.
    // A file that has disappeared in the meantime is passed over without a message.
    const QString path = QDir(m_scanned).filePath(item->text(0));
    if (QFileInfo(path).isFile())
        emit viewRequested(path);
}

// Both accept() and reject() end here, so the default folder is stored after Cancel as well as
// after OK.
void ImportFilesDialog::done(int result)
{
    if (m_saveDefault->isChecked())
        m_state.ImportDir = QDir::cleanPath(QDir::fromNativeSeparators(m_folderBox->text()));
    QDialog::done(result);
}

ImportStationDialog::ImportStationDialog(const std::vector<weather::WeatherStation> &stations,
                                         std::function<QString(const QString &)> askCode,
                                         QWidget *parent)
    : QDialog(parent), m_stations(stations), m_askCode(std::move(askCode)),
      m_list(new QListWidget(this)),
      m_prompt(new QCheckBox(QStringLiteral("Prompt for Station Name"), this))
{
    setWindowTitle(QStringLiteral("Import Station"));
    m_list->setObjectName(QStringLiteral("stationsToImport"));
    // Rows are added in the order of m_stations and the list is not sorted, so row i stands for
    // m_stations[i]. accept() relies on this when it goes from a row back to its station.
    for (const weather::WeatherStation &s : m_stations) {
        auto *item = new QListWidgetItem(s.text, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_prompt->setChecked(true);
    auto *list = new QGroupBox(QStringLiteral("Stations to Import"));
    (new QVBoxLayout(list))->addWidget(m_list);
    auto *options = new QGroupBox(QStringLiteral("Import Options"));
    (new QVBoxLayout(options))->addWidget(m_prompt);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(options);
    layout->addWidget(buttons);
    resize(420, 360);
}

// The codes are asked for first and the imports start afterwards, so no question comes between two
// imports. With three stations ticked and the second question cancelled, m_choices holds the first
// and the third, and the dialog still closes as accepted.
void ImportStationDialog::accept()
{
    m_choices.clear();
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() != Qt::Checked)
            continue;
        const weather::WeatherStation &s = m_stations[static_cast<size_t>(i)];
        // Without the prompt a station keeps the code of its files' names.
        QString code = s.key;
        if (m_prompt->isChecked()) {
            // Without an askCode function the station's key is used as it is.
            code = m_askCode ? m_askCode(s.key) : s.key;
            if (code.isEmpty())
                continue;
        }
        m_choices.push_back({s, code});
    }
    // With no callback set nothing is imported here, and the caller can still take the stations
    // from choices().
    if (importStation) {
        for (const Choice &choice : m_choices) {
            // The import runs behind a progress dialog, whose event loop shows the caption.
            setWindowTitle(QStringLiteral("Importing ") + choice.code);
            importStation(choice);
        }
    }
    QDialog::accept();
}

} // namespace skyrel
