// The observed page's grid on an imported station: its headings and display formats, and the
// limits of a typed value, typed as a user does and posted to the station table.
#include "platform/db/database.h"
#include "platform/testsupport/key_answers.h"
#include "platform/testsupport/pending_events.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/table_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

using namespace skyrel;
using testsupport::KeyAnswerer;

// Imports one weather file into a temporary suite through the main window, then types into the
// observed grid and compares what the view displays with what the SQL table holds. One helper
// formats a cell through the view's delegate, the other queries the database directly, past the
// model. The typed cases share one cell and run in order, so the last accepted value is the one
// the closing format check reads.
class StationTableFieldsTest : public QObject
{
    Q_OBJECT
private slots:
    void gridShowsAndLimitsTheFields();
};

namespace
{
// The model holds the raw value and the delegate formats it. The C locale is passed in so the
// expected texts do not follow the machine's settings; with no styled delegate the empty result
// fails the comparison.
QString shown(QTableView *view, const QModelIndex &index)
{
    auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForIndex(index));
    return delegate ? delegate->displayText(index.data(), QLocale::c()) : QString();
}

// A column name cannot be bound as a parameter, so it is joined into the statement. A failed query
// or a missing date gives the text "no row", which matches no expected number.
QVariant stored(const QSqlDatabase &db, const QString &field, int date)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM DEMV WHERE Date = ?"));
    q.addBindValue(date);
    return q.exec() && q.next() ? q.value(0) : QVariant(QStringLiteral("no row"));
}
} // namespace

void StationTableFieldsTest::gridShowsAndLimitsTheFields()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/Climate/",
                                 "Weather/DEMV9101.WTH"};
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.resize(1366, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The upper end of the range in the refusals below; the limit itself, 1500, is still accepted.
    window.state().MaxImportValue = 1500;
    {
        KeyAnswerer answers({{"Overwrite the exisiting CLI file", Qt::Key_Y, {}}});
        window.importStationFiles({"DEMV", "DEMV (Demo Ridge)", {"DEMV9101.WTH"}}, "DEMV",
                                  suite.file("Weather"), weather::ImportFileKind::Kavel4);
    }
    QSqlDatabase db = window.database();
    QVERIFY(platform::db::tableExists(db, "DEMV"));
    {
        // Written before the page is shown, so the grid loads it. The extra decimals show that
        // only the display is shortened: 11.1437 appears as 11.1.
        QSqlQuery q(db);
        QVERIFY(q.exec("UPDATE DEMV SET SRAD = 11.1437 WHERE rowid = 1"));
    }
    window.showTablePage(skyrel::TableKind::Observed);
    TablePage *page = window.tablePage(skyrel::TableKind::Observed);
    QSqlTableModel *model = page->model();
    QTableView *view = page->view();
    QVERIFY(model && model->rowCount() > 0);
    const int rain = model->record().indexOf("RAIN");
    const int srad = model->record().indexOf("SRAD");
    const int flag = model->record().indexOf("FRAIN");
    // A missing field gives -1 and column 0 is the date, so each index must be above zero.
    QVERIFY(rain > 0 && srad > 0 && flag > 0);

    QCOMPARE(model->headerData(rain, Qt::Horizontal).toString(), QStringLiteral("RAIN"));
    QCOMPARE(model->headerData(flag, Qt::Horizontal).toString(), QStringLiteral(" "));
    QVERIFY(view->columnWidth(flag) < view->columnWidth(rain));
    QCOMPARE(shown(view, model->index(0, 0)), QStringLiteral("01 Jan 1991"));
    QCOMPARE(shown(view, model->index(0, srad)), QStringLiteral("11.1"));

    // Typed into a RAIN cell with Enter, then posted: a value past MaxImportValue or below -99,
    // or no number, is refused with its message and the table keeps its value.
    const int date = model->index(3, 0).data().toInt();
    // Read once, so the refused cases must come before the accepted ones, which change the stored
    // value.
    const QVariant before = stored(db, "RAIN", date);
    struct Case {
        const char *typed;
        const char *refusal; // empty: taken
        QVariant stored;
    } const cases[] = {
        {"99999", "99999 is not a valid value for RAIN. The allowed range is -99 to 1500.", before},
        {"-120", "-120 is not a valid value for RAIN. The allowed range is -99 to 1500.", before},
        {"4x", "'4x' is not a valid value for RAIN.", before},
        {"12.34", "", 12.34},
        {"1500", "", 1500.0},
    };
    for (const Case &c : cases) {
        // A new answerer for each case, so its texts hold only that case's messages.
        KeyAnswerer answers({{"is not a valid value", Qt::Key_Return, {}}}, 100);
        const QModelIndex cell = model->index(3, rain);
        view->setCurrentIndex(cell);
        view->edit(cell);
        QLineEdit *editor = nullptr;
        // An editor from an earlier case may still await deletion, so only a visible one counts.
        for (QLineEdit *e : view->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        QVERIFY2(editor, c.typed);
        // Becomes null if the view deletes the editor, so the wait below never touches a dangling
        // pointer.
        const QPointer<QLineEdit> typing(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // An empty refusal starts with the terminating zero, which selects the accepted branch.
        if (*c.refusal) {
            QTRY_COMPARE(answers.texts(), QStringList{QString::fromLatin1(c.refusal)});
        } else {
            // Taken once the editor has closed; a question it queued would come next.
            QTRY_VERIFY(!typing || !typing->isVisible());
            testsupport::runPendingEvents();
            QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.texts().join('|')));
        }
        // Posting must succeed after a refusal too, with the old value still in the table.
        QVERIFY(page->post());
        QCOMPARE(stored(db, "RAIN", date), c.stored);
    }
    QCOMPARE(shown(view, model->index(3, rain)), QStringLiteral("1500.0"));
}

KAVEL_QTEST_MAIN(StationTableFieldsTest)
#include "station_table_fields_uitest.moc"
