// Tandor, the coefficient-calculator wizard.
#include "calibration/ui/wizard_main.h"

int main(int argc, char *argv[])
{
    return calibration::ui::runWizard(argc, argv, calibration::wizard::Tool::Calculator);
}
