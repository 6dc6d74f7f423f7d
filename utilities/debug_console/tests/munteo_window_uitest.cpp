// The debug console's window driving real runs of small scripts.
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/desktop.h"
#include "utilities/debug_console/ui/console_window.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using munteo::ConsoleWindow;

class MunteoWindowTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString script(const char *name, const QByteArray &body)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return f.fileName();
    }
    QStringList runAndCollect(ConsoleWindow &w)
    {
        w.setProperty("quiet", true);
        QSignalSpy done(&w.run(), &munteo::ConsoleRun::finished);
        QTest::mouseClick(w.runButton, Qt::LeftButton);
        if (done.isEmpty())
            done.wait(10000);
        QStringList lines;
        for (int k = 0; k < w.outputList->count(); ++k)
            lines << w.outputList->item(k)->text();
        return lines;
    }

private slots:
    void progressCountersOverwriteOneLine()
    {
        const QString p = script("progress.sh", "printf '10%%\\r55%%\\r100%%\\r\\n'\n");
        ConsoleWindow w({p});
        QCOMPARE(runAndCollect(w), QStringList({"Executing " + p, "100%", "", p + " returned 0"}));
        QVERIFY(w.runButton->isEnabled());
    }
    // The error stream stays out of the output's lines and follows the result, whole.
    void lineFeedsEndLinesAndTheErrorStreamFollowsTheResult()
    {
        const QString p = script("lines.sh", "printf 'a\\nb\\n'\necho first >&2\n"
                                             "printf 'second\\r\\n' >&2\nexit 3\n");
        ConsoleWindow w({p});
        QCOMPARE(runAndCollect(w),
                 QStringList({"Executing " + p, "a", "b", "", p + " returned 3",
                              p + " wrote to its error stream:", "  first", "  second"}));
        w.appNameEdit->setText(script("quiet.sh", "echo out\n"));
        QCOMPARE(runAndCollect(w).last(), w.appNameEdit->text() + " returned 0");
    }
    // A model on a full disk cannot write its Error.out and says why on its error stream
    // instead: the console shows that beside the exit code.
    void aRunThatCannotWriteItsErrorFileShowsItsErrorStream()
    {
        const QString work = dir.filePath("full");
        QDir().mkpath(work);
        const QString p =
            script("full.sh", "trap '' XFSZ\nulimit -f 0\n"
                              "echo 'Weather: day 26151 missing' | cat > Error.out 2>/dev/null "
                              "|| echo 'Cannot write Error.out: File too large' >&2\n"
                              "exit 99\n");
        ConsoleWindow w({p});
        w.workFolderEdit->setText(QDir::toNativeSeparators(work));
        const QStringList lines = runAndCollect(w);
        QCOMPARE(QFileInfo(work + "/Error.out").size(), 0); // the limit held
        QCOMPARE(
            lines.mid(1),
            QStringList(
                {"", p + " returned 99",
                 "The run left " + QDir::toNativeSeparators(work + "/Error.out") + " empty.",
                 p + " wrote to its error stream:", "  Cannot write Error.out: File too large"}));
    }
    // A model waits for Enter after its stop message; in the console its input is at its end, so
    // it goes on to its exit code and the console can run again.
    void aProgramWaitingForEnterEndsAtOnce()
    {
        const QString p = script("wait.sh", "echo 'Press Enter'\nread answer\nexit 99\n");
        ConsoleWindow w({p});
        QCOMPARE(runAndCollect(w).mid(1), QStringList({"Press Enter", "", p + " returned 99"}));
        QVERIFY(w.runButton->isEnabled());
    }
    void argumentWithBlanksArrivesAsOne()
    {
        const QString p = script("count.sh", "echo $#\necho \"$1\"\n");
        ConsoleWindow w({p, "a b"});
        QCOMPARE(w.parametersEdit->text(), QStringLiteral("a b "));
        const QStringList lines = runAndCollect(w);
        QCOMPARE(lines.mid(1, 2), QStringList({"1", "a b"}));
        // An edited text is split like a command line.
        w.parametersEdit->setText(QStringLiteral("x \"y z\" w"));
        QCOMPARE(runAndCollect(w).mid(1, 2), QStringList({"3", "x"}));
    }
    void aCrashIsNotASuccess()
    {
        const QString p = script("crash.sh", "echo before\nkill -9 $$\n");
        ConsoleWindow w({p});
        const QStringList lines = runAndCollect(w);
        QCOMPARE(lines.last(), p + " crashed (signal 9)");
        QVERIFY(lines.contains(QStringLiteral("before")));
    }
    void missingProgramAndExeInfo()
    {
        ConsoleWindow w({dir.filePath("nothere")});
        w.setProperty("quiet", true);
        QSignalSpy shown(&w, &ConsoleWindow::messageShown);
        QTest::mouseClick(w.runButton, Qt::LeftButton);
        QCOMPARE(shown.value(0).value(0).toString(),
                 "The file " + dir.filePath("nothere") + " was not found.");
        QCOMPARE(w.outputList->count(), 0);
        w.appNameEdit->setText(script("info.sh", "true\n"));
        QTest::mouseClick(w.exeInfoButton, Qt::LeftButton);
        QCOMPARE(w.exeInfoLabel->text(), QStringLiteral("Script (interpreter /bin/sh)"));
    }
    // The program runs in the work folder the window shows, and after a failed run the list
    // points at the Error.out the program wrote there and shows what it says; an Error.out
    // older than the run is not taken for its reason.
    void failedRunPointsAtItsErrorFile()
    {
        const QString work = dir.filePath("work");
        QDir().mkpath(work);
        const QString p =
            script("model.sh", "pwd > where.txt\n"
                               "printf 'Bad weather\\r\\nFile: X.WTH\\r\\n' > Error.out\n"
                               "exit 99\n");
        ConsoleWindow w({p});
        QCOMPARE(w.workFolderEdit->text(), QDir::toNativeSeparators(QDir::currentPath()));
        w.workFolderEdit->setText(QDir::toNativeSeparators(work));
        const QStringList lines = runAndCollect(w);
        // The program's own output is one empty line.
        QCOMPARE(lines, QStringList({"Executing " + p, "", p + " returned 99",
                                     "The reason is in " +
                                         QDir::toNativeSeparators(work + "/Error.out") + ":",
                                     "  Bad weather", "  File: X.WTH"}));
        QFile where(work + "/where.txt");
        QVERIFY(where.open(QIODevice::ReadOnly));
        QCOMPARE(QDir(QString::fromLocal8Bit(where.readAll().trimmed())).canonicalPath(),
                 QDir(work).canonicalPath());

        QFile old(work + "/Error.out");
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime));
        old.close();
        w.appNameEdit->setText(script("fails.sh", "exit 2\n"));
        QCOMPARE(runAndCollect(w).last(), w.appNameEdit->text() + " returned 2");

        // A work folder that is not there stops the run before it starts.
        w.workFolderEdit->setText(dir.filePath("nowhere"));
        QSignalSpy shown(&w, &ConsoleWindow::messageShown);
        QTest::mouseClick(w.runButton, Qt::LeftButton);
        QCOMPARE(shown.value(0).value(0).toString(),
                 "The work folder " + QDir::toNativeSeparators(dir.filePath("nowhere")) +
                     " was not found.");
    }
    // Browse asks the service the program handed the window; a cancel keeps the name.
    void browseAsksTheHandedService()
    {
        toolcommon::DesktopRecorder desktop;
        desktop.answers = {dir.filePath("chosen.sh")};
        ConsoleWindow w({dir.filePath("first.sh")}, &desktop);
        QTest::mouseClick(w.browseButton, Qt::LeftButton);
        QCOMPARE(w.appNameEdit->text(), dir.filePath("chosen.sh"));
        QTest::mouseClick(w.browseButton, Qt::LeftButton);
        QCOMPARE(w.appNameEdit->text(), dir.filePath("chosen.sh"));
        QCOMPARE(int(desktop.questions.size()), 2);
        QCOMPARE(desktop.questions[0].kind, QStringLiteral("open"));
        QCOMPARE(desktop.questions[0].filters,
                 QStringLiteral("Applications (*.sh *.py *.pl);;Any file (*)"));
    }
};

KAVEL_QTEST_MAIN(MunteoWindowTest)
#include "munteo_window_uitest.moc"
