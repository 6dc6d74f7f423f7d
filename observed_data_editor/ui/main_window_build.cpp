// The window's parts: the header bar, the pages with their grids, the menus, the grid's pop-up
// menu and the tool bar with the mode button.
#include "observed_data_editor/core/header_crop.h"
#include "observed_data_editor/ui/main_window.h"
#include "observed_data_editor/ui/section_grid.h"

#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace fentro::ui
{

using observed::Kind;

namespace
{

// The mode button's pictures: a letter on a coloured square.
QIcon modeIcon(Kind kind)
{
    // Draws the icon on a 24 by 24 pixmap. The transparent fill is needed because a new pixmap's
    // content is undefined, and the corners outside the rounded square would otherwise show it.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kind == Kind::A ? QColor(40, 110, 190) : QColor(40, 150, 80));
    p.setPen(Qt::NoPen);
    // Starting at 1 with a side of 22, the square leaves a one pixel margin on every side for the
    // smoothed edge.
    p.drawRoundedRect(1, 1, 22, 22, 4, 4);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    // The square was drawn without a pen, but text is drawn with the pen, so the letter would not
    // appear unless one is set again.
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter,
               kind == Kind::A ? QStringLiteral("A") : QStringLiteral("T"));
    return QIcon(pixmap);
}

// "short | long": the short part for the tool tip, the long one for the status panel.
void setHint(QAction *action, const QString &hint)
{
    // For "Open file | Open a file for import" the bar is at index 10: the ten characters before
    // it trim to "Open file" and the rest to "Open a file for import". A hint without a bar is
    // used whole for both texts, untrimmed.
    const int bar = static_cast<int>(hint.indexOf(QLatin1Char('|')));
    const QString shortHint = bar < 0 ? hint : hint.left(bar).trimmed();
    const QString longHint = bar < 0 ? hint : hint.mid(bar + 1).trimmed();
    action->setToolTip(shortHint);
    action->setStatusTip(longHint);
}

} // namespace

// ---- Building --------------------------------------------------------------------------------

QWidget *MainWindow::buildHeaderBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_headerBox = new QLineEdit(bar);
    m_headerBox->setObjectName(QStringLiteral("headerBox"));
    m_headerBox->setToolTip(QStringLiteral("File Header"));
    m_headerBox->setStatusTip(QStringLiteral("File Header"));
    m_headerBox->setFont(QFont(QStringLiteral("Courier New"), 9));
    // textEdited fires only for the user's typing, not for setText, so text the program puts in
    // the box does not come back here. Typing changes only the header line, not the header values
    // kept beside it.
    connect(m_headerBox, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_doc.headerLine = text; });
    auto *button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("headerButton"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Edit File Header"));
    connect(button, &QToolButton::clicked, this, [this] { editHeader(); });
    row->addWidget(m_headerBox, 1);
    row->addWidget(button);
    return bar;
}

// Makes one grid page per section of the document, then the notes page. Pages count from 1 and the
// arrays from 0, so section 0 is shown by "grid1" on the tab "1" and is reached with grid(1).
void MainWindow::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    for (int p = 0; p < observed::MaxSections; ++p) {
        observed::Section &section = m_doc.sections[static_cast<size_t>(p)];
        // The section gets its 5 by 5 size before the grid is built on it.
        section.reset(5, 5);
        auto *grid = new SectionGrid(section, m_pages);
        grid->setObjectName(QStringLiteral("grid%1").arg(p + 1));
        grid->setColumnWidth(0, 58);
        m_grids[static_cast<size_t>(p)] = grid;
        m_pages->addTab(grid, QString::number(p + 1));
        connect(grid, &SectionGrid::columnPropertiesRequested, this,
                [this](int column) { showColumnProperties(column); });
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
            // The pop-up menu is made later by buildMenus, so the pointer is read when the menu is
            // asked for, not when the signal is connected. In a scrolling view the position is
            // relative to the viewport, which is why the viewport maps it to the screen.
            if (m_popup)
                m_popup->popup(grid->viewport()->mapToGlobal(pos));
        });
        // Qt emits customContextMenuRequested only under this policy.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    // Only the first grid accepts dropped files; the load then goes through openNamedFile like any
    // other opening.
    grid(1)->setDropTarget(true);
    connect(grid(1), &SectionGrid::loadRequested, this, [this](const QString &name) {
        inform(QStringLiteral("Loading the file ") + name + QStringLiteral("."));
        addRecentFile(name);
        openNamedFile(name, OpenWay::Drop);
    });
    m_notes = new QPlainTextEdit(m_pages);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_pages->addTab(m_notes, QStringLiteral("Experimental notes"));
    // Runs once the grids exist. The tool bar's Right button starts checked to match.
    justify(Qt::AlignRight);
}

// Builds the File, Help and grid pop-up menus. The slots are lambdas that look up the document,
// grid and settings when the entry is chosen, so later changes are seen without rebuilding the
// menus.
void MainWindow::buildMenus()
{
    // Gives each action an object name by which it can be found without relying on its caption.
    // Passing the window as context ends the connection when the window goes.
    auto add = [this](QMenu *menu, const QString &text, const QString &name, auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *open = m_fileMenu->addMenu(QStringLiteral("&Open"));
    // The menu's filter values are the 1-based entries of the open dialog: 7 for A files, 8 for T
    // files and 1 for all files, which Import Data uses.
    add(open, QStringLiteral("&A file - Summary File"), QStringLiteral("openAFileAction"),
        [this] { openWithFilter(AFiles); });
    add(open, QStringLiteral("&T file - Time Series File"), QStringLiteral("openTFileAction"),
        [this] { openWithFilter(TFiles); });
    add(m_fileMenu, QStringLiteral("&Import Data"), QStringLiteral("importAction"),
        [this] { openWithFilter(AllFiles); });
    add(m_fileMenu, QStringLiteral("&Wizard"), QStringLiteral("wizardAction"),
        [this] { runWizard(); });
    add(m_fileMenu, QStringLiteral("&Save file .."), QStringLiteral("saveAction"),
        [this] { save(); });
    add(m_fileMenu, QStringLiteral("S&ave file as .."), QStringLiteral("saveAsAction"),
        [this] { saveAs(); });
    // Fills a submenu with the export formats and is used for both the File menu and the pop-up
    // menu.
    auto exportMenu = [this, add](QMenu *menu) {
        const QStringList captions = {QStringLiteral("&Html"), QStringLiteral("&CSV"),
                                      QStringLiteral("&ASCII"), QStringLiteral("&DOC"),
                                      QStringLiteral("&Excel")};
        const QStringList names = {QStringLiteral("exportHtml"), QStringLiteral("exportCsv"),
                                   QStringLiteral("exportAscii"), QStringLiteral("exportDoc"),
                                   QStringLiteral("exportExcel")};
        // The position in the lists is the format number given to exportGrid: 0 for Html, 1 for
        // CSV, 2 for ASCII, 3 for DOC, 4 for Excel. Captions and names must keep the same order,
        // and moving an entry changes the number it sends. The index is captured by value because
        // the loop is long over when the entry is clicked.
        for (int i = 0; i < captions.size(); ++i)
            add(menu, captions[i], menu == m_popup ? names[i] + QStringLiteral("Popup") : names[i],
                [this, i] { exportGrid(i); });
    };
    exportMenu(m_fileMenu->addMenu(QStringLiteral("&Export data file as ..")));
    add(m_fileMenu, QStringLiteral("&Print grid"), QStringLiteral("printAction"),
        [this] { printGrid(); });
    add(m_fileMenu, QStringLiteral("&Setup"), QStringLiteral("setupAction"),
        [this] { showSetup(); });
    add(m_fileMenu, QStringLiteral("&Font"), QStringLiteral("fontAction"),
        [this] { chooseFont(); });
    // close() sends the close event, so leaving by the menu passes through closeEvent just as the
    // window's own close button does.
    add(m_fileMenu, QStringLiteral("E&xit"), QStringLiteral("exitAction"), [this] { close(); });
    // Kept as a member for the recent files part of the menu; the constructor calls
    // rebuildRecentMenu only after this method has run.
    m_recentSeparator = m_fileMenu->addSeparator();

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), QStringLiteral("helpContentsAction"),
        [this] { showHelp(0); });
    add(help, QStringLiteral("&Find Help on..."), QStringLiteral("helpFindAction"),
        [this] { showHelp(1); });
    add(help, QStringLiteral("&Search for Help on .."), QStringLiteral("helpSearchAction"),
        [this] { showHelp(2); });
    const QString pps =
        QDir(m_settings.program.ProgramFolder).filePath(QStringLiteral("Fentro.ppsx"));
    // The path is captured by value because the slot outlives this method.
    QAction *presentation = add(help, QStringLiteral("Fentro &Presentation"),
                                QStringLiteral("presentationAction"), [this, pps] {
                                    if (!desktop().openDocument(pps))
                                        HandleError(toolcommon::NoAssociation, pps);
                                });
    // Checked once while the menu is built, so a presentation added later shows up only at the
    // next start.
    presentation->setVisible(QFileInfo::exists(pps));
    add(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"), [this] {
        // The link is made at the click, so it uses the contact address the settings hold at that
        // moment.
        const QUrl link = toolcommon::problemReportLink(m_settings.program.EMailContact, toolName(),
                                                        toolcommon::defaultSupportFirstName());
        if (!desktop().openLink(link))
            HandleError(toolcommon::NoAssociation, link.toString());
    });
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"), [this] {
        // The box lives on the stack, which works because execDialog returns only after the box is
        // closed; it also lets a replaced execDialog answer for it.
        toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                                   toolcommon::AboutVariant::Standard, this);
        execDialog(about);
    });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("gridPopup"));
    add(m_popup, QStringLiteral("&Properties"), QStringLiteral("propertiesAction"), [this] {
        // The column is the active grid's current one when Properties is chosen, not the one under
        // the mouse when the menu opened.
        if (SectionGrid *g = grid(activePage()))
            showColumnProperties(g->currentColumn());
    });
    add(m_popup, QStringLiteral("&Write data to file"), QStringLiteral("writeDataAction"),
        [this] { saveAs(); });
    exportMenu(m_popup->addMenu(QStringLiteral("&Save as ...")));
    add(m_popup, QStringLiteral("&Print"), QStringLiteral("printPopupAction"),
        [this] { printGrid(); });
    // The empty slot is enough here: choosing any entry closes a pop-up menu, so this Exit leaves
    // the menu and not the program.
    add(m_popup, QStringLiteral("E&xit"), QStringLiteral("popupExitAction"), [] {});
}

// Adds the tool buttons in display order, most with one of the style's standard pictures. It runs
// after buildMenus and before the constructor's setMode, which needs the mode button made here.
void MainWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("toolBar"));
    // Works like the helper in buildMenus, with a picture and a hint that setHint splits into tool
    // tip and status text.
    auto add = [this, bar](const QString &text, const QString &name, const QString &hint,
                           QStyle::StandardPixmap icon, auto slot) {
        QAction *a = bar->addAction(style()->standardIcon(icon), text, this, slot);
        a->setObjectName(name);
        setHint(a, hint);
        return a;
    };
    add(QStringLiteral("Open"), QStringLiteral("openTool"),
        QStringLiteral("Open file | Open a file for import"), QStyle::SP_DialogOpenButton,
        [this] { openWithFilter(AllFiles); });
    add(QStringLiteral("Wizard"), QStringLiteral("wizardTool"),
        QStringLiteral("Blank file wizard | Set up a blank input file"),
        QStyle::SP_FileDialogNewFolder, [this] { runWizard(); });
    add(QStringLiteral("Save"), QStringLiteral("saveTool"),
        QStringLiteral(" Write the grid data to a file"), QStyle::SP_DialogSaveButton,
        [this] { save(); });
    bar->addSeparator();
    add(QStringLiteral("Delete row"), QStringLiteral("deleteRowTool"),
        QStringLiteral("Delete selected row"), QStyle::SP_DialogDiscardButton,
        [this] { deleteRow(); });
    add(QStringLiteral("Insert row"), QStringLiteral("insertRowTool"),
        QStringLiteral("Insert a blank row"), QStyle::SP_ArrowDown, [this] { insertRow(); });
    add(QStringLiteral("Delete column"), QStringLiteral("deleteColumnTool"),
        QStringLiteral("Delete a column"), QStyle::SP_TrashIcon, [this] { deleteColumn(); });
    add(QStringLiteral("Insert column"), QStringLiteral("insertColumnTool"),
        QStringLiteral("Insert a column"), QStyle::SP_ArrowRight, [this] { insertColumn(); });
    add(QStringLiteral("Header from cell"), QStringLiteral("cellAsHeaderTool"),
        QStringLiteral("Use current cell contents as column header"), QStyle::SP_ArrowUp,
        [this] { useCellAsHeader(); });
    add(QStringLiteral("Left"), QStringLiteral("leftJustifyTool"), QStringLiteral("Left Justify"),
        QStyle::SP_ArrowLeft, [this] { justify(Qt::AlignLeft); });
    add(QStringLiteral("Center"), QStringLiteral("centerJustifyTool"),
        QStringLiteral("Center Justify"), QStyle::SP_TitleBarNormalButton,
        [this] { justify(Qt::AlignHCenter); });
    QAction *right = add(QStringLiteral("Right"), QStringLiteral("rightJustifyTool"),
                         QStringLiteral("Right Justify"), QStyle::SP_ArrowForward,
                         [this] { justify(Qt::AlignRight); });
    right->setCheckable(true);
    // Matches the right alignment buildPages has already applied to the grids.
    right->setChecked(true);
    add(QStringLiteral("Scan"), QStringLiteral("scanTool"),
        QStringLiteral("Scan file for errors and format problems"),
        QStyle::SP_FileDialogContentsView, [this] { scanGrid(); });
    add(QStringLiteral("Browse"), QStringLiteral("browseTool"),
        QStringLiteral("Browse and view files"), QStyle::SP_FileDialogDetailedView,
        [this] { browseFiles(); });
    bar->addSeparator();
    // Added without the helper because its picture is drawn by modeIcon and its text and hint
    // change with the mode. The "Mode" text is replaced as soon as setMode first calls
    // updateModeButton.
    QAction *mode =
        bar->addAction(modeIcon(Kind::A), QStringLiteral("Mode"), this, [this] { toggleMode(); });
    mode->setObjectName(QStringLiteral("modeTool"));
    // The tool bar makes a tool button for a plain action. The button is kept, and
    // updateModeButton gets back to the action through its defaultAction.
    m_modeButton = qobject_cast<QToolButton *>(bar->widgetForAction(mode));
    if (m_modeButton)
        m_modeButton->setObjectName(QStringLiteral("modeButton"));
    add(QStringLiteral("Header"), QStringLiteral("headerTool"), QStringLiteral("Edit File Header"),
        QStyle::SP_FileDialogInfoView, [this] { editHeader(); });
    // Opens the same menu as a right click on a grid, at the mouse position.
    add(QStringLiteral("Menu"), QStringLiteral("popupTool"), QStringLiteral("Menu"),
        QStyle::SP_TitleBarMenuButton, [this] { m_popup->popup(QCursor::pos()); });
}

// Brings the button's picture, letter and hint in line with the document's kind, so the kind must
// be set before the call. In A mode the button shows a blue square with "A", in T mode a green one
// with "T".
void MainWindow::updateModeButton()
{
    const bool a = m_doc.kind == Kind::A;
    const QString hint = headercrop::modeHint(m_doc.kind);
    // Without a button there is nothing to update, so a call before the tool bar is built does no
    // harm.
    if (!m_modeButton)
        return;
    // The changes go to the action rather than the button, because a tool button takes its
    // picture, text and tips from its default action.
    if (QAction *action = m_modeButton->defaultAction()) {
        action->setIcon(modeIcon(m_doc.kind));
        action->setText(a ? QStringLiteral("A") : QStringLiteral("T"));
        setHint(action, hint);
    }
}

} // namespace fentro::ui
