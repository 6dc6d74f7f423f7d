#pragma once
// A temporary weather folder with a station database for the weather core tests.
#include "weather_manager/core/weather_tables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wmtest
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

struct WeatherFolder {
    QTemporaryDir dir;
    weather::ProgramState state;
    weather::StationDatabase database;
    WeatherFolder()
    {
        state = weather::ProgramState::forSuite(dir.path());
        for (const QString &f : {state.WeatherDir, state.GeneratedWeatherDir, state.ClimateDir,
                                 state.MonthlyDir, state.ProgramDir})
            QDir().mkpath(f);
        EXPECT_TRUE(database.open(state.databasePath()).ok);
    }
    QSqlDatabase db() const { return database.db(); }
    QString weather(const QString &name) const { return QDir(state.WeatherDir).filePath(name); }
};

// A host that answers every question with a fixed answer and records what it was asked.
class RecordingHost : public weather::Host
{
public:
    bool answer = true;
    std::optional<QString> typed;
    QStringList questions;
    QStringList notices;
    bool askYesNo(const QString &text, const QString &) override
    {
        questions << text;
        return answer;
    }
    void notify(const platform::Notice &n) override { notices << n.text; }
    std::optional<QString> inputValue(const QString &title, const QString &prompt,
                                      const QString &proposed) override
    {
        questions << title + QStringLiteral(" | ") + prompt;
        return typed ? typed : std::optional<QString>(proposed);
    }
};

inline weather::DayRecord day(int serial,
                              std::initializer_list<std::pair<weather::Variable, double>> v)
{
    weather::DayRecord d;
    d.date = serial;
    for (const auto &[var, x] : v)
        d.values[var] = x;
    return d;
}

} // namespace wmtest
