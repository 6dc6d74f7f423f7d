// Olbrek, the climate-phase weather years program.
#include "climate_phase_years/ui/main_window.h"
#include "climate_phase_years/ui/program_splash.h"

#include <QApplication>
#include <QScreen>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Olbrek"));
    std::unique_ptr<toolcommon::SplashWindow> splash =
        olbrek::ui::showProgramSplash(app.arguments());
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
