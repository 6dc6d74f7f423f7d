#pragma once
// The start of either calibration wizard: one of the two runs at a time.
#include "calibration/core/wizard/wizard_settings.h"

namespace calibration::ui
{

int runWizard(int argc, char *argv[], wizard::Tool tool);

} // namespace calibration::ui
