#pragma once
// The simulation dialog: the treatments of the next run, the run options, Run (batch file and
// model start), and the Analysis page with the model's outputs and message files.
#include "batch_file.h"
#include "data_browsers.h"
#include "outputs.h"
#include "shell_context.h"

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

class TCTRLevels;
class TRunDebug;
class TProperties;

class TModelExec : public QDialog
{
    Q_OBJECT
public:
    TModelExec(ShellContext context, TRunDebug *runDebug, TProperties *properties,
               QWidget *parent = nullptr);

    // Filling by the run commands.
    void clearForRun();
    void addTreatment(const TreatmentRow &row);
    std::vector<TreatmentRow> treatments() const;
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

    // Hooks for the save dialog and the input box (tests answer them).
    std::function<QString(const QString &suggested)> chooseBatchFile;
    std::function<std::optional<QString>(const QString &current)> askBatchFileName;
    // Shows the control-file levels dialog (tests drive it instead of a user); unset: modal.
    std::function<void(TCTRLevels &)> showLevels;

public slots:
    void SpeedButton3Click(); // Run Model
    void SpeedButton4Click(); // Properties
    void SpeedButton1Click(); // Select All
    void SpeedButton2Click(); // Unselect All
    void SpeedButton5Click(); // View
    void SpeedButton6Click(); // Select All (files)
    void SpeedButton7Click(); // Unselect All (files)
    void SpeedButton8Click(); // Current
    void BitBtn2Click();      // Plot / Analyze
    void WarningClick();
    void ErrorClick();
    void TabSheet2Show();
    void listAnalysisFiles(); // Refresh
    void UpdateCTR();

    void Image1DblClick(); // also Image2's: the two pictures swap

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OptionsClick();
    void spSkinListView1Click();
    void RzComboBox1Change();
    void RzCheckList2ListBoxClick();
    void spSkinButton2Click();
    void spSkinButton3Click();
    void fillModelBox();
    QString controlFilePath() const;
    bool writeBatch(const BatchFile &batch);
    void launchModel(const QString &commandLine);
    QString messageFile(const QString &name) const;
    QString inDataFolder(const QString &name) const;

    ShellContext m_context;
    TRunDebug *m_runDebug;
    TProperties *m_properties;
    std::vector<int> m_cropMap; // crop box item -> crop table position

    QLabel *m_cropPanel = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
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

    QString m_batchFullName;
    QString m_commandLine;
    QString m_dataFolder;
};

} // namespace shell
