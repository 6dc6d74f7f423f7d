/*
 * Lets the user pick files in any folder and view them or send them for plotting. A change of
 * folder from the tree or the drive box goes through setFolder(), which stores m_folder, moves the
 * tree's root if needed and calls listFiles(); a change of filter calls listFiles() directly. The
 * file list holds bare names, so viewing and plotting combine them with m_folder. m_root and
 * m_folder are kept as cleaned absolute paths, which lets them be compared as plain strings.
 */
#include "shell/ui/output_browser.h"

#include "formats/outputs/extensions.h"
#include "shell/core/outputs.h"
#include "tool_common/ui/whole_text.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// The box has no parent yet; adding it to a layout of the dialog gives it one, and the box in turn
// takes over the content widget.
QGroupBox *captioned(const QString &caption, QWidget *content)
{
    auto *box = new QGroupBox(caption);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

QPushButton *browserButton(const QString &text, const QString &hint, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setToolTip(hint);
    b->setObjectName(name);
    return b;
}

} // namespace

OutputBrowser::OutputBrowser(ShellContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("outputBrowser"));
    setWindowTitle(QStringLiteral("Browse for Files"));

    m_model = new QFileSystemModel(this);
    // Folders only, since files have their own list; without NoDotAndDotDot the tree would also
    // offer "." and "..".
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders = new QTreeView;
    m_folders->setObjectName(QStringLiteral("folderList"));
    m_folders->setModel(m_model);
    // Only column 0, the name, stays visible; size, type and date would take up the narrow tree.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();
    toolcommon::showFolderNamesWhole(m_folders);

    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("fileList"));
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_drives = new QComboBox;
    m_drives->setObjectName(QStringLiteral("driveBox"));
    // Volumes that are not ready, such as an empty card reader, are left out. The box is filled
    // once, so a drive mounted later does not appear in this dialog.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            m_drives->addItem(volume.rootPath());
    m_filter = new QComboBox;
    m_filter->setObjectName(QStringLiteral("filterBox"));
    m_filter->addItem(QStringLiteral("Output files (*.o?\?)"), QStringLiteral("*.o??"));
    m_filter->addItem(QStringLiteral("All files"), QStringLiteral("*.*"));

    auto *view = browserButton(QStringLiteral(" View"), QStringLiteral("View Selected Files"),
                               QStringLiteral("viewButton"));
    auto *plot = browserButton(QStringLiteral(" Plot"), QStringLiteral("Plot Selected Files"),
                               QStringLiteral("plotButton"));
    auto *cancel =
        browserButton(QStringLiteral(" Cancel"), QString(), QStringLiteral("cancelButton"));

    auto *left = new QVBoxLayout;
    left->addWidget(captioned(QStringLiteral("Directory"), m_folders), 1);
    left->addWidget(m_drives);
    auto *right = new QVBoxLayout;
    right->addWidget(captioned(QStringLiteral("Files"), m_files), 1);
    right->addWidget(m_filter);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(view);
    buttons->addWidget(plot);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    setFixedSize(620, 440);

    // Connected after setModel(), because setModel() gives the view a new selection model and a
    // connection to the earlier one would never fire.
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    setFolder(m_model->filePath(index));
            });
    // activated comes only from the user's choice, and also when the drive already shown is picked
    // again, which leads back to that drive's top folder.
    connect(m_drives, &QComboBox::activated, this,
            [this](int index) { setFolder(m_drives->itemText(index)); });
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] { listFiles(); });
    connect(view, &QPushButton::clicked, this, &OutputBrowser::viewSelected);
    connect(plot, &QPushButton::clicked, this, &OutputBrowser::plotSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The tree starts at the suite folder, where the outputs are, not at the file system's root.
    const QString suite = m_context.settings ? m_context.settings->SuiteFolder : QString();
    // The root must be set before setFolder(), which compares the folder with m_root. A missing
    // settings object, an empty suite folder or one that is not a directory falls back to the home
    // folder.
    setTreeRoot(!suite.isEmpty() && QFileInfo(suite).isDir() ? suite : QDir::homePath());
    setFolder(m_root);
}

// The path is made absolute and clean first, so "/data/run/../out/" is kept as "/data/out".
// setRootPath() returns the model index of that folder, which the view then shows as its top.
void OutputBrowser::setTreeRoot(const QString &folder)
{
    m_root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    m_folders->setRootIndex(m_model->setRootPath(m_root));
}

// The slash is added so that only whole folder names match: with root "/data/run", "/data/run/a"
// is inside but "/data/run2" is not. The root "/" has its own test because adding a slash would
// give "//", which no cleaned path starts with.
bool OutputBrowser::underTreeRoot(const QString &path) const
{
    return path == m_root || m_root == QDir::rootPath() ||
           path.startsWith(m_root + QLatin1Char('/'));
}

void OutputBrowser::showEvent(QShowEvent *event)
{
    // Each showing starts with the output files.
    m_filter->setCurrentIndex(0);
    QDialog::showEvent(event);
}

QString OutputBrowser::mask() const
{
    return m_filter->currentData().toString();
}

// Does nothing for a path that is not a directory or is already the current folder, so the list,
// its selection and the title stay as they are.
void OutputBrowser::setFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(path).isDir() || path == m_folder)
        return;
    m_folder = path;
    // A folder outside the tree (another drive, a data folder elsewhere) shows its drive's tree.
    if (!underTreeRoot(m_folder)) {
        // An invalid storage entry has no usable root path, so the file system's root is used
        // instead.
        const QStorageInfo drive(m_folder);
        setTreeRoot(drive.isValid() ? drive.rootPath() : QDir::rootPath());
    }
    setWindowTitle(QStringLiteral("Browse for Files - ") + QDir::toNativeSeparators(m_folder));
    const QModelIndex index = m_model->index(m_folder);
    // When the call came from a click in the tree, the index is already current and this step is
    // skipped. Otherwise the blocker keeps currentChanged from calling setFolder() a second time.
    if (index.isValid() && m_folders->currentIndex() != index) {
        const QSignalBlocker block(m_folders->selectionModel());
        m_folders->setCurrentIndex(index);
        m_folders->scrollTo(index);
    }
    listFiles();
}

void OutputBrowser::listFiles()
{
    m_files->clear();
    if (m_folder.isEmpty())
        return;
    // "*.*" means every file, also those without an extension.
    const QStringList filters =
        mask() == QLatin1String("*.*") ? QStringList() : QStringList{mask()};
    const QStringList names = QDir(m_folder).entryList(
        filters, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    m_files->addItems(names);
}

// Walks the rows from top to bottom because selectedItems() promises no order.
QStringList OutputBrowser::selectedNames() const
{
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected())
            names << m_files->item(i)->text().trimmed();
    return names;
}

// Opens one editor per selected file. The list is a snapshot, so a file deleted since the last
// listing is checked for and passed over.
void OutputBrowser::viewSelected()
{
    for (const QString &name : selectedNames()) {
        const QString path = QDir(m_folder).filePath(name);
        if (QFileInfo(path).isFile())
            openInTextEditor(this, m_context, path);
    }
}

void OutputBrowser::plotSelected()
{
    // Files no analysis program reads are left out and no longer shown selected.
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i) {
        QListWidgetItem *item = m_files->item(i);
        if (!item->isSelected())
            continue;
        const QString name = item->text().trimmed();
        // Deselecting does not remove the row, so the index loop stays valid.
        if (outputs::isNeverPlotted(name))
            item->setSelected(false);
        else
            names << name;
    }
    // The names are relative, so the folder goes along with them. The call is made even when no
    // name is left.
    sendOutputFiles(this, m_context, names, m_folder);
}

} // namespace shell
