// Olbrek, the climate-phase weather years program.
#include "climate_phase_years/ui/main_window.h"

#include "tool_common/ui/splash_window.h"

#include <QApplication>
#include <QScreen>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Olbrek"));
    const QStringList arguments = app.arguments().mid(1);
    std::unique_ptr<toolcommon::SplashWindow> splash(
        toolcommon::ShowSplash(toolcommon::shellSplashPicture(), arguments));
    platform::SettingsStore store;
    toolcommon::Desktop desktop;
    olbrek::ui::MainWindow window(store, {}, &desktop);
    splash.reset();
    // The window opens centred on the desktop.
    if (const QScreen *screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
