/*
 * Finds the project folders and reads the settings each one holds. A folder from listProjects goes
 * to projectFileName, whose path goes to readProjectFile. The parsing first collects the section's
 * keys in a map, then looks up five of them through fieldText, which maps stored paths onto the
 * drive root. startTexts fills the same fields without a file.
 */
#include "climate_phase_years/core/project.h"

#include "platform/files.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace olbrek
{

QStringList listProjects(const QString &programFolder)
{
    QStringList projects;
    const QDir dir(programFolder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        projects << QDir::toNativeSeparators(dir.filePath(name));
    return projects;
}

QString projectFileName(const QString &projectFolder)
{
    QString folder = QDir::fromNativeSeparators(projectFolder);
    // Trailing separators would leave the last section empty; the size test keeps a lone "/"
    // whole.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString name = folder.section(QLatin1Char('/'), -1);
    // Only the part after the last dot goes: folder "Maize.v2" gives "Maize.ini", and "a.b.c"
    // gives "a.b.ini".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    return platform::pathInFolder(folder, name + QStringLiteral(".ini"));
}

namespace
{

QString fieldText(const std::map<QString, QString> &keys, const char *key, const QString &driveRoot)
{
    const auto it = keys.find(QString::fromLatin1(key).toUpper());
    if (it == keys.end())
        return missingValueText();
    // A key that is present but empty stays empty, which keeps it distinct from an absent key's
    // missing text.
    if (it->second.isEmpty())
        return it->second;
    return QDir::toNativeSeparators(platform::nativeFromStored(it->second, driveRoot));
}

} // namespace

platform::Status readProjectFile(const QString &path, const QString &driveRoot,
                                 ProjectFields &fields)
{
    std::vector<std::string> lines;
    const platform::Status st = platform::readTextLines(path, lines);
    // On a failed read the caller's fields keep the texts they had.
    if (!st)
        return st;
    readProjectLines(lines, driveRoot, fields);
    return platform::Status::success();
}

void readProjectLines(const std::vector<std::string> &lines, const QString &driveRoot,
                      ProjectFields &fields)
{
    std::map<QString, QString> keys; // upper-cased key -> value, first one wins
    bool inSection = false;
    for (const std::string &raw : lines) {
        const QString line =
            QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size())).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // Without a closing bracket the rest of the line is the section name, so "[INI" still
            // opens the section.
            const QString section = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = section.compare(QLatin1String("INI"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Drops lines outside the section, lines without "=" and lines with no key before it. The
        // first "=" splits, so a value may contain others.
        if (!inSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        QString value = line.mid(eq + 1).trimmed();
        // The length test keeps a value of one lone quote from counting as both its opening and
        // closing quote.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // emplace leaves an existing key alone, which is what makes the first of two equal keys
        // win.
        keys.emplace(key, value);
    }
    fields.Cold = fieldText(keys, "Cold", driveRoot);
    fields.Nuetral = fieldText(keys, "Nuetral", driveRoot);
    fields.Warm = fieldText(keys, "Warm", driveRoot);
    fields.AutoSep = fieldText(keys, "AutoSep", driveRoot);
    fields.AutoInt = fieldText(keys, "AutoInt", driveRoot);
}

ProjectFields startTexts(const QString &driveRoot)
{
    auto mapped = [&](const char *stored) {
        return QDir::toNativeSeparators(
            platform::nativeFromStored(QString::fromLatin1(stored), driveRoot));
    };
    ProjectFields f;
    f.AutoSep = mapped("C:\\KAVEL45\\Tools\\Olbrek\\WTHKNN040.LST");
    f.AutoInt = mapped("C:\\KAVEL45\\Tools\\Olbrek\\WTHKNN040_multi.LST");
    f.Cold = mapped("C:\\KAVEL45\\Tools\\Olbrek\\LaNina.lst");
    f.Nuetral = mapped("C:\\KAVEL45\\Tools\\Olbrek\\Neutral.lst");
    f.Warm = mapped("C:\\KAVEL45\\Tools\\Olbrek\\ElNino.lst");
    return f;
}

} // namespace olbrek
