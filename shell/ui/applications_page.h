#pragma once
// The settings dialog's "Applications" page: the application list as a tree of labels, the
// selected entry's label and target, whether its link is enabled, and the commands that
// retarget an entry, add a program of the user's own and delete one.
#include "shell/core/application_list.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolcommon
{
class Desktop;
}

namespace shell
{

class ApplicationsPage : public QWidget
{
    Q_OBJECT
public:
    // desktop: the shell's launcher, which asks for the programs' files.
    ApplicationsPage(ApplicationList &list, toolcommon::Desktop &desktop,
                     QWidget *parent = nullptr);

    // Stands for the design drive of stored targets ("C:\KAVEL45\..."), so a target is shown
    // as the path it has here.
    QString driveRoot;

    // Asks for a file (title, filter, start); empty when cancelled. Tests answer here.
    std::function<QString(const QString &title, const QString &filter, const QString &start)>
        chooseFile;
    // After the user agreed to restart: write the settings and restart the shell.
    std::function<void()> restart;
    // Shows the file version window on a file.
    std::function<void(const QString &file)> showFileVersion;

    // Rebuilds the tree from the list (keeps the selected position where it still exists).
    void reload();
    // Selects node i (counted from 0 over every node, top to bottom).
    void selectNode(int index);
    int selectedNode() const;

    QTreeWidget *tree() const { return m_tree; }
    QLineEdit *labelField() const { return m_label; }
    QLineEdit *targetField() const { return m_target; }
    // The "Application" check: the entry's label with " Link enabled" or " Link Not enabled".
    QCheckBox *applicationCheck() const { return m_application; }
    QToolButton *targetBrowseButton() const { return m_browse; }

public slots:
    void deleteApplication();
    void addShortcut();
    void browseForTarget();
    void showTargetVersion();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nodeSelected();
    void applicationToggled(bool checkedNow);
    void askRestart();

    ApplicationList &m_list;
    QTreeWidget *m_tree = nullptr;
    QLineEdit *m_label = nullptr;
    QLineEdit *m_target = nullptr;
    QToolButton *m_browse = nullptr;
    QCheckBox *m_application = nullptr;
    bool m_filling = false;
};

} // namespace shell
