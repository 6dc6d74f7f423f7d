#include "utilities/update_downloader/core/update_list.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace selvak
{

using platform::Status;

IniText IniText::parse(const QByteArray &bytes)
{
    IniText ini;
    QString section;
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            ini.m_sections[section];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        ini.m_sections[section][line.left(equals).trimmed().toLower()] =
            line.mid(equals + 1).trimmed();
    }
    return ini;
}

bool IniText::hasSection(const QString &section) const
{
    return m_sections.count(section.toLower()) > 0;
}

QStringList IniText::sections() const
{
    QStringList names;
    for (const auto &section : m_sections)
        names << section.first;
    return names;
}

QString IniText::value(const QString &section, const QString &key, const QString &fallback) const
{
    const auto s = m_sections.find(section.toLower());
    if (s == m_sections.end())
        return fallback;
    const auto k = s->second.find(key.toLower());
    return k == s->second.end() ? fallback : k->second;
}

bool isPlainUpdateName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return plain.match(name).hasMatch();
}

std::optional<QString> resolveTargetFolder(const QString &programFolder, const QString &path)
{
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(p).hasMatch() || p.startsWith(QLatin1String("//")))
        return std::nullopt;
    for (const QChar c : p)
        if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('%') ||
            c == QLatin1Char('`') || c == QLatin1Char('$'))
            return std::nullopt;
    // A leading "\" means "below the program folder", as does a plain relative folder.
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    QStringList parts;
    for (const QString &part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    QString folder = QDir::cleanPath(programFolder);
    if (!parts.isEmpty())
        folder += QLatin1Char('/') + parts.join(QLatin1Char('/'));
    return QDir::toNativeSeparators(folder + QLatin1Char('/'));
}

Status readUpdateList(const QString &path, const QString &programFolder, UpdateList &list)
{
    list = UpdateList{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot read %1: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()),
                               path);
    const IniText ini = IniText::parse(file.readAll());
    list.date = ini.value(QStringLiteral("update"), QStringLiteral("date"), QStringLiteral(" "));
    bool countOk = false;
    const qint64 count =
        ini.value(QStringLiteral("files"), QStringLiteral("count")).toLongLong(&countOk);
    if (!countOk || count <= 0)
        return Status::success();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    // The rows are the numbered sections from 1 to count that the file has, in number order;
    // a damaged count cannot make the reader walk numbers the file does not hold.
    std::vector<qint64> numbers;
    for (const QString &name : ini.sections()) {
        bool numeric = false;
        const qint64 n = name.toLongLong(&numeric);
        if (numeric && n >= 1 && n <= count && QString::number(n) == name)
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    for (const qint64 i : numbers) {
        const QString section = QString::number(i);
        UpdateFile f;
        f.number = static_cast<int>(i);
        f.url = ini.value(section, QStringLiteral("url"));
        f.description = ini.value(section, QStringLiteral("descr"));
        f.version = ini.value(section, QStringLiteral("version"));
        f.path = ini.value(section, QStringLiteral("path"));
        auto refuse = [&](const QString &why) {
            list.refused << QStringLiteral("File %1 (%2): %3").arg(i).arg(f.url, why);
        };
        if (!isPlainUpdateName(f.url)) {
            refuse(QStringLiteral("the name is not a plain file name"));
            continue;
        }
        const std::optional<QString> folder = resolveTargetFolder(programFolder, f.path);
        if (!folder) {
            refuse(QStringLiteral("the path \"%1\" is not a folder below the program folder")
                       .arg(f.path));
            continue;
        }
        f.targetFolder = *folder;
        const QString size = ini.value(section, QStringLiteral("size"));
        if (!size.isEmpty()) {
            bool ok = false;
            const qint64 bytes = size.toLongLong(&ok);
            if (!ok || bytes < 0) {
                refuse(QStringLiteral("the size \"%1\" is not a number of bytes").arg(size));
                continue;
            }
            f.size = bytes;
        }
        const QString sha = ini.value(section, QStringLiteral("sha256"));
        if (!sha.isEmpty()) {
            if (!hex.match(sha).hasMatch()) {
                refuse(QStringLiteral("the sha256 \"%1\" is not 64 hexadecimal digits").arg(sha));
                continue;
            }
            f.sha256 = sha.toLower().toLatin1();
        }
        list.files.push_back(f);
    }
    return Status::success();
}

QString refusedEntriesText(const QStringList &refused)
{
    return QStringLiteral("%1 entr%2 of the update list %3 not offered, as %4 not safe to "
                          "install:\n%5")
        .arg(refused.size())
        .arg(refused.size() == 1 ? QStringLiteral("y") : QStringLiteral("ies"))
        .arg(refused.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"))
        .arg(refused.size() == 1 ? QStringLiteral("it is") : QStringLiteral("they are"))
        .arg(refused.join(QLatin1Char('\n')));
}

} // namespace selvak
