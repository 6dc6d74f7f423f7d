#include "formats/observed/observed_rows.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QDir>
#include <algorithm>
#include <map>

namespace observed
{

namespace
{

enum class LineKind { Other, Header, Data };

LineKind kindOf(const std::string &line)
{
    const std::string t = platform::rightTrimmed(line);
    if (t.empty())
        return LineKind::Other;
    if (t[0] == '@')
        return LineKind::Header;
    if (t[0] == '*' || t[0] == '$')
        return LineKind::Other;
    // A comment row may stand after blanks, as the editor writes a section's note rows.
    if (t[t.find_first_not_of(' ')] == '!')
        return LineKind::Other;
    return LineKind::Data;
}

QString field(const std::string &line, int k)
{
    return QString::fromLatin1(fieldBytes(line, k)).trimmed();
}

bool blankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The row with its treatment number replaced by n where the old one stood: the new number ends
// in the old one's last column, so the blanks after it (a row whose number ends in column 5
// keeps column 6 blank) and every other byte stay. A longer number takes the blanks after the
// old one, within the field's six columns.
std::string withNumber(const std::string &row, int n)
{
    const std::string digits = std::to_string(n);
    size_t last = std::min(row.size(), size_t(FieldWidth));
    while (last > 0 && blankByte(row[last - 1]))
        --last;
    const size_t end = std::min(std::max(last, digits.size()), size_t(FieldWidth));
    const size_t lead = end > digits.size() ? end - digits.size() : 0;
    return std::string(lead, ' ') + digits + (end < row.size() ? row.substr(end) : std::string());
}

} // namespace

std::string_view fieldBytes(std::string_view line, int k)
{
    return platform::fixed::columns(line, fieldStart(k), fieldStart(k) + FieldWidth - 1);
}

namespace
{

// A value that runs over the edge of field k, into the next field or in from the one before, is
// no value of either field: the whole run of characters and the column where it starts.
struct Spill {
    std::string_view text;
    int column = 0;
};

std::optional<Spill> spillOf(std::string_view line, int k)
{
    const size_t from = static_cast<size_t>(k) * FieldWidth;
    const size_t to = from + FieldWidth; // one past the field
    if (from >= line.size())
        return std::nullopt;
    size_t inRun = 0;
    if (from > 0 && !blankByte(line[from]) && !blankByte(line[from - 1]))
        inRun = from;
    else if (to < line.size() && !blankByte(line[to - 1]) && !blankByte(line[to]))
        inRun = to - 1;
    else
        return std::nullopt;
    size_t start = inRun, end = inRun;
    while (start > 0 && !blankByte(line[start - 1]))
        --start;
    while (end < line.size() && !blankByte(line[end]))
        ++end;
    return Spill{line.substr(start, end - start), static_cast<int>(start) + 1};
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

std::optional<double> fieldValue(std::string_view line, int lineNumber, const Block &block, int k,
                                 platform::rows::Report &problems)
{
    if (k < 0)
        return std::nullopt;
    const QString code = k < block.codes.size() ? block.codes[k] : QString();
    const int first = fieldStart(k);
    const int end = static_cast<int>(platform::rightTrimmedView(line).size());
    if (k + 1 < block.codes.size() && end >= first && end < first + FieldWidth - 1) {
        problems.add(lineNumber, first, platform::rows::Fault::CutShort, {}, code, false);
        return std::nullopt;
    }
    if (const std::optional<Spill> spill = spillOf(line, k)) {
        problems.add(lineNumber, spill->column, platform::rows::Fault::NotANumber, spill->text,
                     code, false);
        return std::nullopt;
    }
    const std::string_view text = fieldBytes(line, k);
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

std::optional<platform::rows::RowShape> rowShape(std::string_view line, const Block &block,
                                                 int first)
{
    std::vector<int> ends;
    for (int k = first; k < block.codes.size(); ++k)
        ends.push_back(fieldStart(k) + FieldWidth - 1);
    if (ends.empty())
        return std::nullopt;
    return platform::rows::fixedRow(line, fieldStart(first), ends);
}

std::optional<double> ObservedRows::value(const Block &block, size_t row, const QString &code,
                                          platform::rows::Report &problems) const
{
    const int k = block.column(code);
    if (k < 0 || row >= block.rows.size() || block.rows[row] >= lines.size())
        return std::nullopt;
    const size_t lineIndex = block.rows[row];
    return fieldValue(lines[lineIndex], static_cast<int>(lineIndex) + 1, block, k, problems);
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

namespace
{

Block headerBlock(const std::string &line, size_t index)
{
    Block b;
    b.headerLine = index;
    // Each six-column field names its code between blanks of any kind: a code after a tab or a
    // no-break space is the code itself.
    const std::string_view t = platform::fixed::headingTrimmed(line);
    const size_t end = t.empty() ? 0 : static_cast<size_t>(t.data() - line.data()) + t.size();
    for (int k = 0; size_t(k) * FieldWidth < end; ++k) {
        std::string_view code = platform::fixed::headingTrimmed(fieldBytes(line, k));
        if (k == 0 && !code.empty() && code.front() == '@')
            code = platform::fixed::headingTrimmed(code.substr(1));
        b.codes << QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())).toUpper();
    }
    return b;
}

// The one walk over the lines: header lines open blocks, data lines join the last one. `onBad`
// is told of a data line that cannot join a block (before any header, or with a treatment number
// that is no whole number) and says whether the walk goes on.
template <typename OnBad>
void walk(const std::vector<std::string> &lines, size_t from, std::vector<Block> &blocks,
          OnBad onBad)
{
    for (size_t i = from; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        switch (kindOf(line)) {
        case LineKind::Other:
            break;
        case LineKind::Header:
            blocks.push_back(headerBlock(line, i));
            break;
        case LineKind::Data: {
            int trno = 0;
            const bool read =
                !blocks.empty() && !spillOf(line, 0) &&
                platform::rows::integer(fieldBytes(line, 0), trno) == platform::rows::Field::Value;
            if (!read) {
                if (!onBad(i, blocks.empty()))
                    return;
                break;
            }
            blocks.back().rows.push_back(i);
            blocks.back().trno.push_back(trno);
            break;
        }
        }
    }
}

} // namespace

void indexObservedRows(const std::vector<std::string> &lines, std::vector<Block> &blocks,
                       platform::rows::Report &problems, size_t from)
{
    blocks.clear();
    walk(lines, from, blocks, [&](size_t i, bool beforeHeader) {
        if (!beforeHeader) {
            const std::optional<Spill> spill = spillOf(lines[i], 0);
            problems.add(static_cast<int>(i) + 1, spill ? spill->column : 1,
                         platform::rows::Fault::NotAnInteger,
                         spill ? spill->text : fieldBytes(lines[i], 0), QStringLiteral("TRNO"));
        }
        return true;
    });
}

platform::rows::Report inLineOrder(const platform::rows::Report &first,
                                   const platform::rows::Report &second)
{
    std::vector<platform::rows::Problem> all = first.problems();
    all.insert(all.end(), second.problems().begin(), second.problems().end());
    std::stable_sort(all.begin(), all.end(),
                     [](const auto &a, const auto &b) { return a.line < b.line; });
    platform::rows::Report out(first.file());
    for (platform::rows::Problem &p : all)
        out.add(std::move(p));
    return out;
}

platform::Status parseObservedRows(std::vector<std::string> lines, ObservedRows &out)
{
    out = {};
    out.lines = std::move(lines);
    platform::Status status;
    walk(out.lines, 0, out.blocks, [&](size_t i, bool beforeHeader) {
        status = platform::Status::failure(
            beforeHeader ? QStringLiteral("A data line comes before any column-header line.")
                         : QStringLiteral("The treatment number is not a whole number."),
            {}, static_cast<int>(i) + 1, 1);
        return false;
    });
    return status;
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
                out.push_back(withNumber(file.lines[b.rows[r]], int(n) + 1));
            }
    }
    return out;
}

platform::Status writeObservedRows(const QString &path, const std::vector<std::string> &lines)
{
    return platform::writeTextLines(path, lines);
}

} // namespace observed
