// The soil builder's File and Profile menus after each road through its commands: the whole set
// of enabled items, so a command that leaves an item as the one before it set it shows too.
// With KAVEL_SCREENSHOTS naming a folder, the main window is saved there at each stop.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/tests/ui/suite_parts.h"
#include "soil_builder/ui/main_window.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using druma::ui::MainWindow;
using toolcommon::MessageBoxRecorder;

namespace
{

// Every File and Profile item, in menu order; Exit and the Help items are always on.
const QStringList kItems = {
    "fileNewAction",       "fileOpenAction",         "fileCloseAction",      "fileSaveAsAction",
    "fileSaveAction",      "filePrintPreviewAction", "filePrintAction",      "profileMenu",
    "profileNewAction",    "profileEditAction",      "profileDeleteAction",  "profileCloseAction",
    "profileSaveAsAction", "profileSaveAction",      "profilePreviewAction", "profilePrintAction"};

} // namespace

// Drives one table of roads through the window: a row names a way to start, the commands to run
// and the items that must then be on. What is compared is the full list, so an item wrongly left
// on fails a row just as one wrongly left off does.
class DrumaMenuStatesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> suite;
    std::unique_ptr<QTemporaryDir> program;

    QString soil(const QString &name) const { return suite->file("Soil/" + name); }

private slots:
    // Qt Test calls this before each data row, so what one row saves or closes cannot reach the
    // next.
    void init()
    {
        suite = std::make_unique<testsupport::TempSuite>(suiteparts::soilBuilderParts());
        program = std::make_unique<QTemporaryDir>();
        QVERIFY(testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program->path()));
    }

    void enabledItemsAfterEachRoad_data()
    {
        QTest::addColumn<QString>("start"); // "file": the caller names DE.SOL; "new": New;
                                            // "regular": OptionSoil.txt and SOIL.SOL
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("enabled"); // every other item is disabled
        // The lists must keep the order of kItems, because the comparison at the end is of ordered
        // lists.
        const QStringList fileOpen = {
            "fileCloseAction",        "fileSaveAsAction",  "fileSaveAction",
            "filePrintPreviewAction", "filePrintAction",   "profileMenu",
            "profileNewAction",       "profileEditAction", "profileDeleteAction"};
        // Against fileOpen, the New, Edit and Delete items of the profile give way to its Close,
        // Save and print items.
        const QStringList profileOpen = {
            "fileCloseAction",        "fileSaveAsAction",    "fileSaveAction",
            "filePrintPreviewAction", "filePrintAction",     "profileMenu",
            "profileCloseAction",     "profileSaveAsAction", "profileSaveAction",
            "profilePreviewAction",   "profilePrintAction"};
        // The same set as fileOpen without fileSaveAction.
        QTest::addRow("regular start")
            << "regular" << QStringList{}
            << QStringList{"fileCloseAction",   "fileSaveAsAction",   "filePrintPreviewAction",
                           "filePrintAction",   "profileMenu",        "profileNewAction",
                           "profileEditAction", "profileDeleteAction"};
        QTest::addRow("caller's file") << "file" << QStringList{} << fileOpen;
        // profileMenu is off here while three of its items stay on: the test reads the flag of
        // each action by itself, not what a user could reach.
        QTest::addRow("file closed")
            << "file" << QStringList{"closeFile"}
            << QStringList{"fileNewAction", "fileOpenAction", "profileNewAction",
                           "profileEditAction", "profileDeleteAction"};
        QTest::addRow("file closed, another opened")
            << "file" << QStringList{"closeFile", "openFile"} << fileOpen;
        QTest::addRow("profile edited") << "file" << QStringList{"editProfile"} << profileOpen;
        QTest::addRow("profile edited and closed")
            << "file" << QStringList{"editProfile", "closeProfile"} << fileOpen;
        // filter() keeps the strings that match, and the negative lookahead matches all but the
        // exact name profileSaveAction, so profileSaveAsAction stays in the list.
        QTest::addRow("profile edited, file saved")
            << "file" << QStringList{"editProfile", "saveFile"}
            << QStringList(profileOpen).filter(QRegularExpression("^(?!profileSaveAction$)"));
        QTest::addRow("profile edited, saved, file saved as")
            << "file" << QStringList{"editProfile", "saveProfile", "saveFileAs"}
            << QStringList{"fileCloseAction",        "fileSaveAsAction",     "fileSaveAction",
                           "filePrintPreviewAction", "filePrintAction",      "profileMenu",
                           "profileEditAction",      "profileDeleteAction",  "profileCloseAction",
                           "profileSaveAsAction",    "profilePreviewAction", "profilePrintAction"};
        // Appending keeps the menu order, as profileCloseAction comes straight after
        // profileDeleteAction in kItems.
        QTest::addRow("file saved as") << "file" << QStringList{"saveFileAs"}
                                       << QStringList(fileOpen) + QStringList{"profileCloseAction"};
        QTest::addRow("new profile") << "file" << QStringList{"newProfile"} << profileOpen;
        QTest::addRow("caller's new file")
            << "new" << QStringList{}
            << QStringList{"fileCloseAction",      "fileSaveAsAction",    "profileMenu",
                           "profileCloseAction",   "profileSaveAsAction", "profileSaveAction",
                           "profilePreviewAction", "profilePrintAction"};
        QTest::addRow("new file's profile closed")
            << "new" << QStringList{"closeProfile"}
            << QStringList{"fileNewAction", "fileCloseAction", "profileMenu", "profileNewAction"};
    }
    void enabledItemsAfterEachRoad()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, enabled);
        // Stays empty for the regular start, which hands the window an empty argument list;
        // otherwise the whole comma-separated line goes in as a single argument.
        QString line;
        if (start == "file")
            line = suite->path() + "," + suite->file("Soil") + ",DE.SOL";
        else if (start == "new")
            line = suite->path() + ",New";
        // A start without a command line takes its folder and file from the surroundings, so they
        // are laid out before the window is built.
        if (start == "regular") {
            QFile f(program->filePath("OptionSoil.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("@1\r\n");
            f.close();
            qputenv("KAVEL45_HOME", suite->path().toLocal8Bit());
            // QFile::copy does not overwrite and returns false when the target exists, so a suite
            // that already holds SOIL.SOL is accepted too.
            QVERIFY(QFile::copy(soil("DE.SOL"), soil("SOIL.SOL")) ||
                    QFile::exists(soil("SOIL.SOL")));
        }
        // Declared before the window so that it outlives it; questions raised by the commands are
        // answered Yes.
        MessageBoxRecorder boxes;
        boxes.defaultAnswer = QMessageBox::Yes;
        MainWindow w(
            druma::startup::parseCommandLine(line.isEmpty() ? QStringList() : QStringList{line}),
            program->path());
        // The three hooks stand in for the dialogs. Saving goes to OT.SOL, which leaves DE.SOL as
        // it was for a later open.
        w.pickProfile = [] { return QString("DEMO260001"); };
        w.chooseFileToOpen = [&](const QString &) { return soil("DE.SOL"); };
        w.chooseFileToSave = [&](const QString &) { return soil("OT.SOL"); };
        QVERIFY(w.startUp());
        // The call goes by name and returns false for a name the window cannot invoke, so a
        // misspelt command fails the row instead of being passed over.
        for (const QString &command : commands)
            QVERIFY(QMetaObject::invokeMethod(&w, command.toLatin1().constData()));
        QStringList on;
        // Walking kItems puts the result in menu order, whatever order the commands changed the
        // items in.
        for (const QString &item : kItems) {
            QAction *a = w.action(item);
            QVERIFY2(a, qPrintable(item));
            if (a->isEnabled())
                on << item;
        }
        QCOMPARE(on, QStringList(enabled));
        if (qEnvironmentVariableIsSet("KAVEL_SCREENSHOTS")) {
            w.resize(1366, 740);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Runs of other characters become one hyphen, so the row "caller's file" is saved as
            // druma-caller-s-file.png.
            QString name = QTest::currentDataTag();
            name.replace(QRegularExpression("[^A-Za-z]+"), "-");
            w.grab().save(qEnvironmentVariable("KAVEL_SCREENSHOTS") + "/druma-" + name + ".png");
        }
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, hence
// the line after this one.
KAVEL_QTEST_MAIN(DrumaMenuStatesTest)
#include "menu_states_uitest.moc"
