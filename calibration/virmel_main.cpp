// Virmel, the GLUE calibration wizard.
#include "calibration/ui/wizard_main.h"

int main(int argc, char *argv[])
{
    return calibration::ui::runWizard(argc, argv, calibration::wizard::Tool::Glue);
}
