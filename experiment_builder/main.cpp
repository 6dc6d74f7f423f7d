// Ostrel, the experiment builder. Started by the shell with "suite,folder,file" to open an
// experiment file or "suite,folder,New" for a new one; without arguments it shows the splash
// window and an empty main window.
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/ui/about_window.h"
#include "experiment_builder/ui/main_window.h"

#include "platform/suite_folder.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Ostrel"));
    // One copy uses the work database: a second start ends before it touches anything.
    if (!program.claim(QStringLiteral("Ostrel"), toolcommon::SecondStart::EndsSilently, {}))
        return 0;

    const QString programFolder = platform::programFolder();
    const ostrel::frame::StartCommand start =
        ostrel::frame::parseStartCommand(program.arguments(), platform::suiteFolder());
    // The program folder of a read-only install cannot take the work files.
    const QString workFolder = platform::workFolder(programFolder, QStringLiteral("Ostrel"));
    // Only a record for the user; the program goes on whatever happens to it.
    if (!workFolder.isEmpty())
        ostrel::frame::writeCommandFile(workFolder, start.commandLine);

    ostrel::frame::FramePaths paths{programFolder, start.suiteFolder, {}, workFolder};
    ostrel::ui::MainWindow window(paths, start, ostrel::ui::programEditors(), &program.desktop());
    window.show();
    if (const QScreen *screen = window.screen())
        window.fillScreen(screen->availableGeometry());
    if (start.mode == ostrel::frame::StartMode::Splash) {
        auto *splash = new ostrel::ui::AboutWindow(ostrel::ui::AboutWindow::Mode::Start,
                                                   programFolder, program.desktop());
        splash->show();
    }
    QTimer::singleShot(0, &window, &ostrel::ui::MainWindow::start);
    return app.exec();
}
