#pragma once
// The data panel's explorer view: the folders of the disk as a tree beside the files of the
// chosen folder, for data files the crop tree does not list. A click on a file previews it.
#include <QWidget>

class QFileSystemModel;
class QListView;
class QTreeView;

namespace shell
{

class ExplorerView : public QWidget
{
    Q_OBJECT
public:
    explicit ExplorerView(QWidget *parent = nullptr);

    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    QTreeView *folderTree() const { return m_folders; }
    QListView *fileList() const { return m_files; }
    // The full path of the selected file; empty when none is.
    QString selectedFile() const;
    // Selects a file of the shown folder and handles it as a click does.
    void clickFile(const QString &name);

signals:
    void fileClicked(const QString &path);

private:
    void fileActivated();

    QString m_folder;
    QFileSystemModel *m_folderModel = nullptr;
    QFileSystemModel *m_fileModel = nullptr;
    QTreeView *m_folders = nullptr;
    QListView *m_files = nullptr;
};

} // namespace shell
