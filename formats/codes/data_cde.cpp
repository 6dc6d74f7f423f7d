/*
 * Reads variable and code lists from files laid out in fixed columns. ReadDataCDE() takes just the
 * "*SUMMARY" sections of DATA.CDE and adds a few entries of its own, while ReadDataCDECodes() and
 * dataCdeCodesFromLines() take the entries of all sections, each with its section title and line
 * number. Both clear their results first, so a file that cannot be read leaves them empty.
 */
#include "formats/codes/data_cde.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

namespace datacodes
{

namespace
{

QString fieldText(const std::string &line, int first, int last)
{
    return platform::fromCp1252(platform::fixed::columns(line, first, last));
}

bool startsWithSummary(const std::string &line)
{
    // Only the first eight characters count, in upper or lower case, so a longer title that begins
    // with "*Summary" matches too.
    return line.size() >= 8 && platform::fixed::upper(line.substr(0, 8)) == "*SUMMARY";
}

} // namespace

// Blanks around either code and the case of letters do not matter, so "picm" finds "PICM  ". Of
// duplicate codes the first one in the list is returned. The pointer refers into entries and is
// valid only until that list changes.
const SummaryVariable *SummaryVariables::find(const QString &code) const
{
    const QString wanted = code.trimmed();
    for (const SummaryVariable &v : entries)
        if (v.Code.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

QString dataCdePath(const QString &suiteFolder)
{
    return platform::findFileCaseInsensitive(suiteFolder, QStringLiteral("DATA.CDE"));
}

platform::Status ReadDataCDE(const QString &suiteFolder, int descriptionWidth,
                             SummaryVariables &variables, std::vector<VariableListRow> *rows)
{
    variables.entries.clear();
    if (rows)
        rows->clear();
    const QString path = dataCdePath(suiteFolder);
    // An empty path means that the file was not found; the failure then names the place where it
    // was expected.
    if (path.isEmpty())
        return platform::Status::failure(QStringLiteral("file not found"),
                                         suiteFolder + QStringLiteral("/DATA.CDE"));
    std::vector<std::string> lines;
    platform::Status st = platform::readTextLines(path, lines);
    if (!st.ok)
        return st;

    // Every entry goes through this check, the added ones included. When the limit is reached
    // reading ends with a failure, but the entries read up to then stay in variables.
    auto add = [&](SummaryVariable entry, int lineNumber) -> platform::Status {
        if (variables.count() >= SummaryVariables::MaxEntries)
            return platform::Status::failure(
                QStringLiteral("more than %1 summary variables; the rest are not read")
                    .arg(SummaryVariables::MaxEntries),
                path, lineNumber);
        variables.entries.push_back(std::move(entry));
        return platform::Status::success();
    };

    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = platform::rightTrimmed(lines[i]);
        const int lineNumber = static_cast<int>(i) + 1;
        // A "*SUMMARY" title always opens a section, also right after another section, so
        // no variables are lost between two adjacent summary sections.
        if (startsWithSummary(line)) {
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        // Any other title closes the section, and lines are passed over until the next "*SUMMARY".
        if (!line.empty() && line[0] == '*') {
            inSection = false;
            continue;
        }
        if (line.empty() || line[0] == '@')
            continue;
        // The description starts at column 24, so a descriptionWidth of 50 takes columns 24 to 73.
        SummaryVariable entry{fieldText(line, 1, 6), fieldText(line, 8, 22),
                              fieldText(line, 24, 23 + descriptionWidth)};
        const QString trimmedCode = entry.Code.trimmed();
        if (!(st = add(entry, lineNumber)).ok)
            return st;
        // PICM and PI#M each bring a second entry with the same label and description under the
        // code POCM or PO#M. The new code is filled up to six characters, the width of the code
        // columns 1-6.
        QString aliasCode;
        if (trimmedCode == QLatin1String("PICM"))
            aliasCode = QStringLiteral("POCM  ");
        else if (trimmedCode == QLatin1String("PI#M"))
            aliasCode = QStringLiteral("PO#M  ");
        if (!aliasCode.isEmpty()) {
            entry.Code = aliasCode;
            if (!(st = add(entry, lineNumber)).ok)
                return st;
        }
        if (rows) {
            // This is the entry added last, so for a PICM line the row carries POCM.
            const SummaryVariable &last = variables.entries.back();
            rows->push_back({last.Code, last.Label});
        }
    }
    // SOIL_I is added after the file's own variables, without label or description and without a
    // row in rows. It counts towards the limit, so a list that is already full fails here.
    return add(SummaryVariable{QStringLiteral("SOIL_I"), {}, {}}, static_cast<int>(lines.size()));
}

platform::Status ReadDataCDECodes(const QString &path, std::vector<CodeLine> &codes,
                                  bool skipFirstLine)
{
    codes.clear();
    std::vector<std::string> lines;
    platform::Status st = platform::readTextLines(path, lines);
    if (!st.ok)
        return st;
    dataCdeCodesFromLines(lines, codes, skipFirstLine);
    return platform::Status::success();
}

void dataCdeCodesFromLines(const std::vector<std::string> &lines, std::vector<CodeLine> &codes,
                           bool skipFirstLine)
{
    codes.clear();
    // Makes copies, so the codes do not depend on lines afterwards. The slices are not trimmed.
    const auto cut = [](const std::string &line, int first, int last) {
        return std::string(platform::fixed::columns(line, first, last));
    };
    QString section;
    // Skipping the first line does not shift the numbers: the second line of the file is still
    // reported as 2.
    for (size_t i = skipFirstLine ? 1 : 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // Blank when nothing but blanks, tabs and carriage returns (looked at in place).
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '!' ||
            line[0] == '@')
            continue;
        if (line[0] == '*') {
            // A "*EXP" line leaves the section as it was, so entries below it still belong to the
            // title above. Entries before the first title get an empty section.
            if (platform::fixed::upper(platform::fixed::columns(line, 1, 4)) != "*EXP")
                section = platform::fromCp1252(platform::fixed::columns(line, 2, 19)).trimmed();
            continue;
        }
        codes.push_back({section, cut(line, 1, 7), cut(line, 8, 22), cut(line, 24, 78),
                         static_cast<int>(i) + 1});
    }
}

} // namespace datacodes
