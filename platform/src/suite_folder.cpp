#include "platform/suite_folder.h"

#include "platform/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString suiteFolder(const QString &programDir)
{
    const QByteArray home = qgetenv("KAVEL45_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(home));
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
    const QString folder = suite.isEmpty() ? suiteFolder() : suite;
    return QFileInfo(folder).absolutePath();
}

} // namespace platform
