// A date typed into a date box is taken whichever way the caret got there: a click past the
// text, a triple click over it, Tab, a click on the day, or a double click on the year alone.
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/date_box.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// Each row runs on a dialog of its own whose box starts at 31/12/2000, so nothing typed for one
// row can help the next one to pass.
class DateBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void typedDateIsTaken_data();
    void typedDateIsTaken();
};

namespace
{
// The ways into the box, carried as a column of the data table.
enum class Reach { ClickPastText, TripleClick, Tab, ClickOnDay, DoubleClickOnYear };
}
// Lets QTest keep a Reach in a table column and hand it back through QFETCH. It stands outside the
// unnamed namespace because it specialises a Qt template.
Q_DECLARE_METATYPE(Reach)

void DateBoxTest::typedDateIsTaken_data()
{
    QTest::addColumn<Reach>("reach");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("taken");
    QTest::addRow("click past the text")
        << Reach::ClickPastText << "31/12/1991" << QDate(1991, 12, 31);
    // Typed without leading zeros: 1/6/1991 has to be read as 1 June, and the last check of the
    // test wants it shown padded, as 01/06/1991.
    QTest::addRow("one-digit day and month")
        << Reach::ClickPastText << "1/6/1991" << QDate(1991, 6, 1);
    QTest::addRow("triple click") << Reach::TripleClick << "01/01/1991" << QDate(1991, 1, 1);
    QTest::addRow("tab") << Reach::Tab << "15/06/1995" << QDate(1995, 6, 15);
    QTest::addRow("click on the day") << Reach::ClickOnDay << "28/02/1993" << QDate(1993, 2, 28);
    // Only the year is typed, so the day and month have to stay those of the starting date:
    // 31/12/2000 becomes 31/12/1991.
    QTest::addRow("double click on the year")
        << Reach::DoubleClickOnYear << "1991" << QDate(1991, 12, 31);
}

void DateBoxTest::typedDateIsTaken()
{
    QFETCH(Reach, reach);
    QFETCH(QString, typed);
    QFETCH(QDate, taken);
    QDialog window;
    auto *before = new QPushButton(QStringLiteral("before"));
    // The starting date differs from the expected date of each row, so a box that ignored the keys
    // would fail.
    auto *box = new toolcommon::DateBox(QDate(2000, 12, 31));
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The clicks are sent to the line edit inside the box, not to the box itself.
    QLineEdit *text = box->findChild<QLineEdit *>();
    QVERIFY(text);
    const QPoint pastText(text->width() - 2, text->height() / 2);
    // The width of one digit plus two pixels, measured in the field's own font, so the point stays
    // in the day whatever font is in use.
    const QPoint onDay(text->fontMetrics().horizontalAdvance(QStringLiteral("3")) + 2,
                       text->height() / 2);
    // The width of "31/12/20" plus two pixels puts the point inside the four digits of the year.
    const QPoint onYear(text->fontMetrics().horizontalAdvance(QStringLiteral("31/12/20")) + 2,
                        text->height() / 2);
    switch (reach) {
    case Reach::ClickPastText:
        QTest::mouseClick(text, Qt::LeftButton, {}, pastText);
        break;
    case Reach::TripleClick:
        QTest::mouseClick(text, Qt::LeftButton, {}, pastText);
        QTest::mouseDClick(text, Qt::LeftButton, {}, pastText);
        QTest::mouseClick(text, Qt::LeftButton, {}, pastText);
        text->selectAll(); // what the triple click leaves: the caret past the selected text
        break;
    case Reach::Tab:
        // The button was added to the layout ahead of the box, so Tab leads from it to the box.
        // The key is sent only once the button really has the focus, or it would go to another
        // widget.
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Reach::ClickOnDay:
        QTest::mouseClick(text, Qt::LeftButton, {}, onDay);
        break;
    case Reach::DoubleClickOnYear:
        QTest::mouseClick(text, Qt::LeftButton, {}, onYear);
        QTest::mouseDClick(text, Qt::LeftButton, {}, onYear);
        break;
    }
    // The focus can arrive through the event loop, hence the check that waits. The keys below go
    // to whichever widget holds the focus at that moment.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), typed);
    // Checked while the box still has the focus, so the date must already be right before leaving
    // the box could change it.
    QCOMPARE(box->date(), taken);
    // Leaving the box keeps the date it shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(box->date(), taken);
    QCOMPARE(text->text(), taken.toString(QStringLiteral("dd/MM/yyyy")));
}

KAVEL_QTEST_MAIN(DateBoxTest)
#include "date_box_uitest.moc"
