#pragma once
// The soil builder's main window: an MDI frame with the File, Profile and Help menus, the
// start-up road that settles the folders and reads the reference files and the soil file, the
// file and profile commands, and the exit checks. Its parts sit in one file each: the menus
// (main_window_menus.cpp), the start-up (_startup), the file commands (_files), the profile
// commands (_profiles) and the profile pages (_pages).
#include "platform/notice.h"
#include "platform/status.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/menus/menu_stages.h"
#include "soil_builder/core/pages/site_rules.h"
#include "soil_builder/core/startup/start_values.h"
#include "soil_builder/ui/program_state.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/desktop.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;
class QLineEdit;
class QMdiSubWindow;

namespace druma::ui
{

class PreviewWindow;
class SiteSurfacePage;
class LayerDataPage;
class SoilParametersPage;
class MoreInputsPage;
class SaveAsDialog;
class SplashWindow;
class LogoWindow;
class StartMessageWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // desktop: the program's desktop service; none, a real one of the window's own.
    MainWindow(const startup::StartValues &start, const QString &programFolder,
               toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up road. False when the program is to end (its message has been shown).
    bool startUp();

    ProgramState &state() { return m_state; }
    soildb::SoilData &data() { return m_data; }
    QAction *action(const QString &objectName) const;
    QMdiArea *mdiArea() const { return m_mdi; }
    PreviewWindow *previewWindow() const;
    SiteSurfacePage *sitePage() const;
    LayerDataPage *layerPage() const;
    SoilParametersPage *parametersPage() const;
    MoreInputsPage *moreInputsPage() const;
    const firstfamily::StringTable &strings() const { return m_strings; }
    SplashWindow *splashWindow() const;

    // Where the file dialogs and the printer come from; tests answer them.
    std::function<QString(const QString &folder)> chooseFileToOpen;
    std::function<QString(const QString &folder)> chooseFileToSave;
    // Returns the printer to print on, or nullptr when the user cancelled.
    std::function<QPrinter *()> choosePrinter;
    // The profile picker; returns the chosen identifier or "" (tests answer it).
    std::function<QString()> pickProfile;
    // Runs the Save-As dialog (default: modal); tests fill it in and press its buttons.
    std::function<void(SaveAsDialog &)> runSaveAsDialog;

public slots:
    void newFile();
    void openFile();
    void closeFile();
    void saveFileAs();
    void saveFile();
    void previewFile();
    void printFile();
    void newProfile();
    void editProfile();
    void deleteProfile();
    void closeProfile();
    void saveProfile();
    void saveProfileAs();
    void previewProfile();
    void printProfile();
    void showContents();
    void showTechnicalSupport();
    void showAbout();
    // The exit checks of File > Exit and of closing the window.
    void exitProgram();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    QAction *addCommand(QMenu *menu, const char *name, int number, void (MainWindow::*slot)());
    // The File and Profile items as the stage a command reached sets them.
    void setStage(menus::Stage stage);
    QAction *item(menus::Item item) const { return m_items[menus::index(item)]; }
    // The start-up's folders: from OptionSoil.txt in the regular mode, the caller's otherwise;
    // false (its message shown) when the options or the suite's profile file are missing.
    bool settleFolders(bool regularMode, QString &suiteProfile);
    void setWorkingCaption(const QString &path, const QString &between = QStringLiteral("..."),
                           const QString &after = QStringLiteral("   "));
    void reRead(const QString &path);
    // Writes the whole file and reads it back; false (edits kept, nothing re-read) on failure.
    bool writeSoilFile(const QString &path);
    QString holderText(int index) const; // messageText1 .. messageText6
    bool exitChecks();
    void showPreview(bool profile);
    void printText(bool profile);
    QString defaultChooser(bool save, const QString &folder);
    // The profile pages: each opens in the work area in place of the one before it.
    void openSitePage(const QString &caption);
    void openLayerPage();
    void openParametersPage();
    void openMoreInputsPage();
    void closePage(QWidget *page);
    void closeProfilePages(bool site = true);
    void addPage(QWidget *page);
    // The MDI area's room for a page frame, and the open pages brought within it.
    QSize workArea() const;
    void fitPagesToWorkArea();
    // The end of a start without a caller: the start message, or the logo when it is off.
    void showStartMessage();
    // Profile Save's failure: the box turns red, the message shows, Profile Close is disabled.
    void profileCheckFailed(QLineEdit *box, const QString &message);
    SiteSurfacePage *ensureSitePage();
    // Puts the backup tables back over the profile tables, whole or not at all; nothing to do
    // when the backup is empty.
    platform::Status restoreBackUp();
    // Save's and Save As's checks of page 1; a failure is reported as profileCheckFailed does.
    bool siteChecksPass(SiteSurfacePage *page, const pages::SiteFields &fields, bool storedProfile);

    ProgramState m_state;
    toolcommon::HandedDesktop m_desktop;
    platform::FunctionSink m_sink;
    soildb::SoilData m_data;
    firstfamily::StringTable m_strings;
    QMdiArea *m_mdi;
    QMenu *m_profileMenu = nullptr;
    QAction *m_items[menus::ItemCount] = {};
    QList<QAction *> m_holders;
    QPointer<PreviewWindow> m_preview;
    QPointer<SiteSurfacePage> m_sitePage;
    QPointer<LayerDataPage> m_layerPage;
    QPointer<SoilParametersPage> m_parametersPage;
    QPointer<MoreInputsPage> m_moreInputsPage;
    QPointer<SplashWindow> m_splash;
    LogoWindow *m_logo = nullptr;
    QLabel *m_clock = nullptr; // the status bar's time, brought up to date as it passes
    bool m_closingAfterChecks = false;
    // The start loaded the file that File Open reads next: Open reads those bytes.
    bool m_startFileLoaded = false;
};

// The MDI frame that holds a profile page (the page sits in a scroll area inside it).
QMdiSubWindow *pageFrame(QWidget *page);

// The soil builder's string table (resource ":/Druma.tsv").
firstfamily::StringTable drumaStrings();

} // namespace druma::ui
