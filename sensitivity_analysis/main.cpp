// Castiv, the sensitivity analysis program.
#include "platform/settings_store.h"
#include "sensitivity_analysis/core/castiv_settings.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/splash_picture.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("KAVEL Sensitivity Analysis"));
    if (!program.claim(
            QStringLiteral("Castiv"), toolcommon::SecondStart::Refused, [](const QString &) {
                toolcommon::showInformation(nullptr, QStringLiteral("Castiv is already running."));
            }))
        return 0;
    // The shell passes one item; only a command line of exactly five items skips the splash.
    std::unique_ptr<toolcommon::SplashWindow> splash =
        program.splash(castiv::ui::splashPicture(), 5);
    platform::SettingsStore store;
    castiv::Settings settings;
    const platform::Status st =
        castiv::readSettings(settings, store, [&splash](const QString &question) {
            return toolcommon::askYesNo(splash && splash->isVisible() ? splash.get() : nullptr,
                                        question);
        });
    if (!st) {
        // The program still opens: the work folder can be set in Setup.
        toolcommon::showWarning(nullptr, st.message);
    } else {
        ++settings.common.ProgramStarts;
    }
    castiv::ui::MainWindow window(settings, store, {}, &program.desktop());
    if (!program.arguments().isEmpty())
        window.setStartingCrop(program.arguments().first());
    toolcommon::centreOnScreen(window);
    splash.reset();
    window.show();
    return QApplication::exec();
}
