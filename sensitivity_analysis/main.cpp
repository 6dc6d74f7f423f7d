// Castiv, the sensitivity analysis program.
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "sensitivity_analysis/core/castiv_settings.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVEL Sensitivity Analysis"));
    platform::SingleInstance instance(QStringLiteral("Castiv"));
    if (!instance.tryAcquire()) {
        toolcommon::showInformation(nullptr, QStringLiteral("Castiv is already running."));
        return 0;
    }
    platform::SettingsStore store;
    castiv::Settings settings;
    if (platform::Status st = castiv::readSettings(settings, store); !st) {
        toolcommon::showWarning(nullptr, st.message);
        return 1;
    }
    ++settings.common.ProgramStarts;
    castiv::ui::MainWindow window(settings, store);
    window.show();
    return app.exec();
}
