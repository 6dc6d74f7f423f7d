// Selvak, the suite's update downloader: fetches the update list from the update server,
// downloads the ticked files and installs them into the suite.
#include "tool_common/ui/program_start.h"
#include "utilities/update_downloader/ui/update_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("KAVEL Update Application"));
    selvak::UpdateWindow window(QCoreApplication::applicationDirPath(), selvak::serverFetcher());
    window.show();
    return QApplication::exec();
}
