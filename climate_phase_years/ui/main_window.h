#pragma once
// Olbrek's main window: the Home page with the projects, the parameter page, menus, the run
// on a worker thread with Cancel, and the common Setup, About, help and problem report.
#include "climate_phase_years/core/faults.h"
#include "climate_phase_years/core/run.h"
#include "platform/settings_store.h"
#include "tool_common/ui/main_form_window.h"

#include <QUrl>
#include <functional>

class QDialog;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace olbrek::ui
{

class ParameterPage;

class MainWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    enum Page { HomePage = 0, ParametersPage = 1 };

    // programFolder: the program's own folder, whose sub-folders are the projects; desktop:
    // the program's desktop service.
    explicit MainWindow(platform::SettingsStore &store, const QString &programFolder = {},
                        toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings; }
    void showHelp(int context) override;

    // Commands.
    void projectChosen();
    void goToProject();
    void editProject();
    // Runs with a progress dialog and Cancel; faults are shown once the run has ended.
    RunResult runOlbrek();
    void configure();
    void about();
    void reportProblem();
    void openWeatherNetwork();

    // The selected project's file ("<folder>/<name>.ini").
    QString projectFile() const;
    QString programFolder() const { return m_settings.ProgramFolder; }
    QString workFolder() const { return m_workFolder; }
    int currentPage() const;

    // Modal windows, outside programs and links go through here, so tests can see them.
    std::function<void(QDialog &)> showModal;
    std::function<bool(const QString &program, const QStringList &arguments, const QString &folder,
                       QString &error)>
        startProgram;
    std::function<bool(const QUrl &)> openUrl;
    static QUrl weatherNetworkAddress();
    // The problem report's mail link.
    QUrl problemReportLink() const;

    QTabWidget *pages = nullptr;
    QListWidget *projects = nullptr;
    QPushButton *goButton = nullptr;
    QPushButton *editButton = nullptr;
    QToolButton *weatherNetworkPicture = nullptr;
    ParameterPage *parameterPage = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QWidget *buildHomePage();
    void showFault(const platform::Notice &fault);

    platform::SettingsStore &m_store;
    toolcommon::ProgramSettings m_settings;
    QString m_workFolder;
    QString m_driveRoot;
};

} // namespace olbrek::ui
