#include "platform/suite_folder.h"

#include "platform/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform
{

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString suiteFolder(const QString &programDir)
{
    const QByteArray home = qgetenv("KAVEL45_HOME");
    // Made absolute so that a relative KAVEL45_HOME keeps naming the same folder after a
    // program changes its working folder.
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(QString::fromLocal8Bit(home)).absolutePath());
    QDir dir(programDir.isEmpty() ? programFolder() : programDir);
    for (;;) {
        if (!findFileCaseInsensitive(dir.path(), profileFileName()).isEmpty())
            return QDir::cleanPath(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/KAVEL45"));
}

QString pathForSuite(const QString &path, const QString &storedSuite, const QString &suite)
{
    if (path.isEmpty() || storedSuite.isEmpty() || suite.isEmpty())
        return path;
    const QString from = QDir::cleanPath(storedSuite);
    const QString to = QDir::cleanPath(suite);
    const QString cleaned = QDir::cleanPath(path);
    if (from == to || from == QStringLiteral("/"))
        return path;
    if (cleaned == from)
        return to;
    if (cleaned.startsWith(from + QLatin1Char('/')))
        return to + cleaned.mid(from.size());
    return path;
}

QString suiteFolderOf(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    QString folder = QDir::cleanPath(path);
    for (;;) {
        if (QFileInfo(folder).isDir() &&
            !findFileCaseInsensitive(folder, profileFileName()).isEmpty())
            return folder;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            return {};
        folder = parent;
    }
}

QString driveRoot(const QString &suite)
{
    // Cleaned first: "/x/KAVEL45/" must give "/x", not the suite folder itself.
    const QString folder = QDir::cleanPath(suite.isEmpty() ? suiteFolder() : suite);
    return QFileInfo(folder).absolutePath();
}

// A file made there and removed again: the only test that also holds for a read-only mount and
// for a user whom the folder's modes do not bind.
bool folderIsWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.write-test-XXXXXX"));
    return probe.open();
}

QString userWorkFolder(const QString &programName)
{
    // Never the home folder under the test runner: the temporary folder, which the runner
    // gives each test program of its own.
    const QString base =
        qEnvironmentVariableIsSet("KAVEL45_TESTING")
            ? QDir::tempPath() + QStringLiteral("/kavel45-test-data-") +
                  QString::number(QCoreApplication::applicationPid())
            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/MIRTA/KAVEL45");
    return QDir::cleanPath(base + QLatin1Char('/') + programName);
}

QString workFolder(const QString &preferred, const QString &programName)
{
    if (!preferred.isEmpty() && folderIsWritable(preferred))
        return preferred;
    // A read-only install: the user's own place.
    const QString folder = userWorkFolder(programName);
    if (!QDir().mkpath(folder) || !folderIsWritable(folder))
        return {};
    return folder;
}

} // namespace platform
