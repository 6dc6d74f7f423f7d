// The editor's window: its settings and database, the messages it shows, the start (DATA.CDE
// and the crop list located), the editing mode and the header's crop. The window is built in
// main_window_build.cpp, files are opened and saved in main_window_files.cpp, and the grid
// commands are in main_window_commands.cpp.
#include "observed_data_editor/ui/main_window.h"

#include "observed_data_editor/core/header_crop.h"
#include "observed_data_editor/core/open_save.h"
#include "observed_data_editor/ui/column_dialogs.h"
#include "observed_data_editor/ui/header_dialogs.h"
#include "observed_data_editor/ui/section_grid.h"

#include "formats/codes/data_cde.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fentro::ui
{

using observed::Kind;
using toolcommon::MessageKind;

// Builds the whole window in a fixed order. The settings come first because the program folder,
// skin and database setup depend on them. The dialogs exist before the menus and tool bar whose
// commands use them, and setMode comes last because it needs the database connection and the mode
// button. DATA.CDE is not located yet, so the variables loaded here are loaded again by start().
MainWindow::MainWindow(platform::SettingsStore &store, const QString &programFolder,
                       toolcommon::Desktop *handed, QWidget *parent)
    : toolcommon::MainFormWindow(handed, parent), m_store(store)
{
    setObjectName(QStringLiteral("observedDataEditor"));
    settings::readSettings(m_store, m_settings);
    // Set after readSettings, so the folder given here or the executable's folder replaces
    // whatever the settings held.
    m_settings.program.ProgramFolder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    if (!m_settings.program.SkinName.isEmpty())
        LoadSkin(m_settings.program.SkinName);
    setWindowTitle(QStringLiteral("Fentro Version ") + versionInfo().FileVersion);

    // A database that fails to open is reported, but the window is still built.
    const platform::Status db =
        toolcommon::SetupBDE(m_db, m_settings.program.ProgramFolder, toolName());
    if (!db)
        warn(db.describe());

    m_header = new HeaderPropertiesDialog(this);
    // m_header forwards crop changes to cropChange, which checks the index against m_crops.
    // locateDetailCde therefore fills m_crops before it hands the list to the dialog.
    m_header->onCropChange = [this](int index) { cropChange(index); };
    m_columnEditor = new ColumnPropertyEditor(this);
    m_wizard = new GridWizard(this);
    // A crop picked in the wizard is passed on to the header dialog, which stays the one place the
    // crop is read from when the header is applied.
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
    // Qt sends the status tips of menu and tool bar actions to the status bar as temporary
    // messages. Copying each message to the panel shows it there, and the empty text sent when a
    // message ends clears the panel again.
    connect(statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString &text) { m_statusPanel->setText(text); });

    ++m_settings.program.ProgramStarts;
    m_openFolder = m_settings.program.SuiteFolder;
    // This filter holds until a crop is chosen or the header is applied; setSaveFilter then
    // replaces both the text and the selected entry.
    const opensave::SaveFilter saveFilter = opensave::defaultSaveFilter();
    m_saveFilter = saveFilter.text;
    m_saveFilterEntry = saveFilter.selected;
    setMode(Kind::A);
    rebuildRecentMenu();
    resize(820, 560);
}

MainWindow::~MainWindow() = default;

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(toolName(), QStringLiteral("Observed Data Editor"));
}

QString MainWindow::toolName()
{
    return QStringLiteral("Fentro");
}

// The Help menu passes 0 for contents, 1 for index and 2 for search; any other value also opens
// the contents. Each call makes its own viewer, which is not modal and frees itself when closed.
void MainWindow::showHelp(int context)
{
    const QString help =
        QDir(m_settings.program.ProgramFolder).filePath(QStringLiteral("Fentro.html"));
    auto *viewer = new toolcommon::HelpViewer(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->load(help)) {
        // The viewer was never shown, so no close will come to free it, and it has to be deleted
        // by hand.
        delete viewer;
        inform(QStringLiteral("There was an error accessing ") + help + QStringLiteral("."));
        return;
    }
    viewer->showTab(context == 1   ? toolcommon::HelpViewer::IndexTab
                    : context == 2 ? toolcommon::HelpViewer::SearchTab
                                   : toolcommon::HelpViewer::ContentsTab);
    viewer->show();
}

// ---- Messages --------------------------------------------------------------------------------

int MainWindow::message(MessageKind kind, const QString &text, int buttons, int defaultButton)
{
    // An installed hook answers in place of a dialog. It gets the kind, text and buttons but not
    // the default button.
    if (messageHook)
        return messageHook(kind, text, buttons);
    // Yes, No and Cancel is more than a notice or a question can answer.
    if (buttons & toolcommon::ButtonCancel)
        return toolcommon::showServiceMessage(this, kind, text, buttons, defaultButton);
    return showMessage(kind, text, buttons, defaultButton);
}

void MainWindow::inform(const QString &text)
{
    message(MessageKind::Information, text, toolcommon::ButtonOk);
}

void MainWindow::warn(const QString &text)
{
    message(MessageKind::Warning, text, toolcommon::ButtonOk);
}

// Only Yes counts as agreement; every other result gives false.
bool MainWindow::askYes(const QString &text)
{
    return message(MessageKind::Confirmation, text, toolcommon::ButtonYes | toolcommon::ButtonNo) ==
           toolcommon::MessageResultYes;
}

// Works like askYes but makes No the default button, so pressing Enter by habit does not lose
// work.
bool MainWindow::askLosingWork(const QString &text)
{
    return message(MessageKind::Confirmation, text, toolcommon::ButtonYes | toolcommon::ButtonNo,
                   toolcommon::ButtonNo) == toolcommon::MessageResultYes;
}

// ---- Start -----------------------------------------------------------------------------------

void MainWindow::locateDataCde()
{
    // Looks in the suite folder first and asks the user only when the file is not there. One
    // question is asked; cancelling it or picking a folder without the file leads to the warning
    // below.
    m_dataCdePath = datacodes::dataCdePath(m_settings.program.SuiteFolder);
    if (m_dataCdePath.isEmpty()) {
        const QString folder =
            chooseFolder
                ? chooseFolder(QStringLiteral("Browse to the folder with DATA.CDE"),
                               m_settings.program.SuiteFolder)
                : desktop().folderName(this, QStringLiteral("Browse to the folder with DATA.CDE"),
                                       m_settings.program.SuiteFolder);
        // SuiteFolder moves only to a folder that really holds DATA.CDE, so a wrong choice leaves
        // the old setting in place. locateDetailCde runs next and starts from the new folder.
        if (!folder.isEmpty() && !datacodes::dataCdePath(folder).isEmpty()) {
            m_settings.program.SuiteFolder = QDir::cleanPath(folder);
            m_dataCdePath = datacodes::dataCdePath(folder);
        }
    }
    m_dataCdeFound = !m_dataCdePath.isEmpty();
    if (!m_dataCdeFound)
        warn(QStringLiteral("The file ") +
             QDir(m_settings.program.SuiteFolder).filePath(QStringLiteral("DATA.CDE")) +
             QStringLiteral(" could not be found!  Default variable list will be used."));
}

// Finds the crop list the way locateDataCde finds its file, ignoring the case of the name. The
// folder chosen here can move SuiteFolder again, while m_dataCdePath keeps the full path already
// found.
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
        // Without the file m_crops is not loaded, and cropChange ignores any index outside the
        // list.
        return;
    }
    const platform::Status status =
        crops::loadCropList(m_settings.program.SuiteFolder, m_store, m_crops);
    // A load problem is only reported; the dialog still receives whatever m_crops holds.
    if (!status)
        inform(status.message);
    m_header->setCrops(m_crops);
}

// Runs once; later calls return at the guard. Both files must be located before setMode, which
// reloads the variables now that the path of DATA.CDE is known.
void MainWindow::start(const QStringList &arguments)
{
    if (m_started)
        return;
    m_started = true;
    locateDataCde();
    locateDetailCde();
    setMode(Kind::A);
    for (observed::Section &s : m_doc.sections)
        s.reset(5, 5);
    refreshGrids();
    // Only the first argument counts. If it names an existing file, the method ends in that
    // branch, and the suite folder is not made the save folder.
    const QString first = arguments.isEmpty() ? QString() : arguments.first().trimmed();
    if (!first.isEmpty() && QFileInfo(first).isFile()) {
        // Only A and T files are opened from the command line.
        if (observed::kindOfFileName(first))
            openNamedFile(QFileInfo(first).absoluteFilePath(), OpenWay::CommandLine);
        return;
    }
    if (QFileInfo(m_settings.program.SuiteFolder).isDir())
        m_saveFolder = m_settings.program.SuiteFolder;
}

// Brings the window to the front even when the path is not a file, in which case nothing is opened
// and no message appears.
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

// Fills m_variables for the current kind. m_dataCdePath may be empty, as it is during construction
// or when the file was not found.
void MainWindow::loadVariables()
{
    const platform::Status status =
        variables::LoadInfo(m_db.database(), m_doc.kind, m_dataCdePath, m_variables);
    if (!status)
        warn(status.describe());
}

// The filter text and its selected entry belong together, so they are replaced as a pair.
void MainWindow::setSaveFilter(const QString &cropCode, QChar kindLetter)
{
    const opensave::SaveFilter filter = opensave::cropSaveFilter(cropCode, kindLetter);
    m_saveFilter = filter.text;
    m_saveFilterEntry = filter.selected;
}

// Points the save folder and filter at the chosen crop. With three crops, indexes 0 to 2 are
// accepted, while -1 (no selection) and 3 change nothing.
void MainWindow::cropChange(int index)
{
    if (index < 0 || index >= static_cast<int>(m_crops.size()))
        return;
    const crops::Crop &crop = m_crops[static_cast<size_t>(index)];
    QString folder;
    const platform::Status status =
        crops::cropFolder(m_settings.program.ProfilePath, crop.code, platform::driveRoot(), folder);
    // A failure only adds a warning; the folder, filter and title are still updated below.
    if (!status)
        warn(status.message);
    m_saveFolder = folder;
    setSaveFilter(crop.code, observed::kindLetter(m_doc.kind));
    // A description the user wrote is kept; only a default title is replaced by the one for the
    // new crop.
    if (observed::isDefaultTitle(m_header->description()))
        m_header->setDescription(observed::cropChangeTitle(m_doc.kind, crop.name));
}

// Copies the dialog's values into the document, then updates the header box, save name, filter,
// mode and caption from them. The crop comes from the list, the document's code and the dialog's
// index together, so the document's code must be up to date first, as editHeader ensures.
void MainWindow::applyHeaderProperties()
{
    observed::HeaderValues values;
    values.experiment = m_header->experiment().trimmed();
    values.kind = m_header->fileType();
    values.title = m_header->description();
    const headercrop::HeaderCrop crop =
        headercrop::headerCrop(m_crops, m_doc.header.cropCode, m_header->cropIndex());
    values.cropCode = crop.code;
    observed::applyHeader(m_doc, values, crop.name);
    // The title is read back from the document, so the dialog shows what applyHeader stored.
    m_header->setDescription(m_doc.header.title);
    m_saveFileName = values.experiment;
    setSaveFilter(values.cropCode, observed::kindLetter(values.kind));
    m_headerBox->setText(m_doc.headerLine);
    setMode(values.kind);
    updateCaption();
}

bool MainWindow::editHeader()
{
    m_header->setFileType(m_doc.kind);
    // A name already in the dialog is kept; the document's experiment only fills an empty box.
    if (m_header->experiment().isEmpty())
        m_header->setExperiment(m_doc.header.experiment);
    // Taken before the dialog opens, so codeAfterDialog can compare the index before and after the
    // user's changes.
    const int before = m_header->cropIndex();
    if (execDialog(*m_header) != QDialog::Accepted)
        return false;
    m_doc.header.cropCode =
        headercrop::codeAfterDialog(m_crops, m_doc.header.cropCode, before, m_header->cropIndex());
    applyHeaderProperties();
    return true;
}

} // namespace fentro::ui
