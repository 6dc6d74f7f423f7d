#include "observed_data_editor/ui/main_window.h"

#include "formats/observed/atfile.h"
#include "observed_data_editor/core/tables.h"
#include "observed_data_editor/ui/column_dialogs.h"
#include "observed_data_editor/ui/header_dialogs.h"
#include "observed_data_editor/ui/section_grid.h"

#include "formats/codes/data_cde.h"
#include "platform/cp1252.h"
#include "platform/feedback.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/setup_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace fentro::ui
{

using document::Kind;
using toolcommon::MessageKind;

namespace
{

const QString ToolName = QStringLiteral("Fentro");
const QString OpenDialogFilter = QStringLiteral(
    "All files (*)|CSV files (*.csv)|Excel Worksheet (*.xls *.xlsx)|dBase IV file (*.dbf)|"
    "Text files (*.txt)|PRN files (*.prn)|A files (*.??a *.??A)|T files (*.??t *.??T)");

QStringList filterEntries(const QString &filter)
{
    return filter.split(QLatin1Char('|'));
}

// The mode button's pictures: a letter on a coloured square.
QIcon modeIcon(Kind kind)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kind == Kind::A ? QColor(40, 110, 190) : QColor(40, 150, 80));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(1, 1, 22, 22, 4, 4);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter,
               kind == Kind::A ? QStringLiteral("A") : QStringLiteral("T"));
    return QIcon(pixmap);
}

// "short | long": the short part for the tool tip, the long one for the status panel.
void setHint(QAction *action, const QString &hint)
{
    const int bar = static_cast<int>(hint.indexOf(QLatin1Char('|')));
    const QString shortHint = bar < 0 ? hint : hint.left(bar).trimmed();
    const QString longHint = bar < 0 ? hint : hint.mid(bar + 1).trimmed();
    action->setToolTip(shortHint);
    action->setStatusTip(longHint);
}

} // namespace

MainWindow::MainWindow(platform::SettingsStore &store, const QString &programFolder,
                       toolcommon::Desktop *handed, QWidget *parent)
    : toolcommon::MainFormWindow(handed, parent), m_store(store)
{
    setObjectName(QStringLiteral("observedDataEditor"));
    settings::readSettings(m_store, m_settings);
    m_settings.program.ProgramFolder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    if (!m_settings.program.SkinName.isEmpty())
        LoadSkin(m_settings.program.SkinName);
    setWindowTitle(QStringLiteral("Fentro Version ") + versionInfo().FileVersion);

    const platform::Status db =
        toolcommon::SetupBDE(m_db, m_settings.program.ProgramFolder, ToolName);
    if (!db)
        warn(db.describe());

    m_header = new HeaderPropertiesDialog(this);
    m_header->onCropChange = [this](int index) { cropChange(index); };
    m_columnEditor = new ColumnPropertyEditor(this);
    m_wizard = new GridWizard(this);
    m_wizard->onCropChange = [this](int index) { m_header->setCropIndex(index); };

    QWidget *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildHeaderBar());
    buildPages();
    layout->addWidget(m_pages);
    setCentralWidget(central);
    buildMenus();
    buildToolBar();

    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    m_gauge = new QProgressBar(this);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setMaximumWidth(160);
    statusBar()->addWidget(m_statusPanel, 1);
    statusBar()->addPermanentWidget(m_gauge);
    connect(statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString &text) { m_statusPanel->setText(text); });

    ++m_settings.program.ProgramStarts;
    m_openFolder = m_settings.program.SuiteFolder;
    m_saveFilter = QStringLiteral("A files (*.??a *.??A)|T files (*.??t *.??T)");
    setMode(Kind::A);
    rebuildRecentMenu();
    resize(820, 560);
}

MainWindow::~MainWindow() = default;

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(ToolName, QStringLiteral("Observed Data Editor"));
}

void MainWindow::showHelp(int context)
{
    const QString help =
        QDir(m_settings.program.ProgramFolder).filePath(QStringLiteral("Fentro.html"));
    auto *viewer = new toolcommon::HelpViewer(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->load(help)) {
        delete viewer;
        inform(QStringLiteral("There was an error accessing ") + help + QStringLiteral("."));
        return;
    }
    viewer->showTab(context == 1   ? toolcommon::HelpViewer::IndexTab
                    : context == 2 ? toolcommon::HelpViewer::SearchTab
                                   : toolcommon::HelpViewer::ContentsTab);
    viewer->show();
}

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

void MainWindow::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    for (int p = 0; p < document::MaxSections; ++p) {
        document::Section &section = m_doc.sections[static_cast<size_t>(p)];
        section.reset(5, 5);
        auto *grid = new SectionGrid(section, m_pages);
        grid->setObjectName(QStringLiteral("grid%1").arg(p + 1));
        grid->setColumnWidth(0, 58);
        m_grids[static_cast<size_t>(p)] = grid;
        m_pages->addTab(grid, QString::number(p + 1));
        connect(grid, &SectionGrid::columnPropertiesRequested, this,
                [this](int column) { showColumnProperties(column); });
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
            if (m_popup)
                m_popup->popup(grid->viewport()->mapToGlobal(pos));
        });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    grid(1)->setDropTarget(true);
    connect(grid(1), &SectionGrid::loadRequested, this, [this](const QString &name) {
        inform(QStringLiteral("Loading the file ") + name + QStringLiteral("."));
        addRecentFile(name);
        openNamedFile(name, OpenWay::Drop);
    });
    m_notes = new QPlainTextEdit(m_pages);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_pages->addTab(m_notes, QStringLiteral("Experimental notes"));
    justify(Qt::AlignRight);
}

void MainWindow::buildMenus()
{
    auto add = [this](QMenu *menu, const QString &text, const QString &name, auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *open = m_fileMenu->addMenu(QStringLiteral("&Open"));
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
    auto exportMenu = [this, add](QMenu *menu) {
        const QStringList captions = {QStringLiteral("&Html"), QStringLiteral("&CSV"),
                                      QStringLiteral("&ASCII"), QStringLiteral("&DOC"),
                                      QStringLiteral("&Excel")};
        const QStringList names = {QStringLiteral("exportHtml"), QStringLiteral("exportCsv"),
                                   QStringLiteral("exportAscii"), QStringLiteral("exportDoc"),
                                   QStringLiteral("exportExcel")};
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
    add(m_fileMenu, QStringLiteral("E&xit"), QStringLiteral("exitAction"), [this] { close(); });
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
    QAction *presentation = add(help, QStringLiteral("Fentro &Presentation"),
                                QStringLiteral("presentationAction"), [this, pps] {
                                    if (!desktop().openDocument(pps))
                                        HandleError(31, pps);
                                });
    presentation->setVisible(QFileInfo::exists(pps));
    add(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"), [this] {
        const QUrl link = toolcommon::problemReportLink(m_settings.program.EMailContact, ToolName,
                                                        toolcommon::defaultSupportFirstName());
        if (!desktop().openLink(link))
            HandleError(31, link.toString());
    });
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"), [this] {
        toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                                   toolcommon::AboutVariant::Standard, this);
        execDialog(about);
    });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("gridPopup"));
    add(m_popup, QStringLiteral("&Properties"), QStringLiteral("propertiesAction"), [this] {
        if (SectionGrid *g = grid(activePage()))
            showColumnProperties(g->currentColumn());
    });
    add(m_popup, QStringLiteral("&Write data to file"), QStringLiteral("writeDataAction"),
        [this] { saveAs(); });
    exportMenu(m_popup->addMenu(QStringLiteral("&Save as ...")));
    add(m_popup, QStringLiteral("&Print"), QStringLiteral("printPopupAction"),
        [this] { printGrid(); });
    add(m_popup, QStringLiteral("E&xit"), QStringLiteral("popupExitAction"), [] {});
}

void MainWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("toolBar"));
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
    right->setChecked(true);
    add(QStringLiteral("Scan"), QStringLiteral("scanTool"),
        QStringLiteral("Scan file for errors and format problems"),
        QStyle::SP_FileDialogContentsView, [this] { scanGrid(); });
    add(QStringLiteral("Browse"), QStringLiteral("browseTool"),
        QStringLiteral("Browse and view files"), QStyle::SP_FileDialogDetailedView,
        [this] { browseFiles(); });
    bar->addSeparator();
    QAction *mode =
        bar->addAction(modeIcon(Kind::A), QStringLiteral("Mode"), this, [this] { toggleMode(); });
    mode->setObjectName(QStringLiteral("modeTool"));
    m_modeButton = qobject_cast<QToolButton *>(bar->widgetForAction(mode));
    if (m_modeButton)
        m_modeButton->setObjectName(QStringLiteral("modeButton"));
    add(QStringLiteral("Header"), QStringLiteral("headerTool"), QStringLiteral("Edit File Header"),
        QStyle::SP_FileDialogInfoView, [this] { editHeader(); });
    add(QStringLiteral("Menu"), QStringLiteral("popupTool"), QStringLiteral("Menu"),
        QStyle::SP_TitleBarMenuButton, [this] { m_popup->popup(QCursor::pos()); });
}

// ---- Messages --------------------------------------------------------------------------------

int MainWindow::message(MessageKind kind, const QString &text, int buttons)
{
    if (messageHook)
        return messageHook(kind, text, buttons);
    // Yes, No and Cancel is more than a notice or a question can answer.
    if (buttons & toolcommon::ButtonCancel)
        return toolcommon::showServiceMessage(this, kind, text, buttons);
    return showMessage(kind, text, buttons);
}

void MainWindow::inform(const QString &text)
{
    message(MessageKind::Information, text, toolcommon::ButtonOk);
}

void MainWindow::warn(const QString &text)
{
    message(MessageKind::Warning, text, toolcommon::ButtonOk);
}

bool MainWindow::askYes(const QString &text)
{
    return message(MessageKind::Confirmation, text, toolcommon::ButtonYes | toolcommon::ButtonNo) ==
           toolcommon::MessageResultYes;
}

bool MainWindow::askDelete(const QString &text)
{
    if (messageHook)
        return messageHook(MessageKind::Confirmation, text,
                           toolcommon::ButtonYes | toolcommon::ButtonNo) ==
               toolcommon::MessageResultYes;
    return toolcommon::messageBox(this, QMessageBox::Question, text,
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) == QMessageBox::Yes;
}

// ---- Start -----------------------------------------------------------------------------------

void MainWindow::locateDataCde()
{
    m_dataCdePath = toolcommon::dataCdePath(m_settings.program.SuiteFolder);
    if (m_dataCdePath.isEmpty()) {
        const QString folder =
            chooseFolder
                ? chooseFolder(QStringLiteral("Browse to the folder with DATA.CDE"),
                               m_settings.program.SuiteFolder)
                : desktop().folderName(this, QStringLiteral("Browse to the folder with DATA.CDE"),
                                       m_settings.program.SuiteFolder);
        if (!folder.isEmpty() && !toolcommon::dataCdePath(folder).isEmpty()) {
            m_settings.program.SuiteFolder = QDir::cleanPath(folder);
            m_dataCdePath = toolcommon::dataCdePath(folder);
        }
    }
    m_dataCdeFound = !m_dataCdePath.isEmpty();
    if (!m_dataCdeFound)
        warn(QStringLiteral("The file ") +
             QDir(m_settings.program.SuiteFolder).filePath(QStringLiteral("DATA.CDE")) +
             QStringLiteral(" could not be found!  Default variable list will be used."));
}

void MainWindow::locateDetailCde()
{
    QString detail = platform::findFileCaseInsensitive(m_settings.program.SuiteFolder,
                                                       QStringLiteral("Detail.cde"));
    if (detail.isEmpty()) {
        const QString folder =
            chooseFolder
                ? chooseFolder(QStringLiteral("Browse to the KAVEL folder with Detail.cde"),
                               m_settings.program.SuiteFolder)
                : desktop().folderName(this,
                                       QStringLiteral("Browse to the KAVEL folder with Detail.cde"),
                                       m_settings.program.SuiteFolder);
        if (!folder.isEmpty() &&
            !platform::findFileCaseInsensitive(folder, QStringLiteral("Detail.CDE")).isEmpty()) {
            m_settings.program.SuiteFolder = QDir::cleanPath(folder);
            detail = platform::findFileCaseInsensitive(folder, QStringLiteral("Detail.CDE"));
        }
    }
    if (detail.isEmpty()) {
        warn(QStringLiteral("The file ") +
             QDir(m_settings.program.SuiteFolder).filePath(QStringLiteral("Detail.cde")) +
             QStringLiteral(" could not be found!  Crop acronym data is not available."));
        return;
    }
    const platform::Status status =
        crops::loadCropList(m_settings.program.SuiteFolder, m_store, m_crops);
    if (!status)
        inform(status.message);
    m_header->setCrops(m_crops);
}

void MainWindow::start(const QStringList &arguments)
{
    if (m_started)
        return;
    m_started = true;
    locateDataCde();
    locateDetailCde();
    setMode(Kind::A);
    for (document::Section &s : m_doc.sections)
        s.reset(5, 5);
    refreshGrids();
    const QString first = arguments.isEmpty() ? QString() : arguments.first().trimmed();
    if (!first.isEmpty() && QFileInfo(first).isFile()) {
        // Only A and T files are opened from the command line.
        if (document::kindOfFileName(first))
            openNamedFile(QFileInfo(first).absoluteFilePath(), OpenWay::CommandLine);
        return;
    }
    if (QFileInfo(m_settings.program.SuiteFolder).isDir())
        m_saveFolder = m_settings.program.SuiteFolder;
}

void MainWindow::openFile(const QString &path)
{
    raise();
    activateWindow();
    if (QFileInfo(path).isFile())
        openNamedFile(path, OpenWay::Open);
}

// ---- Mode, variables, crops ------------------------------------------------------------------

void MainWindow::setMode(Kind kind)
{
    m_doc.kind = kind;
    updateModeButton();
    loadVariables();
}

void MainWindow::toggleMode()
{
    setMode(m_doc.kind == Kind::A ? Kind::T : Kind::A);
}

void MainWindow::updateModeButton()
{
    const bool a = m_doc.kind == Kind::A;
    const QString hint =
        a ? QStringLiteral("A file (Summary) |A File (Summary) Editing Mode")
          : QStringLiteral("T file (Time Series) |T File (Time Series) Editing Mode");
    if (!m_modeButton)
        return;
    if (QAction *action = m_modeButton->defaultAction()) {
        action->setIcon(modeIcon(m_doc.kind));
        action->setText(a ? QStringLiteral("A") : QStringLiteral("T"));
        setHint(action, hint);
    }
}

void MainWindow::loadVariables()
{
    const platform::Status status =
        variables::LoadInfo(m_db.database(), m_doc.kind, m_dataCdePath, m_variables);
    if (!status)
        warn(status.describe());
}

void MainWindow::setSaveFilter(const QString &cropCode, QChar kindLetter)
{
    const QString own = cropCode + kindLetter;
    m_saveFilter =
        QStringLiteral("A files (*.??a *.??A)|T files (*.??t *.??T)|%1 files (*.%1)").arg(own);
    m_saveFilterEntry = 3;
}

QString MainWindow::cropNameOf(const QString &code) const
{
    const int i = crops::indexOfCode(m_crops, code);
    return i < 0 ? QString() : m_crops[static_cast<size_t>(i)].name;
}

void MainWindow::cropChange(int index)
{
    if (index < 0 || index >= static_cast<int>(m_crops.size()))
        return;
    const crops::Crop &crop = m_crops[static_cast<size_t>(index)];
    QString folder;
    const platform::Status status =
        crops::cropFolder(m_settings.program.ProfilePath, crop.code, platform::driveRoot(), folder);
    if (!status)
        warn(status.message);
    m_saveFolder = folder;
    setSaveFilter(crop.code, document::kindLetter(m_doc.kind));
    if (document::isDefaultTitle(m_header->description()))
        m_header->setDescription(document::cropChangeTitle(m_doc.kind, crop.name));
}

void MainWindow::applyHeaderProperties()
{
    document::HeaderValues values;
    values.experiment = m_header->experiment().trimmed();
    values.kind = m_header->fileType();
    values.title = m_header->description();
    const int crop = m_header->cropIndex();
    // An opened file keeps its own crop code, even one the crop list lacks.
    values.cropCode = m_doc.header.cropCode;
    QString cropName = cropNameOf(values.cropCode);
    if (values.cropCode.isEmpty() && crop >= 0 && crop < static_cast<int>(m_crops.size())) {
        values.cropCode = m_crops[static_cast<size_t>(crop)].code;
        cropName = m_crops[static_cast<size_t>(crop)].name;
    }
    document::applyHeader(m_doc, values, cropName);
    m_header->setDescription(m_doc.header.title);
    m_saveFileName = values.experiment;
    setSaveFilter(values.cropCode, document::kindLetter(values.kind));
    m_headerBox->setText(m_doc.headerLine);
    setMode(values.kind);
    updateCaption();
}

bool MainWindow::editHeader()
{
    m_header->setFileType(m_doc.kind);
    if (m_header->experiment().isEmpty())
        m_header->setExperiment(m_doc.header.experiment);
    const int before = m_header->cropIndex();
    if (execDialog(*m_header) != QDialog::Accepted)
        return false;
    // A crop chosen in the dialog replaces the file's own code; left alone, a code the crop
    // list lacks stays.
    const int crop = m_header->cropIndex();
    const bool ownCodeListed = crops::indexOfCode(m_crops, m_doc.header.cropCode) >= 0;
    if (crop >= 0 && crop < static_cast<int>(m_crops.size()) &&
        (crop != before || ownCodeListed || m_doc.header.cropCode.isEmpty()))
        m_doc.header.cropCode = m_crops[static_cast<size_t>(crop)].code;
    applyHeaderProperties();
    return true;
}

// ---- Opening ---------------------------------------------------------------------------------

int MainWindow::activePage() const
{
    const int i = m_pages->currentIndex();
    return i >= 0 && i < document::MaxSections ? i + 1 : 1;
}

void MainWindow::setActivePage(int page)
{
    m_pages->setCurrentIndex(page - 1);
}

void MainWindow::updateCaption()
{
    if (!m_doc.currentFile.isEmpty())
        setWindowTitle(QStringLiteral("Fentro - ") + m_doc.currentFile);
}

void MainWindow::openWithFilter(int filterEntry)
{
    const QStringList entries = filterEntries(OpenDialogFilter);
    QString selected = entries.value(filterEntry - 1);
    const QString filter = entries.join(QStringLiteral(";;"));
    const QString name = chooseOpenFile ? chooseOpenFile(QStringLiteral("Open file"), m_openFolder,
                                                         filter, &selected)
                                        : desktop().openFileName(this, QStringLiteral("Open file"),
                                                                 m_openFolder, filter, &selected);
    if (name.isEmpty())
        return;
    m_openFolder = QFileInfo(name).absolutePath();
    openNamedFile(name, OpenWay::Open);
}

void MainWindow::openRecent(const QString &name)
{
    if (!QFileInfo(name).isFile()) {
        inform(QStringLiteral("Unable to locate the previously edited file ") + name);
        return;
    }
    openNamedFile(name, OpenWay::Recent);
    m_openFolder = QFileInfo(name).absolutePath();
}

bool MainWindow::openNamedFile(const QString &fullName, OpenWay way)
{
    const QString name = fullName.trimmed();
    const std::optional<Kind> kind = document::kindOfFileName(name);
    if (kind) {
        m_doc.kind = *kind;
        updateModeButton();
        loadVariables();
        addRecentFile(name);
        const QString crop = document::cropCodeOfFileName(name);
        setSaveFilter(crop, document::kindLetter(*kind));
        m_saveFileName = document::experimentOfFileName(name);
        m_header->setExperiment(m_saveFileName);
        m_header->setFileType(*kind);
        m_doc.currentFile = name;
        m_doc.header.cropCode = crop;
        m_header->selectCropCode(crop);
    }
    const bool ask = way == OpenWay::Open || way == OpenWay::Drop;
    const bool loaded = loadUpData(name, ask);
    if (kind && loaded) {
        if (way != OpenWay::Recent)
            justify(Qt::AlignRight);
        setWindowTitle(QStringLiteral("Fentro - ") + name);
    }
    if (loaded) {
        collectNotes();
        m_savedComparable = comparableBytes();
    }
    return loaded;
}

void MainWindow::clearGrid(int page)
{
    m_doc.sections[static_cast<size_t>(page - 1)].reset(1, 1);
}

bool MainWindow::loadUpData(const QString &name, bool ask)
{
    if (!QFileInfo(name).isFile())
        return false;
    const int page = activePage();
    if (ask) {
        if (askYes(QStringLiteral(
                "Do you want me to clear all exisiting data before loading the file?"))) {
            for (int p = 1; p <= document::MaxSections; ++p)
                clearGrid(p);
        } else {
            clearGrid(page);
        }
        m_doc.notes.clear();
    }
    const QString ext = QFileInfo(name).suffix().toUpper();
    std::optional<tables::ImportKind> importKind = tables::importKindOf(name);
    const QChar kindLetter = ext.size() >= 3 ? ext[2] : QChar();
    bool ok = true;
    if (!importKind && (kindLetter == QLatin1Char('A') || kindLetter == QLatin1Char('T'))) {
        ok = loadObservedFile(name);
    } else {
        if (!importKind) {
            if (!askYes(QStringLiteral(
                    "This format is not recognized.  Attempt to load it as a text file?"))) {
                refreshGrids();
                return false;
            }
            importKind = tables::ImportKind::Text;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        document::Section &section = m_doc.sections[static_cast<size_t>(page - 1)];
        platform::CallbackFeedback gauge([this](int percent) { m_gauge->setValue(percent); });
        const platform::Status status = tables::importTable(name, *importKind, section, &gauge);
        QApplication::restoreOverrideCursor();
        if (!status) {
            warn(status.describe());
            ok = false;
        }
        section.resetNames();
        document::DummyHeader(m_doc, m_doc.kind);
        m_headerBox->setText(m_doc.headerLine);
        m_gauge->setValue(0);
    }
    showDocument();
    return ok;
}

bool MainWindow::loadObservedFile(const QString &name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    atfile::ObservedFile file;
    const platform::Status status = atfile::readObservedFile(name, file);
    QApplication::restoreOverrideCursor();
    if (!status) {
        warn(status.describe());
        return false;
    }
    atfile::placeInto(m_doc, file);
    if (!file.dropped.isEmpty())
        warn(name + QStringLiteral(": ") + file.dropped);
    if (!file.problems.empty())
        warn(file.problems.message());
    const QString ext = QFileInfo(name).suffix().toUpper();
    const QChar letter = ext.size() >= 3 ? ext[2] : QChar();
    m_doc.kind = letter == QLatin1Char('T') ? Kind::T : Kind::A;
    loadVariables();
    for (size_t i = 0; i < file.sections.size() && i < document::MaxSections; ++i)
        variables::InsertHeaderInfo(m_doc.sections[i], m_variables);
    // The header is composed anew from the file's name, crop and title.
    m_header->setExperiment(document::experimentOfFileName(name));
    m_header->setDescription(file.title);
    m_header->setFileType(m_doc.kind);
    m_doc.currentFile = name;
    m_doc.header.cropCode = document::cropCodeOfFileName(name);
    applyHeaderProperties();
    QFile opened(name);
    m_openedBytes = opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
    // A header composed anew from another file name is a change a save must write.
    const QByteArray firstLine = m_openedBytes.left(m_openedBytes.indexOf('\n')).trimmed();
    const bool sameHeader = firstLine == platform::toCp1252(m_doc.headerLine).trimmed();
    m_openedComparable = m_openedBytes.isEmpty() || !sameHeader ? QByteArray() : comparableBytes();
    return true;
}

void MainWindow::showDocument()
{
    refreshGrids();
    m_notes->setPlainText(m_doc.notes.join(QLatin1Char('\n')));
    m_headerBox->setText(m_doc.headerLine);
}

void MainWindow::refreshGrids()
{
    for (int p = 1; p <= document::MaxSections; ++p)
        refreshGrid(p);
}

void MainWindow::refreshGrid(int page)
{
    grid(page)->sectionModel()->reload();
}

// ---- Recent files ----------------------------------------------------------------------------

void MainWindow::addRecentFile(const QString &name)
{
    settings::addRecentFile(m_settings.recentFiles, name);
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu()
{
    for (QAction *a : m_recentActions) {
        m_fileMenu->removeAction(a);
        delete a;
    }
    m_recentActions.clear();
    for (int i = 0; i < m_settings.recentFiles.size(); ++i) {
        const QString name = m_settings.recentFiles[i];
        QAction *a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), m_fileMenu);
        a->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, name] { openRecent(name); });
        m_fileMenu->addAction(a);
        m_recentActions << a;
    }
    m_recentSeparator->setVisible(!m_recentActions.isEmpty());
}

// ---- Saving ----------------------------------------------------------------------------------

void MainWindow::collectNotes()
{
    const QString text = m_notes->toPlainText();
    m_doc.notes = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    m_doc.headerLine = m_headerBox->text();
}

QByteArray MainWindow::comparableBytes() const
{
    document::Document doc = m_doc;
    const QString notes = doc.notes.join(QLatin1Char('\n'));
    doc.notes = notes.isEmpty() ? QStringList() : notes.split(QLatin1Char('\n'));
    return atfile::comparableBytes(doc);
}

bool MainWindow::writeChecked(const QString &path)
{
    collectNotes();
    // Nothing changed since the file was opened: it is saved as it was, date line and all.
    if (!m_openedComparable.isEmpty() && comparableBytes() == m_openedComparable) {
        if (const platform::Status status = platform::writeFileAtomically(path, m_openedBytes);
            !status) {
            warn(status.describe());
            return false;
        }
        addRecentFile(path);
        m_savedComparable = comparableBytes();
        return true;
    }
    document::FillWithZeros(m_doc);
    refreshGrids();
    const atfile::SavePlan plan = atfile::checkForSave(m_doc);
    if (!plan.ok()) {
        warn(QStringLiteral("The file was not saved:\n") + plan.refusalText());
        return false;
    }
    if (!plan.roundings.empty()) {
        if (!askYes(plan.roundingQuestion()))
            return false;
        atfile::applyRoundings(m_doc, plan);
        refreshGrids();
    }
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    const platform::Status status =
        atfile::writeObservedFile(path, m_doc, atfile::dateLine(now, QLocale()));
    if (!status) {
        warn(status.describe());
        return false;
    }
    addRecentFile(path);
    m_savedComparable = comparableBytes();
    return true;
}

bool MainWindow::save()
{
    if (m_doc.currentFile.isEmpty() || !QFileInfo(m_doc.currentFile).isFile())
        return saveAs();
    if (!askYes(QStringLiteral("Overwrite file ") + m_doc.currentFile + QStringLiteral("?")))
        return false;
    return writeChecked(m_doc.currentFile);
}

bool MainWindow::saveAs()
{
    const QStringList entries = filterEntries(m_saveFilter);
    QString selected = entries.value(m_saveFilterEntry - 1);
    const QString start = QDir(m_saveFolder.trimmed().isEmpty() ? m_openFolder : m_saveFolder)
                              .filePath(m_saveFileName);
    const QString filter = entries.join(QStringLiteral(";;"));
    const QString name =
        chooseSaveFile
            ? chooseSaveFile(QStringLiteral("Save file"), start, filter, &selected)
            : desktop().saveFileName(this, QStringLiteral("Save file"), start, filter, &selected);
    if (name.isEmpty())
        return false;
    return writeChecked(name);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    collectNotes();
    const bool savedAsShown =
        !m_savedComparable.isEmpty() && comparableBytes() == m_savedComparable;
    if (m_doc.hasDataCells() && !savedAsShown) {
        const int answer =
            message(MessageKind::Confirmation, QStringLiteral("Save current file before exiting?"),
                    toolcommon::ButtonYes | toolcommon::ButtonNo | toolcommon::ButtonCancel);
        if (answer == toolcommon::MessageResultYes) {
            if (!saveAs()) {
                event->ignore();
                return;
            }
        } else if (answer != 7) {
            event->ignore();
            return;
        }
    }
    settings::writeSettings(m_store, m_settings);
    event->accept();
}

} // namespace fentro::ui
