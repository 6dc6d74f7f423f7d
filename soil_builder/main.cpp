// Druma, the soil builder: one copy at a time, the command line recorded and read, then the
// main window's start-up.
#include "platform/single_instance.h"
#include "soil_builder/core/startup/start_values.h"
#include "soil_builder/ui/main_window.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Druma"));
    QApplication::setOrganizationName(QStringLiteral("MIRTA"));
    const QString programFolder = QApplication::applicationDirPath();

    platform::SingleInstance instance(QStringLiteral("Druma"));
    if (!instance.tryAcquire()) {
        toolcommon::messageBox(nullptr, QMessageBox::Information,
                               QStringLiteral("The soil builder Druma is already running."));
        return 0;
    }
    // Files are read and written with "." whatever the user's settings; the program works in
    // that form without touching the user's own settings.
    const QLocale userLocale;
    QLocale::setDefault(QLocale::c());

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const druma::startup::StartValues start = druma::startup::parseCommandLine(arguments);
    druma::startup::writeCommandRecord(programFolder, start.commandLine);

    toolcommon::Desktop desktop;
    if (!start.CommandLineStart) {
        // The splash stands for a second, then the main window takes over.
        druma::ui::ProgramState splashState;
        const firstfamily::StringTable strings = druma::ui::drumaStrings();
        druma::ui::SplashWindow splash(splashState, programFolder, desktop, strings);
        splash.show();
        QEventLoop wait;
        QTimer::singleShot(1000, &wait, &QEventLoop::quit);
        wait.exec();
    }

    druma::ui::MainWindow window(start, programFolder, &desktop);
    if (!window.startUp()) {
        QLocale::setDefault(userLocale);
        return 0;
    }
    window.show();
    const int result = QApplication::exec();
    QLocale::setDefault(userLocale);
    return result;
}
