#pragma once
// Generated summary-output files in the stand-in model's layouts, for the analysis benchmarks:
// seasonal (treatments x seasons, each treatment's seasons together) and sequence (components
// x years x replicates, year by year through the rotation, RUNNO counting one replicate's runs).
#include "formats/codes/data_cde.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <iterator>

namespace benchgen
{

inline const datacodes::SummaryVariables &demoCodes()
{
    static datacodes::SummaryVariables table = [] {
        datacodes::SummaryVariables t;
        datacodes::ReadDataCDE(QStringLiteral(KAVEL_SOURCE_DIR "/demo"),
                               datacodes::SeasonalDescriptionWidth, t);
        return t;
    }();
    return table;
}

// The summary columns of the demo code table; the five dates first.
inline constexpr const char *Columns[] = {
    "SDAT", "PDAT", "ADAT", "MDAT", "HDAT", "DWAP", "CWAM", "HWAM", "HWAH", "BWAH", "HWUM",
    "H#AM", "H#UM", "HIAM", "LAIX", "IR#M", "IRCM", "PRCP", "ETCP", "ROCM", "DRCM", "SWXM",
    "NI#M", "NICM", "NUCM", "NLCM", "CNAM", "GNAM", "RECM", "PI#M", "PICM", "KI#M", "KICM"};

// Values of one line after its identifiers: dates of the given year, then pseudo-random values
// below 12,000.
inline QByteArray valueFields(int year, int day, unsigned &state)
{
    QByteArray line;
    char buf[32];
    for (size_t c = 0; c < std::size(Columns); ++c) {
        state = state * 1103515245u + 12345u;
        const long v = c < 5 ? long(year) * 1000 + day + long(c) : long((state >> 8) % 12000);
        std::snprintf(buf, sizeof buf, " %7ld", v);
        line += buf;
    }
    return line;
}

inline QByteArray header(const char *identifiers)
{
    QByteArray h = identifiers;
    for (const char *c : Columns)
        h += ' ' + QByteArray(c).rightJustified(7);
    return h + "\r\n";
}

// A seasonal summary: treatments x seasons (2000 + season as the year).
inline QString seasonalFile(const QString &folder, int treatments, int seasons)
{
    const QString path =
        QDir(folder).filePath(QStringLiteral("GEN%1x%2.OSU").arg(treatments).arg(seasons));
    if (QFile::exists(path))
        return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("*SUMMARY : GENERATEMZ Generated seasonal summary\r\n\r\n" +
            header("@RP TN ROC CR TNAM                FNAM    "));
    unsigned state = 12345;
    char buf[64];
    for (int t = 1; t <= treatments; ++t)
        for (int s = 0; s < seasons; ++s) {
            std::snprintf(buf, sizeof buf, "%3d%3d 011 MZ %-19s %-8s", (s + 1) % 1000, t % 1000,
                          "Generated", "FLD00001");
            f.write(buf + valueFields(2000 + s, 100, state) + "\r\n");
        }
    return path;
}

// A sequence summary: components x years x replicates; the components alternate maize and
// fallow, the years start in 1950.
inline QString sequenceFile(const QString &folder, int components, int years, int replicates)
{
    const QString path = QDir(folder).filePath(
        QStringLiteral("SEQ%1x%2x%3.OSU").arg(components).arg(years).arg(replicates));
    if (QFile::exists(path))
        return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("*SUMMARY : GENERATESQ Generated rotation\r\n\r\n" +
            header("@RUNNO TN   ROC CR TNAM                FNAM    "));
    unsigned state = 12345;
    char buf[64];
    for (int r = 0; r < replicates; ++r) {
        int run = 0;
        for (int y = 0; y < years; ++y)
            for (int c = 1; c <= components; ++c) {
                std::snprintf(buf, sizeof buf, "%6d%6d011 %s %-19s %-8s", ++run, c,
                              c % 2 ? "MZ" : "FA", c % 2 ? "Maize" : "Fallow", "FLD00001");
                f.write(buf + valueFields(1950 + y, 90 + c % 200, state) + "\r\n");
            }
    }
    return path;
}

} // namespace benchgen
