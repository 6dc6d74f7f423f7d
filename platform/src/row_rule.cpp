#include "platform/row_rule.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/years.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace platform::rows
{
namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

QString faultText(const Problem &p)
{
    const QString quoted = QStringLiteral("\"%1\"").arg(p.text);
    switch (p.fault) {
    case Fault::NotANumber:
        return QStringLiteral("%1 is not a number").arg(quoted);
    case Fault::NotAnInteger:
        return QStringLiteral("%1 is not a whole number").arg(quoted);
    case Fault::MissingValue:
        return QStringLiteral("the row holds fewer values than its header names");
    case Fault::CutShort:
        return QStringLiteral("the line is cut short");
    case Fault::NotADay:
        return QStringLiteral("%1 is no day of the year").arg(quoted);
    }
    return {};
}

} // namespace

Field number(std::string_view field, double &value)
{
    // The parser takes the blanks around a number itself; only a field that does not read is
    // looked at again, to tell a blank one from a bad one.
    std::optional<double> read = parseNumber(field);
    if (read) {
        value = *read;
        return Field::Value;
    }
    const std::string_view text = fixed::trimmedView(field);
    if (text.empty())
        return Field::Blank;
    // The model's files write some exponents with D; the one number parser takes E. Asked only
    // of a field that did not read, as nearly all do.
    if (text.find_first_of("dD") != std::string_view::npos) {
        std::string copy(text);
        for (char &c : copy)
            if (c == 'd' || c == 'D')
                c = 'E';
        read = parseNumber(copy);
    }
    if (!read)
        return Field::Bad;
    value = *read;
    return Field::Value;
}

Field integer(std::string_view field, int &value)
{
    double read = 0;
    const Field kind = number(field, read);
    if (kind != Field::Value)
        return kind;
    if (std::floor(read) != read || read < std::numeric_limits<int>::min() ||
        read > std::numeric_limits<int>::max())
        return Field::Bad;
    value = static_cast<int>(read);
    return Field::Value;
}

Field dayOfYear(std::string_view field, int &year, int &day)
{
    const std::string_view text = fixed::trimmedView(field);
    if (text.empty())
        return Field::Blank;
    if (text.size() != 5 && text.size() != 7)
        return Field::Bad;
    for (const char c : text)
        if (c < '0' || c > '9')
            return Field::Bad;
    const size_t yearDigits = text.size() - 3;
    int y = 0, d = 0;
    for (size_t i = 0; i < yearDigits; ++i)
        y = y * 10 + (text[i] - '0');
    for (size_t i = yearDigits; i < text.size(); ++i)
        d = d * 10 + (text[i] - '0');
    // A two-digit year's leap day is judged on the year it completes to.
    const int fullYear = yearDigits == 4 ? y : completeYear(y);
    const int last = isLeap(fullYear) ? 366 : 365;
    if (d < 1 || d > last)
        return Field::Bad;
    year = y;
    day = d;
    return Field::Value;
}

void values(std::string_view line, std::vector<std::string_view> &into)
{
    into.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            into.push_back(line.substr(start, i - start));
    }
}

std::optional<RowShape> fixedRow(std::string_view line, int firstColumn,
                                 const std::vector<int> &fieldEnds)
{
    // last column the line fills
    const int end =
        static_cast<int>(fixed::trimmedView(line, fixed::AnyBlank, fixed::Ends::Right).size());
    int start = firstColumn;
    std::optional<RowShape> blankField;
    for (size_t k = 0; k < fieldEnds.size(); ++k) {
        const int fieldEnd = fieldEnds[k];
        // The line stops inside a field that other fields follow: cut short. A last value that
        // ends before its name does is the row's own end.
        if (end < fieldEnd && end >= start && k + 1 < fieldEnds.size())
            return blankField ? blankField : RowShape{Fault::CutShort, end + 1, int(k)};
        if (!blankField) {
            // From the field's end: a value right-aligned under its name is found at once.
            bool empty = true;
            for (int c = std::min(fieldEnd, end); c >= start; --c)
                if (!isBlank(line[static_cast<size_t>(c - 1)])) {
                    empty = false;
                    break;
                }
            // A field wholly past the row's end is named where the row ends: the line has
            // no column of the field itself.
            if (empty)
                blankField = RowShape{Fault::MissingValue, std::min(start, end + 1), int(k)};
        }
        start = fieldEnd + 1;
    }
    return blankField;
}

Report::Report(QString file) : m_file(std::move(file)) {}

void Report::add(Problem problem)
{
    m_problems.push_back(std::move(problem));
}

void Report::add(int line, int column, Fault fault, std::string_view text, QString name,
                 bool rowRefused)
{
    Problem p;
    p.line = line;
    p.column = column;
    p.fault = fault;
    const std::string_view shown = fixed::trimmedView(text);
    p.text = QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
    p.name = std::move(name);
    p.rowRefused = rowRefused;
    m_problems.push_back(std::move(p));
}

int Report::rowsRefused() const
{
    int refused = 0;
    int lastLine = -1;
    for (const Problem &p : m_problems)
        if (p.rowRefused && p.line != lastLine) {
            ++refused;
            lastLine = p.line;
        }
    return refused;
}

QString describe(const Problem &p)
{
    QString where = QStringLiteral("line %1").arg(p.line);
    if (p.column > 0)
        where += QStringLiteral(", column %1").arg(p.column);
    if (!p.name.isEmpty())
        where += QStringLiteral(" (%1)").arg(p.name);
    return QStringLiteral("%1: %2; %3.")
        .arg(where, faultText(p),
             p.rowRefused ? QStringLiteral("the row was not read")
                          : QStringLiteral("the value is left missing"));
}

QString Report::message(int shown) const
{
    if (m_problems.empty())
        return {};
    QStringList lines;
    lines << QStringLiteral("%1:").arg(m_file);
    const size_t count = m_problems.size();
    for (size_t i = 0; i < count && static_cast<int>(i) < shown; ++i)
        lines << describe(m_problems[i]);
    if (static_cast<int>(count) > shown)
        lines << QStringLiteral("... and %1 more.").arg(count - static_cast<size_t>(shown));
    return lines.join(QLatin1Char('\n'));
}

Status Report::status(int shown) const
{
    if (m_problems.empty())
        return Status::success();
    return Status::failure(message(shown), m_file, m_problems.front().line,
                           m_problems.front().column);
}

} // namespace platform::rows
