// Lomeda, the seasonal analysis program.
#include "seasonal_analysis/shared/program_start.h"
#include "seasonal_analysis/ui/main_window.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return lomeda::ui::runAnalysisProgram<lomeda::ui::MainWindow>(app, QStringLiteral("Lomeda"));
}
