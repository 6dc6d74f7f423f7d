// Lomeda, the seasonal analysis program.
#include "seasonal_analysis/ui/main_window.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The application object must exist before the program builds its window, so it comes first.
    QApplication app(argc, argv);
    return toolcommon::runAnalysisProgram<lomeda::ui::MainWindow>(QStringLiteral("Lomeda"));
}
