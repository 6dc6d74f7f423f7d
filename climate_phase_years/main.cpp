// Olbrek, the climate-phase weather years program.
#include "climate_phase_years/ui/main_window.h"

#include "splash_window.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Olbrek"));
    const QStringList arguments = app.arguments().mid(1);
    std::unique_ptr<toolcommon::SplashWindow> splash(
        toolcommon::ShowSplash(toolcommon::shellSplashPicture(), arguments));
    platform::SettingsStore store;
    olbrek::ui::MainWindow window(store);
    splash.reset();
    window.show();
    return app.exec();
}
