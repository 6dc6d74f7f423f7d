// What the user types into the builder's editors reaches the saved file: a value corrected after
// the box refused it is the one stored, typed with the keys, the refusal answered with Enter on
// the real message box, OK and File > Save.
#include "experiment_builder/tests/ui/enter_presser.h"
#include "experiment_builder/tests/ui/main_window_fixture.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/cultivar_editor.h"
#include "experiment_builder/ui/field_editor.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/initial_conditions_residue.h"
#include "experiment_builder/ui/planting_editor.h"
#include "experiment_builder/ui/simulation_editor.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using ostreltest::EnterPresser;
using testsupport::bytesOf;

namespace typedvalues
{

// The shown editor's box of a section column and its OK button (nulls when it has none).
struct EditorBox {
    QLineEdit *box = nullptr;
    QPushButton *ok = nullptr;
};

// Makes the pages that hold `widget` the current ones, as the user clicks their tabs.
void showPagesOf(QWidget *widget)
{
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
            pages->setCurrentWidget(w);
}

} // namespace typedvalues
using namespace typedvalues;

class TypedValuesTest : public QObject, public ostreltest::MainWindowFixture
{
    Q_OBJECT

    EditorBox editorBox(MainWindow &w, const QString &column)
    {
        if (auto *e = editorOf<ostrel::ui::FieldEditor>(w))
            return {e->box(column), e->okButton()};
        if (auto *e = editorOf<ostrel::ui::SimulationEditor>(w))
            return {e->box(column), e->okButton()};
        if (auto *e = editorOf<ostrel::ui::PlantingEditor>(w))
            return {e->box(column), e->okButton()};
        if (auto *e = editorOf<ostrel::ui::InitialConditionsEditor>(w))
            return {e->residuePage()->box(column), e->okButton()};
        if (auto *e = editorOf<ostrel::ui::ApplicationEditor>(w))
            return {e->efficiencyBox(), e->okButton()};
        return {};
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Type a refused value, Tab, Enter on "Invalid entry.", type the right one, Tab, OK, Save.
    // The message leaves the editor's window inactive, so the Tab after the correction moves the
    // focus without the box hearing of it, as a desktop that does not hand the focus back does.
    void aValueCorrectedAfterARefusalIsSaved_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QByteArray>("saved"); // a line, or the part of one, the file holds
        QTest::addRow("field depth") << int(Menu::Fields) << "SLDP"
                                     << "1x"
                                     << "130" << QByteArray(" 00000 SIL    130  DEMO260001");
        QTest::addRow("simulation years")
            << int(Menu::SimulationOptions) << "NYRS"
            << "x"
            << "3" << QByteArray(" 1 GE              3     1     S 26095");
        QTest::addRow("planting population")
            << int(Menu::Planting) << "PLANTS"
            << "7x"
            << "8" << QByteArray(" 1 26105   -99     8     7     S");
        QTest::addRow("initial residue")
            << int(Menu::InitialConditions) << "ICRES"
            << "9x"
            << "900" << QByteArray(" 1    WH 26100   500     0     1     1   -99   900    .8");
        QTest::addRow("irrigation efficiency") << int(Menu::Irrigation) << "EFFIRX"
                                               << "x"
                                               << ".5" << QByteArray(" 1    .5   -99   -99");
    }
    void aValueCorrectedAfterARefusalIsSaved()
    {
        QFETCH(int, menu);
        QFETCH(QString, column);
        QFETCH(QString, refused);
        QFETCH(QString, corrected);
        QFETCH(QByteArray, saved);
        const QString path = demo("DEMO2602.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu(menu))->trigger();
        const EditorBox shown = editorBox(*w, column);
        QVERIFY2(shown.box && shown.ok, "the menu opened no editor with the box");
        m_boxes.reset(); // the real message box, answered by the key
        EnterPresser enter;
        QLineEdit *box = shown.box;
        showPagesOf(box);
        box->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box->window()));
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, refused);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_COMPARE(enter.texts, QStringList{"Invalid entry."});
        QTRY_COMPARE(box->window()->focusWidget(), box); // back in the refused box
        QTest::keyClicks(box, corrected);
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->text(), corrected);
        QTest::mouseClick(shown.ok, Qt::LeftButton);
        QCOMPARE(enter.texts.size(), 1);
        QTRY_VERIFY(!editorBox(*w, column).box);
        QVERIFY(w->save());
        QVERIFY2(bytesOf(path).contains(saved), bytesOf(path).constData());
    }

    // A cultivar name typed while the window is inactive (another window, as a message was,
    // is the active one) and left with Tab is the one saved.
    void aCultivarNameTypedIsSaved()
    {
        const QString path = demo("DEMO2602.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu::Cultivars)->trigger();
        auto *e = cultivarEditor(*w);
        QVERIFY(e);
        auto *name = qobject_cast<QComboBox *>(e->grid()->cellWidget(0, 2));
        QVERIFY(name && name->lineEdit());
        name->setFocus(Qt::TabFocusReason);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), "Demo hybrid 600");
        QTest::keyClick(name->lineEdit(), Qt::Key_Tab);
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!cultivarEditor(*w));
        QVERIFY(w->save());
        QVERIFY2(bytesOf(path).contains(" 1 MZ KV0001 Demo hybrid 600\r\n"),
                 bytesOf(path).constData());
    }
};

KAVEL_QTEST_MAIN(TypedValuesTest)
#include "typed_values_uitest.moc"
