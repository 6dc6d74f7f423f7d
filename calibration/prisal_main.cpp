// Prisal, the nearest-cultivar coefficient estimator.
#include "calibration/ui/prisal_window.h"
#include "platform/settings_store.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Prisal"));
    platform::SettingsStore store;
    toolcommon::ProgramSettings settings;
    toolcommon::Read_Registry(QStringLiteral("Prisal"), settings, store);
    calibration::ui::PrisalWindow window(settings, store, &program.desktop());
    // A random skin is not drawn here: with the flag set the built-in look stays.
    if (!settings.RandomSkin && QFileInfo(settings.SkinName).isFile())
        window.LoadSkin(settings.SkinName);
    toolcommon::centreOnScreen(window);
    window.show();
    return QApplication::exec();
}
