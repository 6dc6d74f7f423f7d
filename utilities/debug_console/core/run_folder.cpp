/*
 * Chooses a run's folder by comparing canonical paths, and after the run collects the error file
 * from such a folder if it is recent enough.
 */
#include "utilities/debug_console/core/run_folder.h"

#include "platform/files.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>

namespace munteo
{

QString defaultWorkFolder(const QString &current, const QString &programFolder,
                          const QStringList &arguments)
{
    const QString here = QDir(current).canonicalPath();
    // canonicalPath() is empty for a folder that does not exist; without the first check two
    // missing folders would compare as equal.
    if (here.isEmpty() || here != QDir(programFolder).canonicalPath())
        return current;
    for (const QString &argument : arguments) {
        if (!argument.contains(QLatin1Char('/')))
            continue;
        // Relative arguments are resolved against current, not the process's own folder. The first
        // file found outside the program folder decides.
        const QFileInfo file(QDir(current), argument);
        if (file.isFile() && file.absoluteDir().canonicalPath() != here)
            return file.absolutePath();
    }
    return current;
}

ErrorFile errorFileOfRun(const QString &workFolder, const QDateTime &since)
{
    ErrorFile e;
    const QString path = platform::findFileCaseInsensitive(workFolder, QStringLiteral("Error.out"));
    if (path.isEmpty() || QFileInfo(path).lastModified() < since)
        return e;
    std::vector<std::string> lines;
    // An unreadable file gives the same empty result as none.
    if (!platform::readTextLines(path, lines).ok)
        return e;
    e.path = QDir::toNativeSeparators(path);
    for (const std::string &line : lines)
        e.lines << QString::fromLatin1(line.data(), qsizetype(line.size()));
    return e;
}

} // namespace munteo
