/*
 * Builds the frame window with its menus and document area, and moves it between two states, no
 * file and file open, which decide the commands that are enabled. A section menu ends in
 * runSectionMenu, which has the open editors hand over their edits, lets the core prepare the
 * section's tables and acts on the outcome it gets back. Editors, notes, preview and technical
 * support enter the area through addDocument, which records them in m_documents and m_forms until
 * their frame is destroyed. Captions are composed from the identification, file type and paths, so
 * the setters of the first two redo them. Printing takes its text from a freshly opened preview.
 */
#include "experiment_builder/ui/main_window.h"

#include "experiment_builder/ui/about_window.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/notice_windows.h"
#include "experiment_builder/ui/preview_window.h"
#include "experiment_builder/ui/strings.h"

#include "common/experiment_tables/db/temp_database.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/help_viewer.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/firstfamily/wait_window.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_setup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>

namespace ostrel::ui
{

using Form = frame::SectionForms::Form;

namespace
{

// The section each section menu prepares.
frame::Section sectionOf(MainWindow::Menu menu)
{
    using M = MainWindow::Menu;
    using S = frame::Section;
    switch (menu) {
    case M::Fields:
        return S::Fields;
    case M::InitialConditions:
        return S::InitialConditions;
    case M::SoilAnalysis:
        return S::SoilAnalysis;
    case M::EnvironmentalModifications:
        return S::EnvironmentalModifications;
    case M::Cultivars:
        return S::Cultivars;
    case M::Planting:
        return S::Planting;
    case M::Irrigation:
        return S::Irrigation;
    case M::Fertilizer:
        return S::Fertilizer;
    case M::OrganicAmendments:
        return S::OrganicAmendments;
    case M::Tillage:
        return S::Tillage;
    case M::Harvest:
        return S::Harvest;
    case M::ChemicalApplications:
        return S::ChemicalApplications;
    case M::Treatments:
        return S::Treatments;
    case M::SimulationOptions:
        return S::SimulationOptions;
    // Count stands for "no section": runSectionMenu returns at once when it gets it, so a menu
    // without a case here does nothing.
    default:
        return S::Count;
    }
}

// Used on entries of kSectionMenus, each of which has a case in sectionOf; another menu would pass
// Count on to editorOf.
Form formOf(MainWindow::Menu menu)
{
    return frame::editorOf(sectionOf(menu));
}

// Three loops walk this list: buildMenus connects the actions, noFileState disables them and
// fileOpenState enables those whose editor exists. A new section needs an entry here, a case in
// sectionOf and an item in buildMenus, because action() gives null for an item that was not added.
constexpr MainWindow::Menu kSectionMenus[] = {MainWindow::Menu::ChemicalApplications,
                                              MainWindow::Menu::Cultivars,
                                              MainWindow::Menu::Fertilizer,
                                              MainWindow::Menu::Fields,
                                              MainWindow::Menu::InitialConditions,
                                              MainWindow::Menu::Irrigation,
                                              MainWindow::Menu::Planting,
                                              MainWindow::Menu::OrganicAmendments,
                                              MainWindow::Menu::SoilAnalysis,
                                              MainWindow::Menu::Harvest,
                                              MainWindow::Menu::Tillage,
                                              MainWindow::Menu::EnvironmentalModifications,
                                              MainWindow::Menu::Treatments,
                                              MainWindow::Menu::SimulationOptions};

} // namespace

// paths is copied into m_paths and then moved into m_workbench. This works because members are
// initialised in their declaration order and m_paths is declared first; with the two swapped in
// the header, m_paths would be copied from an emptied value.
MainWindow::MainWindow(frame::FramePaths paths, frame::StartCommand start, EditorFactory editors,
                       toolcommon::Desktop *desktop, QWidget *parent)
    : QMainWindow(parent), m_desktop(desktop), m_paths(paths), m_start(std::move(start)),
      m_editors(std::move(editors)), m_workbench(std::move(paths))
{
    setObjectName(QStringLiteral("ostrelMainWindow"));
    setWindowTitle(QStringLiteral("Ostrel"));
    setProperty("tag", 2067);
    m_area = new QMdiArea(this);
    m_area->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // Null: the program itself lost the activation, which is no change of window.
        if (!sub)
            return;
        // The flag is raised when the activation passes from the identification window to another
        // one. m_documents holds null while that window is closed, so the test on
        // m_lastActiveDocument comes first to keep null from matching null.
        QMdiSubWindow *identification = m_documents[Form::identification];
        if (m_lastActiveDocument && m_lastActiveDocument == identification && sub != identification)
            m_identificationDeactivated = true;
        // On the way back to the identification window its type list is locked. Going
        // identification, notes, identification sets the flag at the second step and disables the
        // list at the third.
        if (sub == identification && m_identificationDeactivated)
            if (auto *e = qobject_cast<IdentificationEditor *>(sub->widget()))
                e->fileTypeList()->setEnabled(false);
        // Stored after both tests, since the first one needs the window that was active before. A
        // null activation returns earlier and is not stored, so switching to another program and
        // back does not count as leaving the identification window.
        m_lastActiveDocument = sub;
    });
    // Must come before noFileState, which dereferences the actions made here.
    buildMenus();
    firstfamily::LoadFormStrings(this, strings());
    resize(960, 720);
    // A plain child of the viewport and not a sub-window, so captionWindows, which walks
    // subWindowList, leaves it alone. It has to exist before noFileState, which shows it.
    m_background = new firstfamily::DocumentWindow(QStringLiteral("Ostrel"), m_area->viewport());
    m_area->viewport()->installEventFilter(this);
    noFileState();
}

MainWindow::~MainWindow()
{
    // The editors go first: they may still write through the workbench's database.
    m_forms.UnloadSectionForms();
    m_area->closeAllSubWindows();
}

// Files the new action under its id, where action() finds it, and returns it for connecting. The
// id must be unique: a second item with the same id would replace the first in m_actions.
QAction *MainWindow::addItem(QMenu *menu, Menu id, int number, const QString &design)
{
    QAction *a = menu->addAction(design);
    a->setProperty("tag", number);
    m_actions[static_cast<size_t>(id)] = a;
    return a;
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setProperty("tag", 4000);
    file->addSeparator();
    connect(addItem(file, Menu::New, 4001, QStringLiteral("&New")), &QAction::triggered, this,
            &MainWindow::newFile);
    connect(addItem(file, Menu::Open, 4002, QStringLiteral("&Open")), &QAction::triggered, this,
            &MainWindow::openFile);
    connect(addItem(file, Menu::Close, 4003, QStringLiteral("&Close")), &QAction::triggered, this,
            &MainWindow::closeFile);
    file->addSeparator();
    connect(addItem(file, Menu::Save, 4004, QStringLiteral("&Save")), &QAction::triggered, this,
            &MainWindow::save);
    connect(addItem(file, Menu::SaveAs, 4005, QStringLiteral("Save &As...")), &QAction::triggered,
            this, &MainWindow::saveAs);
    file->addSeparator();
    connect(addItem(file, Menu::PrintPreview, 4006, QStringLiteral("Print Pre&view")),
            &QAction::triggered, this, &MainWindow::showPreview);
    connect(addItem(file, Menu::Print, 4007, QStringLiteral("&Print")), &QAction::triggered, this,
            &MainWindow::print);
    connect(addItem(file, Menu::Exit, 4008, QStringLiteral("E&xit")), &QAction::triggered, this,
            &MainWindow::exitProgram);
    file->addSeparator();
    connect(addItem(file, Menu::Refresh, 4282, QStringLiteral("Refresh")), &QAction::triggered,
            this, &MainWindow::refresh);
    file->addSeparator();

    QMenu *environment = bar->addMenu(QStringLiteral("Environment"));
    environment->setProperty("tag", 4010);
    // The submenu's own action is stored, so enabling or disabling this id works on the whole
    // drop-down.
    m_actions[size_t(Menu::Environment)] = environment->menuAction();
    // The section items are added without a connection; the loop over kSectionMenus further down
    // connects them all.
    addItem(environment, Menu::Fields, 4011, QStringLiteral("Fields"));
    addItem(environment, Menu::InitialConditions, 4012, QStringLiteral("Initial Conditions"));
    addItem(environment, Menu::SoilAnalysis, 4013, QStringLiteral("Soil Analysis"));
    addItem(environment, Menu::EnvironmentalModifications, 4014,
            QStringLiteral("Environmental Modifications"));

    QMenu *management = bar->addMenu(QStringLiteral("Management"));
    management->setProperty("tag", 4020);
    m_actions[size_t(Menu::Management)] = management->menuAction();
    addItem(management, Menu::Cultivars, 4021, QStringLiteral("Cultivars"));
    addItem(management, Menu::Planting, 4022, QStringLiteral("Planting"));
    addItem(management, Menu::Irrigation, 4023, QStringLiteral("Irrigation"));
    addItem(management, Menu::Fertilizer, 4024, QStringLiteral("Fertilizer"));
    addItem(management, Menu::OrganicAmendments, 3200, QStringLiteral("Organic Amendments"));
    addItem(management, Menu::Tillage, 4026, QStringLiteral("Tillage"));
    addItem(management, Menu::Harvest, 3136, QStringLiteral("Harvest"));
    addItem(management, Menu::ChemicalApplications, 4027, QStringLiteral("Chemical Applications"));

    // The counterpart of addItem for entries that sit on the bar itself and have no drop-down.
    auto barItem = [&](Menu id, int number, const QString &design) {
        QAction *a = bar->addAction(design);
        a->setProperty("tag", number);
        m_actions[size_t(id)] = a;
        return a;
    };
    barItem(Menu::Treatments, 2072, QStringLiteral("Treatments"));
    barItem(Menu::SimulationOptions, 4040, QStringLiteral("Simulation Options"));
    // Refresh exists twice, in the File menu and on the bar. Each has its own id because m_actions
    // holds one action per id, so both ids must be named wherever Refresh is enabled or disabled.
    connect(barItem(Menu::RefreshOnBar, 4282, QStringLiteral("Refresh")), &QAction::triggered, this,
            &MainWindow::refresh);
    // Kept for the menu states the commands set; never shown.
    barItem(Menu::Debug, 4050, QStringLiteral("Debug"))->setVisible(false);
    barItem(Menu::Errors, 4098, QStringLiteral("Errors"))->setVisible(false);

    // Runs after the section items and bar entries have been added, as action(m) is null before
    // that. The lambda takes m by value, since the loop variable is gone by the time the menu is
    // clicked.
    for (Menu m : kSectionMenus)
        connect(action(m), &QAction::triggered, this, [this, m] { runSectionMenu(sectionOf(m)); });

    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    help->setProperty("tag", 4060);
    connect(addItem(help, Menu::HelpContents, 3236, QStringLiteral("Contents")),
            &QAction::triggered, this, &MainWindow::showHelp);
    help->addSeparator();
    connect(addItem(help, Menu::TechnicalSupport, 3237, QStringLiteral("Technical Support")),
            &QAction::triggered, this, &MainWindow::showTechnicalSupport);
    help->addSeparator();
    connect(addItem(help, Menu::About, 3238, QStringLiteral("About Ostrel")), &QAction::triggered,
            this, &MainWindow::showAbout);
}

// Within this class the name hides QWidget::setEnabled(bool), so enabling the window itself needs
// the qualified call. Each id given must already have its action.
void MainWindow::setEnabled(std::initializer_list<Menu> menus, bool enabled)
{
    for (Menu m : menus)
        action(m)->setEnabled(enabled);
}

// Sets only the menus, the open flag and the background; the identification, paths and other flags
// of the last file are left to the caller. The Help items are in neither state's lists and keep
// their setting.
void MainWindow::noFileState()
{
    setEnabled({Menu::New, Menu::Open, Menu::Exit}, true);
    for (Menu m : kSectionMenus)
        action(m)->setEnabled(false);
    setEnabled({Menu::Save, Menu::Debug, Menu::Close, Menu::SaveAs, Menu::PrintPreview, Menu::Print,
                Menu::Environment, Menu::Management, Menu::Errors, Menu::Refresh,
                Menu::RefreshOnBar},
               false);
    m_fileIsOpen = false;
    showBackground();
}

// New and Open go off here, so the menus cannot start a second file over the open one. Exit is
// enabled in both states.
void MainWindow::fileOpenState()
{
    // A section whose editor the program lacks stays disabled.
    for (Menu m : kSectionMenus)
        action(m)->setEnabled(m_editors.has(formOf(m)));
    setEnabled({Menu::New, Menu::Open, Menu::Debug}, false);
    setEnabled({Menu::Save, Menu::Close, Menu::PrintPreview, Menu::Print, Menu::SaveAs,
                Menu::Environment, Menu::Management, Menu::Exit, Menu::Refresh, Menu::RefreshOnBar},
               true);
    m_fileIsOpen = true;
    m_background->hide();
}

void MainWindow::showBackground()
{
    m_background->centreIn(m_area->viewport()->size());
    m_background->show();
    // Sub-windows are children of the same viewport, so the background is put at the bottom of the
    // stack to stay behind them.
    m_background->lower();
}

void MainWindow::fillScreen(const QRect &available)
{
    // The frame a window manager has put around the window stays on the screen too.
    const QSize frame = frameGeometry().size() - size();
    // With 1920 x 1040 free and a frame of 16 x 39 the window becomes 1904 x 1001. With 1024 x 700
    // free it becomes 1008 x 720: the laid-out height wins and the window reaches below the free
    // area.
    resize(QSize(960, 720).expandedTo(available.size() - frame));
    // move() places the outer frame, not the client area, which matches the frame size subtracted
    // above.
    move(available.topLeft());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The area is laid out after the main window's own resize: its size is only known here.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize && m_background)
        m_background->centreIn(m_area->viewport()->size());
    // The resize is only observed and goes on to the base class, so the area still handles it.
    return QMainWindow::eventFilter(watched, event);
}

QString MainWindow::message(int number, const QString &design) const
{
    return text(number, design);
}

QString MainWindow::fileTypeCaption() const
{
    // The number picks both the table text and the built-in wording handed over with it: 4156 goes
    // with Sequential, and a number without a branch goes with Experimental.
    const int n = frame::fileTypeTextNumber(m_workbench.fileType());
    const char *design = n == 4153   ? "Spatial"
                         : n == 4156 ? "Sequential"
                         : n == 4157 ? "Seasonal"
                                     : "Experimental";
    return QLatin1Char('(') + text(n, QString::fromLatin1(design)) + QLatin1Char(')');
}

// Composed anew on each call and not stored, so it follows the identification, type and folder at
// once. The callers that build captions fall back to m_currentFilePath when it is empty.
QString MainWindow::targetFilePath() const
{
    return frame::composeTargetPath(m_identification, m_workbench.fileType(), m_currentFilePath,
                                    m_newFileFolder);
}

void MainWindow::setFileType(exptables::FileType type)
{
    // The type goes in first, because the captions read it back from the workbench for both the
    // type text and the target path.
    m_workbench.setFileType(type);
    captionWindows();
}

void MainWindow::setIdentification(const frame::Identification &id)
{
    m_identification = id;
    captionWindows();
}

// Any of three sources makes a change: a level created by a menu, an identification unlike the
// saved one, or the workbench's own report. Crop codes are compared without case, so MZ against mz
// is no change. A field added to Identification counts only once it is compared here.
bool MainWindow::experimentChanged() const
{
    if (!m_fileIsOpen)
        return false;
    const auto same = [](const frame::Identification &a, const frame::Identification &b) {
        return a.INSTE == b.INSTE && a.SITEE == b.SITEE && a.EXPTNO == b.EXPTNO &&
               a.ENAME == b.ENAME && a.cropCode.compare(b.cropCode, Qt::CaseInsensitive) == 0;
    };
    return m_touched || !same(m_identification, m_savedIdentification) || m_workbench.changed();
}

void MainWindow::captionWindows()
{
    const QString target = targetFilePath();
    for (QMdiSubWindow *w : m_area->subWindowList()) {
        // A frame has no widget between the deletion of its window and its own queued close. The
        // preview keeps the title it gave itself.
        if (!w->widget() || w->widget() == m_preview)
            continue;
        // Starts from the inner window's title, not the frame's present one, so that repeated
        // calls do not add the file and type again to an already composed caption.
        w->setWindowTitle(frame::captionWithFile(w->widget()->windowTitle(),
                                                 target.isEmpty() ? m_currentFilePath : target,
                                                 fileTypeCaption()));
    }
}

void MainWindow::showStatus(const platform::Status &status)
{
    // The failure is wrapped as a Critical notice so that it appears in the same window as
    // ordinary notices, with its file and line kept.
    platform::Notice n;
    n.severity = platform::Severity::Critical;
    n.text = status.message;
    n.where.file = status.file;
    n.where.line = status.line;
    firstfamily::showNotice(this, n);
}

void MainWindow::showNotices(const platform::Notices &notices)
{
    for (const platform::Notice &n : notices)
        firstfamily::showNotice(this, n);
}

// Does not test whether the form is already open: showIdentificationEditor asks first, and
// runSectionMenu has unloaded the section editors. The returned editor deletes itself when closed,
// so the pointer must not be kept beyond that.
QWidget *MainWindow::showForm(Form form)
{
    QWidget *editor = m_editors.make(form, *this);
    if (!editor)
        return nullptr;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = addDocument(editor, form);
    sub->setWindowTitle(frame::captionWithFile(
        editor->windowTitle(), targetFilePath().isEmpty() ? m_currentFilePath : targetFilePath(),
        fileTypeCaption()));
    sub->show();
    return editor;
}

// Returns the frame registered and sized but not yet shown, so that callers can still title, move
// or resize it before show().
QMdiSubWindow *MainWindow::addDocument(QWidget *window, Form form)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The size the window was laid out for; the frame would otherwise shrink it to its hint.
    const QSize designed =
        window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    QMdiSubWindow *sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The difference of the two hints is what the frame adds. A window designed at 600 x 400 with
    // a hint of 300 x 200, in a frame with a hint of 308 x 228, asks for 608 x 428.
    fitDocument(sub, designed + (sub->sizeHint() - window->sizeHint()));
    m_documents[form] = sub;
    // close() returns false when the window refuses to close, and that answer is passed on to the
    // section forms.
    m_forms.opened(form, [sub] { return sub->close(); });
    // A window that closes itself (its OK) takes its frame with it.
    connect(window, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
    // The registration goes with this frame only: a newer window of the form keeps its own.
    connect(sub, &QObject::destroyed, this, [this, form, sub] {
        // A closed frame is deleted only later, from the event loop. showPreview closes the old
        // preview and adds the new one straight away, so the old frame's signal arrives when
        // m_documents already holds the new frame, and without this test it would erase that
        // entry.
        if (m_documents[form] == sub) {
            m_documents[form] = nullptr;
            m_forms.closed(form);
        }
    });
    return sub;
}

void MainWindow::fitDocument(QMdiSubWindow *sub, const QSize &wanted)
{
    // Within the document area, whole: a window larger than the area gets the area's size,
    // one that would reach past its edges moves back in.
    const QSize area = m_area->viewport()->size();
    // An area not laid out yet has no usable size, and the wanted size is then taken as it is.
    const QSize size = area.isEmpty() ? wanted : wanted.boundedTo(area);
    // The frame's minimum is respected, but no further than the area. In an area of 800 x 500, a
    // wanted 960 x 400 is cut to 800 x 400, and a minimum height of 450 raises it to 800 x 450.
    sub->resize(size.expandedTo(sub->minimumSizeHint().boundedTo(area)));
    QPoint at = sub->pos();
    // Needs the final width, so it follows the resize. In an area 800 wide, a 600 wide window at
    // 350 moves to 200. If the window is wider than the area the limit turns negative and the
    // outer max keeps the left edge at 0.
    at.setX(std::max(0, std::min(at.x(), area.width() - sub->width())));
    at.setY(std::max(0, std::min(at.y(), area.height() - sub->height())));
    sub->move(at);
}

void MainWindow::showNotesEditor()
{
    // The session is tested as well as the open flag because it is dereferenced below. A request
    // while the notes are open is ignored.
    if (!m_fileIsOpen || !m_workbench.session() || m_forms.isOpen(Form::additionalInformation))
        return;
    auto *notes = new NotesWindow(m_workbench.session()->state().ExperimentNotes);
    addDocument(notes, Form::additionalInformation)->show();
}

void MainWindow::showIdentificationEditor()
{
    if (!m_forms.isOpen(Form::identification))
        showForm(Form::identification);
}

void MainWindow::runSectionMenu(frame::Section section)
{
    if (!m_fileIsOpen || section == frame::Section::Count)
        return;
    // A section menu ends the New wizard: its editor opens with OK.
    m_wizardRunning = false;
    // Override cursors stack, so each way out must restore this one exactly once, and before any
    // message box, which would otherwise show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The open editor hands its edits to the tables first; one that refuses stops the menu.
    if (!m_forms.UnloadSectionForms()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // The context only borrows the soil file lines from the lookups; without lookups the pointer
    // keeps its default.
    frame::MenuContext context;
    context.type = m_workbench.fileType();
    context.cropCode = m_identification.cropCode;
    context.newFile = m_newFile;
    if (m_workbench.lookups())
        context.soilFileLines = &m_workbench.lookups()->SoilFileLines;
    const frame::MenuOutcome outcome =
        frame::prepareSectionMenu(m_workbench.database(), section, context);
    QApplication::restoreOverrideCursor();
    // A value of 1 means there is nothing to record and keeps the section's earlier flag. Count
    // was turned away at the top, so it is not used as an index.
    if (outcome.autoLevel != 1)
        m_autoLevels[static_cast<size_t>(section)] = outcome.autoLevel;
    // The menu created a level, so experimentChanged must answer true even if the user edits
    // nothing.
    if (outcome.autoLevel == -1)
        m_touched = true;
    // Water and nitrogen are taken as a pair, decided by the water value alone: when it is 1, both
    // earlier defaults stay.
    if (outcome.icWaterDefault != 1) {
        m_icWaterDefault = outcome.icWaterDefault;
        m_icNitrogenDefault = outcome.icNitrogenDefault;
    }
    // Independent of the outcome's kind, so a notice can be followed by an editor or by a second
    // message.
    if (!outcome.notice.isEmpty())
        toolcommon::messageBox(this, QMessageBox::NoIcon, outcome.notice);
    using Kind = frame::MenuOutcome::Kind;
    const QMessageBox::Icon icon = outcome.icon == frame::MenuOutcome::Icon::Exclamation
                                       ? QMessageBox::Warning
                                       : QMessageBox::NoIcon;
    switch (outcome.kind) {
    case Kind::ShowEditor:
        showForm(outcome.form);
        break;
    case Kind::RunMenu:
        toolcommon::messageBox(this, icon, outcome.message);
        // Starts over for the supplying section, with its own unloading and preparation, which may
        // in turn lead to a further section. The cursor was restored above, so the nested call
        // sets its own.
        runSectionMenu(outcome.next);
        break;
    case Kind::Message:
        toolcommon::messageBox(this, icon, outcome.message);
        break;
    case Kind::Error:
        firstfamily::showMessage(this, outcome.message);
        break;
    }
}

// ---------------------------------------------------------------- preview, print, help

void MainWindow::showPreview()
{
    if (!m_fileIsOpen)
        return;
    if (m_preview) {
        // Inside the area the preview's parent is its frame, and closing the frame takes the
        // preview along. The bare close serves a preview that has no such parent.
        QMdiSubWindow *old = qobject_cast<QMdiSubWindow *>(m_preview->parentWidget());
        old ? old->close() : m_preview->close();
    }
    // The preview's copy is a work file: it goes where the temporary database goes.
    const QString path = m_workbench.workFolder() + QStringLiteral("/Temp.txt");
    auto *preview = new PreviewWindow(
        path,
        [this, path] {
            // Rendered from the tables and the identification as they stand when the preview calls
            // this, not as they were when it was created.
            const exptables::WriteResult r = m_workbench.render(path, m_identification);
            return r.contents;
        },
        [this]() -> QPrinter * {
            // A replaced chooser takes precedence over the printer dialog. Either way the result
            // is a heap object for the caller, or null when the choice was cancelled.
            if (m_printerChooser)
                return m_printerChooser();
            auto *printer = new QPrinter;
            if (!toolcommon::choosePrinter(*printer, this,
                                           toolcommon::PrintSetup().withoutSelection())) {
                delete printer;
                return nullptr;
            }
            return printer;
        });
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = addDocument(preview, Form::preview);
    m_preview = preview;
    // 9350 x 6200 twips at the design's 15 twips a pixel, within the document area.
    fitDocument(sub, QSize(623, 413));
    sub->show();
}

void MainWindow::print()
{
    if (!m_fileIsOpen)
        return;
    // The printer is chosen before the preview is touched, so cancelling leaves an open preview as
    // it was. From here on this method owns the printer, including one from a replaced chooser,
    // and deletes it at the end.
    QPrinter *printer = nullptr;
    if (m_printerChooser) {
        printer = m_printerChooser();
    } else {
        printer = new QPrinter;
        if (!toolcommon::choosePrinter(*printer, this)) {
            delete printer;
            printer = nullptr;
        }
    }
    if (!printer)
        return;
    // The text printed is the file as it stands now, through a fresh preview.
    showPreview();
    if (m_preview) {
        // Read straight after showPreview returns, with no turn of the event loop between, so the
        // preview must have its text by then. The preview is closed afterwards, and one that was
        // open before printing is gone too.
        printText(printer, m_preview->text());
        QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(m_preview->parentWidget());
        sub ? sub->close() : m_preview->close();
    }
    delete printer;
}

void MainWindow::showHelp()
{
    const QString path = m_paths.programFolder + QStringLiteral("/Manual_Ostrel.html");
    if (!QFile::exists(path)) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QStringLiteral("Cannot find") + QLatin1Char(' ') +
                                   QDir::toNativeSeparators(path));
        return;
    }
    // Has no parent and frees itself on closing. Each call opens another viewer.
    auto *viewer = new firstfamily::HelpViewer(path);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->resize(800, 600);
    viewer->show();
}

void MainWindow::showTechnicalSupport()
{
    if (m_forms.isOpen(Form::technicalSupport))
        return;
    auto *window = new firstfamily::TechnicalSupportWindow(&strings(), {}, 6500);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = addDocument(window, Form::technicalSupport);
    // Overrides the position that addDocument settled on.
    sub->move(0, 0);
    sub->show();
}

void MainWindow::showAbout()
{
    auto *about =
        new AboutWindow(AboutWindow::Mode::About, m_paths.programFolder, m_desktop.get(), this);
    // Makes it a separate window although it has a parent. Changing window flags hides a widget,
    // so this comes before show().
    about->setWindowFlag(Qt::Window);
    about->show();
}

} // namespace ostrel::ui
