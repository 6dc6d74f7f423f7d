// Castiv, the sensitivity analysis program.
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "sensitivity_analysis/core/castiv_settings.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/splash_picture.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/splash_window.h"

#include <QApplication>
#include <QScreen>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVEL Sensitivity Analysis"));
    platform::SingleInstance instance(QStringLiteral("Castiv"));
    if (!instance.tryAcquire()) {
        toolcommon::showInformation(nullptr, QStringLiteral("Castiv is already running."));
        return 0;
    }
    // The shell passes one item; only a command line of exactly five items skips the splash.
    std::unique_ptr<toolcommon::SplashWindow> splash(
        toolcommon::ShowSplash(castiv::ui::splashPicture(), app.arguments(), 5));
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
    toolcommon::Desktop desktop;
    castiv::ui::MainWindow window(settings, store, {}, &desktop);
    if (app.arguments().size() >= 2)
        window.setStartingCrop(app.arguments().at(1));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    splash.reset();
    window.show();
    return app.exec();
}
