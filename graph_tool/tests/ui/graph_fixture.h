#pragma once
// What the program's window tests share: a suite folder of the test's own with the program
// folder as installed, the crop model's stand-in run on the demo experiment, and main-window
// services that hand over a chosen selection.
#include "graph_tool/core/program_state.h"
#include "graph_tool/tests/model_outputs.h"
#include "graph_tool/tests/suite_parts.h"
#include "graph_tool/ui/main_window.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace penviktest
{

inline void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// The stand-in's outputs of DEMO2601 treatments 1-4 in the suite's Maize folder.
inline void runDemo(const QString &suite)
{
    QVERIFY(graphtest::copyDemoOutputs(QDir(suite).filePath(QStringLiteral("Maize"))).ok);
}

// A program folder inside the suite (Tools/Penvik) with the installed files.
struct Installed {
    testsupport::TempSuite suite{suiteparts::graphDemoParts()
                                 << QStringLiteral("Seasonal/DEMO1001.SNX")};
    QString program;
    penvik::ProgramState state;
    Installed()
    {
        program = suite.file(QStringLiteral("Tools/Penvik"));
        QDir().mkpath(program);
        for (const char *f : {"Option.txt", "Manual_Penvik.html", "WebSite.txt"})
            copyFile(QStringLiteral(GRAPH_INSTALL_DATA "/") + QLatin1String(f),
                     QDir(program).filePath(QLatin1String(f)));
        state.ProgramFolder = program;
    }
    QString maize() const { return suite.file(QStringLiteral("Maize")); }
};

inline penvik::MainWindowServices choosing(std::optional<penvik::ChosenSelection> *next)
{
    penvik::MainWindowServices s;
    s.chooseFiles = [next](QWidget *, const QString &, const QString &, const QStringList &) {
        auto chosen = *next;
        return chosen;
    };
    s.chooseDataCde = [](QWidget *) { return QString(); };
    return s;
}

} // namespace penviktest
