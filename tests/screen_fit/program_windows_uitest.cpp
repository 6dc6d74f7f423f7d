// Each program's main window on a small screen, and every window its menu commands open, built
// as the program's main() builds it on a suite folder made from the demo.
#include "calibration/ui/prisal_window.h"
#include "calibration/ui/wizard_window.h"
#include "climate_phase_years/ui/main_window.h"
#include "graph_tool/ui/main_window.h"
#include "observed_data_editor/ui/main_window.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "seasonal_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "sequence_analysis/ui/main_window.h"
#include "tests/screen_fit/walk.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "weather_manager/ui/main_window.h"

#include <QDir>

#include <functional>
#include <memory>

namespace
{

// What a program's window needs while it lives: the suite, the settings and the desktop.
struct Program {
    testsupport::TempSuite suite;
    platform::SettingsStore store;
    toolcommon::DesktopRecorder desktop;
    castiv::Settings castivSettings;
    calibration::wizard::WizardSettings wizardSettings;
    toolcommon::ProgramSettings prisalSettings;
    penvik::ProgramState graphState;
};

using Opener = std::function<std::unique_ptr<QWidget>(Program &)>;

struct ProgramCase {
    const char *name;
    Opener open;
    int minWindows;
};

const std::vector<ProgramCase> &programCases()
{
    static const std::vector<ProgramCase> cases{
        {"Penvik",
         [](Program &p) -> std::unique_ptr<QWidget> {
             p.graphState.ProgramFolder = p.suite.file(QStringLiteral("Tools/Penvik"));
             p.graphState.DataFolder = p.suite.file(QStringLiteral("Maize"));
             auto w = std::make_unique<penvik::MainWindow>(
                 p.graphState, penvik::MainWindowServices{}, &p.desktop);
             w->load();
             return w;
         },
         1},
        {"Lomeda",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<lomeda::ui::MainWindow>(p.store, &p.desktop);
         },
         2},
        {"Zidador",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<zidador::ui::MainWindow>(p.store, &p.desktop);
         },
         2},
        {"Castiv",
         [](Program &p) -> std::unique_ptr<QWidget> {
             p.store.writeString(QStringLiteral("Castiv"), QStringLiteral("KAVELPath"),
                                 p.suite.path());
             castiv::readSettings(p.castivSettings, p.store);
             return std::make_unique<castiv::ui::MainWindow>(p.castivSettings, p.store,
                                                             castiv::ui::Services{}, &p.desktop);
         },
         2},
        {"Fentro",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<fentro::ui::MainWindow>(
                 p.store, p.suite.file(QStringLiteral("Tools/Fentro")), &p.desktop);
         },
         2},
        {"Virmel",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<calibration::ui::WizardWindow>(
                 calibration::wizard::Tool::Glue, p.wizardSettings, p.store, &p.desktop);
         },
         2},
        {"Tandor",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<calibration::ui::WizardWindow>(
                 calibration::wizard::Tool::Calculator, p.wizardSettings, p.store, &p.desktop);
         },
         2},
        {"Prisal",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<calibration::ui::PrisalWindow>(p.prisalSettings, p.store,
                                                                    &p.desktop);
         },
         2},
        {"Olbrek",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<olbrek::ui::MainWindow>(
                 p.store, p.suite.file(QStringLiteral("Tools/Olbrek")), &p.desktop);
         },
         2},
        {"Skyrel",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<skyrel::MainWindow>(
                 p.suite.path(), p.suite.file(QStringLiteral("Tools/Skyrel")), &p.desktop);
         },
         2},
    };
    return cases;
}

} // namespace

class ProgramScreenFitTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { testsupport::useScreenSize(); }

private slots:
    void everyWindowFits_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < programCases().size(); ++i)
            QTest::addRow("%s", programCases()[i].name) << int(i);
    }
    void everyWindowFits()
    {
        QFETCH(int, index);
        const ProgramCase &c = programCases()[size_t(index)];
        Program program;
        toolcommon::MessageBoxRecorder boxes;
        boxes.defaultAnswer = QMessageBox::No;
        std::unique_ptr<QWidget> window = c.open(program);
        screenfit::walkProgram(*window, {QStringLiteral("Exit"), QStringLiteral("Quit")},
                               c.minWindows);
    }
};

KAVEL_QTEST_MAIN(ProgramScreenFitTest)
#include "program_windows_uitest.moc"
