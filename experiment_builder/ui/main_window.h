#pragma once
// Ostrel's main window: the document area that holds the section editors, the menus, and the
// file commands New, Open, Save, Save As, Close, Exit and Refresh, the preview, print and help.
#include "experiment_builder/ui/editor_factory.h"
#include "experiment_builder/ui/preview_window.h"

#include "experiment_builder/core/frame/identification.h"
#include "experiment_builder/core/frame/section_forms.h"
#include "experiment_builder/core/frame/section_menus.h"
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/core/frame/workbench.h"
#include "tool_common/ui/desktop.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <array>
#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QPrinter;

namespace firstfamily
{
class DocumentWindow;
}

namespace ostrel::ui
{

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum class Menu {
        New,
        Open,
        Close,
        Save,
        SaveAs,
        PrintPreview,
        Print,
        Exit,
        Refresh,
        Environment,
        Fields,
        InitialConditions,
        SoilAnalysis,
        EnvironmentalModifications,
        Management,
        Cultivars,
        Planting,
        Irrigation,
        Fertilizer,
        OrganicAmendments,
        Tillage,
        Harvest,
        ChemicalApplications,
        Treatments,
        SimulationOptions,
        RefreshOnBar,
        Debug,
        Errors,
        HelpContents,
        TechnicalSupport,
        About,
        Count
    };

    // desktop: the program's desktop service; none, a real one of the window's own.
    MainWindow(frame::FramePaths paths, frame::StartCommand start,
               EditorFactory editors = programEditors(), toolcommon::Desktop *desktop = nullptr,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Runs what the command line asked for (Open or New); the program calls it once the
    // window is shown.
    void start();
    // Covers the screen's free area from its top left, as the window is scaled to the screen
    // (never smaller than it was laid out for), so the editors have the screen's room.
    void fillScreen(const QRect &available);

    QAction *action(Menu menu) const { return m_actions[static_cast<size_t>(menu)]; }
    QMdiArea *documentArea() const { return m_area; }
    frame::Workbench &workbench() { return m_workbench; }
    frame::SectionForms &sectionForms() { return m_forms; }
    bool fileIsOpen() const { return m_fileIsOpen; }
    bool isNewFile() const { return m_newFile; }
    QString currentFilePath() const { return m_currentFilePath; }
    // TargetFilePath: where Save writes the experiment.
    QString targetFilePath() const;
    QString fileTypeCaption() const;
    // The identification the identification editor shows and edits.
    const frame::Identification &identification() const { return m_identification; }
    void setIdentification(const frame::Identification &id);
    bool startedWithNew() const { return m_start.mode == frame::StartMode::New; }
    // A new file's type can be chosen only until the identification window first hands the
    // activation to another window; File > Close frees it again.
    bool identificationDeactivated() const { return m_identificationDeactivated; }
    // The New wizard runs until the home editor's Next (NewFileSequenceDone 0).
    bool wizardRunning() const { return m_wizardRunning; }
    void setWizardRunning(bool running) { m_wizardRunning = running; }
    // The simulation controls were confirmed: a change of file type keeps them.
    bool simControlsEdited() const { return m_simControlsEdited; }
    void setSimControlsEdited(bool edited) { m_simControlsEdited = edited; }
    void setFileType(exptables::FileType type);
    // The folder a new experiment of the chosen crop is saved in.
    void setNewFileFolder(const QString &folder) { m_newFileFolder = folder; }
    // True when the experiment differs from what was last read or saved.
    bool experimentChanged() const;
    // Per section: -1 when its menu created level 1 (the editor's Cancel empties it again).
    const frame::AutoLevelFlags &autoLevelFlags() const { return m_autoLevels; }
    // The water (%) and nitrogen (kg/ha) the initial-conditions editor offers; -99: none.
    int icWaterDefault() const { return m_icWaterDefault; }
    int icNitrogenDefault() const { return m_icNitrogenDefault; }
    void setICDefaults(int water, int nitrogen)
    {
        m_icWaterDefault = water;
        m_icNitrogenDefault = nitrogen;
    }
    // Runs a section's menu: prepares the section and shows its editor, or says what is
    // missing and runs the menu of the section that supplies it.
    void runSectionMenu(frame::Section section);

    // Shows the window of a form (editor factory), registered with the section forms so that
    // UnloadSectionForms closes it. Null when the form has no window.
    QWidget *showForm(frame::SectionForms::Form form);
    // The notes editor ("Additional Information") of the open experiment.
    void showNotesEditor();
    PreviewWindow *previewWindow() const { return m_preview; }
    firstfamily::DocumentWindow *backgroundWindow() const { return m_background; }

    // Tests replace the file dialogs and the printer.
    using OpenDialog = std::function<QString(const QString &folder)>;
    using SaveDialog = std::function<QString(const QString &proposed)>;
    using PrinterChooser = std::function<QPrinter *()>; // null: cancelled
    void setOpenDialog(OpenDialog dialog) { m_openDialog = std::move(dialog); }
    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void setPrinterChooser(PrinterChooser chooser) { m_printerChooser = std::move(chooser); }

public slots:
    void newFile();
    void openFile();
    // Runs the long part of New and Open behind a progress window with Cancel.
    frame::Workbench::Runner readingRunner();
    bool openPath(const QString &path);
    bool save();
    bool saveAs();
    bool closeFile();
    void exitProgram();
    void refresh();
    void showPreview();
    void print();
    void showHelp();
    void showTechnicalSupport();
    void showAbout();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The background stays centred in the document area whatever its size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QAction *addItem(QMenu *menu, Menu id, int number, const QString &text);
    void setEnabled(std::initializer_list<Menu> menus, bool enabled);
    void noFileState();
    void fileOpenState();
    void showIdentificationEditor();
    QMdiSubWindow *addDocument(QWidget *window, frame::SectionForms::Form form);
    void fitDocument(QMdiSubWindow *sub, const QSize &wanted);
    void showBackground();
    void captionWindows();
    void showStatus(const platform::Status &status);
    void showNotices(const platform::Notices &notices);
    bool writeExperiment(const QString &path);
    bool askAndSave(bool refreshWindow);
    bool saveAsFrom(const QString &proposed);
    QString message(int number, const QString &design) const;
    bool showRefreshNotice();
    bool confirmNewFileNotice();

    toolcommon::HandedDesktop m_desktop;
    frame::FramePaths m_paths;
    frame::StartCommand m_start;
    EditorFactory m_editors;
    frame::Workbench m_workbench;
    frame::SectionForms m_forms;
    frame::Identification m_identification;
    frame::Identification m_savedIdentification;
    QString m_currentFilePath;
    QString m_newFileFolder;
    bool m_fileIsOpen = false;
    bool m_newFile = false;
    bool m_touched = false; // a menu created a level the file may not show
    frame::AutoLevelFlags m_autoLevels{};
    int m_icWaterDefault = -99;
    int m_icNitrogenDefault = -99;
    bool m_exitApproved = false;
    bool m_newSinceRefresh = false;
    bool m_wizardRunning = false;
    bool m_simControlsEdited = false;
    bool m_refreshPending = false;
    bool m_identificationDeactivated = false;
    QPointer<QMdiSubWindow> m_lastActiveDocument;

    QMdiArea *m_area = nullptr;
    std::array<QAction *, static_cast<size_t>(Menu::Count)> m_actions{};
    firstfamily::DocumentWindow *m_background = nullptr;
    QPointer<PreviewWindow> m_preview;
    std::array<QMdiSubWindow *, frame::SectionForm::count> m_documents{};
    OpenDialog m_openDialog;
    SaveDialog m_saveDialog;
    PrinterChooser m_printerChooser;
};

} // namespace ostrel::ui
