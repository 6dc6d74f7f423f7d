/*
 * Shows the disk's folders in a tree and the files of one folder in a list, each fed by its own
 * file system model. Choosing a folder in the tree or calling setFolder sets m_folder and re-roots
 * the list. A mouse click, an activation and clickFile all end in fileActivated, which sends
 * fileClicked with the selected file's full path.
 */
#include "shell/ui/explorer_view.h"
#include "tool_common/ui/whole_text.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

namespace shell
{

ExplorerView::ExplorerView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("explorerView"));
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folders = new QTreeView;
    m_folders->setObjectName(QStringLiteral("explorerFolders"));
    m_folders->setModel(m_folderModel);
    // Column 0 holds the name; the model's further columns are hidden.
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();
    toolcommon::showFolderNamesWhole(m_folders);

    m_fileModel = new QFileSystemModel(this);
    m_fileModel->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    m_files = new QListView;
    m_files->setObjectName(QStringLiteral("explorerFiles"));
    m_files->setModel(m_fileModel);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *split = new QSplitter;
    split->addWidget(m_folders);
    split->addWidget(m_files);
    split->setStretchFactor(1, 2);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // currentChanged covers the arrow keys as well as the mouse, so moving through the tree
    // changes the file list at once.
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    setFolder(m_folderModel->filePath(index));
            });
    connect(m_files, &QListView::clicked, this, &ExplorerView::fileActivated);
    connect(m_files, &QListView::activated, this, &ExplorerView::fileActivated);
}

void ExplorerView::setFolder(const QString &folder)
{
    // The path is made absolute and cleaned first, so that another spelling of the shown folder,
    // such as one with a trailing slash, compares equal to m_folder and nothing is reloaded.
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(path).isDir() || path == m_folder)
        return;
    m_folder = path;
    // setRootPath makes the model load and watch the folder, and returns the index that the list
    // needs as its root.
    m_files->setRootIndex(m_fileModel->setRootPath(m_folder));
    const QModelIndex index = m_folderModel->index(m_folder);
    if (index.isValid() && m_folders->currentIndex() != index) {
        // Moving the tree's current item would otherwise call setFolder again from within itself.
        const QSignalBlocker block(m_folders->selectionModel());
        m_folders->setCurrentIndex(index);
        m_folders->scrollTo(index);
    }
}

QString ExplorerView::selectedFile() const
{
    const QModelIndex index = m_files->currentIndex();
    // A list can keep a current item that is no longer selected; that counts as no file.
    if (!index.isValid() || !m_files->selectionModel()->isSelected(index))
        return {};
    return m_fileModel->filePath(index);
}

void ExplorerView::clickFile(const QString &name)
{
    const QModelIndex index = m_fileModel->index(QDir(m_folder).filePath(name));
    if (!index.isValid())
        return;
    // Setting the current index also selects the file, which selectedFile, called by
    // fileActivated, depends on.
    m_files->setCurrentIndex(index);
    fileActivated();
}

void ExplorerView::fileActivated()
{
    const QString path = selectedFile();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        emit fileClicked(path);
}

} // namespace shell
