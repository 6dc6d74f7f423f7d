// Writes the twelve summary statistics files of a station ("<code>_A<kind><span>.SUM") from its
// yearly daily weather files, in the fixed columns the weather manager's summary plots read.
// Used once for the demo station; not part of the suite.
//
// Usage: skyrel_make_summary_files <folder of daily files> <code> <output folder>
//
// Statistics: the mean, standard deviation, skewness and excess kurtosis of each variable;
// percentiles 0, 25, 50, 75, 100 by linear interpolation; class counts of fixed-width classes;
// autocorrelations of the daily anomalies from the month's mean at lags 0-5 with the band
// 2/sqrt(n); rain occurrence probabilities PW (wet), PWW (wet after wet), PDW (wet after dry),
// PWWW, PDWW, PWDW, PDDW (wet after the two days named, the earlier first). A wet day has at
// least 0.1 mm.
#include "formats/weather/daily_weather_file.h"
#include "platform/status.h"
#include "weather_manager/core/wm_state.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

struct Day {
    QDate date;
    double v[4]; // TMAX, TMIN, RAIN, SRAD
};

const char *const Names[4] = {"TMAX", "TMIN", "RAIN", "SRAD"};
const char *const Months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Histogram classes per variable: width and first lower bound.
const int ClassWidth[4] = {5, 5, 5, 5};
const int LowerBound[4] = {-10, -20, 0, 0};
const int ClassCount[4] = {11, 11, 20, 7};

bool wet(const Day &d)
{
    return d.v[2] >= 0.1;
}

// A line of blanks with texts put at 1-based columns.
struct Line {
    std::string text;
    void put(int column, const std::string &s)
    {
        const std::size_t at = std::size_t(column - 1);
        if (text.size() < at + s.size())
            text.resize(at + s.size(), ' ');
        text.replace(at, s.size(), s);
    }
    void number(int column, int width, double value, int decimals)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
        put(column, buffer);
    }
    void integer(int column, int width, long value)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
        put(column, buffer);
    }
};

struct Moments {
    double mean = -99, sd = -99, skew = -99, kurt = -99;
};

Moments moments(const std::vector<double> &x)
{
    Moments m;
    const double n = double(x.size());
    if (x.empty())
        return m;
    double s = 0;
    for (double v : x)
        s += v;
    m.mean = s / n;
    double m2 = 0, m3 = 0, m4 = 0;
    for (double v : x) {
        const double d = v - m.mean;
        m2 += d * d;
        m3 += d * d * d;
        m4 += d * d * d * d;
    }
    m2 /= n, m3 /= n, m4 /= n;
    m.sd = x.size() > 1 ? std::sqrt(m2 * n / (n - 1)) : 0;
    m.skew = m2 > 0 ? m3 / std::pow(m2, 1.5) : 0;
    m.kurt = m2 > 0 ? m4 / (m2 * m2) - 3 : 0;
    return m;
}

double percentile(std::vector<double> x, double p)
{
    if (x.empty())
        return -99;
    std::sort(x.begin(), x.end());
    const double at = p * double(x.size() - 1);
    const std::size_t lo = std::size_t(std::floor(at));
    const std::size_t hi = std::min(lo + 1, x.size() - 1);
    return x[lo] + (x[hi] - x[lo]) * (at - double(lo));
}

// A group of days: one calendar month over all years, one month of the record, or one year.
struct Group {
    QString label;      // "JAN", "ALL"
    int year = 0;       // of a month of the record or a year
    int month = 0;      // of a month of the record
    long dayNumber = 0; // days from 30 December 1899 to the group's first day
    std::vector<const Day *> days;
};

std::vector<double> values(const Group &g, int var, const QString &subset)
{
    std::vector<double> out;
    for (const Day *d : g.days) {
        if ((subset == QLatin1String("WET") && !wet(*d)) ||
            (subset == QLatin1String("DRY") && wet(*d)))
            continue;
        // Rain amounts of the wet subset are the wet days' amounts.
        out.push_back(d->v[var]);
    }
    return out;
}

QStringList subsets(int var)
{
    return var == 2
               ? QStringList{QStringLiteral("ALL"), QStringLiteral("WET")}
               : QStringList{QStringLiteral("ALL"), QStringLiteral("WET"), QStringLiteral("DRY")};
}

// Row label columns by span: A month at column 3; M year 4 and month 13 and day number 17;
// Y year 4.
void rowLabel(Line &line, char span, const Group &g)
{
    if (span == 'A') {
        line.put(3, g.label.toStdString());
    } else if (span == 'M') {
        line.integer(4, 4, g.year);
        line.integer(13, 2, g.month);
        line.integer(17, 5, g.dayNumber);
    } else {
        line.integer(4, 4, g.year);
    }
}

void writeFile(const QString &path, const std::vector<std::string> &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    for (const std::string &l : lines) {
        f.write(l.c_str(), qint64(l.size()));
        f.write("\r\n", 2);
    }
}

void sectionHead(std::vector<std::string> &out, const QString &name, const std::string &what)
{
    out.push_back(("*" + name).toStdString() + "  " + what);
    out.push_back("! Summary statistics of daily weather");
    out.push_back("!");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <daily folder> <code> <output folder>\n", argv[0]);
        return 1;
    }
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QString code = QString::fromLocal8Bit(argv[2]).toUpper();
    const QDir out(QString::fromLocal8Bit(argv[3]));
    std::vector<Day> days;
    for (const QString &name : in.entryList({code + QStringLiteral("????.WTH")}, QDir::Files)) {
        // The suite's one daily-weather reader, strictly: a value it cannot read stops the tool
        // with the file, line and variable instead of entering the statistics as -99.
        weather::DailyReadOptions options;
        options.strict = true;
        options.sectionEndsData = true;
        options.only = {weather::TMAX, weather::TMIN, weather::RAIN, weather::SRAD};
        weather::DailyFileData data;
        if (const platform::Status st =
                weather::readDailyFile(in.filePath(name), "@DATE", data, nullptr, options);
            !st) {
            std::fprintf(stderr, "%s\n", qPrintable(st.describe()));
            return 1;
        }
        for (const weather::DayRecord &r : data.days) {
            Day d;
            d.date = skyrel::serialToDate(r.date);
            const weather::Variable slot[4] = {weather::TMAX, weather::TMIN, weather::RAIN,
                                               weather::SRAD};
            for (int k = 0; k < 4; ++k)
                d.v[k] = r.values[slot[k]];
            days.push_back(d);
        }
    }
    std::sort(days.begin(), days.end(), [](auto &a, auto &b) { return a.date < b.date; });
    if (days.empty()) {
        std::fprintf(stderr, "no daily files of %s\n", qPrintable(code));
        return 1;
    }
    const QDate origin(1899, 12, 30);
    // Groups by span.
    std::map<char, std::vector<Group>> groups;
    groups['A'].resize(13);
    for (int m = 0; m < 12; ++m)
        groups['A'][std::size_t(m)].label = QString::fromLatin1(Months[m]);
    groups['A'][12].label = QStringLiteral("ALL");
    for (const Day &d : days) {
        groups['A'][std::size_t(d.date.month() - 1)].days.push_back(&d);
        groups['A'][12].days.push_back(&d);
        auto &monthly = groups['M'];
        if (monthly.empty() || monthly.back().year != d.date.year() ||
            monthly.back().month != d.date.month()) {
            Group g;
            g.year = d.date.year();
            g.month = d.date.month();
            g.dayNumber = long(origin.daysTo(QDate(g.year, g.month, 1)));
            monthly.push_back(g);
        }
        monthly.back().days.push_back(&d);
        auto &yearly = groups['Y'];
        if (yearly.empty() || yearly.back().year != d.date.year()) {
            Group g;
            g.year = d.date.year();
            yearly.push_back(g);
        }
        yearly.back().days.push_back(&d);
    }

    for (char span : {'A', 'M', 'Y'}) {
        // The twelve calendar months only: the means and percentiles take twelve rows by
        // position.
        std::vector<Group> rows = groups[span];
        std::vector<Group> months = rows;
        if (span == 'A')
            months.resize(12);

        // Means: mean, SD, skewness, kurtosis 7 columns apart from 8 (A), 29 (M), 22 (Y).
        std::vector<std::string> ma, pa, ha, ta;
        const int first = span == 'A' ? 8 : span == 'M' ? 29 : 22;
        for (int var = 0; var < 4; ++var)
            for (const QString &subset : subsets(var)) {
                const QString name = QString::fromLatin1(Names[var]) + subset;
                sectionHead(ma, name, "mean, standard deviation, skewness, kurtosis");
                sectionHead(pa, name, "percentiles 0, 25, 50, 75, 100");
                for (const Group &g : months) {
                    const std::vector<double> x = values(g, var, subset);
                    const Moments m = moments(x);
                    Line line;
                    rowLabel(line, span, g);
                    const double stats[4] = {m.mean, m.sd, m.skew, m.kurt};
                    for (int k = 0; k < 4; ++k)
                        line.number(first + 7 * k, 7, stats[k], 2);
                    ma.push_back(line.text);
                    Line p;
                    rowLabel(p, span, g);
                    const double ps[5] = {percentile(x, 0), percentile(x, 0.25), percentile(x, 0.5),
                                          percentile(x, 0.75), percentile(x, 1)};
                    // P0 is read six characters wide from column 8 of the monthly summary.
                    if (span == 'A')
                        p.number(8, 6, ps[0], 1);
                    else
                        p.number(first, 7, ps[0], 1);
                    for (int k = 1; k < 5; ++k)
                        p.number(first + 7 * k, 7, ps[k], 1);
                    pa.push_back(p.text);
                }
                ma.push_back("");
                pa.push_back("");

                // Histogram: class line, heading, then a row per group.
                sectionHead(ha, name, "class counts");
                Line classes;
                classes.put(1, "CW");
                classes.integer(5, span == 'M' ? 3 : 2, ClassWidth[var]);
                classes.integer(span == 'M' ? 12 : 10, 3, LowerBound[var]);
                ha.push_back(classes.text);
                std::string heading = span == 'A'   ? "MONTH N TOTAL"
                                      : span == 'M' ? "YEAR MONTH DAY N MEAN TOTAL"
                                                    : "YEAR N MEAN SD TOTAL";
                for (int k = 0; k < ClassCount[var]; ++k)
                    heading += " C" + std::to_string(k + 1);
                ha.push_back(heading);
                for (const Group &g : rows) {
                    const std::vector<double> x = values(g, var, subset);
                    Line line;
                    rowLabel(line, span, g);
                    std::vector<long> counts(std::size_t(ClassCount[var]), 0);
                    for (double v : x) {
                        long k = long(std::floor((v - LowerBound[var]) / ClassWidth[var]));
                        k = std::clamp<long>(k, 0, ClassCount[var] - 1);
                        ++counts[std::size_t(k)];
                    }
                    const int totalAt = span == 'A' ? 7 : span == 'M' ? 29 : 22;
                    const int countsAt = span == 'A' ? 13 : span == 'M' ? 36 : 29;
                    const int width = span == 'A' ? 6 : 7;
                    line.integer(totalAt, width, long(x.size()));
                    for (std::size_t k = 0; k < counts.size(); ++k)
                        line.integer(countsAt + int(k) * width, width, counts[k]);
                    ha.push_back(line.text);
                }
                ha.push_back("");
            }

        // Autocorrelations (temperatures and radiation, all days) and rain probabilities.
        const int tFirst = span == 'A' ? 8 : span == 'M' ? 29 : 22;
        for (int var : {0, 1, 3, 2}) {
            const QString name = QString::fromLatin1(Names[var]) + QStringLiteral("ALL");
            sectionHead(ta, name,
                        var == 2 ? "PW PWW PDW PWWW PDWW PWDW PDDW" : "band, lags 0 to 5");
            for (const Group &g : rows) {
                Line line;
                if (span == 'A')
                    line.put(5, g.label.toStdString());
                else
                    rowLabel(line, span, g);
                double v[7];
                if (var == 2) {
                    // Wet given the previous day(s), the earlier day first in the name.
                    long n = 0, w = 0, c[6] = {}, t[6] = {};
                    for (std::size_t i = 0; i < g.days.size(); ++i) {
                        const bool today = wet(*g.days[i]);
                        ++n;
                        w += today;
                        if (i >= 1) {
                            const int prev = wet(*g.days[i - 1]) ? 0 : 1; // WW / DW
                            ++t[prev];
                            c[prev] += today;
                        }
                        if (i >= 2) {
                            const bool p1 = wet(*g.days[i - 1]), p2 = wet(*g.days[i - 2]);
                            const int k = 2 + (p2 ? 0 : 1) + (p1 ? 0 : 2); // WW, DW, WD, DD
                            ++t[k];
                            c[k] += today;
                        }
                    }
                    auto ratio = [](long a, long b) { return b > 0 ? double(a) / double(b) : 0.0; };
                    v[0] = ratio(w, n);
                    for (int k = 0; k < 6; ++k)
                        v[k + 1] = ratio(c[k], t[k]);
                } else {
                    // Anomalies from the calendar month's mean, then lags 0 to 5.
                    std::vector<double> a;
                    for (const Day *d : g.days) {
                        const auto &cal = groups['A'][std::size_t(d->date.month() - 1)];
                        a.push_back(d->v[var] -
                                    moments(values(cal, var, QStringLiteral("ALL"))).mean);
                    }
                    const Moments m = moments(a);
                    double c0 = 0;
                    for (double x : a)
                        c0 += (x - m.mean) * (x - m.mean);
                    v[0] = a.empty() ? 0 : 2 / std::sqrt(double(a.size()));
                    for (int lag = 0; lag <= 5; ++lag) {
                        double c = 0;
                        for (std::size_t i = std::size_t(lag); i < a.size(); ++i)
                            c += (a[i] - m.mean) * (a[i - std::size_t(lag)] - m.mean);
                        v[lag + 1] = c0 > 0 ? c / c0 : 0;
                    }
                }
                for (int k = 0; k < 7; ++k)
                    line.number(tFirst + 7 * k, 7, v[k], 3);
                ta.push_back(line.text);
            }
            ta.push_back("");
        }
        const QString prefix = out.filePath(code + QStringLiteral("_A"));
        const QString s = QString(QChar::fromLatin1(span));
        writeFile(prefix + QStringLiteral("M") + s + QStringLiteral(".SUM"), ma);
        writeFile(prefix + QStringLiteral("P") + s + QStringLiteral(".SUM"), pa);
        writeFile(prefix + QStringLiteral("H") + s + QStringLiteral(".SUM"), ha);
        writeFile(prefix + QStringLiteral("T") + s + QStringLiteral(".SUM"), ta);
    }
    return 0;
}
