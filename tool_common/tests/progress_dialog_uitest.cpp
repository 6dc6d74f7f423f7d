// Long work on a worker thread behind the progress dialog: progress reaches the bar, Cancel
// reaches the work, and the work's result comes back.
#include "platform/testsupport/key_answers.h"
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/progress_dialog.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

class ProgressDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void finishedWorkReturnsItsStatusFromTheWorkerThread();
    void cancelStopsTheWorkWhereItWas();
    void theBarShowsWhereTheWorkLastReported();
    void aQuestionOfTheWorkIsAnsweredWhileTheDialogStepsAside_data();
    void aQuestionOfTheWorkIsAnsweredWhileTheDialogStepsAside();
};

void ProgressDialogTest::finishedWorkReturnsItsStatusFromTheWorkerThread()
{
    QMainWindow window;
    window.show();
    toolcommon::ProgressDialog dialog(QStringLiteral("Counting"), &window);
    QList<int> seen;
    connect(&dialog, &toolcommon::ProgressDialog::progressReported, this,
            [&](int percent) { seen << percent; });
    QThread *workThread = nullptr;
    const platform::Status st = dialog.run([&](platform::Feedback &fb) {
        workThread = QThread::currentThread();
        for (int i = 1; i <= 10; ++i) {
            fb.progress(i * 10);
            fb.message(QStringLiteral("step %1").arg(i));
        }
        return platform::Status::failure(QStringLiteral("told so"), QStringLiteral("f.txt"), 3);
    });
    QVERIFY(workThread != QThread::currentThread());
    QCOMPARE(st.message, QStringLiteral("told so"));
    QCOMPARE(st.line, 3);
    QCOMPARE(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    QVERIFY(!dialog.cancelRequested());
    QVERIFY(!dialog.isVisible());
}

void ProgressDialogTest::cancelStopsTheWorkWhereItWas()
{
    QMainWindow window;
    window.show();
    toolcommon::ProgressDialog dialog(QStringLiteral("Counting"), &window);
    connect(&dialog, &toolcommon::ProgressDialog::progressReported, this, [&](int percent) {
        if (percent == 50) {
            auto *cancel = dialog.findChild<QPushButton *>();
            QVERIFY(cancel);
            cancel->click();
        }
    });
    int last = 0;
    const platform::Status st = dialog.run([&](platform::Feedback &fb) {
        for (int i = 1; i <= 100 && !fb.isCancelled(); ++i) {
            last = i;
            fb.progress(i);
        }
        return fb.isCancelled() ? platform::Status::failure(QStringLiteral("cancelled"))
                                : platform::Status::success();
    });
    QVERIFY(dialog.cancelRequested());
    QCOMPARE(last, 50);
    QVERIFY(!st.ok);
    QVERIFY(!dialog.isVisible());
    QVERIFY(window.isEnabled());
}

// The bar may skip values the work reports in quick succession, but every report reaches the
// handlers, and the bar shows the last value once the work pauses.
void ProgressDialogTest::theBarShowsWhereTheWorkLastReported()
{
    QMainWindow window;
    window.show();
    toolcommon::ProgressDialog dialog(QStringLiteral("Counting"), &window);
    QList<int> seen;
    connect(&dialog, &toolcommon::ProgressDialog::progressReported, this,
            [&](int percent) { seen << percent; });
    int afterPause = -1;
    const platform::Status st = dialog.run([&](platform::Feedback &fb) {
        for (int i = 1; i <= 57; ++i)
            fb.progress(i);
        // The work pauses until the bar has caught up (a bar that never does fails below).
        const QDeadlineTimer pause(10000);
        do {
            QMetaObject::invokeMethod(
                &dialog, [&] { afterPause = dialog.value(); }, Qt::BlockingQueuedConnection);
        } while (afterPause != 57 && !pause.hasExpired());
        for (int i = 58; i <= 100; ++i)
            fb.progress(i);
        return platform::Status::success();
    });
    QVERIFY(st.ok);
    QCOMPARE(afterPause, 57);
    QCOMPARE(seen.size(), 100);
    QCOMPARE(seen.front(), 1);
    QCOMPARE(seen.back(), 100);
}

void ProgressDialogTest::aQuestionOfTheWorkIsAnsweredWhileTheDialogStepsAside_data()
{
    QTest::addColumn<bool>("dialogUp");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    // Asked before the dialog's delay has run out: its show waits until the question is gone.
    QTest::addRow("asked at once, Y") << false << int(Qt::Key_Y) << true;
    // Asked while the dialog shows: it hides for the question and shows again after it.
    QTest::addRow("asked with the dialog up, N") << true << int(Qt::Key_N) << false;
    QTest::addRow("asked with the dialog up, Esc") << true << int(Qt::Key_Escape) << false;
}

namespace
{

// Counts the times a widget shows, for a worker thread that waits for it.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget *widget) { widget->installEventFilter(this); }
    // True once the widget has shown again since the last call, within ten seconds.
    bool waitForShow() { return m_shown.tryAcquire(1, 10000); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown.release();
        return QObject::eventFilter(watched, event);
    }

private:
    QSemaphore m_shown;
};

} // namespace

void ProgressDialogTest::aQuestionOfTheWorkIsAnsweredWhileTheDialogStepsAside()
{
    QFETCH(bool, dialogUp);
    QFETCH(int, key);
    QFETCH(bool, yes);
    QMainWindow window;
    window.show();
    toolcommon::ProgressDialog dialog(QStringLiteral("Counting"), &window);
    testsupport::KeyAnswerer answers({{QStringLiteral("Go on?"), Qt::Key(key), {}}});
    ShowCounter shows(&dialog);
    const auto dialogVisible = [&] {
        bool visible = false;
        QMetaObject::invokeMethod(
            &dialog, [&] { visible = dialog.isVisible(); }, Qt::BlockingQueuedConnection);
        return visible;
    };
    bool visibleBefore = false, visibleDuring = true, visibleAfter = false;
    int answer = -1;
    const platform::Status st = dialog.run([&](platform::Feedback &fb) {
        fb.progress(10);
        if (dialogUp)
            shows.waitForShow();
        visibleBefore = dialogVisible();
        toolcommon::askDuringWork([&] {
            visibleDuring = dialog.isVisible();
            answer = QMessageBox::question(&window, QStringLiteral("Counting"),
                                           QStringLiteral("Go on?"));
        });
        fb.progress(50);
        visibleAfter = shows.waitForShow() && dialogVisible();
        return platform::Status::success();
    });
    QVERIFY(st.ok);
    QCOMPARE(answers.texts(), QStringList{"Go on?"});
    QVERIFY(!answers.anyCovered());
    QCOMPARE(visibleBefore, dialogUp);
    QVERIFY(!visibleDuring);
    QCOMPARE(answer == QMessageBox::Yes, yes);
    QVERIFY(visibleAfter);
    QVERIFY(!dialog.isVisible());
}

KAVEL_QTEST_MAIN(ProgressDialogTest)
#include "progress_dialog_uitest.moc"
