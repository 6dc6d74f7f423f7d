// The weather manager as the shell starts it: from the buttons bar's "Weather Data" and from
// File > New > Weather file, without arguments.
#include "platform/testsupport/qtest_main.h"
#include "shell/ui/buttons_bar.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/main_window.h"
#include "tool_common/ui/message_box.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/ui_test_helpers.h"

#include <QAction>
#include <QToolButton>
#include <QtTest>

using shelltest::RecordingLauncher;
using shelltest::writeFixture;

// The class is declared in a .cpp file, so its meta-object code comes from the .moc file included
// at the end; without that include the test does not link.
class WeatherLaunchTest : public QObject
{
    Q_OBJECT
private slots:
    void weatherDataStartsTheManagerWithoutArguments();
};

// Takes both ways to the manager in one window, so the second start is checked as an addition to
// the first.
void WeatherLaunchTest::weatherDataStartsTheManagerWithoutArguments()
{
    testsupport::TempSuite suite{"Documentation/KAVELv45/",
                                 "KAVELPRO.v45",
                                 "Simulation.cde",
                                 "Tools/Cultivar/",
                                 "Tools/Druma/",
                                 "Tools/Fentro/",
                                 "Tools/GLUE/",
                                 "Tools/Halvo/",
                                 "Tools/Morvit/",
                                 "Tools/Olbrek/",
                                 "Tools/Ostrel/",
                                 "Tools/Sens/",
                                 "Tools/Skyrel/"};
    // The window keeps a pointer to this launcher, so the launcher is declared before the form and
    // outlives it.
    RecordingLauncher launcher;
    toolcommon::MessageBoxRecorder boxes;
    // The recording launcher starts nothing, so the script's body never runs; the file gives the
    // shell a program to find.
    writeFixture(suite.path() + "/Tools/Skyrel/Skyrel", "#!/bin/sh\n", true);
    std::unique_ptr<shell::MainWindow> form;
    shelltest::openMainForm(form, suite.path(), &launcher);
    auto *bar = form->findChild<shell::ButtonsBar *>();
    QVERIFY(bar);
    QToolButton *weather = bar->item(shell::SectionTools, "Weather Data");
    // QVERIFY leaves the test on a null pointer, so the click below always has a button.
    QVERIFY(weather);
    weather->click();
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, suite.path() + "/Tools/Skyrel/Skyrel");
    QVERIFY(launcher.starts[0].arguments.isEmpty());

    auto *newWeather = form->findChild<QAction *>("newWeatherFileAction");
    QVERIFY(newWeather);
    newWeather->trigger();
    // The recorder is not cleared between the two commands: the menu's start is the second entry,
    // at index 1.
    QCOMPARE(launcher.starts.size(), 2);
    QCOMPARE(launcher.starts[1].program, suite.path() + "/Tools/Skyrel/Skyrel");
    QVERIFY(launcher.starts[1].arguments.isEmpty());
    // Checked last, so a message from either command fails the test.
    QVERIFY(boxes.texts().isEmpty());
}

KAVEL_QTEST_MAIN(WeatherLaunchTest)
#include "weather_launch_uitest.moc"
