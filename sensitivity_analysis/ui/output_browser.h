#pragma once
// "Browse for Files": a folder tree, the folder's output files ("*.o??", several selectable,
// sorted), View (the text editor), Plot (the graph program), Cancel and the hidden Erase.
#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;
class QTreeView;
class QFileSystemModel;

namespace castiv::ui
{

class OutputBrowser : public QDialog
{
    Q_OBJECT
public:
    using Start = std::function<bool(const QString &, const QStringList &, const QString &)>;
    OutputBrowser(const QString &folder, const QString &suiteFolder, const QString &graphProgram,
                  const QString &textEditor, Start start, QWidget *parent = nullptr);
    QListWidget *files() const { return m_files; }
    // The drive list: the mounted volumes, by their root folders.
    QComboBox *drives() const { return m_drives; }
    QString folder() const { return m_folder; }

public slots:
    void setFolder(const QString &folder);
    void view();
    void plot();
    void erase();

private:
    void refresh();
    QStringList selectedNames() const;

    QString m_folder, m_suite, m_graph, m_editor;
    Start m_start;
    QFileSystemModel *m_model;
    QTreeView *m_folders;
    QListWidget *m_files;
    QComboBox *m_types;
    QComboBox *m_drives;
};

} // namespace castiv::ui
