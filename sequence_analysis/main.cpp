// Zidador, the sequence (rotation) analysis program.
#include "sequence_analysis/ui/main_window.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return toolcommon::runAnalysisProgram<zidador::ui::MainWindow>(QStringLiteral("Zidador"));
}
