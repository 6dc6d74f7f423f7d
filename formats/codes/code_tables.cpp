/*
 * Turns the lines of a code table into entries in two passes. collectCodeTableLines() first drops
 * the lines that do not count and keeps the rest as views with their file line numbers;
 * parseDetailCodes() then walks these, taking "*" lines as titles and the others as entries of the
 * latest title. readDetailCodes() finds and reads DETAIL.CDE and hands its lines to the parser. A
 * failure in parsing leaves no rows behind, so a caller never gets half a table.
 */
#include "formats/codes/code_tables.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QDir>
#include <string_view>

namespace datacodes
{

namespace
{

// A line counts when, blanks trimmed, it is not empty and does not begin with "!".
bool lineCounts(std::string_view line)
{
    // Because of the trimming an indented "!" still marks a comment, whereas the "@" of a header
    // line is looked for in the first column only.
    const std::string_view t = platform::fixed::trimmedView(line, platform::fixed::Spaces);
    return !t.empty() && t.front() != '!';
}

QString text(std::string_view bytes)
{
    return platform::fromCp1252(bytes);
}

} // namespace

platform::Status codeTableFailure(const QString &path, int line, const QString &what)
{
    return platform::Status::failure(QStringLiteral("The file contains invalid data.") +
                                         QDir::toNativeSeparators(path) + QStringLiteral(". ") +
                                         what,
                                     path, line);
}

QString descriptionOrDefault(std::string_view s)
{
    // Blanks are trimmed for this test only. The description itself keeps its leading blanks, and
    // parseDetailCodes() relies on them when it compares wordings.
    if (platform::fixed::trimmedView(s, platform::fixed::Spaces).empty())
        return QStringLiteral("No description");
    QString description = text(s);
    description.remove(QLatin1Char('\''));
    return description;
}

// Lines are appended to out, which is not cleared here, and after a failure it keeps those
// gathered so far.
platform::Status collectCodeTableLines(const std::vector<std::string> &fileLines,
                                       const QString &path, std::vector<CodeTableLine> &out,
                                       const char *stopTitle)
{
    // Lines are looked at and kept in place.
    for (size_t i = 0; i < fileLines.size(); ++i) {
        std::string_view line = platform::rightTrimmedView(fileLines[i]);
        int number = static_cast<int>(i) + 1;
        if (line.substr(0, 4) == "*EXP") {
            if (i + 1 >= fileLines.size())
                return codeTableFailure(
                    path, number,
                    QStringLiteral("Line %1: \"*EXP\" has no following line.").arg(number));
            ++i;
            line = platform::rightTrimmedView(fileLines[i]);
            number = static_cast<int>(i) + 1;
        }
        if ((!line.empty() && line[0] == '@') || !lineCounts(line))
            continue;
        // Without a stop title a "*PHENOLO" line is an ordinary line and is kept like any other.
        if (stopTitle) {
            if (platform::fixed::trimmedView(line, platform::fixed::Spaces) == stopTitle)
                break;
            if (line.substr(0, 8) == "*PHENOLO") {
                // An unused section: skipped up to the next "*" line, which is taken as is.
                size_t k = i + 1;
                // Only a "*" in the first column ends the skipped section; an indented one does
                // not.
                while (k < fileLines.size() && (fileLines[k].empty() || fileLines[k][0] != '*'))
                    ++k;
                if (k >= fileLines.size())
                    return codeTableFailure(
                        path, number,
                        QStringLiteral("Line %1: the section it opens runs to the end of the file.")
                            .arg(number));
                i = k;
                out.push_back({platform::rightTrimmedView(fileLines[k]), static_cast<int>(k) + 1});
                continue;
            }
        }
        out.push_back({line, number});
    }
    return {};
}

platform::Status parseDetailCodes(const std::vector<std::string> &fileLines, const QString &path,
                                  std::vector<DetailCode> &rows)
{
    rows.clear();
    std::vector<CodeTableLine> lines;
    if (platform::Status s = collectCodeTableLines(fileLines, path, lines); !s)
        return s;

    QString type;
    bool haveTitle = false;
    auto addEntry = [&](const CodeTableLine &l) -> platform::Status {
        // The type is also empty after a title line that holds nothing but "*", so the entry below
        // such a line fails here.
        if (!haveTitle || type.isEmpty())
            return codeTableFailure(
                path, l.number,
                QStringLiteral("Line %1: an entry outside a titled section.").arg(l.number));
        const QString code = text(platform::fixed::trimmedView(
            platform::fixed::columns(l.text, 1, 9), platform::fixed::Spaces));
        if (code.isEmpty())
            return codeTableFailure(
                path, l.number,
                QStringLiteral("Line %1: an entry without a code in columns 1-9.").arg(l.number));
        rows.push_back(
            {type, code, descriptionOrDefault(platform::fixed::columns(l.text, 10, 77))});
        return {};
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        const CodeTableLine &l = lines[i];
        // Reading the first character needs no length test, since collectCodeTableLines() passes
        // on no empty line.
        if (l.text[0] == '*') {
            // Titles are cut to 24 characters after the "*".
            const std::string_view title = platform::fixed::trimmedView(
                platform::fixed::columns(l.text, 1, 25), platform::fixed::Spaces);
            type = text(platform::fixed::trimmedView(
                title.size() > 1 ? title.substr(1) : std::string_view(), platform::fixed::Spaces));
            haveTitle = true;
            // A title as the last counting line fails the whole table, and the rows gathered
            // before it are dropped.
            if (i + 1 >= lines.size()) {
                rows.clear();
                return codeTableFailure(
                    path, l.number,
                    QStringLiteral("Line %1: a title without entries.").arg(l.number));
            }
            ++i; // the line after a title is always an entry, whatever it holds
        }
        // After a title i has moved on, so lines[i] is the entry below it while l still refers to
        // the title.
        if (platform::Status s = addEntry(lines[i]); !s) {
            rows.clear();
            return s;
        }
    }

    // Two fertilizer methods share their wording; their codes tell them apart.
    for (DetailCode &row : rows) {
        // The type is compared in its cut form: "Methods - Fertilizer and" is exactly the 24
        // characters kept of a longer title. The three blanks that open each wording are part of
        // the description as read from column 10 on.
        if (row.type == QLatin1String("Methods - Fertilizer and") &&
            (row.description == QLatin1String("   Broadcast on flooded/saturated soil") ||
             row.description == QLatin1String("   Deeply placed urea super granules/p")))
            row.description += QStringLiteral(" (") + row.code + QStringLiteral(")");
    }
    return {};
}

platform::Status readDetailCodes(const QString &suiteFolder, std::vector<DetailCode> &rows,
                                 QString *pathOut)
{
    rows.clear();
    QString path = platform::findFileCaseInsensitive(suiteFolder, QStringLiteral("DETAIL.CDE"));
    const bool found = !path.isEmpty();
    if (!found)
        path = QDir(suiteFolder).filePath(QStringLiteral("DETAIL.CDE"));
    // Set before the checks below, so the caller can name the file even when it is missing or
    // cannot be read.
    if (pathOut)
        *pathOut = path;
    if (!found)
        return platform::Status::failure(QStringLiteral("file not found"), path);
    std::vector<std::string> lines;
    if (platform::Status s = platform::readTextLines(path, lines); !s)
        return s;
    return parseDetailCodes(lines, path, rows);
}

} // namespace datacodes
