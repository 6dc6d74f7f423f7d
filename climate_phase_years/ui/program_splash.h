#pragma once
// Olbrek's splash, decided on the command line as main() receives it.
#include "tool_common/ui/splash_window.h"

#include <QStringList>
#include <memory>

namespace olbrek::ui
{

// commandLine: QCoreApplication::arguments(), the program first.
std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(const QStringList &commandLine);

} // namespace olbrek::ui
