// KAVEL45: the suite shell. Compiled twice: KAVEL45, and with KAVEL_SHELL_SECOND_BUILD defined
// its second build, which differs only where the windows ask for the edition.
#include "shell/ui/front_door.h"
#include "shell/ui/main_window.h"
#include "shell/ui/program_splash.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/ui/message_box.h"

#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("KAVEL45"));
    app.setOrganizationName(QStringLiteral("MIRTA"));
    app.setApplicationVersion(toolcommon::suiteVersion());

    std::unique_ptr<toolcommon::SplashWindow> splash = shell::showProgramSplash(app.arguments());

    // Both builds of the shell share this name, so they exclude each other within one suite
    // folder; a second instance brings the running window to the front and ends, and says so
    // when the running one does not answer.
    platform::SingleInstance instance(QStringLiteral("{5614CCB5-886F-44B5-81FF-818C2AC6CD3C}"));
    const QString instanceName = instance.key();
    if (!instance.tryAcquire()) {
        if (!shell::FrontDoor::knock(instanceName)) {
            splash.reset();
            toolcommon::showInformation(nullptr,
                                        QStringLiteral("KAVEL45 is already running for the suite "
                                                       "folder %1.")
                                            .arg(instance.suite()));
        }
        return 0;
    }

    // The splash goes before the first message box of the start, so it never covers one.
    shell::Launcher launcher; // the desktop service of the shell and the windows it opens
    shell::MainFormOptions options;
    options.launcher = &launcher;
#ifdef KAVEL_SHELL_SECOND_BUILD
    options.edition = shell::Edition::Second;
#endif
    options.beforeFirstDialog = [&splash] { splash.reset(); };
    std::unique_ptr<shell::MainWindow> mainForm;
    try {
        mainForm = std::make_unique<shell::MainWindow>(options);
    } catch (...) {
        splash.reset();
        throw;
    }
    splash.reset();
    // Dialogs that start from no file of their own open in the suite, not in the folder the
    // program happened to be started from.
    const QString suite = mainForm->settings().SuiteFolder;
    if (!suite.isEmpty() && QFileInfo(suite).isDir())
        QDir::setCurrent(suite);
    mainForm->show();
    shell::FrontDoor door(instanceName);
    door.listen();
    QObject::connect(&door, &shell::FrontDoor::showRequested, mainForm.get(), [&mainForm] {
        mainForm->setWindowState(mainForm->windowState() & ~Qt::WindowMinimized);
        mainForm->show();
        mainForm->raise();
        mainForm->activateWindow();
    });
    return app.exec();
}
