/*
 * Hands the splash window to the caller in a unique_ptr, which deletes it when destroyed.
 */
#include "shell/ui/program_splash.h"

namespace shell
{

std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(const QStringList &commandLine)
{
    return std::unique_ptr<toolcommon::SplashWindow>(
        toolcommon::ShowSplash(toolcommon::shellSplashPicture(), commandLine));
}

} // namespace shell
