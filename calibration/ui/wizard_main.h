#pragma once
// The start of either calibration wizard: one of the two runs at a time.
#include "calibration/core/wizard/wizard_settings.h"
#include "tool_common/ui/splash_window.h"

#include <QStringList>
#include <memory>

namespace calibration::ui
{

// A field under an evening sky with the program's name: the splash picture.
QImage splashPicture(const QString &program);
// The same field on the start page, with the spread of a coefficient's estimates standing in
// the sky and no caption (the page has its title).
QImage startPagePicture();

// The wizard's splash; commandLine: QCoreApplication::arguments(), the program first.
std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(wizard::Tool tool,
                                                            const QStringList &commandLine);

int runWizard(int argc, char *argv[], wizard::Tool tool);

} // namespace calibration::ui
