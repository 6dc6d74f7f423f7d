#include "launcher.h"

#include "model_run.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace shell
{

platform::LaunchResult Launcher::start(const QString &program, const QStringList &arguments,
                                       const QString &workingFolder)
{
    return platform::startDetached(program, arguments, workingFolder);
}

bool Launcher::openDocument(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool Launcher::openLink(const QUrl &link)
{
    return QDesktopServices::openUrl(link);
}

bool Launcher::isRunning(const QString &executableName)
{
    return platform::isRunning(executableName);
}

QString findProgram(const QString &setting, const QString &driveRoot)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return {};
    if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) ||
        (text.size() > 1 && text.at(1) == QLatin1Char(':'))) {
        const QString path = resolveProgramPath(text, driveRoot);
        return QFileInfo(path).isFile() ? path : QString();
    }
    QString found = QStandardPaths::findExecutable(text);
    if (found.isEmpty() && text.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = text.left(text.size() - 4);
        found = QStandardPaths::findExecutable(bare);
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(bare.toLower());
    }
    return found;
}

} // namespace shell
