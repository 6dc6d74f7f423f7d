#pragma once
// The simulation dialog: the treatments of the next run, the run options, Run (batch file and
// model start), and the Analysis page with the model's outputs and message files.
#include "shell/core/data_browsers.h"
#include "shell/core/outputs.h"
#include "shell/core/run_preparation.h"
#include "shell/ui/shell_context.h"
#include "tool_common/control_levels/control_levels_dialog.h"
#include "tool_common/run/batch_file.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QToolButton;

namespace shell
{

using toolcommon::ControlLevelsDialog;

class RunDebugDialog;
class PropertiesDialog;

class ModelRunDialog : public QDialog
{
    Q_OBJECT
public:
    ModelRunDialog(ShellContext context, RunDebugDialog *runDebug, PropertiesDialog *properties,
                   QWidget *parent = nullptr);

    // Filling by the run commands.
    void clearForRun();
    void addTreatment(const toolcommon::run::TreatmentRow &row);
    std::vector<toolcommon::run::TreatmentRow> treatments() const;
    void setTreatmentChecked(int index, bool checked);
    int cropIndex() const;
    void setCropIndex(int index);
    // The crop table row number of the selected crop (1 to 61), 0 when none.
    int cropRowNumber() const;
    QString cropName() const;
    void setSensitivity(bool on);
    bool sensitivity() const;
    void showModelPage();
    void showAnalysisPage();

    // The model box: the crop's model modules from the simulation code file (empty and
    // disabled without any), shown; or hidden while no crop is chosen in the crop tree.
    void setModelList(const ModelList &models);
    void hideModelBox();
    QStringList modelItems() const;
    QString currentModel() const;
    bool modelBoxShown() const;

    // After a run: the batch file and command line it used.
    QString batchFullName() const { return m_batchFullName; }
    QString commandLine() const { return m_commandLine; }
    QString dataFolder() const { return m_dataFolder; }

    // The outcome of the last model start: "Running...", "finished" or "failed" (with the exit
    // code), shown under the pages.
    QString runStatus() const;
    bool modelRunning() const { return m_modelRunning; }
    // Outputs the last run did not write carry this role (true): they are from an earlier run.
    static constexpr int OldOutputRole = Qt::UserRole + 7;

    // Hooks for the save dialog and the input box (tests answer them).
    std::function<QString(const QString &suggested)> chooseBatchFile;
    std::function<std::optional<QString>(const QString &current)> askBatchFileName;
    // Shows the control-file levels dialog (tests drive it instead of a user); unset: modal.
    std::function<void(ControlLevelsDialog &)> showLevels;

signals:
    void runStatusChanged(const QString &text);
    // The model ended: exitCode 0 is a finished run.
    void modelRunEnded(int exitCode);

public slots:
    void runModel();           // Run Model
    void showProperties();     // Properties
    void selectAll();          // Select All
    void unselectAll();        // Unselect All
    void viewFiles();          // View
    void selectAllFiles();     // Select All (files)
    void unselectAllFiles();   // Unselect All (files)
    void showCurrentOutputs(); // Current
    void plotFiles();          // Plot / Analyze
    void showWarnings();
    void showErrors();
    void analysisPageShown();
    void listAnalysisFiles(); // Refresh
    void UpdateCTR();

    void swapPictures(); // also modelPicture's: the two pictures swap

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The treatment list's columns.
    enum Column { ColCheck, ColTrtNo, ColTreatment, ColExperiment, ColS, ColC, ColO, ColumnCount };

    void optionsChanged();
    void runListClicked();
    void cropChanged();
    void outputFileClicked();
    void cancel();
    void chooseControlLevel();
    void fillModelBox();
    void modelChosen(int index);
    QString controlFilePath() const;
    // Writes the plan's batch file; when it cannot, asks for another name and prepares the
    // run again for it. False: the run stops.
    bool writeBatch(RunRequest &request, RunPlan &plan);
    void launchModel(const toolcommon::run::ModelLaunch &launch, const QString &named,
                     int treatments);
    void modelEnded(int exitCode, int treatments);
    void setRunStatus(const QString &text);
    // Why the chosen crop cannot run here (its data folder cannot be written: a read-only
    // install), or empty; Run is disabled and the reason shown while there is one.
    QString runRefusal() const;
    void updateRunAvailability();
    QString messageFile(const QString &name) const;
    QString inDataFolder(const QString &name) const;

    ShellContext m_context;
    RunDebugDialog *m_runDebug;
    PropertiesDialog *m_properties;
    std::vector<int> m_cropMap; // crop box item -> crop table position

    QLabel *m_cropPanel = nullptr;
    QLabel *m_cropPicture = nullptr;
    QLabel *m_modelPicture = nullptr;
    QTreeWidget *m_list = nullptr;
    QComboBox *m_cropBox = nullptr;
    QToolButton *m_optionsHeader = nullptr;
    QGroupBox *m_options = nullptr;
    QCheckBox *m_debug = nullptr;
    QCheckBox *m_sensitivity = nullptr;
    QCheckBox *m_ctrFile = nullptr;
    QComboBox *m_modelBox = nullptr;
    QPushButton *m_viewCtr = nullptr;
    QPushButton *m_ctrLevel = nullptr;
    QTabWidget *m_pages = nullptr;
    QListWidget *m_files = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_plot = nullptr;
    QPushButton *m_current = nullptr;
    QPushButton *m_warning = nullptr;
    QPushButton *m_error = nullptr;
    int m_currentTag = 0;
    QString m_currentFile;
    bool m_filling = false;

    QLabel *m_runStatus = nullptr;
    QPushButton *m_runButton = nullptr;
    QPushButton *m_runWarnings = nullptr; // beside the status after a run that wrote warnings
    bool m_modelRunning = false;
    QDateTime m_runStarted; // when the last model run started; invalid before the first

    QString m_batchFullName;
    QString m_commandLine;
    QString m_dataFolder;
};

} // namespace shell
