#pragma once
// Small files for the climate-phase tests, written where each test wants them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace olbrektest
{

inline void writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (const QString &l : lines)
        f.write(l.toLatin1() + "\r\n");
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A daily weather file of the suite's layout for station TEST: rows are
// "yyddd srad tmax tmin rain" already laid out in the columns.
inline QStringList dailyFile(const QStringList &rows)
{
    QStringList lines = {"*WEATHER DATA : Test Station", "",
                         "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
                         "  TEST   10.000   20.000   100  20.0  10.0   2.0   2.0",
                         "@DATE  SRAD  TMAX  TMIN  RAIN"};
    return lines + rows;
}

inline QString row(int yyddd, double srad, double tmax, double tmin, double rain)
{
    return QString::asprintf("%05d%6.1f%6.1f%6.1f%6.1f", yyddd, srad, tmax, tmin, rain);
}

} // namespace olbrektest
