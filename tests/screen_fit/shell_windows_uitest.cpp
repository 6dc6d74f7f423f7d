// The shell's windows on a small screen, in both builds: the main window and every window its
// menu commands open.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/ui_test_helpers.h"
#include "shell/ui/model_run_dialog.h"
#include "tests/screen_fit/walk.h"
#include "tool_common/ui/message_box.h"

class ShellScreenFitTest : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        testsupport::useScreenSize();
        screenfit::useShortTempFolder();
    }

private slots:
    void initTestCase() { screenfit::nameTempFolders(); }
    void everyWindowFits_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addRow("first build") << int(shell::Edition::First);
        QTest::addRow("second build") << int(shell::Edition::Second);
    }
    void everyWindowFits()
    {
        QFETCH(int, edition);
        testsupport::TempSuite suite{"DATA.CDE",
                                     "Database/",
                                     "Documentation/KAVEL References/",
                                     "Documentation/KAVELv35/",
                                     "Documentation/KAVELv45/",
                                     "Documentation/Model References/",
                                     "Documentation/Model References/Crop model/",
                                     "Documentation/Model References/Crop model/Phenology/",
                                     "Documentation/Systems References/",
                                     "Documentation/Update/",
                                     "Economic/",
                                     "Genotype/",
                                     "KAVELPRO.v45",
                                     "Maize/DEMO2601.MZX",
                                     "Maize/DEMO2602.MZX",
                                     "Pest/",
                                     "Rovanta045.CTR",
                                     "Seasonal/DEMO1001.SNX",
                                     "Sequence/DEMO1002.SQX",
                                     "Simulation.cde",
                                     "Soil/DE.SOL",
                                     "Soil/SOIL.SOL",
                                     "Spatial/",
                                     "Tools/Cultivar/",
                                     "Tools/Druma/",
                                     "Tools/Fentro/",
                                     "Tools/GLUE/",
                                     "Tools/Halvo/",
                                     "Tools/Morvit/",
                                     "Tools/Olbrek/",
                                     "Tools/Ostrel/",
                                     "Tools/Sens/",
                                     "Tools/Skyrel/",
                                     "Weather/Climate/DEMO.CLI",
                                     "Weather/DEMO1010.WTH",
                                     "Weather/DEMO2601.WTH",
                                     "Weather/DEMO2701.WTH",
                                     "Weather/DEMV0001.WTH",
                                     "Weather/DEMV9101.WTH",
                                     "Weather/DEMV9201.WTH",
                                     "Weather/DEMV9301.WTH",
                                     "Weather/DEMV9401.WTH",
                                     "Weather/DEMV9501.WTH",
                                     "Weather/DEMV9601.WTH",
                                     "Weather/DEMV9701.WTH",
                                     "Weather/DEMV9801.WTH",
                                     "Weather/DEMV9901.WTH",
                                     "Weather/Generated/",
                                     "Weather/Monthly/"};
        shelltest::RecordingLauncher launcher;
        toolcommon::MessageBoxRecorder boxes;
        boxes.defaultAnswer = QMessageBox::No;
        shell::MainWindow form(
            shelltest::suiteOptions(suite.path(), &launcher, shell::Edition(edition)));
        // The simulation dialog opens on a chosen experiment; shown here as it is built.
        screenfit::walkProgram(form, {QStringLiteral("Exit")}, 10,
                               [&form] { return QList<QWidget *>{form.simulationDialog()}; });
    }
};

KAVEL_QTEST_MAIN(ShellScreenFitTest)
#include "shell_windows_uitest.moc"
