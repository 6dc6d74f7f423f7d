/*
 * Gives a test its own temporary suite, a recorder in place of real message boxes, and a builder
 * window started on that suite. setUp() has to run before window(), copy() or demo(), since these
 * reach through m_suite, which is null until then. The window is handed to the test, which keeps
 * it in a local variable, so it is gone before tearDown() drops the recorder and the suite. The
 * look-ups are static and take the window or the database as an argument; they find an editor by
 * the type of the widget in the document area.
 */
#pragma once
// What the main window's test classes share: a suite of the test's own with the builder's
// program folder, the questions answered by a message-box recorder, copies of the demo's
// experiments in a work folder, and the look-ups the tests make into the window and its tables.
// A test class derives from QObject and this fixture, and calls setUp() and tearDown() from its
// init() and cleanup().
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/tests/ui/builder_windows.h"
#include "experiment_builder/ui/cultivar_editor.h"
#include "experiment_builder/ui/editor_factory.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ostreltest
{

// Not a QObject itself, so that a test class can derive from QObject and from this without having
// two QObject bases.
class MainWindowFixture
{
protected:
    using MainWindow = ostrel::ui::MainWindow;
    using Menu = MainWindow::Menu;

    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    // Path of the program folder inside the suite. It is set by setUp() and stays as text after
    // tearDown(), when the folder's suite object is already released.
    QString m_program;

    void setUp()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(QStringList{"DETAIL.CDE",
                                                                       "GRSTAGE.CDE",
                                                                       "Genotype/MZKAV045.CUL",
                                                                       "KAVELPRO.v45",
                                                                       "Maize",
                                                                       "Simulation.cde",
                                                                       "Soil/DE.SOL",
                                                                       "Soil/SOIL.SOL",
                                                                       "Tools/Ostrel",
                                                                       "Weather/DEMO1010.WTH",
                                                                       "Weather/DEMO2601.WTH",
                                                                       "Weather/DEMO2701.WTH",
                                                                       "Weather/DEMV0001.WTH",
                                                                       "Weather/DEMV9101.WTH",
                                                                       "Weather/DEMV9201.WTH",
                                                                       "Weather/DEMV9301.WTH",
                                                                       "Weather/DEMV9401.WTH",
                                                                       "Weather/DEMV9501.WTH",
                                                                       "Weather/DEMV9601.WTH",
                                                                       "Weather/DEMV9701.WTH",
                                                                       "Weather/DEMV9801.WTH",
                                                                       "Weather/DEMV9901.WTH"});
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        // A question for which a test has queued no answer gets Cancel, so a test that wants Yes
        // or Ok must push it to `answers` before the step that asks.
        m_boxes->defaultAnswer = QMessageBox::Cancel;
        m_program = m_suite->file("Tools/Ostrel");
        QDir().mkpath(m_program);
        // QVERIFY returns from setUp() alone, but the failure is recorded while init() runs, and
        // Qt Test then skips the test function.
        QVERIFY(ostreltest::learnFixtureModel(*m_suite));
    }
    void tearDown()
    {
        // Released in the reverse order of setUp().
        m_boxes.reset();
        m_suite.reset();
    }

    // A copy of a file in a work folder of the suite.
    QString copy(const QString &from, const QString &name)
    {
        QDir().mkpath(m_suite->path() + "/work");
        const QString to = m_suite->path() + "/work/" + name;
        // QFile::copy() refuses to overwrite, so an earlier copy of the same name has to go first.
        // A second call therefore gives a fresh file.
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return {};
        // The copy takes over the permissions of its source. Without this a read-only demo file
        // would give a copy that the builder cannot save to.
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    // With the defaults the builder starts with no path and an empty editor factory, which leaves
    // the section menus disabled. Tests that trigger a section menu must pass a factory.
    std::unique_ptr<MainWindow>
    window(ostrel::frame::StartMode mode = ostrel::frame::StartMode::Splash,
           const QString &path = {}, ostrel::ui::EditorFactory editors = {})
    {
        return ostreltest::startedBuilder(*m_suite, m_program, mode, path, std::move(editors));
    }
    QString demo(const QString &name)
    {
        return copy(testsupport::demoFolder() + "/Maize/" + name, name);
    }

    static bool exec(const QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }

    // Returns the first match in creation order, or null when no such editor is open, so callers
    // check the result. A subwindow without a widget is passed over, because qobject_cast of null
    // gives null.
    template <typename Editor> static Editor *editorOf(MainWindow &w)
    {
        for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
            if (auto *e = qobject_cast<Editor *>(sub->widget()))
                return e;
        return nullptr;
    }
    static ostrel::ui::IdentificationEditor *homeEditor(MainWindow &w)
    {
        return editorOf<ostrel::ui::IdentificationEditor>(w);
    }
    static ostrel::ui::CultivarEditor *cultivarEditor(MainWindow &w)
    {
        return editorOf<ostrel::ui::CultivarEditor>(w);
    }

    static QStringList dumpOf(const QSqlDatabase &db, const QStringList &queries)
    {
        // The qualification is needed: an unqualified dumpOf would find this member and call
        // itself.
        return ostreltest::dumpOf(db, queries);
    }
    static QStringList fieldTables(const QSqlDatabase &db)
    {
        return dumpOf(db, {"SELECT * FROM Fields ORDER BY rowid", "SELECT * FROM ICSoil",
                           "SELECT TRTNO, ROTNO, LNFLD FROM Treatments ORDER BY rowid"});
    }
    // The treatments the level-in-use window lists while `command` runs (the window is
    // closed).
    static QStringList treatmentsListed(const std::function<void()> &command)
    {
        QStringList listed;
        // The timer is set before command() because command() is expected to stay in the window's
        // own event loop, and the timer fires inside that loop. If no level-in-use window is
        // visible at that moment, the list stays empty.
        QTimer::singleShot(0, [&listed] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<ostrel::ui::LevelInUseWindow *>(t);
                    d && d->isVisible()) {
                    for (int i = 0; i < d->treatmentList()->count(); ++i)
                        listed << d->treatmentList()->item(i)->text();
                    // Ends the window, which lets command() return.
                    d->accept();
                }
        });
        command();
        return listed;
    }

    static void leave(QLineEdit *box, const QString &text)
    {
        // setText() does not emit editingFinished, which a user causes by leaving the box, so the
        // signal is emitted by hand.
        box->setText(text);
        emit box->editingFinished();
    }
};

} // namespace ostreltest
