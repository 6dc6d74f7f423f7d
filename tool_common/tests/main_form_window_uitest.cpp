// The window side of the main-form services: messages answered as the dialogs expect, the
// start-error messages, and skins.
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/main_form_window.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/skin.h"

#include "platform/testsupport/temp_suite.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The recorder stands in for a user at the message boxes, while skins are checked through the
// application's style sheet.
class MainFormWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void messagesAnswerAsTheServicesDo();
    void startErrorsShowTheirMessage();
    void skinsAreStyleSheets();
};

void MainFormWindowTest::messagesAnswerAsTheServicesDo()
{
    toolcommon::MessageBoxRecorder boxes;
    // Used up in order: Yes for the first question, No for the second.
    boxes.answers = {QMessageBox::Yes, QMessageBox::No};
    using toolcommon::MessageKind;
    // Buttons are passed as combined flags, and the result is the services' own code rather than
    // Qt's button value.
    QCOMPARE(toolcommon::showServiceMessage(nullptr, MessageKind::Confirmation, "Update?",
                                            toolcommon::ButtonYes | toolcommon::ButtonNo),
             toolcommon::MessageResultYes);
    QVERIFY(toolcommon::showServiceMessage(nullptr, MessageKind::Confirmation, "Again?",
                                           toolcommon::ButtonYes | toolcommon::ButtonNo) !=
            toolcommon::MessageResultYes);
    // QCOMPARE needs both sides to be of the same type, hence the size_t.
    QCOMPARE(boxes.shown.size(), size_t(2));
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Question);
    toolcommon::showServiceMessage(nullptr, MessageKind::Warning, "Careful", toolcommon::ButtonOk);
    QCOMPARE(boxes.shown[2].icon, QMessageBox::Warning);
}

void MainFormWindowTest::startErrorsShowTheirMessage()
{
    // One recorder spans all three calls, so a list with a single text also shows that codes 42
    // and 1 opened no box.
    toolcommon::MessageBoxRecorder boxes;
    toolcommon::showStartError(nullptr, 2);
    toolcommon::showStartError(nullptr, 42); // started: nothing to say
    toolcommon::showStartError(nullptr, 1);  // no message of its own
    QCOMPARE(boxes.texts(), QStringList{"The specified file was not found."});
}

void MainFormWindowTest::skinsAreStyleSheets()
{
    QString skinName;
    const QString meadow = testsupport::sourcePath("demo/Skins/Meadow.qss");
    // A successful load does two things: it sets the application's style sheet and stores the path
    // in skinName.
    QVERIFY(toolcommon::loadSkin(skinName, meadow));
    QCOMPARE(skinName, meadow);
    QVERIFY(qApp->styleSheet().contains("QToolBar"));

    // Another kind of file, or a missing one, keeps the skin but is remembered as the name.
    QTemporaryDir dir;
    // This file exists, so its refusal is a different case from the missing one below.
    QFile old(dir.filePath("Old.skn"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    // Taken while Meadow is in force, so both refused loads must leave Meadow in place.
    const QString before = qApp->styleSheet();
    QVERIFY(!toolcommon::loadSkin(skinName, dir.filePath("Old.skn")));
    QCOMPARE(skinName, dir.filePath("Old.skn"));
    QVERIFY(!toolcommon::loadSkin(skinName, dir.filePath("Gone.qss")));
    QCOMPARE(qApp->styleSheet(), before);
    // The style sheet belongs to the application and would outlast this test. The built-in skin is
    // the empty style sheet.
    toolcommon::applyBuiltInSkin();
    QVERIFY(qApp->styleSheet().isEmpty());
}

KAVEL_QTEST_MAIN(MainFormWindowTest)
#include "main_form_window_uitest.moc"
