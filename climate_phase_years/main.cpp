// Olbrek, the climate-phase weather years program.
#include "climate_phase_years/ui/main_window.h"

#include "platform/settings_store.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Olbrek"));
    std::unique_ptr<toolcommon::SplashWindow> splash =
        program.splash(toolcommon::shellSplashPicture());
    platform::SettingsStore store;
    olbrek::ui::MainWindow window(store, {}, &program.desktop());
    splash.reset();
    // The window opens centred on the desktop.
    toolcommon::centreOnScreen(window);
    window.show();
    return QApplication::exec();
}
