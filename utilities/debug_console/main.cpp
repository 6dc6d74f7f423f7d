// Munteo, the suite's debug console: runs one console program and shows its output.
#include "tool_common/ui/desktop.h"
#include "utilities/debug_console/ui/console_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVEL Debugger"));
    QApplication::setApplicationVersion(QStringLiteral(KAVEL_VERSION));
    toolcommon::Desktop desktop;
    munteo::ConsoleWindow window(app.arguments().mid(1), &desktop);
    window.show();
    return QApplication::exec();
}
