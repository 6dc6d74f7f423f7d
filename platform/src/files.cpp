#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace platform
{

namespace
{

// The names a folder holds as the system gives them, without "." and "..", each ended by a NUL
// (no name holds one); false when it cannot be listed. One array for a folder of any size.
bool listRawNames(const QString &folder, QByteArray &names)
{
    // Names only, unsorted: a sorted listing with every entry's details costs many times more,
    // and the shell resolves dozens of paths each time it reads its program list.
#ifdef Q_OS_UNIX
    DIR *listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return false;
    while (const dirent *e = ::readdir(listing)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        names.append(e->d_name, static_cast<qsizetype>(std::strlen(e->d_name)) + 1);
    }
    ::closedir(listing);
#else
    if (!QDir(folder).exists())
        return false;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        names.append(QFile::encodeName(entries.fileName()));
        names.append('\0');
    }
#endif
    return true;
}

// The names a folder holds, without "." and ".."; false when it cannot be listed.
bool listNames(const QString &folder, QStringList &names)
{
    QByteArray raw;
    if (!listRawNames(folder, raw))
        return false;
    for (qsizetype at = 0; at < raw.size();) {
        const qsizetype end = raw.indexOf('\0', at);
        names.append(QFile::decodeName(raw.constData() + at));
        at = end + 1;
    }
    return true;
}

bool isAscii(const char *bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Of the raw names (each ended by a NUL) those that equal name ignoring case, the least
// (case-sensitive); empty when none. Plain ASCII names are compared as bytes and only a match is
// turned into text; any other name is compared as text, as case folding may match it to a plain
// one (the Kelvin sign to "k").
QString leastNameIgnoringCase(const QByteArray &raw, const QString &name)
{
    const bool asciiName =
        std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray wanted = asciiName ? name.toLatin1() : QByteArray();
    QString found;
    const char *entry = raw.constData();
    const char *const end = entry + raw.size();
    while (entry < end) {
        const size_t size = std::strlen(entry);
        QString text;
        bool match = false;
        if (asciiName && isAscii(entry, size)) {
            match = size == static_cast<size_t>(wanted.size());
            for (size_t i = 0; match && i < size; ++i)
                match = lowerAscii(entry[i]) == lowerAscii(wanted[static_cast<qsizetype>(i)]);
            if (match)
                text = QString::fromLatin1(entry, static_cast<qsizetype>(size));
        } else {
            text = QFile::decodeName(QByteArray(entry, static_cast<qsizetype>(size)));
            match = text.compare(name, Qt::CaseInsensitive) == 0;
        }
        if (match && (found.isEmpty() || text < found))
            found = text;
        entry += size + 1;
    }
    return found;
}

} // namespace

const QFileInfo &PathLookups::info(const QString &path)
{
    auto known = m_info.find(path);
    if (known == m_info.end()) {
        QFileInfo file(path);
        // Looked at now, once: one stat says whether it exists, what it is, its size and date,
        // where asking whether it exists first would cost a second call for every path found.
        (void)file.isFile();
        known = m_info.insert(path, file);
    }
    return *known;
}

const QStringList *PathLookups::names(const QString &folder)
{
    auto known = m_names.find(folder);
    if (known == m_names.end()) {
        QStringList names;
        known = m_names.insert(folder, listNames(folder, names) ? std::optional<QStringList>(names)
                                                                : std::nullopt);
    }
    return known->has_value() ? &**known : nullptr;
}

const QByteArray *PathLookups::rawNames(const QString &folder)
{
    auto known = m_rawNames.find(folder);
    if (known == m_rawNames.end()) {
        QByteArray names;
        known = m_rawNames.insert(
            folder, listRawNames(folder, names) ? std::optional<QByteArray>(names) : std::nullopt);
    }
    return known->has_value() ? &**known : nullptr;
}

QString PathLookups::nameIgnoringCase(const QString &folder, const QString &name)
{
    const QByteArray *raw = rawNames(folder);
    return raw ? leastNameIgnoringCase(*raw, name) : QString();
}

QString findFileCaseInsensitive(const QString &folder, const QString &name)
{
    return findFileCaseInsensitive(folder, name, nullptr);
}

QString findFileCaseInsensitive(const QString &folder, const QString &name, PathLookups *lookups)
{
    if (name.isEmpty())
        return {};
    QDir dir(folder);
    // A folder that does not exist (or is a file) holds no such name and cannot be listed, so
    // here it need not be asked about first: once for every part of every path resolved adds up.
    const QString exact = dir.filePath(name);
    if (lookups ? lookups->exists(exact) : QFileInfo::exists(exact))
        return exact;
    // Of several names that differ in case only, the least (case-sensitive) is taken, whatever
    // the order the system lists them in. The names are compared as the system gives them: a
    // folder of thousands of entries costs no string for each.
    QString found;
    if (lookups) {
        found = lookups->nameIgnoringCase(dir.path(), name);
    } else {
        QByteArray raw;
        if (listRawNames(dir.path(), raw))
            found = leastNameIgnoringCase(raw, name);
    }
    return found.isEmpty() ? QString() : dir.filePath(found);
}

QString pathInFolder(const QString &folder, const QString &name)
{
    const QString found = findFileCaseInsensitive(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

QString resolvePathCaseInsensitive(const QString &path)
{
    return resolvePathCaseInsensitive(path, nullptr);
}

QString resolvePathCaseInsensitive(const QString &path, PathLookups *lookups)
{
    if (path.isEmpty() || (lookups ? lookups->exists(path) : QFileInfo::exists(path)))
        return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = clean.startsWith(QLatin1Char('/'));
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        const QString found = findFileCaseInsensitive(current, parts[i], lookups);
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
    // A pattern is compiled once per thread: the same few masks are listed again and again, and
    // compiling one costs more than matching a folder's names against it.
    thread_local QHash<QString, QRegularExpression> compiled;
    QList<QRegularExpression> regexes;
    // The usual masks, "*" and "*.ext", are matched by the name's end: a match by the compiled
    // pattern was the most of a listing's cost per name.
    bool all = false;
    QStringList endings;
    for (const QString &p : patterns) {
        if (p == QLatin1String("*")) {
            all = true;
            continue;
        }
        if (p.startsWith(QLatin1String("*.")) && std::all_of(p.cbegin() + 1, p.cend(), [](QChar c) {
                return c.unicode() < 0x80 && c != QLatin1Char('*') && c != QLatin1Char('?') &&
                       c != QLatin1Char('[') && c != QLatin1Char(']') && c != QLatin1Char('\\');
            })) {
            endings.append(p.mid(1));
            continue;
        }
        auto known = compiled.constFind(p);
        if (known == compiled.constEnd()) {
            if (compiled.size() > 64)
                compiled.clear();
            known = compiled.insert(
                p, QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                      QRegularExpression::CaseInsensitiveOption));
        }
        regexes.append(*known);
    }
    const auto matches = [&](const QString &entry) {
        if (all)
            return true;
        for (const QString &ending : endings)
            if (entry.endsWith(ending, Qt::CaseInsensitive))
                return true;
        return std::any_of(regexes.cbegin(), regexes.cend(), [&](const QRegularExpression &re) {
            return re.match(entry).hasMatch();
        });
    };
#ifdef Q_OS_UNIX
    // Names first, the kind of entry only for the names that match: a listing with every
    // entry's details costs a system call per entry.
    DIR *listing = ::opendir(QFile::encodeName(dir.path()).constData());
    if (!listing)
        return result;
    while (const dirent *e = ::readdir(listing)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (!matches(entry))
            continue;
        // Regular files, and links to them; folders, devices and dangling links are no files.
        const bool file =
            e->d_type == DT_REG || ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) &&
                                    QFileInfo(dir.filePath(entry)).isFile());
        if (file)
            result.append(entry);
    }
    ::closedir(listing);
#else
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (matches(entry))
            result.append(entry);
#endif
    sortNamesIgnoringCase(result);
    for (QString &entry : result)
        entry = dir.filePath(entry);
    return result;
}

void sortNamesIgnoringCase(QStringList &names)
{
    // Names that differ in case only keep one order, whatever order the system lists them in.
    // A comparison ignoring case folds each character again each time it is made, which was
    // most of a listing of a crop folder of thousands of files. Names in ASCII (nearly all)
    // are sorted by keys folded once, which orders them the same.
    const bool ascii = std::all_of(names.cbegin(), names.cend(), [](const QString &n) {
        return std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c.unicode() < 0x80; });
    });
    if (!ascii) {
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        return;
    }
    std::vector<std::pair<QString, qsizetype>> keyed; // folded name, place in names
    keyed.reserve(static_cast<size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keyed.emplace_back(names[i].toLower(), i);
    std::sort(keyed.begin(), keyed.end(), [&](const auto &a, const auto &b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : names[a.second] < names[b.second];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &k : keyed)
        sorted.append(names[k.second]);
    names = std::move(sorted);
}

QString nativeFromStored(const QString &stored, const QString &driveRoot)
{
    return nativeFromStored(stored, driveRoot, nullptr);
}

QString nativeFromStored(const QString &stored, const QString &driveRoot, PathLookups *lookups)
{
    QString text = stored.trimmed();
    if (text.startsWith(QLatin1Char('/'))) {
        // A native path. The suite joins folder and file names with "\", so a native folder
        // read from a file may come back as "/data/Maize\X.MZX": those are separators too, and
        // the path stays where it is rather than moving under the drive root.
        if (!text.contains(QLatin1Char('\\')))
            return text;
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return resolvePathCaseInsensitive(text, lookups);
    }
    const bool hasDrive =
        text.size() >= 2 && text.at(0).isLetter() && text.at(1) == QLatin1Char(':');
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
    return resolvePathCaseInsensitive(text, lookups);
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
