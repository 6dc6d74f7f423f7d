// Halvo: quick experiments for the suite's crop models. Started by the shell without arguments
// (splash, work-folder set-up, main window) or with "suite,folder,file" to open a file.
#include "quick_experiment/core/startup/startup.h"
#include "quick_experiment/ui/main_window.h"
#include "quick_experiment/ui/splash_window.h"

#include "platform/suite_folder.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Starts the application in a fixed order: claim the single running instance, check the suite
// folder, parse the arguments, then build the main window. In splash mode the window stays hidden
// until the splash reports that its set-up is finished; otherwise it is shown at once. A refused
// claim or a suite problem ends with exit code 1 before a window is built.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Halvo"));
    if (!program.claim(QStringLiteral("Halvo"), toolcommon::SecondStart::Refused,
                       [](const QString &) {
                           toolcommon::messageBox(nullptr, QMessageBox::Warning,
                                                  QStringLiteral("Application is already opened."));
                       }))
        return 1;

    const QString programFolder = platform::programFolder();
    const QString suite = platform::suiteFolder();
    if (const QString problem = halvo::startup::suiteFolderProblem(programFolder, suite);
        !problem.isEmpty()) {
        toolcommon::messageBox(nullptr, QMessageBox::NoIcon, problem);
        return 1;
    }
    const halvo::startup::CommandLine commandLine =
        halvo::startup::parseCommandLine(program.arguments());

    halvo::ui::MainWindow window(programFolder, suite, commandLine, &program.desktop());
    if (commandLine.mode == halvo::startup::StartMode::Splash) {
        auto *splash = new halvo::ui::SplashWindow(halvo::ui::SplashWindow::Mode::Start,
                                                   programFolder, suite, program.desktop());
        // Connected before show(), so the window is already listening whenever the set-up
        // finishes.
        QObject::connect(splash, &halvo::ui::SplashWindow::setUpFinished, &window,
                         &QWidget::showMaximized);
        splash->show();
    } else {
        window.showMaximized();
        // A zero timer runs this from the event loop that exec() starts. MainOnly mode comes here
        // too, so openStartFile is also called when no file was named.
        QTimer::singleShot(0, &window, &halvo::ui::MainWindow::openStartFile);
    }
    return app.exec();
}
