// Skyrel, the weather manager: one copy at a time, a splash unless started with arguments,
// then the main window.
#include "platform/single_instance.h"
#include "platform/suite_folder.h"
#include "tool_common/ui/splash_window.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/splash_picture.h"
#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <QLocale>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyrel"));
    QApplication::setOrganizationName(QStringLiteral("MIRTA"));

    platform::SingleInstance instance(QStringLiteral("Skyrel"));
    if (!instance.tryAcquire()) {
        skyrel::information(nullptr, QStringLiteral("Skyrel is already running."));
        return 0;
    }
    std::unique_ptr<toolcommon::SplashWindow> splash(
        toolcommon::ShowSplash(skyrel::splashPicture(), QApplication::arguments()));

    // Files are read and written with "." whatever the user's settings.
    const QLocale userLocale;
    QLocale::setDefault(QLocale::c());
    toolcommon::Desktop desktop;
    skyrel::MainWindow window(platform::suiteFolder(), QApplication::applicationDirPath(),
                              &desktop);
    splash.reset();
    window.show();
    const int result = QApplication::exec();
    QLocale::setDefault(userLocale);
    return result;
}
