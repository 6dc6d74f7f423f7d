#pragma once
// Files and days for the weather format tests (the weather manager's tests use them too).
#include "formats/weather/dates.h"
#include "formats/weather/weather_values.h"
#include "platform/years.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace weathertest
{

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A temporary folder for weather files.
struct Folder {
    QTemporaryDir dir;
    QString weather(const QString &name) const { return QDir(dir.path()).filePath(name); }
};

// Two-digit years read as the demo's, for the test's lifetime.
struct ReferenceYear : platform::ReferenceYearScope {
    ReferenceYear() : ReferenceYearScope(2026) {}
};

inline int serialOf(int y, int m, int d)
{
    return weather::YMDToDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
                              static_cast<std::uint16_t>(d));
}

inline weather::DayRecord day(int serial,
                              std::initializer_list<std::pair<weather::Variable, double>> v)
{
    weather::DayRecord d;
    d.date = serial;
    for (const auto &[var, x] : v)
        d.values[var] = x;
    return d;
}

} // namespace weathertest
