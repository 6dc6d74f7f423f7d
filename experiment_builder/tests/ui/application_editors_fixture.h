#pragma once
// What the application editors' test classes share: the builder's main window on a copy of a
// demo experiment, in a suite of the test's own with the questions answered by a message-box
// recorder, and the editor the Management menu opens. A test class derives from QObject and
// this fixture, and calls setUp() and tearDown() from its init() and cleanup().
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/tests/ui/builder_windows.h"
#include "experiment_builder/tests/ui/suite_parts.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/main_window.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace ostreltest
{

class ApplicationEditorsFixture
{
protected:
    using ApplicationEditor = ostrel::ui::ApplicationEditor;
    using MainWindow = ostrel::ui::MainWindow;
    using Menu = MainWindow::Menu;

    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    QString m_program;

    void setUp()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::builderParts());
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        m_boxes->defaultAnswer = QMessageBox::Cancel;
        m_program = m_suite->file("Tools/Ostrel");
        QDir().mkpath(m_program);
        QVERIFY(ostreltest::learnFixtureModel(*m_suite));
    }
    void tearDown()
    {
        m_boxes.reset();
        m_suite.reset();
    }

    QString demo(const QString &name)
    {
        QDir().mkpath(m_suite->path() + "/work");
        const QString to = m_suite->path() + "/work/" + name;
        QFile::remove(to);
        if (!QFile::copy(testsupport::demoFolder() + "/Maize/" + name, to))
            return {};
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    std::unique_ptr<MainWindow> window(const QString &path)
    {
        return ostreltest::startedBuilder(*m_suite, m_program, ostrel::frame::StartMode::Open,
                                          path);
    }
    ApplicationEditor *open(MainWindow &w, Menu menu)
    {
        w.action(menu)->trigger();
        return editorOf(w);
    }
    void noMessages()
    {
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
    }

    static QStringList dumpOf(const QSqlDatabase &db, const QStringList &queries)
    {
        return ostreltest::dumpOf(db, queries);
    }

    static ApplicationEditor *editorOf(MainWindow &w)
    {
        for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
            if (auto *e = qobject_cast<ApplicationEditor *>(sub->widget()))
                return e;
        return nullptr;
    }

    // Picks the description in the cell's pick list, as a click does.
    static bool pick(ApplicationEditor *e, int row, int column, const QString &description)
    {
        e->grid()->setCurrentCell(row, column);
        e->openPickList(row, column);
        const QList<QListWidgetItem *> found =
            e->pickList()->findItems(description, Qt::MatchExactly);
        if (found.isEmpty() || !e->pickList()->isVisible())
            return false;
        emit e->pickList()->itemClicked(found.first());
        return !e->pickList()->isVisible();
    }
};

} // namespace ostreltest
