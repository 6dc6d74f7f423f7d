#include "calibration/ui/wizard_main.h"

#include "calibration/ui/wizard_window.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QScreen>

namespace calibration::ui
{

int runWizard(int argc, char *argv[], wizard::Tool tool)
{
    QApplication app(argc, argv);
    const wizard::ToolNames &names = wizard::toolNames(tool);
    QApplication::setApplicationName(names.program);
    // Virmel and Tandor share one lock: they use the same work files.
    platform::SingleInstance instance(wizard::wizardLockName());
    if (!instance.tryAcquire()) {
        toolcommon::showInformation(
            nullptr, QStringLiteral("A calibration wizard (Virmel or Tandor) is already running."));
        return 0;
    }
    platform::SettingsStore store;
    wizard::WizardSettings settings;
    wizard::readWizardSettings(tool, settings, store);
    WizardWindow window(tool, settings, store);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}

} // namespace calibration::ui
