// The one program start: a later start of a program in the same suite folder is refused, brings
// the running window forward or hands its file over, as the program's rule says; another suite
// folder starts its own copy; and the C library's numbers stay "." whatever the environment.
#include "tool_common/ui/instance_channel.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include "platform/single_instance.h"
#include "platform/suite_folder.h"
#include "platform/testsupport/comma_locale.h"
#include "platform/testsupport/qtest_main.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace
{

// ProgramStart names the application; the other tests of this program keep their own name.
struct KeptNames {
    QString application = QCoreApplication::applicationName();
    QString organisation = QCoreApplication::organizationName();
    ~KeptNames()
    {
        QCoreApplication::setApplicationName(application);
        QCoreApplication::setOrganizationName(organisation);
    }
};

QString uniqueName(const char *what)
{
    return QStringLiteral("StartTest-%1-%2")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid());
}

} // namespace

class ProgramStartTest : public QObject
{
    Q_OBJECT
private slots:
    void secondStartIsRefusedAndSaysSo();
    void secondStartEndsWithoutAWord();
    void secondStartBringsTheRunningWindowForward();
    void aRunningCopyThatDoesNotAnswerIsNamed();
    void filesAreHandedOverWithinOneSuiteFolder();
    void theStartKeepsTheCLibraryNumbersPlain();
};

void ProgramStartTest::secondStartIsRefusedAndSaysSo()
{
    KeptNames kept;
    const QString name = uniqueName("refused");
    QStringList told;
    const auto tell = [&told](const QString &suite) { told << suite; };
    auto first = std::make_unique<toolcommon::ProgramStart>(QStringLiteral("Tool"));
    QVERIFY(first->claim(name, toolcommon::SecondStart::Refused, tell));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tool"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("MIRTA"));
    {
        toolcommon::ProgramStart second(QStringLiteral("Tool"));
        QVERIFY(!second.claim(name, toolcommon::SecondStart::Refused, tell));
    }
    QCOMPARE(told, QStringList{QDir::toNativeSeparators(platform::suiteFolder())});
    // Once the first has ended, the program starts again.
    first.reset();
    toolcommon::ProgramStart again(QStringLiteral("Tool"));
    QVERIFY(again.claim(name, toolcommon::SecondStart::Refused, tell));
    QCOMPARE(told.size(), 1);
}

void ProgramStartTest::secondStartEndsWithoutAWord()
{
    KeptNames kept;
    const QString name = uniqueName("silent-end");
    QStringList told;
    toolcommon::MessageBoxRecorder boxes;
    toolcommon::ProgramStart first(QStringLiteral("Tool"));
    QVERIFY(first.claim(name, toolcommon::SecondStart::EndsSilently, {}));
    toolcommon::ProgramStart second(QStringLiteral("Tool"));
    QVERIFY(!second.claim(name, toolcommon::SecondStart::EndsSilently,
                          [&told](const QString &suite) { told << suite; }));
    QVERIFY(told.isEmpty());
    QVERIFY(boxes.shown.empty());
}

void ProgramStartTest::secondStartBringsTheRunningWindowForward()
{
    KeptNames kept;
    const QString name = uniqueName("forward");
    QStringList told;
    const auto tell = [&told](const QString &suite) { told << suite; };
    toolcommon::ProgramStart running(QStringLiteral("Shell"));
    QVERIFY(running.claim(name, toolcommon::SecondStart::BringsForward, tell));
    QWidget window;
    window.showMinimized();
    running.answerLaterStarts(window);
    toolcommon::ProgramStart second(QStringLiteral("Shell"));
    QVERIFY(!second.claim(name, toolcommon::SecondStart::BringsForward, tell));
    QTRY_VERIFY(!(window.windowState() & Qt::WindowMinimized));
    QVERIFY(window.isVisible());
    QVERIFY(told.isEmpty());
}

void ProgramStartTest::aRunningCopyThatDoesNotAnswerIsNamed()
{
    KeptNames kept;
    const QString name = uniqueName("silent");
    // A copy that holds the lock but hears nobody (busy, or one of an older build).
    platform::SingleInstance silent(name);
    QVERIFY(silent.tryAcquire());
    QStringList told;
    toolcommon::ProgramStart second(QStringLiteral("Shell"));
    QVERIFY(!second.claim(name, toolcommon::SecondStart::BringsForward,
                          [&told](const QString &suite) { told << suite; }));
    QCOMPARE(told, QStringList{silent.suite()});
}

void ProgramStartTest::filesAreHandedOverWithinOneSuiteFolder()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("A/KAVEL45") && QDir(root.path()).mkpath("B/KAVEL45"));
    const QString a = root.filePath("A/KAVEL45"), b = root.filePath("B/KAVEL45");
    const QString file = root.filePath("A/KAVEL45/DEMO2601.MZA");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString name = uniqueName("files");
    toolcommon::ProgramInstance running(name, a);
    QVERIFY(running.claim());

    // A start while the window is still being built: its file waits for the window.
    toolcommon::ProgramInstance early(name, a);
    QVERIFY(!early.claim());
    auto *channel = running.findChild<toolcommon::InstanceChannel *>();
    QVERIFY(channel);
    QSignalSpy arrived(channel, &toolcommon::InstanceChannel::handedOver);
    QVERIFY(early.handOver(file));
    QTRY_COMPARE(arrived.size(), 1);
    QWidget window;
    window.showMinimized();
    QStringList opened;
    running.answerLaterStarts(window, [&opened](const QString &path) { opened << path; });
    QTRY_COMPARE(opened, QStringList{file});

    // The same suite folder by another spelling hands over; a path that names no file only
    // brings the window forward.
    toolcommon::ProgramInstance sameSuite(name, b + "/../../A/KAVEL45/");
    QVERIFY(!sameSuite.claim());
    window.showMinimized();
    QVERIFY(sameSuite.handOver(root.filePath("A/KAVEL45/missing.MZA")));
    QTRY_VERIFY(!(window.windowState() & Qt::WindowMinimized));
    QVERIFY(sameSuite.handOver(file));
    QTRY_COMPARE(opened.size(), 2);

    // Another suite folder starts its own copy, which hears its own later starts only.
    toolcommon::ProgramInstance otherSuite(name, b);
    QVERIFY(otherSuite.claim());
    QStringList openedInB;
    otherSuite.answerLaterStarts([&openedInB](const QString &path) { openedInB << path; });
    toolcommon::ProgramInstance laterInB(name, b);
    QVERIFY(!laterInB.claim());
    QVERIFY(laterInB.handOver(file));
    QTRY_COMPARE(openedInB, QStringList{file});
    QVERIFY(otherSuite.key() != running.key());
    QCOMPARE(arrived.size(), 3); // all that was handed over in A, none of B
    QCOMPARE(opened.size(), 2);
}

void ProgramStartTest::theStartKeepsTheCLibraryNumbersPlain()
{
    KeptNames kept;
    testsupport::CommaDecimalLocale comma;
    if (!comma.active())
        QSKIP(comma.reason().c_str());
    // What an application takes from a comma-decimal environment.
    char before[32];
    std::snprintf(before, sizeof before, "%.2f", 12.5);
    QCOMPARE(QByteArray(before), QByteArray("12,50"));
    toolcommon::ProgramStart start(QStringLiteral("Tool"));
    char after[32];
    std::snprintf(after, sizeof after, "%7.2f", 12.5);
    QCOMPARE(QByteArray(after), QByteArray("  12.50"));
    QCOMPARE(std::strtod("0.25", nullptr), 0.25);
}

KAVEL_QTEST_MAIN(ProgramStartTest)
#include "program_start_uitest.moc"
