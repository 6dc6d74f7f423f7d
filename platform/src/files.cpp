#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace platform
{

QString findFileCaseInsensitive(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    QDir dir(folder);
    if (!dir.exists())
        return {};
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QString pathInFolder(const QString &folder, const QString &name)
{
    const QString found = findFileCaseInsensitive(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

QString resolvePathCaseInsensitive(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = clean.startsWith(QLatin1Char('/'));
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        const QString found = findFileCaseInsensitive(current, parts[i]);
        if (found.isEmpty())
            return path;
        current = found;
    }
    return absolute ? current : QDir::cleanPath(current);
}

QStringList listFilesCaseInsensitive(const QString &folder, const QStringList &patterns)
{
    QDir dir(folder);
    QStringList result;
    if (!dir.exists())
        return result;
    QList<QRegularExpression> regexes;
    for (const QString &p : patterns)
        regexes.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                          QRegularExpression::CaseInsensitiveOption));
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        for (const auto &re : regexes)
            if (re.match(entry).hasMatch()) {
                result.append(dir.filePath(entry));
                break;
            }
    std::sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return result;
}

QString nativeFromStored(const QString &stored, const QString &driveRoot)
{
    QString text = stored.trimmed();
    if (text.startsWith(QLatin1Char('/'))) {
        // A native path. The suite joins folder and file names with "\", so a native folder
        // read from a file may come back as "/data/Maize\X.MZX": those are separators too, and
        // the path stays where it is rather than moving under the drive root.
        if (!text.contains(QLatin1Char('\\')))
            return text;
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return resolvePathCaseInsensitive(text);
    }
    const bool hasDrive = text.size() >= 2 && text[0].isLetter() && text[1] == QLatin1Char(':');
    if (!hasDrive && !text.contains(QLatin1Char('\\')))
        return text; // already native
    if (hasDrive)
        text = text.mid(2);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (hasDrive || text.startsWith(QLatin1Char('/'))) {
        while (text.startsWith(QLatin1Char('/')))
            text.remove(0, 1);
        text = QDir::cleanPath(driveRoot + QLatin1Char('/') + text);
    }
    return resolvePathCaseInsensitive(text);
}

QString storedFromNative(const QString &native)
{
    return QDir::cleanPath(native);
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

} // namespace platform
