// Every program that shows the common splash decides on its whole command line, as main() has
// it: the program's name first, then its parameters. One parameter, as the shell passes it,
// keeps the splash away; none shows it.
#include "calibration/ui/wizard_main.h"
#include "climate_phase_years/ui/program_splash.h"
#include "observed_data_editor/ui/program_splash.h"
#include "platform/testsupport/qtest_main.h"
#include "seasonal_analysis/shared/program_start.h"
#include "shell/ui/program_splash.h"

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
    const Splash analysis = [](const QStringList &c) { return lomeda::ui::showProgramSplash(c); };
    QTest::addRow("KAVEL45") << Splash(shell::showProgramSplash) << "KAVEL45";
    QTest::addRow("Fentro") << Splash(fentro::ui::showProgramSplash) << "Fentro";
    QTest::addRow("Lomeda") << analysis << "Lomeda";
    QTest::addRow("Zidador") << analysis << "Zidador";
    QTest::addRow("Olbrek") << Splash(olbrek::ui::showProgramSplash) << "Olbrek";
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
