/*
 * Shows the program's splash for the given command line and gives the caller sole ownership of the
 * window.
 */
#include "climate_phase_years/ui/program_splash.h"

namespace olbrek::ui
{

std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(const QStringList &commandLine)
{
    return std::unique_ptr<toolcommon::SplashWindow>(
        toolcommon::ShowSplash(toolcommon::shellSplashPicture(), commandLine));
}

} // namespace olbrek::ui
