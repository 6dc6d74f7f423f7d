/*
 * Asks the desktop's own tools whether a URL has an application before handing it to Qt, so that
 * callers get a false they can act on.
 */
#include "tool_common/ui/desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace toolcommon
{

bool desktopOpens(const QUrl &url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    if (!url.isLocalFile())
        return true;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).isDir())
        return true; // every desktop has a file manager
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true; // nothing to ask: trust the opener
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    // Also false when xdg-mime could not start or ran past five seconds; like a missing xdg-mime,
    // that counts as openable. The kill and short wait end the process before QProcess is
    // destroyed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

bool openWithDesktop(const QUrl &url)
{
    return desktopOpens(url) && QDesktopServices::openUrl(url);
}

} // namespace toolcommon
