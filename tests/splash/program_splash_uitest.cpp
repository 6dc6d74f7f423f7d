// Every program that shows the common splash decides on its whole command line, as main() has
// it: the program's name first, then its parameters. One parameter, as the shell passes it,
// keeps the splash away; none shows it.
#include "calibration/ui/wizard_main.h"
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/program_start.h"

#include <QtTest>
#include <functional>

using Splash = std::function<std::unique_ptr<toolcommon::SplashWindow>(const QStringList &)>;
Q_DECLARE_METATYPE(Splash)

class ProgramSplashTest : public QObject
{
    Q_OBJECT
private slots:
    void oneParameterHidesTheSplash_data();
    void oneParameterHidesTheSplash();
};

void ProgramSplashTest::oneParameterHidesTheSplash_data()
{
    QTest::addColumn<Splash>("splash");
    QTest::addColumn<QString>("program");
    // The shell, the observed-data editor, the climate-phase program and both analyses show the
    // suite's picture through the one program start.
    const Splash suite = [](const QStringList &c) {
        return toolcommon::showProgramSplash(toolcommon::shellSplashPicture(), c);
    };
    QTest::addRow("KAVEL45") << suite << "KAVEL45";
    QTest::addRow("Fentro") << suite << "Fentro";
    QTest::addRow("Lomeda") << suite << "Lomeda";
    QTest::addRow("Zidador") << suite << "Zidador";
    QTest::addRow("Olbrek") << suite << "Olbrek";
    QTest::addRow("Virmel") << Splash([](const QStringList &c) {
        return calibration::ui::showProgramSplash(calibration::wizard::Tool::Glue, c);
    }) << "Virmel";
    QTest::addRow("Tandor") << Splash([](const QStringList &c) {
        return calibration::ui::showProgramSplash(calibration::wizard::Tool::Calculator, c);
    }) << "Tandor";
}

void ProgramSplashTest::oneParameterHidesTheSplash()
{
    QFETCH(Splash, splash);
    QFETCH(QString, program);
    const QString path = QStringLiteral("/opt/KAVEL45/Tools/") + program;
    {
        const auto window = splash({path, QStringLiteral("C:\\KAVEL45\\Maize\\DEMO2601.MZA")});
        QVERIFY(window);
        QVERIFY2(!window->isVisible(), "one parameter: no splash");
    }
    {
        const auto window = splash({path, QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(!window->isVisible());
    }
    {
        const auto window = splash({path});
        QVERIFY2(window->isVisible(), "no parameter: the splash shows");
        QCOMPARE(window->progress(), 1.0);
    }
}

KAVEL_QTEST_MAIN(ProgramSplashTest)
#include "program_splash_uitest.moc"
