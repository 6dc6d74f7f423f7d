#pragma once
// What the builder's window tests share: the main window started as the program starts it, on
// a suite folder of the test's own, and the suite's codes taught the crop model the section
// fixtures name.
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/ui/editor_factory.h"
#include "experiment_builder/ui/main_window.h"
#include "platform/testsupport/temp_suite.h"

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <memory>

namespace ostreltest
{

inline std::unique_ptr<ostrel::ui::MainWindow>
startedBuilder(const testsupport::TempSuite &suite, const QString &program,
               ostrel::frame::StartMode mode, const QString &path,
               ostrel::ui::EditorFactory editors = ostrel::ui::programEditors())
{
    ostrel::frame::StartCommand start;
    start.mode = mode;
    start.suiteFolder = suite.path();
    start.startFilePath = path;
    auto w = std::make_unique<ostrel::ui::MainWindow>(
        ostrel::frame::FramePaths{program, suite.path(), suite.driveRoot(), {}}, start,
        std::move(editors));
    w->show();
    w->start();
    return w;
}

// The section fixtures name a maize model of their own (MZCER); the suite's Simulation.cde
// learns it. False when the file cannot be read or written back.
inline bool learnFixtureModel(const testsupport::TempSuite &suite)
{
    QFile codes(suite.path() + "/Simulation.cde");
    if (!codes.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = codes.readAll();
    codes.close();
    text.replace("MZKAV MZ      Maize model\r\n",
                 "MZKAV MZ      Maize model\r\nMZCER MZ      Maize model of a fixture\r\n");
    if (!codes.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return codes.write(text) == text.size();
}

// Each query's rows, a row's values joined by '|' (a null as "null").
inline QStringList dumpOf(const QSqlDatabase &db, const QStringList &queries)
{
    QStringList out;
    for (const QString &sql : queries) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            out << "failed: " + sql;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? "null" : q.value(i).toString());
            out << values.join('|');
        }
    }
    return out;
}

} // namespace ostreltest
