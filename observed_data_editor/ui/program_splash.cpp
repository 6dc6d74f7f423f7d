#include "observed_data_editor/ui/program_splash.h"

namespace fentro::ui
{

std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(const QStringList &commandLine)
{
    return std::unique_ptr<toolcommon::SplashWindow>(
        toolcommon::ShowSplash(toolcommon::shellSplashPicture(), commandLine));
}

} // namespace fentro::ui
