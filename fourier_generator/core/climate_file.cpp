/*
 * Turns one station's parameters into the 815 lines of a climate file and back. The field tables
 * give the columns of the values on both sides: write puts each number through fitted into its
 * field, and read cuts the same columns out again, so a change to a table moves writer and reader
 * together. read finds each table by the start of a line and expects its rows below, numbered from
 * 1; it stops at the first fault. Values come back as rounded to their fields, not with the
 * precision they had in Parameters.
 */
#include "fourier_generator/core/climate_file.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/text_io.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace wxgen::climatefile
{

namespace
{
// read finds this table by "@ MTH    P0", so the blanks are part of the key: the other monthly
// heads begin with "@ MTH" too.
const char *const PrecipitationHead =
    "@ MTH    P0   P01   P11  P001  P011  P101  P111 MEALP  MEB1  MEB2";
const char *const AdditionalHead =
    "@ MTH MTMAX STMAX MTMIN STMIN MSRAD SSRAD SKMAX SKMIN SKRAD  M012  MO13  MO23";
const char *const DailyHead = "@ DAY TMAXD TMAXW TMIND TMINW SRADD SRADW";
// write uses these as column lines and read searches for them whole; their order is that of
// Parameters::harmonics.
const char *const HarmonicHeads[3] = {"@ MTH SPECTMAX", "@ MTH SPECTMIN", "@ MTH SPECTRAD"};
const char *const HarmonicTitles[3] = {"*SPEC TMAX PARAMETERS", "*SPEC TMIN PARAMETERS",
                                       "*SPEC RAD PARAMETERS"};

std::string record(const std::string &text)
{
    std::string s = text;
    if (s.size() < 80)
        s.resize(80, ' ');
    return s;
}

// "." whatever the locale: the file is read on any desktop. The binary value is rounded, halves
// to even, as the climate files have always been written.
std::string fixed(double v, int decimals)
{
    return platform::roundedText(v, decimals, platform::Rounding::HalfToEven,
                                 platform::Digits::Exact, decimals);
}

std::string rightAligned(const std::string &s, int width)
{
    return s.size() >= std::size_t(width) ? s : std::string(std::size_t(width) - s.size(), ' ') + s;
}

// Columns are 1-based, so column 10 starts at index 9; a gap before the field is filled with
// blanks. fitted returns exactly f.width characters, so replace never touches a neighbouring
// field.
void put(std::string &line, const Field &f, double value)
{
    const std::string text = fitted(value, f.width, f.decimals, f.point);
    const std::size_t at = std::size_t(f.column - 1);
    if (line.size() < at + text.size())
        line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

// Unlike put, this does not shorten a number that is too wide, so the width passed must hold the
// largest month or day.
void putInteger(std::string &line, int column, int width, int value)
{
    const std::string text = rightAligned(std::to_string(value), width);
    const std::size_t at = std::size_t(column - 1);
    if (line.size() < at + text.size())
        line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

// An empty row with room up to the end of its last field: the row grows field by field, and
// growing it in steps would cost more than writing the numbers.
std::string rowLine(const Field &last)
{
    std::string line;
    line.reserve(std::size_t(last.column + last.width - 1));
    return line;
}

// Whether the line ends inside the field: the right-aligned value lost its last characters
// ("12." of "12.34"), and what is left would read as another number.
bool cutInside(const std::string &line, int column, int width)
{
    // The end is the column of the last character that is not blank. For a field over columns 7 to
    // 11, an end of 9 is a cut and 11 is a whole value; 6 or less means an empty field, which
    // number refuses on its own.
    const int end = int(platform::rightTrimmedView(line).size());
    return end >= column && end < column + width - 1;
}

// A field as written: blanks around a decimal number in any form.
bool number(const std::string &line, int column, int width, double &value)
{
    if (cutInside(line, column, width))
        return false;
    const std::string text = platform::fixed::trimmed(
        platform::fixed::columns(line, column, column + width - 1), platform::fixed::Spaces);
    if (text.empty())
        return false;
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
            return false; // NaN, INF and asterisks are refused
    // value is set only on success. An exponent never gets this far, as the letter e is refused
    // above.
    const std::optional<double> parsed = platform::parseNumber(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}
} // namespace

// LAT stands in columns 10 to 15, LONG in 18 to 24, ELEV in 27 to 30. An elevation of 10 is
// written as " 10."; 1234 fills all four columns and goes without its point.
const std::array<Field, 3> &stationFields()
{
    static const std::array<Field, 3> f = {{{10, 6, 3}, {18, 7, 3}, {27, 4, 0, true}}};
    return f;
}

const std::array<Field, 10> &precipitationFields()
{
    static const std::array<Field, 10> f = {{{7, 5, 3},
                                             {13, 5, 3},
                                             {19, 5, 3},
                                             {25, 5, 3},
                                             {31, 5, 3},
                                             {37, 5, 3},
                                             {43, 5, 3},
                                             {49, 5, 3},
                                             {55, 6, 2},
                                             {62, 6, 2}}};
    return f;
}

// The three correlations at the end have three decimals in five columns: -0.123 would need six and
// is written as -.123, and -1 as -1.00.
const std::array<Field, 12> &additionalFields()
{
    static const std::array<Field, 12> f = {{{7, 5, 2},
                                             {13, 5, 2},
                                             {19, 5, 2},
                                             {25, 5, 2},
                                             {31, 5, 2},
                                             {37, 5, 2},
                                             {43, 5, 2},
                                             {49, 5, 2},
                                             {55, 5, 2},
                                             {61, 5, 3},
                                             {67, 5, 3},
                                             {73, 5, 3}}};
    return f;
}

const std::array<Field, 6> &dailyFields()
{
    static const std::array<Field, 6> f = {
        {{7, 5, 2}, {13, 5, 2}, {19, 5, 2}, {25, 5, 2}, {31, 5, 2}, {37, 5, 2}}};
    return f;
}

// Six columns a value, five for the number and one blank: k = 1 starts at column 7 and k = 31 at
// 187, so a row ends at column 191.
Field harmonicField(int k)
{
    return {6 * k + 1, 5, 2};
}

// Takes the first text that fits, going from the most decimals to none, and returns exactly width
// characters. With width 5 and 2 decimals, 123.456 gives 123.46, which is too long, and then
// 123.5; 1234.6 ends as " 1235".
std::string fitted(double value, int width, int decimals, bool point)
{
    if (std::isnan(value))
        return width >= 3 ? rightAligned("NaN", width) : std::string(std::size_t(width), '*');
    // In a width of 3, INF fits and -INF turns into asterisks. number refuses all these texts when
    // the file is read back.
    if (std::isinf(value)) {
        const std::string s = value < 0 ? "-INF" : "INF";
        return int(s.size()) <= width ? rightAligned(s, width)
                                      : std::string(std::size_t(width), '*');
    }
    // The zero goes before a decimal does: -0.25 in five columns with three decimals becomes
    // -.250, not -0.25.
    for (int d = decimals; d >= 1; --d) {
        std::string s = fixed(value, d);
        if (int(s.size()) > width) {
            // Without the zero before the point: -.250, .500.
            if (s.compare(0, 2, "0.") == 0)
                s.erase(0, 1);
            else if (s.compare(0, 3, "-0.") == 0)
                s.erase(1, 1);
        }
        if (int(s.size()) <= width)
            return rightAligned(s, width);
    }
    const std::string whole = fixed(value, 0);
    if (point && int(whole.size()) + 1 <= width)
        return rightAligned(whole + ".", width);
    if (int(whole.size()) <= width)
        return rightAligned(whole, width);
    return std::string(std::size_t(width), '*');
}

std::string titleRecord(const std::string &text)
{
    return record(text);
}

// The code is cut or padded to four characters and fills columns 3 to 6; put adds the blanks up to
// LAT.
std::string stationRow(const std::string &code, double lat, double lon, double elev)
{
    std::string padded = code;
    padded.resize(4, ' ');
    std::string station = "  " + padded;
    put(station, stationFields()[0], lat);
    put(station, stationFields()[1], lon);
    put(station, stationFields()[2], elev);
    return station;
}

std::vector<std::string> write(const Parameters &p)
{
    std::vector<std::string> out;
    // 7 lines down to the precipitation head and its 12 rows, 3 + 12 for the additional variables,
    // 2 x (3 + 365) for the daily curves and 3 x (3 + 12) for the harmonics make 815.
    out.reserve(815);
    std::string code = p.code;
    code.resize(4, ' ');
    out.push_back(record("*CLIMATE:" + code));
    out.emplace_back();
    out.push_back(record("@ STAT      LAT     LONG  ELEV"));
    out.push_back(stationRow(code, p.lat, p.lon, p.elev));
    out.emplace_back();
    out.push_back(record("*PRECIPITATION PARAMETERS"));
    out.push_back(record(PrecipitationHead));
    for (int m = 0; m < 12; ++m) {
        std::string line = rowLine(precipitationFields().back());
        // Width 5 from column 1 ends in column 5, as width 2 from column 4 does in the other
        // monthly tables; read looks in columns 4 and 5 for all of them.
        putInteger(line, 1, 5, m + 1);
        for (std::size_t k = 0; k < 10; ++k)
            put(line, precipitationFields()[k], p.precipitation[std::size_t(m)][k]);
        out.push_back(line);
    }
    out.emplace_back();
    out.push_back(record("*ADDITIONAL VARIABLE PARAMETERS"));
    out.push_back(record(AdditionalHead));
    for (int m = 0; m < 12; ++m) {
        std::string line = rowLine(additionalFields().back());
        putInteger(line, 4, 2, m + 1);
        for (std::size_t k = 0; k < 12; ++k)
            put(line, additionalFields()[k], p.additional[std::size_t(m)][k]);
        out.push_back(line);
    }
    // Both daily blocks have the same column line, so read needs the title to find the second one.
    for (int block = 0; block < 2; ++block) {
        out.emplace_back();
        out.push_back(record(block == 0 ? "*DAILY MEANS" : "*DAILY SDS"));
        out.push_back(record(DailyHead));
        const auto &rows = block == 0 ? p.means : p.sds;
        for (int day = 0; day < 365; ++day) {
            std::string line = rowLine(dailyFields().back());
            putInteger(line, 3, 3, day + 1);
            for (std::size_t k = 0; k < 6; ++k)
                put(line, dailyFields()[k], rows[std::size_t(day)][k]);
            out.push_back(line);
        }
    }
    for (int v = 0; v < 3; ++v) {
        out.emplace_back();
        out.push_back(record(HarmonicTitles[v]));
        out.push_back(record(HarmonicHeads[v]));
        for (int m = 0; m < 12; ++m) {
            std::string line = rowLine(harmonicField(31));
            putInteger(line, 4, 2, m + 1);
            for (int k = 1; k <= 31; ++k)
                put(line, harmonicField(k),
                    p.harmonics[std::size_t(v)][std::size_t(m)][std::size_t(k - 1)]);
            out.push_back(line);
        }
    }
    return out;
}

// p is filled while the rows are read, so after a false return it holds a mix of old and new
// values. error is set only on a fault. Each table is searched from the first line on, so apart
// from the two daily blocks their order does not matter.
bool read(const std::vector<std::string> &lines, Parameters &p, ReadError &error)
{
    auto fail = [&](int line, int column, const std::string &what) {
        error = {line, column, what};
        return false;
    };
    auto find = [&](const std::string &start, std::size_t from) -> long {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].compare(0, start.size(), start) == 0)
                return long(i);
        return -1;
    };
    // head is the 0-based index of the column line, so row r lies at head + r, which is line head
    // + r + 1 in an error. store gets the row counted from 0.
    auto rows = [&](long head, int count, int monthColumn, int monthWidth, const auto &fields,
                    auto &&store) -> bool {
        for (int r = 1; r <= count; ++r) {
            const std::size_t i = std::size_t(head + r);
            // The table's head may be the last line or missing, so the row after it can lie
            // past the end: the line named is then the one after the file's last.
            if (i >= lines.size())
                return fail(int(lines.size()) + 1, 1,
                            "a row of the table; the file ends before it");
            // The row number catches a lost or doubled row: without day 40, day 41 stands in its
            // place and is refused, instead of all later days moving up by one.
            double row = 0;
            if (!number(lines[i], monthColumn, monthWidth, row) || int(row) != r)
                return fail(int(i) + 1, monthColumn, "row number " + std::to_string(r));
            for (std::size_t k = 0; k < fields.size(); ++k) {
                double v = 0;
                if (!number(lines[i], fields[k].column, fields[k].width, v))
                    return fail(int(i) + 1, fields[k].column,
                                cutInside(lines[i], fields[k].column, fields[k].width)
                                    ? "a number; the line is cut short inside it"
                                    : "a number");
                store(r - 1, k, v);
            }
        }
        return true;
    };
    if (lines.empty() || lines[0].compare(0, 9, "*CLIMATE:") != 0)
        return fail(1, 1, "\"*CLIMATE:\" and the station code");
    p.code = platform::fixed::columns(lines[0], 10, 13);
    const long station = find("@ STAT", 0);
    if (station < 0 || std::size_t(station + 1) >= lines.size())
        return fail(0, 0, "the \"@ STAT\" table");
    const std::string &s = lines[std::size_t(station + 1)];
    double *values[3] = {&p.lat, &p.lon, &p.elev};
    for (std::size_t k = 0; k < 3; ++k)
        if (!number(s, stationFields()[k].column, stationFields()[k].width, *values[k]))
            return fail(int(station) + 2, stationFields()[k].column, "a number");
    const long precip = find("@ MTH    P0", 0);
    if (precip < 0)
        return fail(0, 0, "the precipitation table");
    if (!rows(precip, 12, 4, 2, precipitationFields(),
              [&](int m, std::size_t k, double v) { p.precipitation[std::size_t(m)][k] = v; }))
        return false;
    const long additional = find("@ MTH MTMAX", 0);
    if (additional < 0)
        return fail(0, 0, "the additional-variable table");
    if (!rows(additional, 12, 4, 2, additionalFields(),
              [&](int m, std::size_t k, double v) { p.additional[std::size_t(m)][k] = v; }))
        return false;
    // The first "@ DAY" head is taken as the means, so that block must come before the standard
    // deviations. Those are found by their title, and sdsTitle + 1 is their column line.
    const long means = find("@ DAY TMAXD", 0);
    const long sdsTitle = find("*DAILY SDS", 0);
    if (means < 0 || sdsTitle < 0)
        return fail(0, 0, "the daily means and standard deviations");
    if (!rows(means, 365, 3, 3, dailyFields(),
              [&](int d, std::size_t k, double v) { p.means[std::size_t(d)][k] = v; }))
        return false;
    if (!rows(sdsTitle + 1, 365, 3, 3, dailyFields(),
              [&](int d, std::size_t k, double v) { p.sds[std::size_t(d)][k] = v; }))
        return false;
    std::array<Field, 31> harmonic;
    for (int k = 1; k <= 31; ++k)
        harmonic[std::size_t(k - 1)] = harmonicField(k);
    for (int v = 0; v < 3; ++v) {
        const long head = find(HarmonicHeads[v], 0);
        if (head < 0)
            return fail(0, 0, std::string("the table \"") + HarmonicHeads[v] + "\"");
        if (!rows(head, 12, 4, 2, harmonic, [&](int m, std::size_t k, double x) {
                p.harmonics[std::size_t(v)][std::size_t(m)][k] = x;
            }))
            return false;
    }
    return true;
}

} // namespace wxgen::climatefile
