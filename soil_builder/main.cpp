// Druma, the soil builder: one copy at a time, the command line recorded and read, then the
// main window's start-up.
#include "soil_builder/core/startup/start_values.h"
#include "soil_builder/ui/main_window.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

// Takes the start in order: the claim to be the only copy, the command line, a timed splash, then
// the main window and the event loop. The application object comes first because the message boxes
// and windows need it. The parsed start values choose whether the splash is shown and go on to the
// main window. A refused second start and a failed window start-up both return 0, so the exit code
// does not set them apart from a normal end.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Druma"));
    const QString programFolder = QApplication::applicationDirPath();
    if (!program.claim(QStringLiteral("Druma"), toolcommon::SecondStart::Refused,
                       [](const QString &) {
                           toolcommon::messageBox(
                               nullptr, QMessageBox::Information,
                               QStringLiteral("The soil builder Druma is already running."));
                       }))
        return 0;

    const druma::startup::StartValues start = druma::startup::parseCommandLine(program.arguments());
    druma::startup::writeCommandRecord(programFolder, start.commandLine);
    if (start.tooManyItems)
        toolcommon::messageBox(
            nullptr, QMessageBox::NoIcon,
            QStringLiteral("Not enough parameters. the program will start in a regular mode."));

    if (!start.CommandLineStart) {
        // The splash stands for a second, then the main window takes over.
        druma::ui::ProgramState splashState;
        const firstfamily::StringTable strings = druma::ui::drumaStrings();
        druma::ui::SplashWindow splash(splashState, programFolder, program.desktop(), strings);
        splash.show();
        QEventLoop wait;
        // The local loop lets the splash paint while main waits here, and this timer is what ends
        // that loop after 1000 ms.
        QTimer::singleShot(1000, &wait, &QEventLoop::quit);
        wait.exec();
    }

    druma::ui::MainWindow window(start, programFolder, &program.desktop());
    if (!window.startUp())
        return 0;
    window.show();
    return QApplication::exec();
}
