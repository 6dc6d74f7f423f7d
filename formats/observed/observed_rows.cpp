#include "formats/observed/observed_rows.h"

#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QDir>
#include <map>

namespace fentro::observed
{

namespace
{

enum class Kind { Other, Header, Data };

Kind kindOf(const std::string &line)
{
    const std::string t = platform::rightTrimmed(line);
    if (t.empty())
        return Kind::Other;
    if (t[0] == '@')
        return Kind::Header;
    if (t[0] == '!' || t[0] == '*' || t[0] == '$')
        return Kind::Other;
    return Kind::Data;
}

QString field(const std::string &line, int k)
{
    const size_t from = size_t(k) * FieldWidth;
    if (from >= line.size())
        return {};
    return QString::fromLatin1(line.substr(from, FieldWidth)).trimmed();
}

std::string numberField(int n)
{
    const std::string s = std::to_string(n);
    return std::string(s.size() < size_t(FieldWidth) ? FieldWidth - s.size() : 0, ' ') + s;
}

} // namespace

int Block::column(const QString &code) const
{
    for (int i = 0; i < codes.size(); ++i)
        if (codes[i].compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ObservedRows::fieldText(size_t line, int k) const
{
    return line < lines.size() ? field(lines[line], k) : QString();
}

std::optional<double> ObservedRows::value(const Block &block, size_t row, const QString &code) const
{
    const int k = block.column(code);
    if (k < 0 || row >= block.rows.size())
        return std::nullopt;
    const std::optional<double> v = platform::parseNumber(fieldText(block.rows[row], k));
    if (!v || *v == Missing)
        return std::nullopt;
    return v;
}

std::optional<double> ObservedRows::value(const Block &block, size_t row, const QString &code,
                                          platform::rows::Report &problems) const
{
    const int k = block.column(code);
    if (k < 0 || row >= block.rows.size() || block.rows[row] >= lines.size())
        return std::nullopt;
    const size_t lineIndex = block.rows[row];
    const std::string &line = lines[lineIndex];
    const int lineNumber = static_cast<int>(lineIndex) + 1;
    const int first = k * FieldWidth + 1;
    const int end = static_cast<int>(platform::rightTrimmedView(line).size());
    if (k + 1 < block.codes.size() && end >= first && end < first + FieldWidth - 1) {
        problems.add(lineNumber, first, platform::rows::Fault::CutShort, {}, code, false);
        return std::nullopt;
    }
    const std::string_view text =
        static_cast<size_t>(first - 1) < line.size()
            ? std::string_view(line).substr(static_cast<size_t>(first - 1), FieldWidth)
            : std::string_view();
    double v = 0;
    switch (platform::rows::number(text, v)) {
    case platform::rows::Field::Blank:
        return std::nullopt;
    case platform::rows::Field::Bad:
        problems.add(lineNumber, first, platform::rows::Fault::NotANumber, text, code, false);
        return std::nullopt;
    case platform::rows::Field::Value:
        break;
    }
    if (v == Missing)
        return std::nullopt;
    return v;
}

std::vector<std::pair<size_t, size_t>> ObservedRows::rowsOf(int treatment) const
{
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t r = 0; r < blocks[b].trno.size(); ++r)
            if (blocks[b].trno[r] == treatment)
                out.emplace_back(b, r);
    return out;
}

platform::Status parseObservedRows(std::vector<std::string> lines, ObservedRows &out)
{
    out = {};
    out.lines = std::move(lines);
    for (size_t i = 0; i < out.lines.size(); ++i) {
        const std::string &line = out.lines[i];
        switch (kindOf(line)) {
        case Kind::Other:
            break;
        case Kind::Header: {
            Block b;
            b.headerLine = i;
            const std::string t = platform::rightTrimmed(line);
            for (int k = 0; size_t(k) * FieldWidth < t.size(); ++k) {
                QString code = field(t, k);
                if (k == 0 && code.startsWith(QLatin1Char('@')))
                    code.remove(0, 1);
                b.codes << code.toUpper();
            }
            out.blocks.push_back(std::move(b));
            break;
        }
        case Kind::Data: {
            const int lineNumber = int(i) + 1;
            if (out.blocks.empty())
                return platform::Status::failure(
                    QStringLiteral("A data line comes before any column-header line."), {},
                    lineNumber, 1);
            bool ok = false;
            const int trno = field(line, 0).toInt(&ok);
            if (!ok)
                return platform::Status::failure(
                    QStringLiteral("The treatment number is not a whole number."), {}, lineNumber,
                    1);
            out.blocks.back().rows.push_back(i);
            out.blocks.back().trno.push_back(trno);
            break;
        }
        }
    }
    return {};
}

platform::Status readObservedRows(const QString &path, ObservedRows &out)
{
    std::vector<std::string> lines;
    if (platform::Status s = platform::readTextLines(path, lines); !s)
        return s;
    platform::Status s = parseObservedRows(std::move(lines), out);
    if (!s)
        s.file = QDir::toNativeSeparators(path);
    return s;
}

QString observedFilePath(const QString &experimentPath, QChar kind)
{
    if (experimentPath.isEmpty())
        return {};
    const QChar last = experimentPath.back();
    return experimentPath.left(experimentPath.size() - 1) +
           (last.isLower() ? kind.toLower() : kind.toUpper());
}

std::vector<std::string> renumbered(const ObservedRows &file, const std::vector<int> &newTreatments)
{
    // Which block each data line belongs to, so a block's rows are written once, where its first
    // data line stood.
    std::map<size_t, size_t> firstRowOfBlock;
    std::vector<bool> isRow(file.lines.size(), false);
    for (size_t b = 0; b < file.blocks.size(); ++b) {
        for (size_t r : file.blocks[b].rows)
            isRow[r] = true;
        if (!file.blocks[b].rows.empty())
            firstRowOfBlock[file.blocks[b].rows.front()] = b;
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        if (!isRow[i]) {
            out.push_back(file.lines[i]);
            continue;
        }
        const auto first = firstRowOfBlock.find(i);
        if (first == firstRowOfBlock.end())
            continue;
        const Block &b = file.blocks[first->second];
        for (size_t n = 0; n < newTreatments.size(); ++n)
            for (size_t r = 0; r < b.rows.size(); ++r) {
                if (b.trno[r] != newTreatments[n])
                    continue;
                const std::string &row = file.lines[b.rows[r]];
                out.push_back(numberField(int(n) + 1) + (row.size() > size_t(FieldWidth)
                                                             ? row.substr(FieldWidth)
                                                             : std::string()));
            }
    }
    return out;
}

platform::Status writeObservedRows(const QString &path, const std::vector<std::string> &lines)
{
    return platform::writeTextLines(path, lines);
}

} // namespace fentro::observed
