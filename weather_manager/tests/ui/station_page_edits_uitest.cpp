// An edit typed into the station information or the monthly means page and not yet saved with
// Update is not lost when the user leaves the station: Exit, another station and an import ask
// whether to save it, as the table pages do, and Enter saves.
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/key_answers.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "weather_manager/tests/ui/main_window_fixture.h"
#include "weather_manager/tests/ui/means_fixture.h"
#include "weather_manager/ui/import_dialogs.h"
#include "weather_manager/ui/main_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace skyrel;

namespace
{

// A parameter file without the creation line of its notes, which every save stamps anew.
QByteArray withoutStamp(QByteArray prm)
{
    const qsizetype at = prm.indexOf("Created on day ");
    if (at >= 0)
        prm.remove(at, prm.indexOf('\n', at) + 1 - at);
    return prm;
}

QAction *actionNamed(QWidget *window, const QString &text)
{
    for (QAction *a : window->findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Types into whatever has the keyboard focus, one key at a time, as a user does: the first key
// opens a cell's editor, which takes the keys that follow.
void typeKeys(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

class StationPageEditsTest : public QObject, protected wmuitest::MainWindowFixture
{
    Q_OBJECT
private slots:
    void leavingAnEditedStationPageAsksToSave();
};

void StationPageEditsTest::leavingAnEditedStationPageAsksToSave()
{
    enum class Page { Means, Information };
    enum class Way { Exit, OtherStation, Import };
    const struct Case {
        const char *name;
        Page page;
        Way way;
        Qt::Key key; // the answer to "... were not saved. Save them?"
        bool saved;  // the edit is in the parameter file
        bool wentOn; // the command was carried out
    } cases[] = {
        {"means, Exit, Enter saves", Page::Means, Way::Exit, Qt::Key_Return, true, true},
        {"means, Exit, No drops", Page::Means, Way::Exit, Qt::Key_N, false, true},
        {"means, Exit, Esc stays", Page::Means, Way::Exit, Qt::Key_Escape, false, false},
        {"information, Exit, Enter saves", Page::Information, Way::Exit, Qt::Key_Return, true,
         true},
        {"means, another station, Enter saves", Page::Means, Way::OtherStation, Qt::Key_Return,
         true, true},
        {"information, another station, No drops", Page::Information, Way::OtherStation, Qt::Key_N,
         false, true},
        {"information, import, Enter saves", Page::Information, Way::Import, Qt::Key_Return, true,
         true},
        {"means, import, Esc stays", Page::Means, Way::Import, Qt::Key_Escape, false, false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/Climate/"};
        MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
        {
            MessageAnswerer answers;
            window.createBlankStation("OTHR");
            window.createBlankStation("NEWS");
        }
        QCOMPARE(window.station().Code, QStringLiteral("NEWS"));
        auto *location = window.findChild<QLineEdit *>("location");
        QVERIFY(location);
        location->setText("Demo Ridge");
        window.findChild<QPushButton *>("updateStation")->click();
        const QString prm = QDir(window.state().DatabaseDir).filePath("NEWS.PRM");
        const QByteArray header = testsupport::bytesOf(prm);
        QVERIFY2(header.contains("Demo Ridge"), qPrintable(name));
        QVERIFY(platform::writeFileAtomically(prm, header + wmuitest::MeansAverages +
                                                       wmuitest::MeansRest));
        const QByteArray before = testsupport::bytesOf(prm);

        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *tree = window.findChild<QTreeWidget *>("stationTree");
        QVERIFY(tree);
        QTreeWidgetItem *node = tree->topLevelItem(0)->child(c.page == Page::Means ? 1 : 0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
        auto *grid = window.findChild<QTableWidget *>("meansGrid");
        QVERIFY(grid);
        if (c.page == Page::Means) {
            QTRY_VERIFY(grid->isVisible());
            // TMax of January: 5.4, then Enter.
            grid->setCurrentCell(0, 1);
            grid->setFocus();
            typeKeys("5.4");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The editor hands its text to the cell once the key is handled.
            QTRY_COMPARE(grid->item(0, 1)->text(), QStringLiteral("5.4"));
            // Another page and back: the typed mean is still there.
            for (QTreeWidgetItem *other : {tree->topLevelItem(0)->child(0), node})
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(other).center());
            QCOMPARE(window.currentStationPage(), int(MainWindow::MonthlyMeans));
            QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("5.4"));
        } else {
            QTRY_VERIFY(location->isVisible());
            location->setFocus();
            QTest::keyClick(location, Qt::Key_End);
            typeKeys(" North");
            QTest::keyClick(location, Qt::Key_Return);
        }
        QCOMPARE(testsupport::bytesOf(prm), before); // nothing saved by the keys alone

        testsupport::KeyAnswerer answerer({{"were not saved. Save them?", c.key, {}}});
        bool importOpened = false;
        if (c.way == Way::Import && c.wentOn)
            testsupport::answerNextShown<ImportFilesDialog>([&](ImportFilesDialog *d) {
                importOpened = true;
                d->reject();
            });
        const QString way = c.way == Way::Exit ? QStringLiteral("E&xit")
                            : c.way == Way::OtherStation
                                ? QDir(window.state().DatabaseDir).filePath("OTHR.PRM")
                                : QStringLiteral("&KAVEL v.3 weather files");
        QAction *command = actionNamed(&window, way);
        QVERIFY2(command, qPrintable(way));
        command->trigger();

        const QString question = c.page == Page::Means
                                     ? "The monthly means of NEWS have changes that were not "
                                       "saved. Save them?"
                                     : "The station information of NEWS has changes that were "
                                       "not saved. Save them?";
        QVERIFY2(!answerer.seen.empty() && answerer.seen.front().text == question,
                 qPrintable(name + ": " + answerer.texts().join(" | ")));
        const QByteArray after = testsupport::bytesOf(prm);
        if (!c.saved) {
            QVERIFY2(after == before, qPrintable(name));
        } else if (c.page == Page::Means) {
            QByteArray expected = before;
            const int tmax = expected.indexOf("  TMax   20.66");
            QVERIFY(tmax > 0);
            expected.replace(tmax, 14, "  TMax    5.40");
            QVERIFY2(withoutStamp(after) == withoutStamp(expected),
                     qPrintable(name + "\n" + QString::fromLatin1(after)));
        } else {
            // The new name in the header, the sections after it as they were.
            QVERIFY2(after.contains("Demo Ridge North") &&
                         after.endsWith(wmuitest::MeansAverages + wmuitest::MeansRest),
                     qPrintable(name + "\n" + QString::fromLatin1(after)));
        }
        switch (c.way) {
        case Way::Exit:
            QVERIFY2(window.isVisible() != c.wentOn, qPrintable(name));
            break;
        case Way::OtherStation:
            QVERIFY2((window.station().Code == "OTHR") == c.wentOn, qPrintable(name));
            break;
        case Way::Import:
            QVERIFY2(importOpened == c.wentOn, qPrintable(name));
            break;
        }
        if (!c.wentOn) {
            // The station and the edit stay, to be saved or mended.
            QCOMPARE(window.station().Code, QStringLiteral("NEWS"));
            QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("5.4"));
        }
    }
}

KAVEL_QTEST_MAIN(StationPageEditsTest)
#include "station_page_edits_uitest.moc"
