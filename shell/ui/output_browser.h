#pragma once
// "Browse for Files": any folder's output files (or all its files), several at a time, to view
// in the text editor or to send to the analysis program their kind calls for.
#include "shell/ui/shell_context.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace shell
{

class OutputBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit OutputBrowser(ShellContext context, QWidget *parent = nullptr);

    // The folder the folder list shows and the file list lists.
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    // The folder at the top of the folder list: the suite folder, or the drive of a folder
    // chosen outside it.
    QString treeRoot() const { return m_root; }

    QTreeView *folderList() const { return m_folders; }
    QListWidget *fileList() const { return m_files; }
    QComboBox *driveBox() const { return m_drives; }
    QComboBox *filterBox() const { return m_filter; }
    // The selected files' names, in list order.
    QStringList selectedNames() const;

public slots:
    void viewSelected(); // " View"
    void plotSelected(); // " Plot"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTreeRoot(const QString &folder);
    bool underTreeRoot(const QString &path) const;
    void listFiles();
    QString mask() const;

    ShellContext m_context;
    QString m_folder;
    QString m_root;
    QFileSystemModel *m_model = nullptr;
    QTreeView *m_folders = nullptr;
    QListWidget *m_files = nullptr;
    QComboBox *m_drives = nullptr;
    QComboBox *m_filter = nullptr;
};

} // namespace shell
