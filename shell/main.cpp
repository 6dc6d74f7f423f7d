// KAVEL45: the suite shell. Compiled twice: KAVEL45, and with KAVEL_SHELL_SECOND_BUILD defined
// its second build, which differs only where the windows ask for the edition.
#include "shell/ui/launcher.h"
#include "shell/ui/main_window.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    auto launcher = std::make_unique<shell::Launcher>(); // the shell's desktop service
    shell::Launcher *service = launcher.get();
    toolcommon::ProgramStart start(QStringLiteral("KAVEL45"), std::move(launcher));
    QApplication::setApplicationVersion(toolcommon::suiteVersion());
    // Both builds of the shell share this name, so they exclude each other within one suite
    // folder; a second start brings the running window to the front and ends, and says so
    // when the running one does not answer.
    if (!start.claim(QStringLiteral("{5614CCB5-886F-44B5-81FF-818C2AC6CD3C}"),
                     toolcommon::SecondStart::BringsForward, [](const QString &suite) {
                         toolcommon::showInformation(
                             nullptr,
                             QStringLiteral("KAVEL45 is already running for the suite folder %1.")
                                 .arg(suite));
                     }))
        return 0;

    std::unique_ptr<toolcommon::SplashWindow> splash =
        start.splash(toolcommon::shellSplashPicture());
    shell::MainFormOptions options;
    options.launcher = service;
#ifdef KAVEL_SHELL_SECOND_BUILD
    options.edition = shell::Edition::Second;
#endif
    // The splash goes before the first message box of the start, so it never covers one.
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
    start.answerLaterStarts(*mainForm);
    return QApplication::exec();
}
