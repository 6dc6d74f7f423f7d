// How the program starts, driven as a user or a caller starts it on a temporary suite folder:
// its command lines, a caller's start and the ways to open files.
#include "graph_tool/core/start_up.h"
#include "graph_tool/tests/ui/graph_fixture.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/selection_window.h"
#include "platform/testsupport/qtest_main.h"
#include "shell/core/outputs.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace penvik;
using namespace penviktest;

class GraphStartTest : public QObject
{
    Q_OBJECT
private slots:
    void commandLines_data();
    void commandLines();
    void commandLineFile();
    void callerStartListsTheFileItsVariablesAndRuns();
    void fileOpenRoads();
};

void GraphStartTest::commandLines_data()
{
    // The column names and types must match the QFETCH calls in commandLines; the enum travels as
    // int, so it needs no metatype of its own.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("files");
    QTest::addColumn<int>("count");
    // An empty text and a text of blanks are different kinds, though both leave the file list
    // empty and the count at 0.
    QTest::addRow("empty") << "" << int(CommandLineKind::Empty) << "" << 0;
    QTest::addRow("blanks") << "   " << int(CommandLineKind::Blank) << "" << 0;
    // A caller has to give two folders and at least one file, so one or two items count as
    // NotEnough.
    QTest::addRow("one item") << "C:\\KAVEL45" << int(CommandLineKind::NotEnough) << "" << 0;
    QTest::addRow("two items") << "a,b" << int(CommandLineKind::NotEnough) << "" << 0;
    QTest::addRow("three items") << "C:\\KAVEL45,C:\\out,GROWTH.OUT" << int(CommandLineKind::Caller)
                                 << "\\GROWTH.OUT" << 1;
    // Blanks around the folders go away, but the file list keeps one after its leading backslash;
    // the count covers the two items after the folders.
    QTest::addRow("four with blanks") << " C:\\KAVEL45 , C:\\out , A.OUT , B.OUT "
                                      << int(CommandLineKind::Caller) << "\\ A.OUT B.OUT" << 2;
}

void GraphStartTest::commandLines()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, files);
    QFETCH(int, count);
    const CommandLine line = parseCommandLine({text});
    QCOMPARE(int(line.kind), kind);
    // A fresh state for each row, so the values compared below come from this one text.
    ProgramState s;
    applyCommandLine(s, line);
    QCOMPARE(s.CommandLineFiles, files);
    QCOMPARE(s.ChosenFileCount, count);
    QCOMPARE(s.StartedByCaller, kind == int(CommandLineKind::Caller));
    // Both Caller rows name the same two folders, so fixed values serve for the plain row and for
    // the one with blanks.
    if (s.StartedByCaller) {
        QCOMPARE(s.DataFolder, QStringLiteral("C:\\KAVEL45"));
        QCOMPARE(s.OutputFolder, QStringLiteral("C:\\out"));
    }
}

void GraphStartTest::commandLineFile()
{
    QTemporaryDir dir;
    QVERIFY(writeCommandLineFile(dir.path(), QStringLiteral(" a , b ")).ok);
    QFile f(dir.filePath(QStringLiteral("CommandLine.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the CR LF ending is compared as written, and
    // the outer blanks of the text must survive.
    QCOMPARE(f.readAll(), QByteArray(" a , b \r\n"));
}

void GraphStartTest::callerStartListsTheFileItsVariablesAndRuns()
{
    // Declared before the window, so the state and the temporary folder outlive everything that
    // uses them.
    Installed in;
    runDemo(in.suite.path());
    // Exactly what the shell's Plot starts the program with.
    shell::outputfiles::PlotContext context;
    context.suiteFolder = in.suite.path();
    context.currentFolder = in.maize();
    const shell::outputfiles::PlotRequest request =
        shell::outputfiles::plotOutputFiles({"PlantGro.OUT"}, context);
    QCOMPARE(int(request.program), int(shell::outputfiles::Target::Graphics));
    const CommandLine line = parseCommandLine(request.arguments);
    QCOMPARE(int(line.kind), int(CommandLineKind::Caller));
    applyCommandLine(in.state, line);
    // Stands before the window is built, so messages raised during loading are collected and can
    // be checked.
    toolcommon::MessageBoxRecorder boxes;
    MainWindow window(in.state);
    QVERIFY(window.load());
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(QDir(in.program).filePath(QStringLiteral("GraphCreateTEMP.db"))));
    SelectionWindow *selection = window.selectionWindow();
    QVERIFY(selection);
    // The caption is the file's path, without a blank before the name.
    QCOMPARE(selection->windowTitle(),
             QDir::toNativeSeparators(QDir(in.maize()).filePath(QStringLiteral("PlantGro.OUT"))));
    QCOMPARE(selection->fileList()->currentText(), QStringLiteral("PlantGro.OUT"));
    QStringList variables;
    for (int i = 0; i < selection->yList()->count(); ++i)
        variables << selection->yList()->item(i)->text();
    QVERIFY(variables.contains(QStringLiteral("Leaf area index(LAID)")));
    // runDemo runs treatments 1 to 4, which gives four runs.
    QCOMPARE(selection->runList()->count(), 4);
    QVERIFY(selection->runList()->item(0)->text().startsWith(QLatin1String("1 ")));
    // The caller named just PlantGro.OUT; the T file was found without being asked for.
    QCOMPARE(in.state.TFileNames, QStringList({"DEMO2601.MZT"}));
    QVERIFY(!window.fileOpenAction()->isEnabled());
    QVERIFY(window.selectionAction()->isEnabled());
    // Close brings back the background window and File > Open.
    selection->findChild<QPushButton *>(QStringLiteral("closeSelection"))->click();
    // The window may go away later through the event loop, so the check polls instead of looking
    // once.
    QTRY_VERIFY(!window.selectionWindow());
    QVERIFY(in.state.SelectionClosed);
    QVERIFY(in.state.FileOpenAllowed);
}

void GraphStartTest::fileOpenRoads()
{
    Installed in;
    runDemo(in.suite.path());
    // The chooser keeps a pointer to this variable and reads it at each openFiles call, so
    // assigning to it decides what the next call chooses.
    std::optional<ChosenSelection> next;
    toolcommon::MessageBoxRecorder boxes;
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    QCOMPARE(window.outFilePattern(), QStringLiteral("PLANTGRO.OUT"));
    // The types read as the user knows them; the chooser matches them in any case.
    QCOMPARE(window.openFilters(),
             QStringList({"Output Files (PLANTGRO.OUT)", "Alt.Outputs  (*.*T)", "T-Files  (*.*T)",
                          "Evaluation (Evaluate.out *.OEV)", "All Files  (*)"}));
    QVERIFY(boxes.texts().isEmpty());

    next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    window.openFiles();
    QVERIFY(window.selectionWindow());
    QCOMPARE(in.state.OptShowLine, 1); // from Option.txt

    // Cancel keeps the selection.
    window.closeSelection();
    in.state.FileOpenAllowed = true;
    window.fileOpenAction()->setEnabled(true);
    // An empty optional plays the part of a cancelled chooser.
    next.reset();
    window.openFiles();
    QCOMPARE(in.state.OutFileNames, QStringList({"PlantGro.OUT"}));

    // The evaluation summary alone: six variables.
    next = ChosenSelection{in.maize(), {"Evaluate.OUT"}};
    window.openFiles();
    QVERIFY(window.selectionWindow());
    QCOMPARE(window.selectionWindow()->yList()->count(), 6);
    // File > Open stays usable here, unlike after the caller's start with PlantGro.OUT.
    QVERIFY(window.fileOpenAction()->isEnabled());

    // Two T files: the message names the first.
    copyFile(QDir(in.maize()).filePath(QStringLiteral("DEMO2601.MZT")),
             QDir(in.maize()).filePath(QStringLiteral("COPY2601.MZT")));
    next = ChosenSelection{in.maize(), {"DEMO2601.MZT", "COPY2601.MZT"}};
    window.openFiles();
    QVERIFY(boxes.texts().contains(
        QStringLiteral("You may select only one T-file. File ") +
        QDir::toNativeSeparators(QDir(in.maize()).filePath(QStringLiteral("DEMO2601.MZT"))) +
        QStringLiteral(" has been selected.")));
    // The T file alone still lists the four runs, with the treatment name in the text.
    QCOMPARE(window.selectionWindow()->runList()->count(), 4);
    QVERIFY(window.selectionWindow()->runList()->item(2)->text().contains(
        QLatin1String("Irrigated, no N")));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
KAVEL_QTEST_MAIN(GraphStartTest)
#include "graph_start_uitest.moc"
