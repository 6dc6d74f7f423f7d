// Munteo, the suite's debug console: runs one console program and shows its output.
#include "tool_common/ui/program_start.h"
#include "utilities/debug_console/ui/console_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("KAVEL Debugger"));
    QApplication::setApplicationVersion(QStringLiteral(KAVEL_VERSION));
    munteo::ConsoleWindow window(program.arguments(), &program.desktop());
    window.show();
    return QApplication::exec();
}
