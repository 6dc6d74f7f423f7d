#include "platform/suite_folder.h"

#include "platform/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

QString driveRoot(const QString &suite)
{
    // Cleaned first: "/x/KAVEL45/" must give "/x", not the suite folder itself.
    const QString folder = QDir::cleanPath(suite.isEmpty() ? suiteFolder() : suite);
    return QFileInfo(folder).absolutePath();
}

} // namespace platform
