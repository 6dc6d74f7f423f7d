// Long work of the main window behind the progress dialog: Cancel half-way through the folder
// scan or the experiment fill leaves the window usable and the lists and tables as they were.
#include "platform/testsupport/qtest_main.h"
#include "shell/tests/ui_test_helpers.h"
#include "tool_common/ui/progress_dialog.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

class LongWorkTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cancelledScanLeavesListsAndTables();
    void cancelledFillKeepsThePreviousRows();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<shelltest::RecordingLauncher> m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;
    QList<int> m_seen;

    // Every progress dialog from now on is cancelled by its Cancel button when the work first
    // reports at least percent.
    void cancelAt(int percent);
    int listedExperiments() const
    {
        return m_form->findChild<QTreeWidget *>("ExpListView")->topLevelItemCount();
    }
};

void LongWorkTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellRunParts());
    m_launcher = std::make_unique<shelltest::RecordingLauncher>();
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    m_seen.clear();
}

void LongWorkTest::cleanup()
{
    toolcommon::ProgressDialog::setCreationObserver({});
    m_form.reset();
    m_boxes.reset();
    m_launcher.reset();
    m_suite.reset();
}

void LongWorkTest::cancelAt(int percent)
{
    toolcommon::ProgressDialog::setCreationObserver(
        [this, percent](toolcommon::ProgressDialog *dialog) {
            connect(dialog, &toolcommon::ProgressDialog::progressReported, dialog,
                    [this, dialog, percent](int reported) {
                        m_seen << reported;
                        if (reported >= percent && !dialog->cancelRequested())
                            dialog->findChild<QPushButton *>()->click();
                    });
        });
}

void LongWorkTest::cancelledScanLeavesListsAndTables()
{
    shelltest::openMainForm(m_form, m_suite->path(), m_launcher.get());
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    const QString table = m_form->currentTable();
    const size_t records = m_form->database().records(table).size();
    QVERIFY(records > 0);
    // A third experiment file makes the Maize list stale: a scan that ran to its end would
    // write it again.
    const QString list = m_suite->path() + "/Maize/EXP.LST";
    QVERIFY(QFile::copy(m_suite->path() + "/Maize/DEMO2601.MZX",
                        m_suite->path() + "/Maize/DEMO2603.MZX"));
    const bool listed = QFileInfo::exists(list);
    const QByteArray before = shelltest::readFile(list);

    // Update all lists scans 64 rows: soil (1 % of the gauge), the three weather rows (3, 4
    // and 6 %), then the 60 experiment rows. Cancel after the first weather row.
    cancelAt(3);
    m_form->findChild<QAction *>("updateListsAction")->trigger();
    QVERIFY2(m_seen.contains(3), qPrintable(QString::number(m_seen.size())));
    QVERIFY(*std::max_element(m_seen.begin(), m_seen.end()) < 7);

    QCOMPARE(QFileInfo::exists(list), listed);
    QCOMPARE(shelltest::readFile(list), before);
    QCOMPARE(m_form->database().records(table).size(), records);
    QVERIFY(m_boxes->texts().isEmpty());

    // The window goes on: the same command run to its end lists the new file.
    toolcommon::ProgressDialog::setCreationObserver({});
    QVERIFY(m_form->isEnabled());
    m_form->findChild<QAction *>("updateListsAction")->trigger();
    QVERIFY(shelltest::readFile(list).contains("DEMO2603"));
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    QCOMPARE(listedExperiments(), 3);
}

void LongWorkTest::cancelledFillKeepsThePreviousRows()
{
    shelltest::openMainForm(m_form, m_suite->path(), m_launcher.get());
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    const QString table = m_form->currentTable();
    const size_t records = m_form->database().records(table).size();
    QCOMPARE(listedExperiments(), 2);
    // A third experiment file appears; the fill is cancelled after the first file.
    QVERIFY(QFile::copy(m_suite->path() + "/Maize/DEMO2601.MZX",
                        m_suite->path() + "/Maize/DEMO2603.MZX"));
    cancelAt(1);
    m_form->reloadExperiments();
    QVERIFY(!m_seen.isEmpty());
    QCOMPARE(m_form->database().records(table).size(), records);
    QCOMPARE(listedExperiments(), 2);
    QVERIFY(m_boxes->texts().isEmpty());

    toolcommon::ProgressDialog::setCreationObserver({});
    m_form->reloadExperiments();
    QCOMPARE(listedExperiments(), 3);
}

KAVEL_QTEST_MAIN(LongWorkTest)
#include "long_work_uitest.moc"
