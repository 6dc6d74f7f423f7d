#pragma once
// What the main window's test classes share: a temporary suite folder and a program folder
// with the installed files, and the main window started by a caller on the demo's soil file.
// A test class derives from QObject and this fixture, and calls setUp() from its init().
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/core/startup/start_values.h"
#include "soil_builder/tests/ui/suite_parts.h"
#include "soil_builder/ui/main_window.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace drumatest
{

class MainWindowFixture
{
protected:
    using MainWindow = druma::ui::MainWindow;

    std::unique_ptr<testsupport::TempSuite> suite;
    std::unique_ptr<QTemporaryDir> program;

    void setUp()
    {
        suite = std::make_unique<testsupport::TempSuite>(suiteparts::soilBuilderParts());
        program = std::make_unique<QTemporaryDir>();
        QVERIFY(testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program->path()));
    }

    static druma::startup::StartValues caller(const QString &line)
    {
        return druma::startup::parseCommandLine({line});
    }

    QString soil(const QString &name) const { return suite->file("Soil/" + name); }
    std::unique_ptr<MainWindow> window(const druma::startup::StartValues &start)
    {
        auto w = std::make_unique<MainWindow>(start, program->path());
        w->pickProfile = [] { return QString(); };
        return w;
    }
    std::unique_ptr<MainWindow> openDemo(const QString &profile = {})
    {
        auto w = window(caller(suite->path() + "," + suite->file("Soil") + ",DE.SOL" +
                               (profile.isEmpty() ? QString() : "," + profile)));
        if (!w->startUp())
            return nullptr;
        return w;
    }
    static bool enabled(MainWindow &w, const char *name)
    {
        QAction *a = w.action(QString::fromLatin1(name));
        return a && a->isEnabled();
    }
};

} // namespace drumatest
