// Ostrel's main window driven for real through its menus: what they enable, the section menus,
// the notes, the warning windows, Refresh, the preview and Print.
#include "experiment_builder/tests/ui/main_window_fixture.h"
#include "experiment_builder/ui/about_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/preview_window.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/support_windows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTest>

using testsupport::bytesOf;

// QObject has to be the first base, because moc requires it when a class has several. Qt Test runs
// init() before and cleanup() after each test slot, so no test sees the files or messages of
// another.
class MainWindowMenusTest : public QObject, protected ostreltest::MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Checks the same menus twice, first with no file and then with one open, so that a menu stuck
    // in one state fails in one of the halves.
    void menusFollowTheFileState()
    {
        auto w = window();
        QVERIFY(w->action(Menu::New)->isEnabled());
        QVERIFY(w->action(Menu::Open)->isEnabled());
        QVERIFY(w->action(Menu::Exit)->isEnabled());
        for (Menu m : {Menu::Close, Menu::Save, Menu::SaveAs, Menu::PrintPreview, Menu::Print,
                       Menu::Refresh, Menu::RefreshOnBar, Menu::Environment, Menu::Management,
                       Menu::Fields, Menu::Treatments, Menu::SimulationOptions})
            QVERIFY(!w->action(m)->isEnabled());
        QVERIFY(w->backgroundWindow()->isVisible());
        QCOMPARE(w->action(Menu::New)->text(), QString("&New"));
        QCOMPARE(w->action(Menu::OrganicAmendments)->text(), QString("Organic Amendments"));
        QVERIFY(!w->action(Menu::Debug)->isVisible());

        QVERIFY(w->openPath(demo("DEMO2601.MZX")));
        // One file at a time: while a file is open, New and Open are disabled until it is closed.
        QVERIFY(!w->action(Menu::New)->isEnabled());
        QVERIFY(!w->action(Menu::Open)->isEnabled());
        for (Menu m : {Menu::Close, Menu::Save, Menu::SaveAs, Menu::PrintPreview, Menu::Print,
                       Menu::Refresh, Menu::RefreshOnBar, Menu::Exit})
            QVERIFY(w->action(m)->isEnabled());
        // No section editor is registered: their menus stay disabled.
        QVERIFY(!w->action(Menu::Fields)->isEnabled());
        QVERIFY(!w->backgroundWindow()->isVisible());
    }

    // At start the background picture stands in the middle of the document area, whole; the
    // support window opens at the area's top left; About is centred on the screen and, without
    // WebSite.txt, says so and offers no links and no OK.
    void theFrameWindowsStandWhereTheyBelong()
    {
        auto w = window();
        // Positions are compared below, and the layout is not settled before the window is really
        // on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Subwindows are placed in the coordinates of the area's viewport, so the viewport's
        // rectangle is the one to compare with.
        const QWidget *area = w->documentArea()->viewport();
        QWidget *background = w->backgroundWindow();
        QVERIFY(background->isVisible());
        // Retried, because the picture may get its place some events after the window is exposed.
        // The message gives position, size and area size, as in "10,20 300x200 in 800x600".
        QTRY_VERIFY2(area->rect().contains(background->geometry()),
                     qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                    .arg(background->x())
                                    .arg(background->y())
                                    .arg(background->width())
                                    .arg(background->height())
                                    .arg(area->width())
                                    .arg(area->height())));
        // One pixel of tolerance covers the rounding of whole-number centres. In an area 801 wide
        // the centre is 400; a picture 300 wide placed at 250 ends at 549 and has its centre at
        // 399.
        QVERIFY(qAbs(background->geometry().center().x() - area->rect().center().x()) <= 1);
        QVERIFY(background->y() > 0);

        w->action(Menu::TechnicalSupport)->trigger();
        QMdiSubWindow *support = nullptr;
        for (QMdiSubWindow *sub : w->documentArea()->subWindowList())
            if (qobject_cast<firstfamily::TechnicalSupportWindow *>(sub->widget()))
                support = sub;
        QVERIFY(support);
        QCOMPARE(support->pos(), QPoint(0, 0));
        support->close();

        // Makes sure the file is absent, whatever the suite brought with it. The messages are
        // cleared next, so that the exact comparison below sees just what About reports.
        QFile::remove(m_program + "/WebSite.txt");
        m_boxes->shown.clear();
        w->action(Menu::About)->trigger();
        ostrel::ui::AboutWindow *about = nullptr;
        // About is a top-level window and not a subwindow of the document area, so it is searched
        // for among the application's windows. The visibility test passes over one that is closed
        // but not yet deleted.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<ostrel::ui::AboutWindow *>(t); a && a->isVisible())
                about = a;
        QVERIFY(about);
        QTRY_COMPARE(m_boxes->texts(),
                     QStringList{"Cannot open file " +
                                 QDir::toNativeSeparators(m_program + "/WebSite.txt") +
                                 ".\nCannot open web pages."});
        // front() needs a non-empty list; the comparison above has already proved that there is
        // exactly one message.
        QCOMPARE(m_boxes->shown.front().icon, QMessageBox::Warning);
        QVERIFY(!about->okButton()->isVisible());
        // The available geometry leaves out task bars and docks, so the centre can differ from
        // that of the full screen.
        const QRect screen = about->screen()->availableGeometry();
        QVERIFY(qAbs(about->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(about->frameGeometry().center().y() - screen.center().y()) <= 1);
        // A logo without its line does nothing.
        m_boxes->shown.clear();
        about->openLink(0);
        QVERIFY(m_boxes->shown.empty());
        about->close();

        // With three lines, the first one empty: its logo names the file; the third opens.
        QFile web(m_program + "/WebSite.txt");
        QVERIFY(web.open(QIODevice::WriteOnly));
        web.write("\r\nHTTP://second.example\r\nhttps://third.example\r\n");
        web.close();
        w->action(Menu::About)->trigger();
        // Reset so that the pointer to the first About window cannot pass for the second one.
        about = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<ostrel::ui::AboutWindow *>(t); a && a->isVisible())
                about = a;
        QVERIFY(about);
        QTRY_VERIFY(about->okButton()->isVisible());
        // The empty first line is kept as an empty entry, which keeps the later addresses at their
        // places in the list. The line ends are stripped.
        QCOMPARE(about->webLinks(),
                 (QStringList{"", "HTTP://second.example", "https://third.example"}));
        const QString badAddress = "Web address is incorrect. Check file " +
                                   QDir::toNativeSeparators(m_program + "/") +
                                   " \\WebSite.txt and try again.";
        about->openLink(0); // line 1
        about->openLink(3); // line 2: capitals are no address
        QCOMPARE(m_boxes->texts(), (QStringList{badAddress, badAddress}));
        about->okButton()->click();
    }

    void aMenuThatCreatedLevelOneMakesCloseAsk()
    {
        // Stand-in editors: the section menus only need a window to show.
        ostrel::ui::EditorFactory editors;
        // The factory's functions write to this list by reference, so it has to outlive the
        // window. It does, being declared before `w`.
        QStringList shown;
        for (auto form :
             {ostrel::frame::SectionForm::chemicals, ostrel::frame::SectionForm::fields}) {
            // `form` is captured by value because the loop variable is gone by the time the menu
            // calls the function.
            editors.add(form, [form, &shown](MainWindow &) {
                auto *editor = new QWidget;
                editor->setWindowTitle("Editor");
                shown << QString::number(form);
                return editor;
            });
        }
        auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2601.MZX"), editors);
        QVERIFY(w->action(Menu::ChemicalApplications)->isEnabled());
        QVERIFY(w->action(Menu::Fields)->isEnabled());
        // Tillage has no editor in the factory, so its menu stays disabled although a file is
        // open.
        QVERIFY(!w->action(Menu::Tillage)->isEnabled());
        w->action(Menu::ChemicalApplications)->trigger();
        // The exact comparison also proves that the fields function did not run.
        QCOMPARE(shown, QStringList{QString::number(ostrel::frame::SectionForm::chemicals)});
        QVERIFY(w->sectionForms().isOpen(ostrel::frame::SectionForm::chemicals));
        // The flags are indexed by Section, while the factory and sectionForms() use SectionForm.
        // The two enumerations must not be mixed.
        QCOMPARE(w->autoLevelFlags()[size_t(ostrel::frame::Section::ChemicalApplications)], -1);
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("SELECT COUNT(*) FROM Chemicals"));
        QVERIFY(q.next());
        // One row is there although nothing was typed: opening the section was enough to create
        // its first level.
        QCOMPARE(q.value(0).toInt(), 1);
        // The caption names the file.
        QVERIFY(w->documentArea()->subWindowList().first()->windowTitle().contains(
            "DEMO2601.MZX (Experimental)"));
        QVERIFY(w->documentArea()->subWindowList().first()->windowTitle().startsWith("Editor - "));
        // The created level counts as a change to the experiment, which is why closeFile() asks.
        // Cancel makes it return false.
        QVERIFY(w->experimentChanged());
        m_boxes->answers.push_back(QMessageBox::Cancel);
        QVERIFY(!w->closeFile());
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file?"});
        // The editor was closed before the question.
        QVERIFY(!w->sectionForms().isOpen(ostrel::frame::SectionForm::chemicals));
    }

    // Both editors are registered, so when chemicals does not open, the reason is the missing
    // field information and not a missing editor.
    void aFreshExperimentsSectionMenuLeadsToTheFields()
    {
        ostrel::ui::EditorFactory editors;
        for (auto form :
             {ostrel::frame::SectionForm::chemicals, ostrel::frame::SectionForm::fields})
            editors.add(form, [](MainWindow &) { return new QWidget; });
        auto w = window(ostrel::frame::StartMode::New, {}, editors);
        w->action(Menu::ChemicalApplications)->trigger();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter Fields information."});
        QVERIFY(w->sectionForms().isOpen(ostrel::frame::SectionForm::fields));
        QVERIFY(!w->sectionForms().isOpen(ostrel::frame::SectionForm::chemicals));
    }

    void notesKeepOkAndOutsideClosingButNotCancel()
    {
        ostrel::ui::EditorFactory editors;
        // The fields editor is needed for its menu: triggering a disabled action does nothing, and
        // the notes would stay open.
        editors.add(ostrel::frame::SectionForm::fields, [](MainWindow &) { return new QWidget; });
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, editors);
        // A reference into the session's state, so it follows what the notes window stores. It is
        // not used after closeFile(), which ends that session.
        QString &notes = w->workbench().session()->state().ExperimentNotes;
        const QString before = notes;
        // Opens the notes and finds their window by object name. The result is null if there is no
        // such window or it has another type, and each call below is followed by a check.
        auto notesWindow = [&] {
            w->showNotesEditor();
            QWidget *n = nullptr;
            for (QMdiSubWindow *sub : w->documentArea()->subWindowList())
                if (sub->widget() && sub->widget()->objectName() == "notesWindow")
                    n = sub->widget();
            return qobject_cast<ostrel::ui::NotesWindow *>(n);
        };
        auto *n = notesWindow();
        QVERIFY(n);
        QCOMPARE(n->textBox()->toPlainText(), before);
        n->textBox()->setPlainText("Typed and cancelled");
        // Ctrl+N sent to the notes window is its way to cancel, and the stored notes must stay as
        // they were.
        QTest::keyClick(n, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(notes, before);
        // The window may close some events later. Waiting here keeps the next look-up from finding
        // the old window instead of a new one.
        QTRY_VERIFY(!w->sectionForms().isOpen(ostrel::frame::SectionForm::additionalInformation));

        n = notesWindow();
        QVERIFY(n);
        n->textBox()->setPlainText("Typed, then a section menu");
        // Opening another section closes the notes from outside, and this way of closing stores
        // the typed text where cancelling did not.
        w->action(Menu::Fields)->trigger();
        QCOMPARE(notes, QString("Typed, then a section menu"));
        QVERIFY(w->experimentChanged());
        // Queued for the save question that closeFile() asks because the notes changed. The last
        // check reads the file itself, so it proves that the text reached the disk.
        m_boxes->answers.push_back(QMessageBox::Yes);
        QVERIFY(w->closeFile());
        QVERIFY(bytesOf(path).contains("Typed, then a section menu"));
    }

    void levelInUseAndWarningWindows()
    {
        // The window takes level numbers and lists them as text in the given order, so 2 and 5
        // become the items "2" and "5".
        ostrel::ui::LevelInUseWindow inUse("Simulation", {2, 5});
        QCOMPARE(inUse.treatmentList()->count(), 2);
        QCOMPARE(inUse.treatmentList()->item(0)->text(), QString("2"));
        QCOMPARE(inUse.treatmentList()->item(1)->text(), QString("5"));
        QCOMPARE(inUse.windowTitle(), QString("Deletion Warning"));
        QCOMPARE(inUse.levelKind(), QString("Simulation"));

        // The flag is static and outlives any one window. Without clearing it, a value left from
        // earlier could satisfy the check after OK.
        ostrel::ui::WarningWindow::clearDateWarningShown();
        ostrel::ui::WarningWindow warning(ostrel::ui::WarningWindow::Text::SelectLevel);
        QCOMPARE(warning.shownText(), QString("Select a level you want to delete."));
        QCOMPARE(warning.windowTitle(), QString("Warning!"));
        warning.okButton()->click();
        // OK sets the flag here although the window shows the text about selecting a level.
        QVERIFY(ostrel::ui::WarningWindow::dateWarningShown());
        ostrel::ui::WarningWindow percent(ostrel::ui::WarningWindow::Text::Percentage);
        QCOMPARE(percent.shownText(), QString("Percentage can be only between 0 and 100."));
    }

    void previewShowsTheWrittenBytesAndPrintReachesThePrinter()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        w->showPreview();
        QVERIFY(w->previewWindow());
        const QString temp = w->workbench().workFolder() + "/Temp.txt";
        QVERIFY(QFile::exists(temp));
        // The preview's first line names the experiment by its codes; the rest is the file.
        QByteArray shown = bytesOf(temp);
        QByteArray saved = bytesOf(path);
        // Both sides are compared from their first line feed on, which skips the first line
        // whatever its length, and then byte for byte.
        QCOMPARE(shown.mid(shown.indexOf('\n')), saved.mid(saved.indexOf('\n')));
        // The window's text has no carriage returns, so they are taken out of the file's text too.
        // Latin-1 turns each byte into one character, so no byte is lost in the comparison.
        QCOMPARE(w->previewWindow()->text(), QString::fromLatin1(shown).remove('\r'));

        const QString pdf = m_suite->path() + "/printed.pdf";
        // Stands in for the printer dialog, which would wait for a user. The printer writes a PDF,
        // so the test needs no device.
        w->setPrinterChooser([pdf] {
            auto *printer = new QPrinter;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        w->print();
        // size() is 0 for a file that does not exist, so this covers both a missing and an empty
        // PDF.
        QVERIFY(QFile(pdf).size() > 0);
        // Printing also closes the preview, and the temporary file goes with it. Both are retried
        // because they may happen after print() returns.
        QTRY_VERIFY(!w->previewWindow());
        QTRY_VERIFY(!QFile::exists(temp));
    }

    void refreshRebuildsTheLookupsAndReopens()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        // The same query runs before and after the refresh. The zero found first proves that the
        // later row comes from the new file.
        const QString station = "SELECT COUNT(*) FROM WeatherLookup WHERE Station = 'ZZZZ'";
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec(station));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // A new station's weather file arrives in the weather folder.
        const QStringList files = QDir(m_suite->path() + "/Weather").entryList({"*.WTH"});
        // first() must not be called on an empty list. Any weather file will do, since the station
        // is looked up by the new file's name.
        QVERIFY(!files.isEmpty());
        QVERIFY(QFile::copy(m_suite->path() + "/Weather/" + files.first(),
                            m_suite->path() + "/Weather/ZZZZ2601.WTH"));
        w->refresh();
        QVERIFY(w->fileIsOpen());
        QCOMPARE(w->currentFilePath(), path);
        // The database is fetched again and a new query is made, because refresh() reopens the
        // experiment and the first query belongs to the state before it.
        QSqlQuery after(w->workbench().database());
        QVERIFY(after.exec(station));
        QVERIFY(after.next());
        QVERIFY(after.value(0).toInt() > 0);
    }
};

// The moc file is included below because a class with Q_OBJECT is declared in a .cpp file, where
// no header is there for moc to work from.
KAVEL_QTEST_MAIN(MainWindowMenusTest)
#include "main_window_menus_uitest.moc"
