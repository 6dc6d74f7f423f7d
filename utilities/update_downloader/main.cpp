// Selvak, the suite's update downloader: fetches the update list from the update server,
// downloads the ticked files and installs them into the suite.
#include "utilities/update_downloader/ui/update_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVEL Update Application"));
    // The transfer goes through the suite's download routine once it is part of the platform;
    // until then every fetch says so.
    selvak::Fetcher fetcher = [](const selvak::FetchRequest &, const QString &,
                                 platform::Feedback *) {
        selvak::FetchResult r;
        r.error = QStringLiteral("This build has no file transfer routine.");
        return r;
    };
    selvak::UpdateWindow window(QCoreApplication::applicationDirPath(), fetcher);
    window.show();
    return QApplication::exec();
}
