#include "formats/codes/data_cde.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include <algorithm>
#include <cctype>

namespace toolcommon
{

namespace
{

QString columns(const std::string &line, size_t from, size_t width)
{
    if (line.size() <= from)
        return {};
    return platform::fromCp1252(std::string_view(line).substr(from, width));
}

bool startsWithSummary(const std::string &line)
{
    if (line.size() < 8)
        return false;
    std::string head = line.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return head == "*SUMMARY";
}

} // namespace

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
    if (path.isEmpty())
        return platform::Status::failure(QStringLiteral("file not found"),
                                         suiteFolder + QStringLiteral("/DATA.CDE"));
    std::vector<std::string> lines;
    platform::Status st = platform::readTextLines(path, lines);
    if (!st.ok)
        return st;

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
        if (!line.empty() && line[0] == '*') {
            inSection = false;
            continue;
        }
        if (line.empty() || line[0] == '@')
            continue;
        SummaryVariable entry{columns(line, 0, 6), columns(line, 7, 15),
                              columns(line, 23, static_cast<size_t>(descriptionWidth))};
        const QString trimmedCode = entry.Code.trimmed();
        if (!(st = add(entry, lineNumber)).ok)
            return st;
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
            const SummaryVariable &last = variables.entries.back();
            rows->push_back({last.Code, last.Label});
        }
    }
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
    auto cut = [](const std::string &line, size_t from, size_t width) {
        return line.size() <= from ? std::string() : line.substr(from, width);
    };
    QString section;
    for (size_t i = skipFirstLine ? 1 : 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // Blank when nothing but blanks, tabs and carriage returns (looked at in place).
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '!' ||
            line[0] == '@')
            continue;
        if (line[0] == '*') {
            std::string head = cut(line, 0, 4);
            std::transform(head.begin(), head.end(), head.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (head != "*EXP")
                section = platform::fromCp1252(cut(line, 1, 18)).trimmed();
            continue;
        }
        codes.push_back({section, cut(line, 0, 7), cut(line, 7, 15), cut(line, 23, 55),
                         static_cast<int>(i) + 1});
    }
}

} // namespace toolcommon
