/*
 * Turns a file on disk into numbered lines and applies the small text conversions its callers need
 * to interpret them. myReadFile first asks isRegularFile, then reads all the bytes and splits them
 * in memory, so a failure leaves the caller's list empty. The remaining functions keep no state
 * and can be called in any order. RemoveSymbols and RestoreSymbols are a pair and must use the
 * same four codes.
 */
#include "graph_tool/core/text_rules.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <qplatformdefs.h>

namespace penvik
{

bool isRegularFile(const QString &path)
{
    QT_STATBUF st;
    return !path.isEmpty() && QT_STAT(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

std::optional<FileStamp> regularFileStamp(const QString &path)
{
    std::optional<FileStamp> stamp = platform::fileStamp(path);
    // A folder or device can have a stamp too; it is dropped here so that callers get one for
    // regular files only.
    if (stamp && !stamp->regularFile)
        stamp.reset();
    return stamp;
}

QString filePathIn(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1String("//")) ||
        folder.contains(QLatin1Char('\\')) || name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        name.startsWith(QLatin1Char(':')))
        return QDir(folder).filePath(name);
    QString path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (!folder.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += name;
    return path;
}

ReadResult myReadFile(const QString &path, ReadKind kind, FileLines &lines)
{
    if (!isRegularFile(path)) {
        lines.clear();
        return {ReadOutcome::Missing,
                platform::Status::failure(QStringLiteral("The file does not exist."), path)};
    }
    QByteArray bytes;
    const platform::Status st = platform::readFileBytes(path, bytes);
    if (!st.ok) {
        lines.clear();
        return {ReadOutcome::Failed, st};
    }
    // The lines straight from the bytes, split as every reader splits them: a line that fails
    // the retention test is never copied, no list of all the lines comes first, and the strings
    // the list holds from an earlier read take the lines in their room.
    const char *data = bytes.constData();
    const size_t size = static_cast<size_t>(bytes.size());
    size_t count = 0;
    // Counts the lines first so that the list gets its final size once. Both passes must split the
    // bytes alike, since k is not checked against that size.
    platform::forEachLine(data, size, [&count](const char *, size_t) { ++count; });
    lines.resize(count);
    size_t k = 0;
    platform::forEachLine(data, size, [&lines, &k, kind](const char *first, size_t length) {
        const std::string_view line(first, length);
        const std::string_view t = platform::fixed::trimmedView(
            platform::fixed::trimmedView(line, " \r", platform::fixed::Ends::Right),
            platform::fixed::Spaces, platform::fixed::Ends::Left);
        // The empty test must come first: it guarantees that line[0] and t.front() exist. "!"
        // counts only in column 1, so " ! note" is kept, while "*" is looked for after leading
        // blanks.
        bool keep = !t.empty() && line[0] != '!';
        if (keep && kind == ReadKind::TFile && t.front() == '*')
            keep = false;
        // A kept line is stored untrimmed, so its columns stay where they were. A rejected one
        // still takes its slot, which keeps index + 1 equal to the line number.
        if (keep)
            lines[k++].assign(line);
        else
            lines[k++].clear();
    });
    return {};
}

// True for empty text as well; a tab counts as content.
bool blank(std::string_view text)
{
    for (char c : text)
        if (c != ' ')
            return false;
    return true;
}

std::optional<double> parseNumber(std::string_view text)
{
    return platform::parseNumber(text);
}

long leadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    long value = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Ends the scan at the first value above the limit, dropping further digits: "12345678901"
        // gives 1234567890.
        if (value > 1000000000L)
            break;
    }
    return negative ? -value : value;
}

QString RemoveSymbols(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('%'), QLatin1String("777"));
    s.replace(QLatin1Char('#'), QLatin1String("555"));
    s.replace(QLatin1Char('@'), QLatin1String("999"));
    s.replace(QLatin1Char('$'), QLatin1String("888"));
    return s;
}

QString RestoreSymbols(const QString &name)
{
    QString s = name;
    // Removed wherever it occurs, in this letter case only: "X_Axis_SW555D" gives "SW#D".
    s.remove(QLatin1String("X_Axis_"));
    s.replace(QLatin1String("777"), QLatin1String("%"));
    s.replace(QLatin1String("555"), QLatin1String("#"));
    s.replace(QLatin1String("999"), QLatin1String("@"));
    s.replace(QLatin1String("888"), QLatin1String("$"));
    return s;
}

} // namespace penvik
