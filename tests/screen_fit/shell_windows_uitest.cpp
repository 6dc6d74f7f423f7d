// The shell's windows on a small screen, in both builds: the main window and every window its
// menu commands open.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"
#include "shell/ui/model_run_dialog.h"
#include "tests/screen_fit/walk.h"
#include "tool_common/ui/message_box.h"

// The edition travels through the data table as an int, because QFETCH needs a type Qt's
// meta-object system knows, and is cast back where the window is built. Each row gets a fresh
// suite folder and window.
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
        // The folders added to the shell's usual parts must exist before the form is built on the
        // suite's path. Suite, launcher and recorder are declared before the form, so they are
        // destroyed after it and outlive it.
        testsupport::TempSuite suite{suiteparts::shellRunParts()
                                     << QStringLiteral("Database/")
                                     << QStringLiteral("Documentation/Model References/Crop model/")
                                     << QStringLiteral("Documentation/Update/")
                                     << QStringLiteral("Economic/") << QStringLiteral("Genotype/")
                                     << QStringLiteral("Pest/") << QStringLiteral("Spatial/")
                                     << QStringLiteral("Weather/Monthly/")};
        shelltest::RecordingLauncher launcher;
        toolcommon::MessageBoxRecorder boxes;
        // Questions raised while the menus are walked get No, so no command waits for a user.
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
