// The kit on real windows: texts from the table, fonts by kind, box checks that let Cancel
// through, the grid's refusals, and the shared windows.
#include "platform/db/database.h"
#include "platform/testsupport/qtest_main.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/firstfamily/table_grid.h"
#include "tool_common/firstfamily/wait_window.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace firstfamily;

// Builds Qt widgets in memory, runs one part of the firstfamily kit on them and reads captions,
// fonts, sizes or values back from the same widgets. A slot ending in _data fills rows that Qt
// Test feeds one by one to the slot of the same name. The class has no fields, so a slot depends
// on nothing another one left behind. Texts come from small string tables made on the spot, and a
// MessageBoxRecorder collects message boxes wherever the test has to count or compare them. Sizes
// given in twips are converted with the window's own dpi, so the expected pixels hold on
// differently scaled displays.
class KitTest : public QObject
{
    Q_OBJECT
private slots:
    void loadFormStrings_data();
    void loadFormStrings();
    void menusTabsHeadersAndWindowTitle();
    void scaleFormSetsFontsByKind();
    void scaleFormIdentityChangesNothing();
    void boxCheckLetsCancelThrough();
    void gridReportsRefusals();
    void waitWindowDrivesFeedback();
    void supportWindowTextsAndCtrlO();
    void webPageOpensOnceAndReturns();
    void backgroundWindowPlacement();
    void noticeNamesItsPlaceOnce_data();
    void noticeNamesItsPlaceOnce();
};

// Several rows rely on what is absent here as much as on what is present: 12, 1000 and 40000 have
// no entry, so controls tagged with them must keep their design caption. Adding one of those
// numbers would change what the rows test.
static StringTable sampleTable()
{
    StringTable t;
    t.insert(1001, QStringLiteral("&OK"));
    t.insert(3237, QStringLiteral("Technical Support"));
    t.insert(3243, QStringLiteral("km/day"));
    t.insert(4282, QStringLiteral("Refresh"));
    t.insert(4000, QStringLiteral("File"));
    t.insert(2067, QStringLiteral("Ostrel"));
    t.insert(2011, QStringLiteral("Treatment"));
    t.insert(3010, QStringLiteral("Level"));
    return t;
}

void KitTest::loadFormStrings_data()
{
    // The first three columns are input, the last two the expected caption and tool tip. The
    // values streamed into a row must follow this order and these types, because Qt Test matches
    // them by position.
    QTest::addColumn<bool>("isLabel");
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addRow("label with its number") << true << QVariant("3243") << ""
                                           << "km/day"
                                           << "";
    QTest::addRow("label without tag keeps caption") << true << QVariant() << ""
                                                     << "design"
                                                     << "";
    // A label with trailing letters in its tag keeps its caption; the button row with the same tag
    // below covers the other kind of control.
    QTest::addRow("label 12abc is strict") << true << QVariant("12abc") << ""
                                           << "design"
                                           << "";
    // 3237 is in the sample table, so an unchanged tip shows that labels are skipped. The last row
    // gives a button the same tip and expects "Technical Support".
    QTest::addRow("label tool tip never read") << true << QVariant() << "3237"
                                               << "design"
                                               << "3237";
    // The table holds no 12, so the expected caption is still the design text.
    QTest::addRow("button 12abc looks up 12") << false << QVariant("12abc") << ""
                                              << "design"
                                              << "";
    QTest::addRow("button 1000 has no entry") << false << QVariant("1000") << ""
                                              << "design"
                                              << "";
    // The tag is an int here and a string in the rows around it; both forms have to work as a
    // number.
    QTest::addRow("button 1001") << false << QVariant(1001) << ""
                                 << "&OK"
                                 << "";
    QTest::addRow("button tag 0") << false << QVariant("0") << ""
                                  << "design"
                                  << "";
    QTest::addRow("button tag -5") << false << QVariant("-5") << ""
                                   << "design"
                                   << "";
    QTest::addRow("button tag 40000") << false << QVariant("40000") << ""
                                      << "design"
                                      << "";
    // A tool tip that is not a number has to survive as ordinary text.
    QTest::addRow("tool tip gg") << false << QVariant() << "gg"
                                 << "design"
                                 << "gg";
    QTest::addRow("tool tip 3237") << false << QVariant() << "3237"
                                   << "design"
                                   << "Technical Support";
}

void KitTest::loadFormStrings()
{
    QFETCH(bool, isLabel);
    QFETCH(QVariant, tag);
    QFETCH(QString, toolTip);
    QWidget window;
    // The cast gives both branches of the conditional a common type, since QLabel* and
    // QPushButton* do not convert to each other. The window is the parent and deletes the control
    // at the end of each row.
    QWidget *control = isLabel
                           ? static_cast<QWidget *>(new QLabel(QStringLiteral("design"), &window))
                           : new QPushButton(QStringLiteral("design"), &window);
    // An invalid QVariant in a row stands for "no tag", so the property is left unset instead of
    // being given an empty value.
    if (tag.isValid())
        control->setProperty(kTagProperty, tag);
    control->setToolTip(toolTip);
    LoadFormStrings(&window, sampleTable());
    // The static casts are valid because the same isLabel flag chose the class when the control
    // was created.
    const QString text = isLabel ? static_cast<QLabel *>(control)->text()
                                 : static_cast<QPushButton *>(control)->text();
    QTEST(text, "text");
    QTEST(control->toolTip(), "tip");
}

void KitTest::menusTabsHeadersAndWindowTitle()
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("File Preview"));
    // Menu entries without a tag carry their number as the caption itself: "4000" has to become
    // "File", and the plain action's "4282" has to become "Refresh".
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("4000"));
    QAction *refresh = file->addAction(QStringLiteral("4282"));
    refresh->setProperty(kTagProperty, QStringLiteral("1001")); // a menu's tag wins over text
    QAction *plain = file->addAction(QStringLiteral("4282"));
    // The separator and the action with an empty caption have no number to look up. They check
    // that the walk through a menu passes over such entries without changing them.
    QAction *separator = file->addSeparator();
    QAction *spacer = file->addAction(QString());
    auto *tabs = new QTabBar(&window);
    tabs->addTab(QStringLiteral("design"));
    // A tab is no widget and cannot hold the tag property, so its number travels in the tab data,
    // and its tool tip is looked up separately.
    tabs->setTabData(0, 3010);
    tabs->setTabToolTip(0, QStringLiteral("3237"));
    auto *tree = new QTreeWidget(&window);
    tree->setHeaderLabels({QStringLiteral("a"), QStringLiteral("b")});
    // Only column 0 of the header gets a number, in Qt::UserRole. Column 1 has none and must still
    // read "b" afterwards.
    tree->headerItem()->setData(0, Qt::UserRole, 2011);
    auto *frame = new QGroupBox(QStringLiteral("design"), &window);
    frame->setProperty(kTagProperty, 3237);

    LoadFormStrings(&window, sampleTable());
    QCOMPARE(window.windowTitle(), QStringLiteral("File Preview")); // no tag: title stays
    QCOMPARE(file->title(), QStringLiteral("File"));
    QCOMPARE(refresh->text(), QStringLiteral("&OK"));
    QCOMPARE(plain->text(), QStringLiteral("Refresh"));
    QVERIFY(separator->isSeparator());
    QCOMPARE(spacer->text(), QString());
    QCOMPARE(tabs->tabText(0), QStringLiteral("Level"));
    QCOMPARE(tabs->tabToolTip(0), QStringLiteral("Technical Support"));
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Treatment"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("b"));
    QCOMPARE(frame->title(), QStringLiteral("Technical Support"));

    // The second pass runs over captions that are already replaced, this time with a tag on the
    // window, so the title that stayed before now changes.
    window.setProperty(kTagProperty, 2067);
    LoadFormStrings(&window, sampleTable());
    QCOMPARE(window.windowTitle(), QStringLiteral("Ostrel"));
}

void KitTest::scaleFormSetsFontsByKind()
{
    QWidget window;
    window.resize(600, 400);
    auto *frame = new QGroupBox(&window);
    // The size is set on the frame before the label is created. The label gets no font of its own,
    // which is the case where scaling parent and child in turn could multiply the size twice.
    QFont small = frame->font();
    small.setPointSizeF(8.25);
    frame->setFont(small);
    auto *label = new QLabel(QStringLiteral("x"), frame); // inherits 8.25 from its frame
    QFont big = label->font();
    big.setPointSizeF(12);
    auto *bigButton = new QPushButton(QStringLiteral("b"), &window);
    bigButton->setFont(big);
    auto *box = new QLineEdit(&window);
    auto *combo = new QComboBox(&window);
    auto *tabs = new QTabBar(&window);
    auto *grid = new QTableView(&window);
    auto *check = new QCheckBox(&window);
    check->setFont(small);

    // The small fonts go from 8.25 to 8.25 x 1.25 = 10.3125 points.
    ScaleForm(&window, {1.25, 1.25}, true);
    QCOMPARE(frame->font().pointSizeF(), 10.3125);
    QCOMPARE(label->font().pointSizeF(), 10.3125); // scaled once, not through its frame again
    // 12 x 1.25 would be 15, yet 11 is expected: a large button font does not simply follow the
    // factor.
    QCOMPARE(bigButton->font().pointSizeF(), 11.0);
    QCOMPARE(check->font().pointSizeF(), 10.3125);
    // No font was set on these three, and they must end with the same fixed-pitch family and size
    // whatever their default was.
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(combo),
                       static_cast<QWidget *>(grid)}) {
        QCOMPARE(w->font().families().value(0), QStringLiteral("Courier New"));
        QCOMPARE(w->font().pointSizeF(), 11.0);
    }
    // The header is a child widget of the grid, so it would take over Courier New by inheritance
    // unless it is given a font of its own.
    QCOMPARE(grid->horizontalHeader()->font().families().value(0),
             QStringLiteral("Microsoft Sans Serif"));
    // Tabs are expected at 8 points although the factor is 1.25.
    QCOMPARE(tabs->font().pointSizeF(), 8.0);
    QCOMPARE(label->font().families().value(0), QStringLiteral("Microsoft Sans Serif"));
    // Size only: the height follows SY, the width SX plus 500 twips.
    const double dpiX = window.logicalDpiX();
    // 400 x 1.25 = 500 pixels, with nothing added to the height.
    QCOMPARE(window.height(), 500);
    // At 96 dpi a pixel is 15 twips: 600 pixels are 9000 twips, x 1.25 is 11250, plus 500 is
    // 11750, which gives 783 pixels after rounding.
    QCOMPARE(window.width(), qRound(twipsToPixels(pixelsToTwips(600, dpiX) * 1.25 + 500, dpiX)));
}

void KitTest::scaleFormIdentityChangesNothing()
{
    QWidget window;
    window.resize(600, 400);
    auto *button = new QPushButton(&window);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    button->setFont(f);
    ScaleForm(&window, {1.0, 1.0}, true);
    QCOMPARE(window.size(), QSize(600, 400));
    QCOMPARE(button->font().pointSizeF(), 6.75);
    QCOMPARE(button->font().family(), QStringLiteral("Arial"));
}

void KitTest::boxCheckLetsCancelThrough()
{
    toolcommon::MessageBoxRecorder recorder;
    QWidget window;
    auto *year = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    // StrongFocus lets the button take the focus by Tab and by click, so leaving the year box for
    // Cancel is a real focus change.
    cancel->setFocusPolicy(Qt::StrongFocus);
    BoxValidator checks(&window);
    checks.addBox(year, wholeNumberInRange(1940, 3000, QStringLiteral("Year is incorrect.")));
    checks.addCancelButton(cancel);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(year);
    layout->addWidget(other);
    layout->addWidget(cancel);
    window.show();
    // Focus events are delivered only in an active window. Without this wait the setFocus calls
    // below might trigger no check at all.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    year->setFocus();
    // 12 is a whole number but lies outside 1940 to 3000, so any check of the box has to refuse
    // it.
    year->setText(QStringLiteral("12"));
    cancel->setFocus(); // towards Cancel: no check
    QVERIFY(recorder.shown.empty());

    // The box still holds "12", so the same wrong value is now left in the other direction.
    year->setFocus();
    other->setFocus(); // elsewhere: checked, refused, focus back
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Year is incorrect.")});
    // Polled rather than compared at once, since the focus may return only after the event loop
    // has run.
    QTRY_COMPARE(QApplication::focusWidget(), year);

    year->setText(QStringLiteral("1999"));
    QVERIFY(checks.checkAll());
    year->setText(QStringLiteral("abc"));
    QVERIFY(!checks.checkAll());
    // One box came from the focus change and one from checkAll on "abc"; the successful checkAll
    // on 1999 added none.
    QCOMPARE(recorder.shown.size(), size_t(2));
}

void KitTest::gridReportsRefusals()
{
    toolcommon::MessageBoxRecorder recorder;
    // The directory is declared before the connection. Destruction runs in reverse, so the
    // connection goes first and the temporary directory with the database file is removed after
    // it.
    QTemporaryDir dir;
    platform::db::Connection conn;
    QVERIFY(conn.open(dir.filePath(QStringLiteral("g.db")),
                      platform::db::Connection::Mode::CreateIfMissing)
                .ok);
    QSqlDatabase db = conn.database();
    // The rule that refuses the edit sits in the database: the CHECK constraint allows at most
    // four characters in FLNAME.
    QVERIFY(platform::db::exec(
                db, QStringLiteral(
                        "CREATE TABLE Fields (LNFLD INTEGER, FLNAME "
                        "TEXT CONSTRAINT \"Fields.FLNAME:length\" CHECK (length(FLNAME) <= 4))"))
                .ok);
    QVERIFY(platform::db::exec(db, QStringLiteral("INSERT INTO Fields VALUES (1, 'ab')")).ok);
    {
        TableGrid grid(db, QStringLiteral("Fields"));
        CheckedTableModel *model = grid.tableModel();
        QCOMPARE(model->rowCount(), 1);
        // "too long" has eight characters against a limit of four. The model must return false,
        // show one box and go back to "ab".
        QVERIFY(!model->setData(model->index(0, 1), QStringLiteral("too long")));
        QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Invalid entry.")});
        QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("ab"));
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("cd")));
        // Still the one box from the refusal; an accepted edit shows none.
        QCOMPARE(recorder.shown.size(), size_t(1));
    }
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT FLNAME FROM Fields")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("cd"));
}

void KitTest::waitWindowDrivesFeedback()
{
    StringTable t;
    // The two blanks after "Reading" are part of the text and must reach the label unchanged.
    t.insert(4207, QStringLiteral("Reading  the file. Please wait..."));
    WaitWindow wait({QStringLiteral("design"), 4207, 4650, 1920}, &t, {1.25, 1.25});
    QCOMPARE(wait.text(), QStringLiteral("Reading  the file. Please wait..."));
    // At 96 dpi 1920 twips are 128 pixels, and the factor of 1.25 must not raise that.
    const int designHeight = qRound(twipsToPixels(1920, wait.logicalDpiY()));
    QCOMPARE(wait.height(), designHeight); // only the width follows the screen
    QVERIFY(wait.width() > qRound(twipsToPixels(4650, wait.logicalDpiX())));
    wait.show();
    // Calls go through the base class from here on, the way long work sees the window.
    platform::Feedback &fb = wait;
    fb.progress(95);
    QCOMPARE(wait.value(), 95);
    // 150 is beyond the bar's range and has to be shown as 100.
    fb.progress(150);
    QCOMPARE(wait.value(), 100);
    QVERIFY(!fb.isCancelled());
    // Closing reaches closeEvent, which sets the flag that isCancelled reads.
    wait.close();
    QVERIFY(fb.isCancelled());
}

void KitTest::supportWindowTextsAndCtrlO()
{
    StringTable t;
    t.insert(3239, QStringLiteral("Technical Support"));
    t.insert(1001, QStringLiteral("&OK"));
    // The factors are left at their defaults, so the height stays the plain conversion: 6500 twips
    // are 433 pixels at 96 dpi.
    TechnicalSupportWindow w(&t, {}, 6500);
    QCOMPARE(w.windowTitle(), QStringLiteral("Technical Support"));
    QCOMPARE(w.height(), qRound(twipsToPixels(6500, w.logicalDpiY())));
    // The address labels are found by the start of their object names, so renaming one in the
    // window breaks the count of four below.
    const QList<QLabel *> addresses =
        w.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^contactAddress")));
    QCOMPARE(addresses.size(), 4);
    for (QLabel *a : addresses)
        QVERIFY(a->text().endsWith(QStringLiteral("@example.org")));
    w.show();
    // Ctrl+O has to act like OK: the dialog ends as accepted and hides itself.
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
}

void KitTest::webPageOpensOnceAndReturns()
{
    QList<QUrl> opened;
    int returned = 0;
    // The opener is passed in as a function, so no browser starts. It runs during construction,
    // which is why the list is compared before the window is shown.
    auto *page = new WebPagesWindow(
        QStringLiteral("https://example.org/ostrel"), nullptr, {},
        [&](const QUrl &u) {
            opened << u;
            return true;
        },
        [&] { ++returned; });
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/ostrel"))});
    QVERIFY(page->opened());
    page->show();
    // OK calls the return function once and must not open the address a second time.
    QTest::mouseClick(page->okButton(), Qt::LeftButton);
    QCOMPARE(returned, 1);
    QCOMPARE(opened.size(), 1);

    toolcommon::MessageBoxRecorder recorder;
    // An opener that returns false stands for a failed start: opened() stays false and one box
    // names the address, so the user can still reach it by hand.
    auto *failing = new WebPagesWindow(QStringLiteral("https://example.org/x"), nullptr, {},
                                       [](const QUrl &) { return false; });
    QVERIFY(!failing->opened());
    QCOMPARE(recorder.shown.size(), size_t(1));
    QVERIFY(recorder.shown[0].text.contains(QStringLiteral("https://example.org/x")));
    delete failing;
}

void KitTest::backgroundWindowPlacement()
{
    DocumentWindow doc(QStringLiteral("Ostrel"));
    QCOMPARE(doc.programName(), QStringLiteral("Ostrel"));
    QVERIFY(doc.findChild<QLabel *>(QStringLiteral("suiteVersion"))->text() ==
            QStringLiteral("KAVEL v 4.5.0.2"));
    const QSize area(2000, 1500);
    // The area is passed in, so the expected place does not depend on the real screen.
    doc.centreIn(area);
    QCOMPARE(doc.x(), (2000 - doc.width()) / 2);
    // At 96 dpi 1000 twips are 67 pixels; a window 600 pixels high would get y = 450 - 67 = 383.
    QCOMPARE(doc.y(), (1500 - doc.height()) / 2 - qRound(twipsToPixels(1000, doc.logicalDpiY())));
}

// A notice that names a file shows the place below its text, and the place's own message only
// when the text does not say it already.
void KitTest::noticeNamesItsPlaceOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("placeMessage");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("shown");
    const QString file = QStringLiteral("/suite/Soil/AB.SOL");
    // Text and place message are equal, so only the file and the line number are added.
    QTest::addRow("a reader's warning")
        << "The note is longer than 78 characters; its end was not read."
        << "The note is longer than 78 characters; its end was not read." << 3
        << "The note is longer than 78 characters; its end was not read.\n" + file + ", line 3";
    QTest::addRow("an error in its procedure")
        << "cannot write: No space left on device in WriteOutputFile."
        << "cannot write: No space left on device" << 0
        << "cannot write: No space left on device in WriteOutputFile.\n" + file;
    // The text does not contain the place message, so it follows the line number after a colon.
    QTest::addRow("a place that says more")
        << "The file was not read."
        << "a letter in SLLL" << 9
        << "The file was not read.\n" + file + ", line 9: a letter in SLLL";
    QTest::addRow("a text naming the file") << file + ": two profiles DEMO1"
                                            << "two profiles" << 4 << file + ": two profiles DEMO1";
}

void KitTest::noticeNamesItsPlaceOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, placeMessage);
    QFETCH(int, line);
    QFETCH(QString, shown);
    toolcommon::MessageBoxRecorder boxes;
    // The path must be the same as the one in the data rows, since they build the expected text
    // from it.
    firstfamily::showNotice(
        nullptr,
        platform::Notice::warning(
            text, {},
            platform::Status::failure(placeMessage, QStringLiteral("/suite/Soil/AB.SOL"), line)));
    QCOMPARE(boxes.texts(), QStringList{shown});
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below
// for the test to link.
KAVEL_QTEST_MAIN(KitTest)
#include "kit_uitest.moc"
