// What the main window does as the program starts: the skin (the style sheet of the settings,
// or one drawn at random from its folder; the built-in look when the named file is gone) and
// the warnings about missing weather folders.
#include "weather_manager/ui/main_window.h"

#include "tool_common/core/file_search.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/ui/skin.h"
#include "weather_manager/ui/preferences_dialog.h"
#include "weather_manager/ui/window_host.h"

#include <QFileInfo>
#include <QTimer>

namespace skyrel
{

void MainWindow::applyStartSkin(QRandomGenerator *random)
{
    QString &skin = m_settings.SkinFileName;
    if (m_settings.RandomSkin && QFileInfo(skin).isFile())
        toolcommon::FileSearch(QFileInfo(skin).absolutePath(), toolcommon::skinMask(), skin,
                               random);
    if (QFileInfo(skin).isFile())
        LoadSkin(skin);
    else
        toolcommon::applyBuiltInSkin();
}

void MainWindow::LoadSkin(const QString &fileName)
{
    MainFormWindow::LoadSkin(fileName);
    m_settings.SkinFileName = fileName;
}

void MainWindow::warnAboutMissingFolders()
{
    if (!m_settings.LoadFromSuiteProfile)
        return;
    // The folders the suite's profile gave, checked as the Preferences window checks them, once
    // the window stands.
    QTimer::singleShot(0, this, [this] {
        const ProgramState &st = state();
        for (const QString &text : missingFolderWarnings(st.WeatherDir, st.GeneratedWeatherDir,
                                                         st.ClimateDir, st.MonthlyDir))
            warning(this, text);
    });
}

} // namespace skyrel
