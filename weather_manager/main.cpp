// Skyrel, the weather manager: one copy at a time, a splash unless started with arguments,
// then the main window.
#include "platform/single_instance.h"
#include "platform/suite_folder.h"
#include "tool_common/ui/splash_window.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <memory>

namespace
{
// The splash picture: the program's name over a sky gradient.
QImage splashPicture()
{
    QImage picture(592, 439, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(170, 205, 235));
    p.fillRect(picture.rect(), sky);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(40);
    title.setBold(true);
    p.setFont(title);
    p.drawText(picture.rect().adjusted(0, 0, 0, -80), Qt::AlignCenter, QStringLiteral("Skyrel"));
    QFont sub = p.font();
    sub.setPointSize(14);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(picture.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter,
               QStringLiteral("Weather manager"));
    return picture;
}
} // namespace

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
        toolcommon::ShowSplash(splashPicture(), QApplication::arguments()));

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
