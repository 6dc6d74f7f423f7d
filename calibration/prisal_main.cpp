// Prisal, the nearest-cultivar coefficient estimator.
#include "calibration/ui/prisal_window.h"
#include "platform/settings_store.h"
#include "tool_common/core/program_settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Prisal"));
    platform::SettingsStore store;
    toolcommon::ProgramSettings settings;
    toolcommon::Read_Registry(QStringLiteral("Prisal"), settings, store);
    toolcommon::Desktop desktop;
    calibration::ui::PrisalWindow window(settings, store, &desktop);
    // A random skin is not drawn here: with the flag set the built-in look stays.
    if (!settings.RandomSkin && QFileInfo(settings.SkinName).isFile())
        window.LoadSkin(settings.SkinName);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
