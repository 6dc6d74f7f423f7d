#pragma once
// Fentro's main window: the header box, pages "1" to "5" with one section grid each and the
// "Experimental notes" page, the File and Help menus, the tool bar, the status panel and gauge.
// It opens A and T files (command line, Open, recent files, a drop on grid 1), imports other
// tables, saves, exports and prints, and keeps its settings in section "Fentro".
#include "formats/observed/document.h"
#include "observed_data_editor/core/crops.h"
#include "observed_data_editor/core/settings.h"
#include "observed_data_editor/core/variables.h"

#include "platform/db/database.h"
#include "platform/settings_store.h"
#include "tool_common/ui/main_form_window.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QTabWidget;
class QToolButton;

namespace fentro::ui
{

class ColumnPropertyEditor;
class GridWizard;
class HeaderPropertiesDialog;
class SectionGrid;

class MainWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    enum class OpenWay { CommandLine, Open, Recent, Drop };
    // Entries of the open dialog's filter (1-based, as the menu commands choose them).
    enum OpenFilter { AllFiles = 1, AFiles = 7, TFiles = 8 };

    // programFolder: where Fentro.db and the help file live (the executable's folder when
    // empty).
    // desktop: the program's desktop service.
    explicit MainWindow(platform::SettingsStore &store, const QString &programFolder = {},
                        toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings.program; }
    void showHelp(int context) override;

    // The start: DATA.CDE and the crop list located (asking for their folder when missing),
    // then the file named by the first argument.
    void start(const QStringList &arguments);
    // A file handed over by a second start: opened as Open opens it.
    void openFile(const QString &path);
    bool openNamedFile(const QString &name, OpenWay way);

    // Commands.
    void openWithFilter(int filterEntry);
    bool save();
    bool saveAs();
    void toggleMode();
    void setMode(observed::Kind kind);
    bool editHeader();
    void runWizard();
    void showColumnProperties(int column);
    void deleteRow();
    void insertRow();
    void deleteColumn();
    void insertColumn();
    void justify(Qt::Alignment alignment);
    void useCellAsHeader();
    void scanGrid();
    void browseFiles();
    void showSetup();
    void recreateVariableTables();
    void exportGrid(int format);
    void printGrid();
    // The active grid on a printer: a plain table, no title, page numbers or date.
    void printSection(QPrinter &printer);
    void chooseFont();

    // State the tests look at.
    observed::Document &document() { return m_doc; }
    const variables::VariableList &variableList() const { return m_variables; }
    const std::vector<crops::Crop> &cropList() const { return m_crops; }
    SectionGrid *grid(int page) const { return m_grids[static_cast<size_t>(page - 1)]; }
    int activePage() const;
    void setActivePage(int page);
    QLineEdit *headerBox() const { return m_headerBox; }
    QPlainTextEdit *notesBox() const { return m_notes; }
    QToolButton *modeButton() const { return m_modeButton; }
    QLabel *statusPanel() const { return m_statusPanel; }
    QStringList recentFiles() const { return m_settings.recentFiles; }
    QMenu *fileMenu() const { return m_fileMenu; }
    HeaderPropertiesDialog &headerProperties() { return *m_header; }
    ColumnPropertyEditor &columnEditor() { return *m_columnEditor; }
    GridWizard &wizard() { return *m_wizard; }
    QString saveFilter() const { return m_saveFilter; }
    QString saveFolder() const { return m_saveFolder; }
    QString suiteFolder() const { return m_settings.program.SuiteFolder; }
    bool dataCdeFound() const { return m_dataCdeFound; }
    QSqlDatabase database() const { return m_db.database(); }

    // What the window asks of the user goes through these, so tests can answer.
    std::function<int(toolcommon::MessageKind, const QString &, int buttons)> messageHook;
    std::function<QString(const QString &caption, const QString &folder, const QString &filter,
                          QString *selectedFilter)>
        chooseOpenFile;
    std::function<QString(const QString &caption, const QString &folder, const QString &filter,
                          QString *selectedFilter)>
        chooseSaveFile;
    std::function<QString(const QString &caption, const QString &folder)> chooseFolder;
    std::function<int(QDialog &)> execDialog = [](QDialog &d) { return d.exec(); };
    std::function<QDateTime()> clock;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static QString toolName();
    void buildMenus();
    void buildToolBar();
    void buildPages();
    QWidget *buildHeaderBar();

    // defaultButton: the MessageButtons value Enter presses (0: Qt's choice).
    int message(toolcommon::MessageKind kind, const QString &text, int buttons,
                int defaultButton = 0);
    void inform(const QString &text);
    void warn(const QString &text);
    bool askYes(const QString &text);
    // A question whose Yes loses work (delete, overwrite, recreate): Enter answers No.
    bool askLosingWork(const QString &text);
    // Before the grids are replaced or the window closes: unsaved edits are offered a save
    // first (Yes saves, No drops them, Cancel keeps them here). False when the work stays.
    bool saveFirst(const QString &question);

    void locateDataCde();
    void locateDetailCde();
    void loadVariables();
    void refreshGrids();
    void refreshGrid(int page);
    void showDocument();
    void updateCaption();
    void updateModeButton();
    void addRecentFile(const QString &name);
    void rebuildRecentMenu();
    void openRecent(const QString &name);

    void cropChange(int index);
    void setSaveFilter(const QString &cropCode, QChar kindLetter);
    void applyHeaderProperties();

    // LoadUpData: reads a file into the grids by its extension.
    bool loadUpData(const QString &name, bool ask);
    bool loadObservedFile(const QString &name);
    void clearGrid(int page);

    void collectNotes();
    bool writeChecked(const QString &path);
    // The document as a save would write it, the notes taken as the notes box gives them back.
    QByteArray comparableBytes() const;

    platform::SettingsStore &m_store;
    settings::Settings m_settings;
    observed::Document m_doc;
    // The file as it was opened and as a save would have written it then: a save of an
    // unchanged document writes the opened bytes back.
    QByteArray m_openedBytes;
    QByteArray m_openedComparable;
    // Asked before a save writes the document anew while rows or lines of the file opened were
    // not read into the grids; empty when it was read whole.
    QString m_notReadQuestion;
    // The document as it was last opened or saved: closing asks about a save only when the
    // grids hold something that differs from it (empty when nothing was opened or saved yet).
    QByteArray m_savedComparable;
    variables::VariableList m_variables;
    std::vector<crops::Crop> m_crops;
    platform::db::Connection m_db;
    QString m_dataCdePath;
    bool m_dataCdeFound = false;
    bool m_started = false;

    // The save dialog's state: folder, filter and its selected entry, file name.
    QString m_saveFolder;
    QString m_saveFilter;
    int m_saveFilterEntry = 1;
    QString m_saveFileName;
    QString m_openFolder;

    std::array<SectionGrid *, observed::MaxSections> m_grids{};
    QTabWidget *m_pages = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLineEdit *m_headerBox = nullptr;
    QToolButton *m_modeButton = nullptr;
    QToolButton *m_rightJustifyButton = nullptr;
    QLabel *m_statusPanel = nullptr;
    QProgressBar *m_gauge = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_recentSeparator = nullptr;
    QList<QAction *> m_recentActions;

    HeaderPropertiesDialog *m_header = nullptr;
    ColumnPropertyEditor *m_columnEditor = nullptr;
    GridWizard *m_wizard = nullptr;
};

} // namespace fentro::ui
