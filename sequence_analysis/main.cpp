// Zidador, the sequence (rotation) analysis program.
#include "sequence_analysis/ui/main_window.h"

#include "seasonal_analysis/shared/program_start.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return lomeda::ui::runAnalysisProgram<zidador::ui::MainWindow>(app, QStringLiteral("Zidador"));
}
