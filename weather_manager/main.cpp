// Skyrel, the weather manager: one copy at a time, a splash unless started with arguments,
// then the main window.
#include "platform/suite_folder.h"
#include "tool_common/ui/program_start.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/splash_picture.h"
#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Skyrel"));
    // Claimed before any splash or window exists, so a refused second start shows only the message
    // and ends with exit code 0.
    if (!program.claim(
            QStringLiteral("Skyrel"), toolcommon::SecondStart::Refused, [](const QString &) {
                skyrel::information(nullptr, QStringLiteral("Skyrel is already running."));
            }))
        return 0;
    std::unique_ptr<toolcommon::SplashWindow> splash = program.splash(skyrel::splashPicture());
    skyrel::MainWindow window(platform::suiteFolder(), QApplication::applicationDirPath(),
                              &program.desktop());
    // The splash goes before the main window appears; reset() also works when there was none.
    splash.reset();
    window.show();
    // Called after show(), so the window is already up when the warning comes.
    window.warnAboutMissingFolders();
    return QApplication::exec();
}
