/*
 * Formats the numbers, names and headings of the analysis reports as lines of Latin-1 text. fmt
 * and fmtInt pad numbers and rightIn pads text; the row builders join these pieces with the
 * results of figureText. Columns line up only while each piece fits its width, because the padding
 * here never cuts: a longer piece pushes the rest of the line to the right.
 */
#include "common/statistics/report_rows.h"

#include "platform/fixed_format.h"
#include "platform/rounding.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace stats
{

namespace
{

// "%<width>.<precision>f", the only form the reports use; false for any other.
bool fixedFormat(const char *format, int &width, int &precision)
{
    // Moves the shared format pointer past the digits. The limit keeps n below 1000, so a long run
    // of digits cannot overflow it.
    auto number = [&format](int &n) {
        if (*format < '0' || *format > '9')
            return false;
        for (n = 0; *format >= '0' && *format <= '9' && n < 100; ++format)
            n = n * 10 + (*format - '0');
        return true;
    };
    // The tests stop at the first mismatch, so nothing is read beyond the closing NUL. "%12.2f"
    // leaves width 12, precision 2 and the pointer at the "f".
    if (*format++ != '%' || !number(width) || *format++ != '.' || !number(precision))
        return false;
    return format[0] == 'f' && format[1] == 0;
}

} // namespace

std::string fmt(const char *format, double value)
{
    // The reports' "%W.Pf" is the one fixed-decimals text, right-aligned in W.
    int width = 0, precision = 0;
    if (fixedFormat(format, width, precision)) {
        std::string out = platform::fixedText(value, precision);
        // With "%5.1f", 2.5 gets two blanks in front, while 12345.6 keeps its seven characters.
        if (int(out.size()) < width)
            out.insert(0, size_t(width) - out.size(), ' ');
        return out;
    }
    // QString::asprintf formats in the C locale, so the point stays a point.
    return QString::asprintf(format, value).toStdString();
}

std::string fmtInt(const char *format, long long value)
{
    // "%lld" and "%<width>lld", the forms the reports use, without the Qt string round trip.
    int width = 0;
    const char *f = format;
    if (*f++ == '%') {
        while (*f >= '0' && *f <= '9' && width < 100)
            width = width * 10 + (*f++ - '0');
        if (std::strcmp(f, "lld") == 0) {
            // The longest long long takes 20 characters with its sign. to_chars writes no closing
            // NUL, so the length comes from r.ptr.
            char digits[24];
            const auto r = std::to_chars(digits, digits + sizeof digits, value);
            const size_t length = size_t(r.ptr - digits);
            std::string out(int(length) < width ? size_t(width) - length : 0, ' ');
            out.append(digits, length);
            return out;
        }
    }
    // Other forms end up here and must still take exactly one long long.
    return QString::asprintf(format, value).toStdString();
}

std::string rightIn(const QString &text, int width)
{
    // Latin-1 has one byte per character, so the size is also the number of columns; in UTF-8 an
    // accented letter would count twice.
    const QByteArray bytes = text.toLatin1();
    std::string s(bytes.constData(), size_t(bytes.size()));
    if (int(s.size()) < width)
        s.insert(0, size_t(width) - s.size(), ' ');
    return s;
}

std::string meanRowStart(int number, const QString &name, const QString &field, const QString &crop)
{
    // When all the pieces fit, the start is 3 + 2 + 19 + 1 + 10 + 1 + 2 = 38 characters long.
    return fmtInt("%3lld", number) + "  " + rightIn(name, 19) + " " + rightIn(field, 10) + " " +
           rightIn(crop, 2);
}

std::string meanRow(std::string start, double mean, double sd, bool present)
{
    // start is a copy of its own, so one prepared start can serve several rows.
    return start + figureText(mean, present, 12, 2) + figureText(sd, present, 12, 2);
}

std::string meanRow(int number, const QString &name, const QString &field, const QString &crop,
                    double mean, double sd, bool present)
{
    return meanRow(meanRowStart(number, name, field, crop), mean, sd, present);
}

std::string percentileRow(int number, const Percentiles &f, bool present)
{
    std::string row = fmtInt("%3lld", number);
    // Room for seven figures of 10 characters, so the loop need not reallocate.
    row.reserve(row.size() + 70);
    for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
        row += figureText(v, present, 10, 1);
    return row;
}

std::string missingValuesLine(const std::vector<int> &numbers,
                              const std::vector<TreatmentFigures> &figures)
{
    std::string line;
    // Stops at the shorter of the two lists. Treatment 2 with 3 of 40 missing and treatment 5 with
    // 1 of 40 give "  Missing values left out: 2: 3 of 40, 5: 1 of 40".
    for (size_t t = 0; t < figures.size() && t < numbers.size(); ++t)
        if (figures[t].missing() > 0)
            line += (line.empty() ? "  Missing values left out: " : ", ") +
                    fmtInt("%lld", numbers[t]) + ": " + fmtInt("%lld", figures[t].missing()) +
                    " of " + fmtInt("%lld", figures[t].total);
    // Empty when nothing is missing, so a caller can tell that there is no line to print.
    return line;
}

std::vector<std::string> reportHead(const char *logName, const QString &fileName,
                                    const QString &title, const QString &code,
                                    const QDateTime &analysisTime)
{
    // The default locale decides how date and time are written, so this line can differ between
    // machines.
    const QLocale locale;
    std::vector<std::string> out{logName, ""};
    auto add = [&out](const QString &s) { out.push_back(s.toLatin1().toStdString()); };
    add(QStringLiteral("Input file      : ") + fileName);
    // Only leading blanks go; blanks at the end of the title stay in the line.
    const QString t =
        platform::fixed::trimmed(title, platform::fixed::Spaces, platform::fixed::Ends::Left);
    add(QStringLiteral("Experiment title: ") + t);
    add(QStringLiteral("Experiment code : ") + code);
    add(QStringLiteral("Analysis time   : ") +
        locale.toString(analysisTime.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
        locale.toString(analysisTime.time(), QLocale::LongFormat));
    return out;
}

} // namespace stats
