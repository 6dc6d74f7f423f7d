#include "graph_tool/core/text_rules.h"

#include "platform/text_io.h"
#include "platform/years.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cctype>

namespace penvik
{

ReadResult myReadFile(const QString &path, ReadKind kind, FileLines &lines)
{
    lines.clear();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {ReadOutcome::Missing,
                platform::Status::failure(QStringLiteral("The file does not exist."), path)};
    std::vector<std::string> raw;
    const platform::Status st = platform::readTextLines(path, raw);
    if (!st.ok)
        return {ReadOutcome::Failed, st};
    lines.reserve(raw.size());
    for (std::string &line : raw) {
        const std::string_view t = trimmed(line);
        bool keep = !t.empty() && line[0] != '!';
        if (keep && kind == ReadKind::TFile && t.front() == '*')
            keep = false;
        lines.push_back(keep ? std::move(line) : std::string());
    }
    return {};
}

std::string_view cols(std::string_view line, long from, long to)
{
    if (from < 1)
        from = 1;
    if (to < from || static_cast<size_t>(from) > line.size())
        return {};
    const size_t start = static_cast<size_t>(from - 1);
    return line.substr(start, static_cast<size_t>(to - from + 1));
}

std::string_view trimmed(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\r'))
        --e;
    return text.substr(b, e - b);
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool blank(std::string_view text)
{
    for (char c : text)
        if (c != ' ')
            return false;
    return true;
}

std::optional<double> parseNumber(std::string_view text)
{
    std::string_view t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        ++i;
    }
    const size_t mantissa = i;
    size_t digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            ++digits;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
            ++j;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
        i = j;
    }
    if (i != t.size())
        return std::nullopt;
    double value = 0;
    std::string_view body = t.substr(mantissa);
    // from_chars takes no leading '+' and no bare ".5" problem: it accepts ".5" and "5." fine.
    const auto r = std::from_chars(body.data(), body.data() + body.size(), value);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size())
        return std::nullopt;
    return negative ? -value : value;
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
        if (value > 1000000000L)
            break;
    }
    return negative ? -value : value;
}

std::optional<double> dataValue(std::string_view field, bool minusNineMissing)
{
    const std::optional<double> v = parseNumber(field);
    if (!v || *v == -99.0 || (minusNineMissing && *v == -9.0))
        return std::nullopt;
    return v;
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
    s.remove(QLatin1String("X_Axis_"));
    s.replace(QLatin1String("777"), QLatin1String("%"));
    s.replace(QLatin1String("555"), QLatin1String("#"));
    s.replace(QLatin1String("999"), QLatin1String("@"));
    s.replace(QLatin1String("888"), QLatin1String("$"));
    return s;
}

QString TheDate(const QString &dayText)
{
    if (dayText.size() < 5)
        return {};
    bool ok = false;
    const int day = dayText.mid(4).trimmed().toInt(&ok);
    if (!ok)
        return {};
    const qsizetype blankAt = dayText.indexOf(QLatin1Char(' '));
    if (blankAt < 0)
        return {};
    const int year = dayText.left(blankAt).trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999)
        return {};
    const QDate d = QDate(year, 1, 1).addDays(day - 1);
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

QString dayOfYearText(std::string_view field)
{
    const std::string_view t = trimmed(field);
    int year = 0, day = 0;
    auto allDigits = [](std::string_view s) {
        if (s.empty())
            return false;
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    const size_t blankAt = t.find(' ');
    if (blankAt != std::string_view::npos) {
        const std::string_view y = t.substr(0, blankAt);
        const std::string_view d = trimmed(t.substr(blankAt));
        if (y.size() != 4 || !allDigits(y) || !allDigits(d) || d.size() > 3)
            return {};
        year = std::stoi(std::string(y));
        day = std::stoi(std::string(d));
    } else if (allDigits(t) && t.size() <= 5) {
        const int v = std::stoi(std::string(t));
        year = platform::completeYear(v / 1000);
        day = v % 1000;
    } else if (allDigits(t) && t.size() == 7) {
        const int v = std::stoi(std::string(t));
        year = v / 1000;
        day = v % 1000;
    } else {
        return {};
    }
    if (day < 1 || day > QDate(year, 1, 1).daysInYear())
        return {};
    return QStringLiteral("%1 %2").arg(year, 4, 10, QLatin1Char('0')).arg(day, 3, 10,
                                                                          QLatin1Char('0'));
}

} // namespace penvik
