#include "calibration/ui/wizard_main.h"

#include "calibration/ui/wizard_window.h"
#include "platform/settings_store.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"
#include "tool_common/ui/splash_window.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

namespace calibration::ui
{

QImage splashPicture(const QString &program)
{
    toolcommon::SplashScene scene;
    scene.size = toolcommon::SplashPictureSize;
    scene.sky = toolcommon::skyOverField(QColor(70, 40, 110), QColor(230, 170, 110), 0.6,
                                         QColor(96, 140, 60), QColor(50, 90, 36));
    QFont font(QStringLiteral("Sans"), 30, QFont::Bold);
    QFont subtitle = font;
    subtitle.setPointSize(11);
    subtitle.setBold(false);
    scene.captions = {
        {QRect(0, 40, 429, 60), font, program},
        {QRect(0, 100, 429, 30), subtitle, QStringLiteral("Cultivar coefficient calibration")}};
    return toolcommon::paintSplashPicture(scene);
}

std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(wizard::Tool tool,
                                                            const QStringList &commandLine)
{
    return toolcommon::showProgramSplash(splashPicture(wizard::toolNames(tool).program),
                                         commandLine);
}

int runWizard(int argc, char *argv[], wizard::Tool tool)
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(wizard::toolNames(tool).program);
    // Virmel and Tandor share one lock: they use the same work files.
    if (!program.claim(wizard::wizardLockName(), toolcommon::SecondStart::Refused,
                       [](const QString &) {
                           toolcommon::showInformation(
                               nullptr, QStringLiteral("A calibration wizard (Virmel or Tandor) "
                                                       "is already running."));
                       }))
        return 0;
    std::unique_ptr<toolcommon::SplashWindow> splash =
        showProgramSplash(tool, program.commandLine());
    platform::SettingsStore store;
    wizard::WizardSettings settings;
    wizard::readWizardSettings(tool, settings, store);
    WizardWindow window(tool, settings, store, &program.desktop());
    if (QFileInfo(settings.common.SkinName).isFile())
        window.LoadSkin(settings.common.SkinName);
    splash.reset();
    toolcommon::centreOnScreen(window);
    window.show();
    return QApplication::exec();
}

} // namespace calibration::ui
