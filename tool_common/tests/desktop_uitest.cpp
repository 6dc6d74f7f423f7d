// The desktop service: the open chain (configured program, desktop, the suite's own viewer, a
// message naming the file), links that no program takes, where choosers open, and the recorder
// that tests hand to windows in place of the desktop.
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/choosers.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/text_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace
{

// True only when the file opened and took all the bytes; a short write counts as a failure. The
// file is closed on return, so a test can read it back at once.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Two of the tests build a real Desktop, the suite viewer one and the open dialog one. Those that
// check the chain, the links and the choosers use a recorder, which notes what it was asked and
// answers from its fields.
class DesktopTest : public QObject
{
    Q_OBJECT
private slots:
    void openChainStopsAtTheFirstWayThatReportsSuccess_data();
    void openChainStopsAtTheFirstWayThatReportsSuccess();
    void linkNoProgramTakesShowsTheAddress();
    void suiteViewerShowsTextAndRefusesBinary();
    void choosersAskTheHandedService();
    void chooserStartsWhereDialogStartSays();
    void openDialogShowsNamesInAnyCase();
};

void DesktopTest::openChainStopsAtTheFirstWayThatReportsSuccess_data()
{
    // The first four columns set up the recorder; the other four say what it must have noted and
    // what openFile returns. A 0 among the counts is a way that must not be tried.
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("programWorks");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<bool>("viewerShows");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("desktopAsked");
    QTest::addColumn<int>("viewed");
    QTest::addColumn<bool>("opened");

    // The first way succeeds, so the desktop and the viewer are not asked, although both would
    // have worked.
    QTest::newRow("configured program opens it")
        << "/opt/editor" << true << true << true << 1 << 0 << 0 << true;
    QTest::newRow("program fails, desktop opens it")
        << "/opt/editor" << false << true << true << 1 << 1 << 0 << true;
    // An empty program is skipped rather than started: programWorks is true here, yet the expected
    // number of starts is 0.
    QTest::newRow("no program, desktop opens it")
        << "" << true << true << true << 0 << 1 << 0 << true;
    // The program and the desktop both fail, so each of the three ways is tried once and the last
    // one decides the result.
    QTest::newRow("nothing but the suite's viewer")
        << "/opt/editor" << false << false << true << 1 << 1 << 1 << true;
    // No program to start, and both the desktop and the viewer refuse: openFile returns false, and
    // this is the one row where a message is due.
    QTest::newRow("no way at all") << "" << true << false << false << 0 << 1 << 1 << false;
}

void DesktopTest::openChainStopsAtTheFirstWayThatReportsSuccess()
{
    QFETCH(QString, program);
    QFETCH(bool, programWorks);
    QFETCH(bool, desktopOpens);
    QFETCH(bool, viewerShows);
    // Takes the message boxes in place of a user, so the row that fails does not wait for someone
    // to press a button. It has to exist before openFile is called.
    toolcommon::MessageBoxRecorder boxes;
    toolcommon::DesktopRecorder recorder;
    recorder.startsSucceed = programWorks;
    recorder.opens = desktopOpens;
    recorder.viewerShows = viewerShows;

    // The test never creates this file: the outcome comes from the recorder's flags alone.
    const QString file = QStringLiteral("/data/Maize/DEMO2601.MZX");
    const bool opened = recorder.openFile(nullptr, file, program);
    QTEST(opened, "opened");
    // QTEST compares with the row's column of that name and needs the same type, hence the cast to
    // the column's int.
    QTEST(int(recorder.starts.size()), "starts");
    // Two rows start nothing, and front() on an empty list is undefined.
    if (!recorder.starts.empty()) {
        QCOMPARE(recorder.starts.front().program, program);
        QCOMPARE(recorder.starts.front().arguments, QStringList{file});
    }
    QTEST(int(recorder.opened.size()), "desktopAsked");
    QTEST(int(recorder.viewed.size()), "viewed");
    // Never silent: when nothing opened the file, the message names it.
    if (opened) {
        QVERIFY(boxes.texts().isEmpty());
    } else {
        QCOMPARE(boxes.texts().size(), 1);
        // The message shows the path with the platform's own separators, so the expected name is
        // converted in the same way.
        QVERIFY2(boxes.texts().first().contains(QDir::toNativeSeparators(file)),
                 qPrintable(boxes.texts().first()));
    }
}

void DesktopTest::linkNoProgramTakesShowsTheAddress()
{
    toolcommon::MessageBoxRecorder boxes;
    toolcommon::DesktopRecorder recorder;
    recorder.linksOpen = false;
    const QUrl link(QStringLiteral("mailto:support@example.org?subject=Skyrel"));
    // A refused link is still noted by the recorder, and the message must carry the whole address
    // with its query, so the user can see where it led.
    QVERIFY(!recorder.openAddress(nullptr, link));
    QCOMPARE(recorder.links, QList<QUrl>{link});
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boxes.texts().first().contains(link.toString()));

    recorder.linksOpen = true;
    QVERIFY(recorder.openAddress(nullptr, link));
    // Still the one message of the refused attempt: a link that opened adds none.
    QCOMPARE(boxes.texts().size(), 1);
}

void DesktopTest::suiteViewerShowsTextAndRefusesBinary()
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    const QString binary = dir.filePath(QStringLiteral("table.db"));
    QVERIFY(writeBytes(text, "first line\r\nsecond line\r\n"));
    // The length is given because the bytes end in nulls: built from the pointer alone, the array
    // would stop after the 15 characters of text and lose the three nulls that follow.
    QVERIFY(writeBytes(binary, QByteArray("SQLite format 3\0\0\0", 18)));
    QWidget parent;
    // The service itself, not a recorder.
    toolcommon::Desktop service;
    QVERIFY(service.showInSuiteViewer(&parent, text));
    // A viewer is created as a child of the parent widget, which is how the test can find and
    // count it.
    const auto viewers = parent.findChildren<toolcommon::TextViewer *>();
    QCOMPARE(viewers.size(), 1);
    QCOMPARE(viewers.first()->path(), text);
    // The file was written with \r\n line ends; the viewer hands the text out with a plain \n.
    QVERIFY(viewers.first()->text().startsWith(QStringLiteral("first line\nsecond line")));
    QVERIFY(!service.showInSuiteViewer(&parent, binary));
    QVERIFY(!service.showInSuiteViewer(&parent, dir.filePath(QStringLiteral("missing.txt"))));
    // Neither the binary nor the missing file may leave a window behind, so the count is still the
    // 1 from the text file.
    QCOMPARE(parent.findChildren<toolcommon::TextViewer *>().size(), 1);
}

void DesktopTest::choosersAskTheHandedService()
{
    toolcommon::DesktopRecorder recorder;
    // The answers are used up in order, one for each question: the first goes to openFile, the
    // second to folder, and none is left for the save question.
    recorder.answers = {QStringLiteral("/data/Skins/blue.qss"), QStringLiteral("/data/Maize")};
    // The choosers keep asking this very recorder, so their questions show up in its list.
    const toolcommon::Choosers choosers = toolcommon::Choosers::standard(recorder);
    QCOMPARE(choosers.openFile(nullptr, QStringLiteral("Open skin"), QStringLiteral("/data"),
                               QStringLiteral("Skin (*.qss)")),
             QStringLiteral("/data/Skins/blue.qss"));
    QCOMPARE(choosers.folder(nullptr, QStringLiteral("Select folder"), QStringLiteral("/data")),
             QStringLiteral("/data/Maize"));
    // An unanswered question is a cancel.
    QVERIFY(
        recorder.saveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/data/x.csv"), {})
            .isEmpty());
    // Three questions against two answers: the cancelled one is noted as well, in the order asked.
    QCOMPARE(int(recorder.questions.size()), 3);
    QCOMPARE(recorder.questions[0].kind, QStringLiteral("open"));
    QCOMPARE(recorder.questions[0].filters, QStringLiteral("Skin (*.qss)"));
    QCOMPARE(recorder.questions[1].kind, QStringLiteral("folder"));
    QCOMPARE(recorder.questions[2].kind, QStringLiteral("save"));
    QCOMPARE(recorder.questions[2].start, QStringLiteral("/data/x.csv"));
}

// An open chooser gets a folder that exists. A save chooser gets such a folder with the proposed
// file name behind it. The suite folder stands in when the start is empty or a bare name.
void DesktopTest::chooserStartsWhereDialogStartSays()
{
    QTemporaryDir dir;
    const QString suite = dir.path();
    QVERIFY(QDir(suite).mkpath(QStringLiteral("Maize")));
    const QString maize = suite + QStringLiteral("/Maize");
    struct Case {
        const char *name;
        QString start;
        bool save;
        QString expected;
    };
    // With "/Maize/gone/DEMO.MZX" the folder "gone" does not exist, so the start moves up to
    // Maize: open gives "/Maize", save gives "/Maize/DEMO.MZX". For a save, the trailing separator
    // is what tells a folder from a file: "/Maize/Import/" falls back to "/Maize", while
    // "/Maize/DEMV" keeps DEMV as a name.
    const Case cases[] = {
        {"empty open starts in the suite", QString(), false, suite},
        {"existing folder", maize, false, maize},
        {"gone file opens its nearest folder", maize + "/gone/DEMO.MZX", false, maize},
        {"save keeps the proposed name", maize + "/DEMO.MZX", true, maize + "/DEMO.MZX"},
        {"save into a gone folder keeps the name", maize + "/gone/DEMO.MZX", true,
         maize + "/DEMO.MZX"},
        {"bare name goes into the suite", QStringLiteral("Report.OER"), true,
         suite + "/Report.OER"},
        {"empty save starts in the suite", QString(), true, suite},
        {"save names a gone folder by its separator", maize + "/Import/", true, maize},
        {"save keeps a name without an extension", maize + "/DEMV", true, maize + "/DEMV"},
        {"save keeps a bare name in a gone folder", maize + "/gone/DEMV", true, maize + "/DEMV"},
    };
    for (const Case &c : cases)
        QVERIFY2(toolcommon::chooserStart(c.start, c.save, suite) == c.expected,
                 qPrintable(QStringLiteral("%1: %2").arg(
                     QLatin1String(c.name), toolcommon::chooserStart(c.start, c.save, suite))));
}

// The dialog the desktop service shows lists every file its filter names, whatever the case of
// the name on disk, and nothing else.
void DesktopTest::openDialogShowsNamesInAnyCase()
{
    QTemporaryDir dir;
    // Two spellings of the wanted name, an unrelated file, and one that merely begins like the
    // wanted name. The first two are separate files only on a file system that tells upper and
    // lower case apart.
    for (const char *name : {"PlantGro.out", "PLANTGRO.OUT", "Notes.txt", "plantgro.outx"})
        QVERIFY(writeBytes(dir.filePath(QLatin1String(name)), "x"));
    QStringList shown;
    QTimer look;
    // Looks that found fewer than two names. The first 999 return and wait for the next; the
    // 1000th takes what is there, which at 20 ms a look is after about 20 seconds.
    int looks = 0;
    // openFileNames does not return until the dialog closes, so the dialog can be examined only
    // from a timer that fires inside its event loop.
    connect(&look, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // The name belongs to the list inside Qt's own file dialog. While the dialog or its list
        // is not there yet, the look ends and the next one tries again.
        auto *view = dialog ? dialog->findChild<QListView *>(QStringLiteral("listView")) : nullptr;
        if (!view || !view->model())
            return;
        QStringList names;
        // The rows are counted under the view's root index, which is the folder shown; the model
        // itself reaches beyond that folder.
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            names << view->model()->index(r, 0, view->rootIndex()).data().toString();
        // The folder is read on a thread of its own: wait for both names, and give up (the
        // comparison below then fails) rather than hang when they never come.
        if (names.size() < 2 && ++looks < 1000)
            return;
        shown = names;
        // Closes the dialog as a cancel, which lets openFileNames return its empty list. The names
        // have to be copied before this.
        dialog->reject();
    });
    // Started before the call that blocks; after it, the timer would come too late.
    look.start(20);
    toolcommon::Desktop desktop;
    QWidget parent;
    const QStringList chosen = desktop.openFileNames(&parent, QStringLiteral("Open"), dir.path(),
                                                     QStringLiteral("Output Files (PLANTGRO.OUT)"));
    QVERIFY(chosen.isEmpty());
    // The order in the dialog does not matter here. Sorting goes by character code, so
    // "PLANTGRO.OUT" comes before "PlantGro.out".
    shown.sort();
    QCOMPARE(shown, QStringList({"PLANTGRO.OUT", "PlantGro.out"}));
}

KAVEL_QTEST_MAIN(DesktopTest)
#include "desktop_uitest.moc"
