// Another program's window marked from outside: on an X server of the test's own, a small
// window program stands in for the editor; its caption is set and the Find key reaches it, and
// a session without an X11 display says why nothing was done.
#include "platform/outside_window.h"
#include "platform/testsupport/own_x_server.h"
#include "platform/testsupport/qtest_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using testsupport::standInWindowLog;

// Starts the stand-in on the display and waits until its window is shown: its pid, or 0.
qint64 startStandIn(QProcess &process, const QString &display, const QString &log)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(STAND_IN_WINDOW), {QStringLiteral("--log"), log});
    if (!process.waitForStarted(30000))
        return 0;
    if (!QTest::qWaitFor([&log] { return !standInWindowLog(log).isEmpty(); }, 30000))
        return 0;
    const QStringList lines = standInWindowLog(log);
    return !lines.isEmpty() && lines[0].startsWith(QLatin1String("ready ")) ? process.processId()
                                                                            : 0;
}

} // namespace

class OutsideWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutX11NothingIsDoneAndTheReasonIsSaid_data();
    void withoutX11NothingIsDoneAndTheReasonIsSaid();
    void captionSetAndFindKeyPressedInTheProcessWindow();
};

void OutsideWindowTest::withoutX11NothingIsDoneAndTheReasonIsSaid_data()
{
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QString>("said");
    QTest::addRow("Wayland session") << QByteArray("wayland-0") << QStringLiteral("Wayland");
    QTest::addRow("no display at all") << QByteArray() << QStringLiteral("no X11 display");
}

void OutsideWindowTest::withoutX11NothingIsDoneAndTheReasonIsSaid()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QString, said);
    const QByteArray waylandBefore = qgetenv("WAYLAND_DISPLAY");
    const testsupport::DisplayFor noDisplay({});
    if (wayland.isEmpty())
        qunsetenv("WAYLAND_DISPLAY");
    else
        qputenv("WAYLAND_DISPLAY", wayland);
    QString why;
    const bool connected = platform::OutsideWindows::connect({}, &why) != nullptr;
    bool notShown = true;
    const platform::Status st = platform::markWindowOfProcess(1, QStringLiteral("Error in line 1"),
                                                              platform::keysymF3, {}, &notShown);
    if (waylandBefore.isEmpty())
        qunsetenv("WAYLAND_DISPLAY");
    else
        qputenv("WAYLAND_DISPLAY", waylandBefore);
    QVERIFY(!connected);
    QVERIFY2(why.contains(said), qPrintable(why));
    QVERIFY(!st.ok);
    QCOMPARE(st.message, why);
    QVERIFY(!notShown); // final: no point in trying again
}

void OutsideWindowTest::captionSetAndFindKeyPressedInTheProcessWindow()
{
    testsupport::OwnXServer server;
    if (testsupport::OwnXServer::program().isEmpty())
        QSKIP("Xvfb is not installed (scripts/install-deps installs it).");
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));

    QTemporaryDir dir;
    const QString log = dir.filePath("editor.log");
    QProcess editor;
    const qint64 pid = startStandIn(editor, server.display(), log);
    QVERIFY2(pid, qPrintable(standInWindowLog(log).join('|')));

    {
        const auto x = platform::OutsideWindows::connect(server.display(), &why);
        QVERIFY2(x, qPrintable(why));
        // Only the process's own window is found.
        QVERIFY(!x->windowOfProcess(pid + 100000));
        const auto window = x->windowOfProcess(pid);
        QVERIFY(window);
        QCOMPARE(x->name(*window), QStringLiteral("Stand-in editor"));
    }

    // A process without a window: nothing marked, and worth another try.
    bool notShown = false;
    QVERIFY(!platform::markWindowOfProcess(pid + 100000, QStringLiteral("x"), platform::keysymF3,
                                           server.display(), &notShown));
    QVERIFY(notShown);

    const QString caption = QStringLiteral("Error in line 91001   4.2   2.2  -6.9   0.0");
    const platform::Status st = platform::markWindowOfProcess(pid, caption, platform::keysymF3,
                                                              server.display(), &notShown);
    QVERIFY2(st.ok, qPrintable(st.message));
    QVERIFY(!notShown);
    // The stand-in ends after the first key it gets.
    QVERIFY(editor.waitForFinished(30000));
    const QStringList lines = standInWindowLog(log);
    QVERIFY2(lines.contains(QStringLiteral("name ") + caption), qPrintable(lines.join('|')));
    QCOMPARE(lines.last(), QStringLiteral("key 0xffc0"));
}

KAVEL_QTEST_MAIN(OutsideWindowTest)
#include "outside_window_uitest.moc"
