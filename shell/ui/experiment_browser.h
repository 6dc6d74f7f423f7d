#pragma once
// The Experiments page of the main window: the chosen crop's experiment files with their boxes,
// and below them the treatments of the experiment in hand. Ticks go to the experiment table at
// once; Run is possible while any treatment is ticked.
#include "shell/core/shell_database.h"
#include "shell/core/shell_settings.h"

#include <QWidget>
#include <functional>

class QAction;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell
{

class ExperimentBrowser : public QWidget
{
    Q_OBJECT
public:
    // buttons: the row of commands under the experiment list; selectedNode: the crop tree's
    // chosen node (sequence crops list their treatments differently).
    ExperimentBrowser(ShellDatabase &database, const ProgramSettings &settings, QWidget *buttons,
                      std::function<QString()> selectedNode, QWidget *parent = nullptr);

    // Empties both lists and forgets the table.
    void clear();
    // Shows the table's experiments (read from folder). Keeps nothing of what was shown.
    void fill(const QString &tableName, const QString &folder, platform::NoticeSink &messages);
    QString tableName() const { return m_table; }
    int experimentCount() const;
    QTreeWidget *experimentList() const { return m_expList; }
    QListWidget *treatmentList() const { return m_treatments; }
    QAction *sensitivityAction() const { return m_sensitivityPopup; }
    // The select-all column header back to "+" (nothing selected by it).
    void resetSelectAllHeader();
    // Ticks again what the table holds for the experiments shown (after a refresh).
    void restoreTicks();
    // The chosen experiment file's name; empty when none is chosen.
    QString currentExperiment() const;
    // Chooses an experiment by its file name, as a click on its name does; false when it is
    // not listed.
    bool showExperiment(const QString &name);

signals:
    // An experiment row was chosen: its file (empty when it does not exist) and its data and
    // output files.
    void experimentShown(const QString &path, const ShellDatabase::ExperimentFiles &files);
    void runEnabledChanged(bool enabled);
    void sensitivityRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowClicked(QTreeWidgetItem *item, bool onCheckBox);
    void spaceTapped();
    void columnClicked(int column);
    void treatmentTicked();
    void showTreatments(QTreeWidgetItem *row, int action, bool sequence);
    void warn(const platform::Status &status);

    ShellDatabase &m_database;
    const ProgramSettings &m_settings;
    std::function<QString()> m_selectedNode;
    QString m_table;
    QString m_folder;
    QTreeWidget *m_expList = nullptr;    // ExpListView
    QListWidget *m_treatments = nullptr; // TreatmentList
    QAction *m_sensitivityPopup = nullptr;
    bool m_filling = false;
    bool m_mouseRelease = false; // a mouse release on the experiment list is being handled
    int m_releaseX = 0;
};

} // namespace shell
