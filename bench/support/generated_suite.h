// Pieces of a generated suite folder for the benchmarks that fill look-ups: a year of daily
// weather per file, a cultivar file and a soil file of many profiles, shaped like the real ones.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

namespace kavelbench
{

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Suite folder root/KAVEL45 with the data folders the look-ups read.
inline QString makeSuiteFolders(const QString &root)
{
    const QString suite = root + QStringLiteral("/KAVEL45");
    for (const char *d : {"Weather", "Soil", "Genotype", "Maize"})
        QDir().mkpath(suite + QLatin1Char('/') + QLatin1String(d));
    return suite;
}

// A daily weather file of one year for `station`.
inline QByteArray weatherFileBytes(const QByteArray &station)
{
    static const QByteArray days = [] {
        QByteArray d;
        for (int day = 1; day <= 365; ++day)
            d += QByteArray("81") + QByteArray::number(day).rightJustified(3, '0') +
                 "  15.2  30.1  18.4   0.0\r\n";
        return d;
    }();
    return "*WEATHER DATA : Station " + station + "\r\n@DATE  SRAD\r\n" + days;
}

// Station code S000, S001, ... of station number `n`.
inline QByteArray stationCode(int n)
{
    return QByteArray("S") + QByteArray::number(n).rightJustified(3, '0');
}

inline QByteArray cultivarFileBytes(int cultivars)
{
    QByteArray cul = "*MAIZE CULTIVAR COEFFICIENTS\r\n@VAR#  VRNAME..........\r\n";
    for (int c = 0; c < cultivars; ++c)
        cul += "C" + QByteArray::number(c).rightJustified(5, '0') + " Cultivar " +
               QByteArray::number(c).rightJustified(6, '0') + " . IB0001 200.0 0.300\r\n";
    return cul;
}

// A soil file of `profiles` profiles of six layers each.
inline QByteArray soilFileBytes(int profiles)
{
    QByteArray sol = "*SOILS: generated\r\n";
    for (int p = 0; p < profiles; ++p) {
        char line[160];
        std::snprintf(line, sizeof line, "*G%09d  KAVEL       SL      120 Generated soil %d\r\n", p,
                      p % 500);
        sol += line;
        sol += "@SITE\r\n x\r\n@ SCOM\r\n    BK\r\n@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  "
               "SBDM\r\n";
        for (int l = 1; l <= 6; ++l)
            sol += QByteArray::number(l * 20).rightJustified(6) +
                   "    A1  .100  .250  .350 1.000  7.40  1.30\r\n";
    }
    return sol;
}

} // namespace kavelbench
