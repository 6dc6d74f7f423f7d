/*
 * Runs the main window shared by the analysis programs, with an AnalysisProgram supplying the
 * names, texts and switches in which they differ. The constructor reads the settings and builds
 * the menus and helper windows; setPages must follow, because it creates the page stack, the
 * navigation bar and the box of recent analyses that other methods use. Loading an output file
 * ends in showLoaded, whose flags open the other pages and make the next visit to the economic
 * page load prices again. The recent list is stored at each change, the other settings when the
 * window closes.
 */
#include "tool_common/analysis/analysis_main_window.h"

#include "tool_common/analysis/page_parts.h"
#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/program_help.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"

#include "common/analysis/report.h"
#include "common/analysis/window_rules.h"

#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/setup_values.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_setup.h"
#include "tool_common/ui/setup_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolBox>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace analysis::ui
{

namespace
{
// Key of the recent list within the program's own section: addRecent writes it and setPages reads
// it back.
const QString RecentValue = QStringLiteral("MainForm.MRUList");
}

// Leaves the window without pages. Nothing here may call showPage, currentPage or refreshRecent,
// since the widgets they use come from setPages.
AnalysisMainWindow::AnalysisMainWindow(const AnalysisProgram &program,
                                       platform::SettingsStore &store, toolcommon::Desktop *handed,
                                       QWidget *parent)
    : toolcommon::MainFormWindow(handed, parent), m_program(program), m_store(store)
{
    setObjectName(m_program.objectName);
    // Must be set before buildMenus, which looks in this folder for the presentation file.
    m_settings.ProgramFolder = platform::programFolder();
    toolcommon::Read_Registry(m_program.toolName, m_settings, m_store);
    // Comes after Read_Registry because the drive root is worked out from the suite folder just
    // read.
    toolcommon::readEconomicDefaults(m_settings, platform::driveRoot(m_settings.SuiteFolder),
                                     m_program.defaultPriceFile);
    // The economic folder is the starting point for Print and the plot window until outputFolder
    // finds one in the profile.
    m_dataFolder = m_settings.EconomicFolder;
    if (!m_settings.SkinName.isEmpty())
        LoadSkin(m_settings.SkinName);
    setWindowTitle(m_program.title + QStringLiteral(" Version ") + versionInfo().FileVersion);
    resize(m_program.size);
    buildMenus();

    m_plot = new PlotWindow(this, desktop(), this);
    m_plot->programFolder = m_settings.ProgramFolder;
    // Evaluated at each call, so the plot window follows the file now loaded: with /data/run/A.OSU
    // open it gets /data/run, and before any file is open it gets m_dataFolder.
    m_plot->dataFolder = [this] {
        return m_summaryFile.isEmpty() ? m_dataFolder : QFileInfo(m_summaryFile).absolutePath();
    };
    // Stored here but usable only after setPages, as currentPage reads the page stack.
    m_plot->economicPageShown = [this] { return currentPage() == EconomicPage; };
    m_summary = new SummaryWindow(this);
    m_variableView = new VariableView(this);
    m_dataGrid = new DataGridWindow(this);
    m_plot->showDataGrid = [this] { showModal(*m_dataGrid); };
    m_regression = new RegressionWindow(this);
    // Held as a replaceable callable: writeReport asks it for the path and takes an empty answer
    // as a cancelled choice.
    chooseReportFile = [this](const QString &defaultName) {
        return desktop().saveFileName(
            this, m_program.reportCaption, defaultName,
            QStringLiteral("Report Files (*.osr *.OSR);;KAVEL v35 Report file (*.snr *.SNR);;"
                           "All files (*)"));
    };
}

AnalysisMainWindow::~AnalysisMainWindow() = default;

toolcommon::VersionInfo AnalysisMainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(m_program.toolName, m_program.title);
}

// The help file is the tool's name with .html in the program folder; the menu commands pass
// context 0.
void AnalysisMainWindow::showHelp(int context)
{
    showProgramHelp(this, QDir(m_settings.ProgramFolder).filePath(m_program.toolName + ".html"),
                    context);
}

// Runs once, from the constructor, after the settings are read. Commands that use a file or
// address look it up when picked, so they see later changes; the presentation path is the
// exception and is fixed here.
void AnalysisMainWindow::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    // The slot is a template parameter, so each command can hand over its own lambda. The object
    // name identifies the action independently of its visible text, which varies by program.
    auto add = [this](QMenu *menu, const QString &text, const QString &name, const QString &hint,
                      auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        if (!hint.isEmpty())
            a->setStatusTip(hint);
        return a;
    };
    add(m_fileMenu, QStringLiteral("&Open..."), QStringLiteral("openAction"), m_program.openHint,
        [this] { openDialog(); });
    add(m_fileMenu, m_program.profileText, QStringLiteral("profileAction"), m_program.profileHint,
        [this] {
            const QString chosen = desktop().openFileName(
                this, QStringLiteral("Profile select"), m_settings.ProfilePath,
                QStringLiteral("KAVELPRO files (KAVELPRO.* kavelpro.*);;All Files (*)"));
            // A cancelled dialog returns an empty string, and the present profile must then stay.
            if (chosen.isEmpty())
                return;
            // Stored before profileChosen runs, since profileFolder reads the profile from this
            // setting.
            m_settings.ProfilePath = chosen;
            profileChosen();
        });
    if (m_program.printCommand)
        add(m_fileMenu, QStringLiteral("&Print"), QStringLiteral("printAction"), {},
            [this] { printFile(); });
    add(m_fileMenu, m_program.setupText, QStringLiteral("setupAction"), m_program.setupHint,
        [this] {
            toolcommon::SetupDialog setup(*this, toolcommon::analysisHostBindings(m_settings),
                                          desktop(), this);
            showModal(setup);
        });
    add(m_fileMenu, QStringLiteral("E&xit"), QStringLiteral("exitAction"), {}, [this] { close(); });
    // Must stay the last entry added here: refreshRecent appends its actions to the end of the
    // menu, so they land below this line.
    m_recentSeparator = m_fileMenu->addSeparator();

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewOutput = add(view, QStringLiteral("&Output File"), QStringLiteral("viewOutputAction"), {},
                       [this] { viewFile(m_summaryFile); });
    m_viewReport = add(view, QStringLiteral("&Report file"), QStringLiteral("viewReportAction"), {},
                       [this] { viewFile(m_reportFile); });
    // There is nothing to view at start. showLoaded enables the output command, and a successful
    // writeReport enables the report command.
    m_viewOutput->setEnabled(false);
    m_viewReport->setEnabled(false);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), QStringLiteral("helpContentsAction"), {},
        [this] { showHelp(0); });
    if (m_program.moreHelpCommands) {
        add(help, QStringLiteral("&Find Help on ..."), QStringLiteral("helpFindAction"), {},
            [this] { showHelp(0); });
        add(help, QStringLiteral("&Search for Help on .."), QStringLiteral("helpSearchAction"), {},
            [this] { showHelp(0); });
    }
    const QString pps = QDir(m_settings.ProgramFolder).filePath(m_program.toolName + ".pps");
    // A program that lists the presentation gets the action even without the file, but hidden; one
    // that doesn't gets no action at all. The file is looked for once, so adding it while the
    // program runs changes nothing until the next start.
    if (m_program.presentationListed || QFileInfo::exists(pps)) {
        QAction *presentation = add(help, m_program.presentationText,
                                    QStringLiteral("presentationAction"), {}, [this, pps] {
                                        if (!desktop().openDocument(pps))
                                            HandleError(toolcommon::NoAssociation, pps);
                                    });
        presentation->setVisible(QFileInfo::exists(pps));
    }
    if (m_program.moreHelpCommands)
        add(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"), {},
            [this] {
                // Built at the click, so it carries the contact address the settings hold at that
                // moment.
                const QUrl link =
                    toolcommon::problemReportLink(m_settings.EMailContact, m_program.toolName,
                                                  toolcommon::defaultSupportFirstName());
                if (!desktop().openLink(link))
                    HandleError(toolcommon::NoAssociation, link.toString());
            });
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"), {}, [this] {
        toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                                   toolcommon::AboutVariant::Standard, this);
        showModal(about);
    });
}

// The toolbox has no parent yet; the layout in setPages takes it over. It must exist before any
// call to addNavigationSection.
void AnalysisMainWindow::buildNavigation()
{
    m_navigation = new QToolBox;
    m_navigation->setObjectName(QStringLiteral("navigationBar"));
    m_navigation->setMaximumWidth(170);
    auto *biophysical =
        toolcommon::pushButton(QStringLiteral("Biophysical"), QStringLiteral("biophysicalButton"),
                               m_program.biophysicalHint);
    auto *economic = toolcommon::pushButton(
        QStringLiteral("Economic"), QStringLiteral("economicButton"), m_program.economicHint);
    auto *home = toolcommon::pushButton(QStringLiteral("Home"), QStringLiteral("homeButton"));
    addNavigationSection(QStringLiteral("Analysis"), {biophysical, economic, home});
    connect(biophysical, &QPushButton::clicked, this, [this] { showPage(SimulationPage); });
    // Economic does not go through showPage like the other two, because its prices may have to be
    // loaded before the page appears.
    connect(economic, &QPushButton::clicked, this, [this] { openEconomicPage(); });
    connect(home, &QPushButton::clicked, this, [this] { showPage(HomePage); });
}

// Adds one titled section below those already there, its buttons from top to bottom in the order
// given. The toolbox takes ownership of the section, and the section of its buttons.
void AnalysisMainWindow::addNavigationSection(const QString &caption,
                                              const std::vector<QPushButton *> &buttons)
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    for (QPushButton *b : buttons)
        layout->addWidget(b);
    // Takes up the spare height, so the buttons stay together at the top.
    layout->addStretch(1);
    m_navigation->addItem(section, caption);
}

// Creates m_recentBox, so it has to run before refreshRecent fills it.
QWidget *AnalysisMainWindow::buildHomePage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(m_program.homeTitle);
    title->setObjectName(QStringLiteral("homeTitle"));
    QFont f = title->font();
    // Twice the default size, so a 9 point font gives an 18 point title.
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    m_recentBox = new QComboBox;
    m_recentBox->setObjectName(QStringLiteral("recentAnalyses"));
    // The activated signal comes only from a user's choice, so clearing and refilling the box in
    // refreshRecent opens no file.
    connect(m_recentBox, &QComboBox::activated, this, [this](int index) {
        // The box shows bare file names; the full path travels as item data. A file that has gone
        // since the box was filled is passed over silently, whereas the menu entry reports it.
        const QString path = m_recentBox->itemData(index).toString();
        if (QFileInfo::exists(path))
            openFile(path, false);
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("Recent Analyses")));
    layout->addWidget(m_recentBox);
    layout->addStretch(1);
    return page;
}

// Completes the window and has to be called once, after construction. The stack takes ownership of
// both pages.
void AnalysisMainWindow::setPages(QWidget *simulation, QWidget *economic)
{
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    // The order home, simulation, economic must match HomePage, SimulationPage and EconomicPage,
    // which are used directly as stack indexes.
    m_pages->addWidget(buildHomePage());
    m_pages->addWidget(simulation);
    m_pages->addWidget(economic);
    buildNavigation();
    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(m_navigation);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    showPage(HomePage);
    // Counted in memory only; closeEvent writes it with the other settings.
    m_settings.ProgramStarts += 1;
    m_recent =
        recentFromStored(m_store.readString(m_program.toolName, RecentValue, {}), MaxRecentFiles);
    // Needs both the box from buildHomePage and the separator from buildMenus.
    refreshRecent();
}

// Builds the price file's row and its buttons, with the program's extra buttons placed after Save.
// Typing, browsing and reloading all end in priceFileChanged, so a new way of choosing a file
// should go there too.
void AnalysisMainWindow::addPriceFileRows(QVBoxLayout *layout, const PriceFileTexts &texts,
                                          const std::vector<QPushButton *> &extra)
{
    m_priceFileBox = new QLineEdit;
    m_priceFileBox->setObjectName(QStringLiteral("priceFile"));
    auto *browse = toolcommon::pushButton(
        QStringLiteral("..."), QStringLiteral("browsePriceFileButton"), texts.browseHint);
    auto *view = toolcommon::pushButton(texts.view, QStringLiteral("viewPriceFileButton"));
    auto *edit = toolcommon::pushButton(texts.edit, QStringLiteral("editPriceFileButton"));
    m_reloadButton = toolcommon::pushButton(texts.reload, QStringLiteral("reloadPriceFileButton"));
    m_reloadButton->setEnabled(false);
    auto *save = toolcommon::pushButton(texts.save, QStringLiteral("savePriceFileButton"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Price file")));
    fileRow->addWidget(m_priceFileBox, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
    auto *fileButtons = new QHBoxLayout;
    for (QPushButton *b : {view, edit, m_reloadButton, save})
        fileButtons->addWidget(b);
    for (QPushButton *b : extra)
        fileButtons->addWidget(b);
    layout->addLayout(fileButtons);

    // textEdited reports typing but not setText, so putting a path into the box from code does not
    // trigger a change by itself.
    connect(m_priceFileBox, &QLineEdit::textEdited, this,
            [this](const QString &text) { priceFileChanged(text); });
    connect(view, &QPushButton::clicked, this, [this] { viewFile(m_priceFileBox->text()); });
    connect(edit, &QPushButton::clicked, this, [this] { editPrices(); });
    // Reload is the same step as a change, given the name already in the box.
    connect(m_reloadButton, &QPushButton::clicked, this,
            [this] { priceFileChanged(m_priceFileBox->text()); });
    connect(save, &QPushButton::clicked, this, [this] { savePriceFile(); });
    connect(browse, &QPushButton::clicked, this, [this, filter = texts.filter] {
        // Starts beside the current price file if it exists; otherwise the empty string leaves the
        // starting folder to the dialog.
        const QString start =
            QFileInfo::exists(m_priceFile) ? QFileInfo(m_priceFile).absolutePath() : QString();
        const QString chosen = desktop().openFileName(this, QStringLiteral("Open"), start, filter);
        if (chosen.isEmpty())
            return;
        m_priceFileBox->setText(chosen);
        // Called explicitly because the setText above sends no textEdited.
        priceFileChanged(chosen);
    });
}

int AnalysisMainWindow::currentPage() const
{
    return m_pages->currentIndex();
}

// pageOpens decides from the page and whether a file is loaded. A refused page leaves the current
// one showing, and pageShown runs only after a real switch.
void AnalysisMainWindow::showPage(int page)
{
    if (!pageOpens(analysis::Page(page), m_fileLoaded)) {
        toolcommon::showInformation(
            this, QStringLiteral("Select a %1 output file first!").arg(m_program.outputKind));
        return;
    }
    m_pages->setCurrentIndex(page);
    pageShown(page);
}

// Loads the prices on the first visit after a file is opened; later visits only switch the page,
// which keeps the prices as they stand.
void AnalysisMainWindow::openEconomicPage()
{
    if (!m_fileLoaded) {
        toolcommon::showInformation(
            this, QStringLiteral("Select a %1 output file first!").arg(m_program.outputKind));
        return;
    }
    if (!m_pricesLoaded)
        loadPricesForPage();
    // Set whatever the load did, so loading is tried once per opened file. showLoaded clears it.
    m_pricesLoaded = true;
    m_pages->setCurrentIndex(EconomicPage);
}

// Tries the suite folder, then asks for another until the codes are read or the user cancels.
// Returns true only with the codes in m_codes and codesRead already run.
bool AnalysisMainWindow::readDataCde()
{
    while (true) {
        const platform::Status st =
            datacodes::ReadDataCDE(m_settings.SuiteFolder, m_program.descriptionWidth, m_codes);
        if (st.ok) {
            m_codesRead = true;
            codesRead();
            return true;
        }
        const QString folder = desktop().folderName(
            this, QStringLiteral("Browse to the KAVEL folder"), m_settings.SuiteFolder);
        // A cancelled dialog keeps the program open; Open then names the missing file.
        if (folder.isEmpty())
            return false;
        // The chosen folder becomes the suite folder for everything that follows, drive roots
        // included, and closeEvent stores it.
        m_settings.SuiteFolder = folder;
    }
}

// Codes once read are not read again. After a failure the user may first browse for the folder,
// and the message comes only when that is cancelled.
bool AnalysisMainWindow::codesOrMessage()
{
    if (m_codesRead || readDataCde())
        return true;
    // Looked up again because browsing may have changed the suite folder. When no file is found,
    // the message names the expected place: /data/KAVEL45 gives /data/KAVEL45/DATA.CDE.
    const QString found = datacodes::dataCdePath(m_settings.SuiteFolder);
    toolcommon::showInformation(
        this,
        QStringLiteral("Cannot find file %1.")
            .arg(found.isEmpty() ? QDir(m_settings.SuiteFolder).filePath(QStringLiteral("DATA.CDE"))
                                 : found));
    return false;
}

// Records a file that has been read and fills the lists from it. Variables start without given
// ticks, while both treatment lists start from the same ones.
void AnalysisMainWindow::showLoaded(const QString &file, const QStringList &variables,
                                    const QStringList &treatments, const std::vector<bool> &ticked)
{
    m_summaryFile = file;
    m_fileLoaded = true;
    // Prices loaded for the previous file do not count for this one, so openEconomicPage will load
    // again.
    m_pricesLoaded = false;
    setWindowTitle(m_program.title + QStringLiteral(" : ") + file);
    m_viewOutput->setEnabled(true);
    // Kept because forTickedVariables uses it as the upper limit of valid variable indexes.
    m_variableCount = int(variables.size());
    fillCheckList(m_variables, variables, {});
    fillCheckList(m_treatments, treatments, ticked);
    fillCheckList(m_economicTreatments, treatments, ticked);
}

// Asks for a path and lets the caller's function do the writing, so the choice, the failure
// message and the menu state are handled in one place.
void AnalysisMainWindow::writeReport(
    const std::function<platform::Status(const QString &path)> &write)
{
    const QString chosen = chooseReportFile(defaultReportName(m_summaryFile));
    m_reportFile = chosen;
    // The regression window gets the same name before anything is written, so both refer to one
    // report.
    m_regression->reportFileName = chosen;
    if (chosen.isEmpty())
        return;
    const platform::Status st = write(chosen);
    if (!st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    m_viewReport->setEnabled(true);
}

// Gives an empty string when the profile file is missing or the key yields no value, so callers
// need a single test before falling back.
QString AnalysisMainWindow::profileFolder(const QString &key) const
{
    if (!QFileInfo::exists(m_settings.ProfilePath))
        return {};
    QString stored;
    suiteprofile::GetArguments(m_settings.ProfilePath, key, stored);
    if (stored.isEmpty())
        return {};
    // The profile holds paths in stored form; the suite's drive root is needed to turn them into
    // native ones.
    return platform::nativeFromStored(stored, platform::driveRoot(m_settings.SuiteFolder));
}

// Also remembers the folder for later dialogs. When the profile names none, the result is empty
// but m_dataFolder keeps its last value.
QString AnalysisMainWindow::outputFolder()
{
    const QString folder = profileFolder(m_program.outputFolderKey);
    if (!folder.isEmpty())
        m_dataFolder = folder;
    return folder;
}

// The profile's ECD entry wins over the folder from the settings.
QString AnalysisMainWindow::economicFolder() const
{
    const QString folder = profileFolder(QStringLiteral("ECD"));
    return folder.isEmpty() ? m_settings.EconomicFolder : folder;
}

// Tells whether a plot may go ahead. Ticks of {false, true} pass; {false, false} or an empty list
// brings the message and false.
bool AnalysisMainWindow::plotStarts(const std::vector<bool> &ticked)
{
    // Reset before the test, so an offset set for an earlier plot does not carry over.
    m_plot->setAxisLabelOffset(0);
    if (std::find(ticked.begin(), ticked.end(), true) != ticked.end())
        return true;
    toolcommon::showInformation(this,
                                QStringLiteral("Select at least one treatment for analysis."));
    return false;
}

// Calls f with the row index of each ticked variable, in list order, and reports when there was
// none.
void AnalysisMainWindow::forTickedVariables(const std::function<void(int)> &f)
{
    bool any = false;
    // Both limits are needed: with 5 variables and 7 rows only rows 0 to 4 are visited, so a tick
    // on row 5 alone counts as no choice.
    for (int i = 0; i < m_variables->count() && i < m_variableCount; ++i) {
        if (m_variables->item(i)->checkState() != Qt::Checked)
            continue;
        any = true;
        f(i);
    }
    if (!any)
        toolcommon::showInformation(this, QStringLiteral("Please select a variable for analysis."));
}

// One box per message, in order; an empty list shows nothing.
void AnalysisMainWindow::showPrices(const QStringList &messages)
{
    for (const QString &m : messages)
        toolcommon::showInformation(this, m);
}

void AnalysisMainWindow::showMeanVariancePlot(int tickedCount)
{
    // Catches a single treatment only; the case of none ticked is the one plotStarts reports.
    if (tickedCount == 1)
        toolcommon::showInformation(this,
                                    QStringLiteral("You must select at least two treatments."));
    else
        showModal(*m_plot);
}

// Asks for the printer first and the file second; cancelling either ends the command with nothing
// printed.
void AnalysisMainWindow::printFile()
{
    QPrinter printer;
    if (!toolcommon::choosePrinter(printer, this))
        return;
    const QString path = desktop().openFileName(this, QStringLiteral("Print"), m_dataFolder);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        toolcommon::showInformation(this, QStringLiteral("Cannot open file %1.").arg(path));
        return;
    }
    QTextDocument text;
    // A fixed-width font keeps columns lined up by spaces straight on paper.
    text.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Latin-1 turns each byte into one character, so no byte sequence can fail to decode.
    text.setPlainText(QString::fromLatin1(file.readAll()));
    printer.setDocName(QFileInfo(path).fileName());
    text.print(&printer);
}

// An empty or missing path is ignored without a message, so menu commands and buttons can pass
// whatever name they hold. A message appears only when the file exists but nothing opens it.
void AnalysisMainWindow::viewFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (!openTextFile(desktop(), m_settings.TextEditor, path))
        toolcommon::showInformation(this, QStringLiteral("No program could open %1.").arg(path));
}

// Stored at once rather than at close. The list in memory is updated first, as both the store and
// the menu are filled from it.
void AnalysisMainWindow::addRecent(const QString &path)
{
    m_recent = withRecent(m_recent, path, MaxRecentFiles);
    m_store.writeString(m_program.toolName, RecentValue, storedRecent(m_recent));
    refreshRecent();
}

// Rebuilds the menu entries and the box from m_recent, removing the old actions first so that
// entries do not pile up.
void AnalysisMainWindow::refreshRecent()
{
    for (QAction *a : m_recentActions) {
        m_fileMenu->removeAction(a);
        delete a;
    }
    m_recentActions.clear();
    m_recentBox->clear();
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i];
        // The path is filled in last, so a percent sign in it is not taken for a placeholder. The
        // first entry reads like "&1 /data/A.OSU", which makes 1 its access key.
        m_recentActions << m_fileMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path),
                                                 this, [this, path] { openRecent(path); });
        // The menu lists missing files too, the box only existing ones. With the second of three
        // files gone, the box has two rows, so a row number there is no index into m_recent.
        if (QFileInfo::exists(path))
            m_recentBox->addItem(QFileInfo(path).fileName(), path);
    }
    // Other programs keep the separator showing even with no recent files.
    if (m_program.separatorWithRecent)
        m_recentSeparator->setVisible(!m_recent.isEmpty());
}

// The file may have gone since the menu was built. It is then reported, and its entry stays in the
// list.
void AnalysisMainWindow::openRecent(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        toolcommon::showInformation(
            this, QStringLiteral("Unable to locate the previously edited file ") + path);
        return;
    }
    openFile(path, false);
}

// The one place where the settings as a whole are written, so profile, suite folder and start
// count changed during the run reach the store here. Closing is accepted without a question.
void AnalysisMainWindow::closeEvent(QCloseEvent *event)
{
    toolcommon::Write_Registry(m_program.toolName, m_settings, m_store);
    m_store.sync();
    event->accept();
}

} // namespace analysis::ui
