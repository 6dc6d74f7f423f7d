/*
 * Leads the user through four stacked pages: opening, model, treatments and run. The chosen crop
 * decides which batch files and data folders are listed, the folders supply the cultivars, and the
 * chosen cultivar supplies the treatment tree whose checked nodes become the rows of a batch file.
 * The lists and the tree hold the state between steps, so each step reads what the one before left
 * in the widgets. The work folder is looked up and created before it is cleaned and listed, and
 * the settings are written back when the window closes. One class serves two tools, Glue and the
 * calculator, and branches on m_tool where they differ.
 */
#include "calibration/ui/wizard_window.h"

#include "calibration/core/wizard/calculator_run.h"
#include "calibration/core/wizard/cultivar_batch.h"
#include "calibration/core/wizard/work_folder.h"
#include "calibration/ui/wizard_dialogs.h"
#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_file.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace calibration::ui
{

// Builds the pages and menus first, then fills them, because the crop and list code below works on
// widgets that the page builders create. The settings and the store are held by reference and must
// outlive the window. Creating the work folder and cleaning it wait for formShow.
WizardWindow::WizardWindow(wizard::Tool tool, wizard::WizardSettings &settings,
                           platform::SettingsStore &store, toolcommon::Desktop *service)
    : toolcommon::MainFormWindow(service), m_tool(tool), m_names(wizard::toolNames(tool)),
      m_settings(settings), m_store(store)
{
    setObjectName(QStringLiteral("WizardWindow"));
    // A program folder already in the settings is kept; only an empty one is filled in. The help
    // file path below depends on it.
    if (m_settings.common.ProgramFolder.isEmpty())
        m_settings.common.ProgramFolder = platform::programFolder();
    rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    m_helpFile = QDir(m_settings.common.ProgramFolder).filePath(m_names.helpFile);

    // The order of these four calls must match the Page enum: showPage and page() convert between
    // its values and the stack index without a table.
    m_pages = new QStackedWidget;
    m_pages->addWidget(buildOpenPage());
    m_pages->addWidget(buildModelPage());
    m_pages->addWidget(buildTreatmentPage());
    m_pages->addWidget(buildRunPage());
    setCentralWidget(m_pages);
    buildMenus();
    statusBar()->showMessage(QString());
    setWindowTitle(m_names.program + QStringLiteral(" Wizard Version ") +
                   versionInfo().FileVersion);
    resize(624, 425);

    // The work folder is known before the first listing of batch files.
    wizard::lookUpToolPaths(m_tool, m_settings);
    // A crop list that fails to load is reported in the status bar, and the window still opens.
    if (const platform::Status st =
            wizard::loadWizardCrops(m_settings.common.SuiteFolder, m_store, m_crops);
        !st)
        statusBar()->showMessage(st.describe());
    // One entry is added per crop and in the same order, because currentCrop uses the box's row as
    // an index into m_crops.
    for (const wizard::CropEntry &c : m_crops)
        cropList->addItem(c.name);
    if (!m_crops.empty()) {
        cropList->setCurrentIndex(0);
        // Called directly because the box already selects its first item when it is filled, so
        // setting index 0 again emits no change signal.
        cropChanged();
    }
    modelTabs->setCurrentIndex(0);
    // Must be read before the counter goes up: on a first start the count is 0, firstStart becomes
    // true and the count turns to 1. The new count is stored when the window closes.
    const bool firstStart = m_settings.common.ProgramStarts == 0;
    ++m_settings.common.ProgramStarts;
    if (m_tool == wizard::Tool::Glue && firstStart)
        setUpGlue();
}

WizardWindow::~WizardWindow() = default;

toolcommon::VersionInfo WizardWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(
        m_names.program, m_tool == wizard::Tool::Glue ? QStringLiteral("GLUE Coefficient Estimator")
                                                      : QStringLiteral("Morvit"));
}

WizardWindow::Page WizardWindow::page() const
{
    return static_cast<Page>(m_pages->currentIndex());
}

void WizardWindow::showPage(Page p)
{
    m_pages->setCurrentIndex(p);
}

void WizardWindow::information(const QString &text)
{
    toolcommon::showInformation(this, text);
}

void WizardWindow::warning(const QString &text)
{
    toolcommon::showWarning(this, text);
}

bool WizardWindow::ask(const QString &text)
{
    return toolcommon::askYesNo(this, text);
}

// Shows just the first problem, so a scan of many files does not raise a row of message boxes.
void WizardWindow::report(const platform::Notices &problems)
{
    if (!problems.isEmpty())
        warning(problems.front().fullText());
}

// Uses runDialog in place of exec() when it is set, so a caller can supply the dialog's result
// without a modal loop. Dialogs of this window should go through here to keep that possible.
int WizardWindow::showModal(QDialog &dialog)
{
    return runDialog ? runDialog(dialog) : dialog.exec();
}

void WizardWindow::openText(const QString &path)
{
    // The text editor of the settings, else the desktop's application, else the suite's own
    // viewer; each counts only when it reports success, and a failure of all names the file.
    desktop().openFile(this, path, m_settings.common.TextEditor);
}

void WizardWindow::showEvent(QShowEvent *event)
{
    toolcommon::MainFormWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again after being hidden. The flag keeps
    // the start-up work, which cleans the work folder, to the first one.
    if (!m_shown) {
        m_shown = true;
        formShow();
    }
}

// Start-up work for the first showing: finds or creates the work folder, warns about a missing
// executable, cleans the folder and lists its batch files. If the folder cannot be created the
// rest is skipped, as cleaning and listing need it. A missing executable is no reason to stop,
// since batch files can be written without it.
void WizardWindow::formShow()
{
    showPage(OpenPage);
    wizard::lookUpToolPaths(m_tool, m_settings);
    const QString work = m_settings.workFolder;
    const bool glue = m_tool == wizard::Tool::Glue;
    if (!QFileInfo(work).isDir()) {
        if (!wizard::makeWorkFolder(work)) {
            warning((glue ? QStringLiteral("Cannot create the directory for GLUEWork")
                          : QStringLiteral("Cannot create the directory for QWWORK")) +
                    work + QStringLiteral("\r") +
                    (glue ? QStringLiteral("Add an entry for GUD to KAVELPRO.")
                          : QStringLiteral("Add an entry for QWD to KAVELPRO.")));
            return;
        }
        information((glue ? QStringLiteral("New directory for GLUEWork created - ")
                          : QStringLiteral("New directory for QWWork created - ")) +
                    work);
    }
    if (!QFileInfo(m_settings.toolExecutable).isFile())
        warning(glue ? QStringLiteral("The GLUE executable was not found - ") +
                           m_settings.toolExecutable +
                           QStringLiteral(";\nModify KAVELPRO.v45 and change the DGL entry.")
                     : QStringLiteral("The Morvit executable was not found - ") +
                           m_settings.toolExecutable +
                           QStringLiteral(";\nModify KAVELPRO.v45 and change the DWQ entry."));
    cleanTheDirectory();
    // The constructor listed the batch files before the cleaning; this second pass shows what is
    // left.
    cropChanged();
}

// The folders that a cleaning must not touch, worked out from the suite folder and the profile
// path. The automatic cleaning and the setup dialog's cleanup share this list.
QStringList WizardWindow::protectedFolders() const
{
    return wizard::protectedFolders(m_settings.common.SuiteFolder, m_settings.common.ProfilePath);
}

void WizardWindow::cleanTheDirectory()
{
    if (const platform::Status st =
            wizard::cleanTheDirectory(m_settings.workFolder, protectedFolders());
        !st)
        warning(st.message);
}

// Returns a pointer into m_crops, valid as long as that vector is not changed, or null when the
// box has no selection. Callers test for null before they use it.
const wizard::CropEntry *WizardWindow::currentCrop() const
{
    const int i = cropList->currentIndex();
    return i >= 0 && i < int(m_crops.size()) ? &m_crops[size_t(i)] : nullptr;
}

void WizardWindow::start()
{
    if (m_tool == wizard::Tool::Calculator && m_settings.docPrompt) {
        DocumentationPrompt prompt(m_settings.aboutFile, this);
        prompt.openFile = [this](const QString &path) { openText(path); };
        showModal(prompt);
        // Stored the other way round: a checked "don't show again" box sets docPrompt to false,
        // and the next start() goes straight to the model page.
        m_settings.docPrompt = !prompt.dontShowAgain->isChecked();
    }
    showPage(ModelPage);
}

// Rebuilds all that depends on the crop: batch files, data folder and cultivars. The lists are
// emptied before the null test, so without a crop nothing of the previous one remains. Folders
// added by scanMoreDirectories are dropped as well.
void WizardWindow::cropChanged()
{
    // The batch list is about to be cleared, so no batch is selected for these two buttons to work
    // on.
    useBatchButton->setEnabled(false);
    viewBatchButton->setEnabled(false);
    const wizard::CropEntry *crop = currentCrop();
    batchList->clear();
    cultivarList->clear();
    directoryList->clear();
    if (!crop)
        return;
    m_batchCaption->setText(QStringLiteral("Existing ") + crop->name.trimmed() +
                            QStringLiteral(" Batch Files"));
    batchList->addItems(wizard::existingBatchFiles(m_settings.workFolder, *crop));
    // Tab 1 holds the existing batch files and is hidden when there are none; with three files its
    // title ends in "(3)".
    modelTabs->setTabVisible(1, batchList->count() > 0);
    modelTabs->setTabText(1, QStringLiteral("Existing Control Files (%1)").arg(batchList->count()));

    suiteprofile::CropEntries entries;
    suiteprofile::cropEntries(m_settings.common.ProfilePath, crop->programCode, crop->directoryCode,
                              entries);
    // A profile entry without a data path becomes a single space, so the folder list still gets
    // one row. A stored path is converted to the platform's form, using the drive root of the
    // suite folder.
    const QString folder =
        entries.dataPath.trimmed().isEmpty()
            ? QStringLiteral(" ")
            : QDir::cleanPath(platform::nativeFromStored(
                  entries.dataPath, platform::driveRoot(m_settings.common.SuiteFolder)));
    directoryList->addItem(folder);
    refreshVarieties();
}

// Collects the cultivars of the current crop from each listed folder into one list, then fills the
// widget in one go. Run it again after the folder list has changed.
void WizardWindow::refreshVarieties()
{
    const wizard::CropEntry *crop = currentCrop();
    cultivarList->clear();
    if (!crop)
        return;
    QStringList cultivars;
    platform::Notices problems;
    for (int i = 0; i < directoryList->count(); ++i) {
        statusBar()->showMessage(directoryList->item(i)->text());
        wizard::loadVarieties(directoryList->item(i)->text(), *crop, cultivars, problems);
    }
    statusBar()->clearMessage();
    cultivarList->addItems(cultivars);
    // Selects a first row so that the later steps have a current cultivar without a click.
    if (cultivarList->count() > 0)
        cultivarList->setCurrentRow(0);
    // An empty list turns the button off, so a crop without cultivars cannot lead on to the
    // treatment step.
    goButton->setEnabled(cultivarList->count() > 0);
    report(problems);
}

// Adds the folder to the list and does no scan; its cultivars appear when refreshVarieties next
// runs. An empty answer adds nothing.
void WizardWindow::scanMoreDirectories()
{
    const QString folder =
        desktop().folderName(this, QStringLiteral("Select folder"), m_settings.common.SuiteFolder);
    if (!folder.isEmpty())
        directoryList->addItem(QDir::cleanPath(folder));
}

// Fills the tree with two levels, experiment files on top and their treatments below, for one
// cultivar over all listed folders. writeBatchFile reads the rows back from this shape, so a
// change to it must be made in both places.
void WizardWindow::buildTreatmentTree()
{
    if (cultivarList->count() == 0) {
        warning(QStringLiteral("No varieties were selected."));
        return;
    }
    // The new tree starts with nothing checked, so there is nothing to go on with yet.
    treatmentGo->setEnabled(false);
    const wizard::CropEntry *crop = currentCrop();
    if (!crop || directoryList->count() == 0)
        return;
    const QString cultivar = cultivarList->currentItem() ? cultivarList->currentItem()->text()
                                                         : cultivarList->item(0)->text();
    // Setting text, icons and check states emits item changes; the blocker keeps them from
    // handlers while the tree is half built.
    const QSignalBlocker block(treatmentTree);
    treatmentTree->clear();
    platform::Notices problems;
    int treatments = 0;
    for (int i = 0; i < directoryList->count(); ++i) {
        for (const wizard::ExperimentChoice &e :
             wizard::loadTreatments(directoryList->item(i)->text(), *crop, cultivar, problems)) {
            // The full path is the node's text because writeBatchFile takes the path of each row
            // from there.
            auto *file = new QTreeWidgetItem(treatmentTree, {e.path});
            file->setCheckState(0, Qt::Unchecked);
            file->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            for (const wizard::TreatmentChoice &t : e.treatments) {
                auto *node = new QTreeWidgetItem(file, {t.text()});
                node->setCheckState(0, Qt::Unchecked);
                ++treatments;
            }
        }
    }
    treatmentTree->expandAll();
    report(problems);
    // Counts treatments and not files: experiments without a treatment for this cultivar do not
    // open the page.
    if (treatments > 0)
        showPage(TreatmentPage);
    else
        warning(QStringLiteral("There were no valid treatments asscoiated with ") + cultivar +
                QStringLiteral(".\nThis is likely the result of non-utilized cultivar levels or "
                               "commented treatments."));
}

// Sets files and treatments alike. Signals are blocked during the loop, so no handler sees the
// changes and the button has to be set by hand afterwards.
void WizardWindow::selectAll(bool checked)
{
    {
        const QSignalBlocker block(treatmentTree);
        for (QTreeWidgetItemIterator it(treatmentTree); *it; ++it)
            (*it)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    treatmentGo->setEnabled(checked);
}

void WizardWindow::back()
{
    showPage(ModelPage);
}

void WizardWindow::startOver()
{
    // Cleaning comes before cropChanged, which lists the batch files; the other order would show
    // files that are already gone.
    cleanTheDirectory();
    showPage(ModelPage);
    modelTabs->setCurrentIndex(0);
    cropChanged();
}

// Offers to move the files of the work folder into its BackUp folder. stop becomes true only when
// that folder cannot be created. If the user says no, the files stay where they are and the caller
// goes on.
void WizardWindow::prepareBackup(bool &stop)
{
    stop = false;
    const QString backup = QDir(m_settings.workFolder).filePath(QStringLiteral("BackUp"));
    if (!QFileInfo(backup).isDir()) {
        if (!QDir().mkdir(backup)) {
            warning(QStringLiteral("Cannot create the backup directory ") + backup +
                    QStringLiteral("\r"));
            stop = true;
            return;
        }
        information(QStringLiteral("A new backup directory was created - ") + backup);
    }
    if (ask(QStringLiteral("Backup all exisiting GLUE work files to ") + backup +
            QStringLiteral("?"))) {
        const QDir work(m_settings.workFolder);
        // Takes plain files, hidden ones included, so subfolders such as BackUp itself are passed
        // over. The list is complete before the loop starts, so removing files does not disturb
        // it.
        for (const QFileInfo &f : work.entryInfoList(QDir::Files | QDir::Hidden)) {
            // The mark says the wizard made the folder; it stays with the folder, or Cleanup
            // would refuse the folder afterwards.
            if (f.fileName() == QLatin1String(wizard::kWorkFolderMarker))
                continue;
            const QString target = QDir(backup).filePath(f.fileName());
            // An older backup of the same name is replaced only by a whole copy.
            if (const platform::Status st =
                    platform::copyFileAtomically(f.absoluteFilePath(), target, f.permissions());
                !st) {
                warning(QStringLiteral("Cannot copy ") + f.absoluteFilePath() +
                        QStringLiteral(" to ") + target + QStringLiteral(": ") +
                        platform::failureCause(st));
                break;
            }
            // Reached only after a successful copy, so a failure leaves the source in place. The
            // loop ends at the first failure: files before it have moved, that one and those after
            // it remain.
            QFile::remove(f.absoluteFilePath());
        }
    }
    // The files behind the output buttons may just have been moved away, so the buttons are set
    // anew.
    setOutputButtons();
}

// Enables each Glue output button by the presence of its own file: the work note for coefficients,
// posterior file 1 for development and file 2 for growth. For the other tool it changes nothing.
void WizardWindow::setOutputButtons()
{
    if (m_tool != wizard::Tool::Glue)
        return;
    const QDir work(m_settings.workFolder);
    coefficientsButton->setEnabled(QFileInfo::exists(work.filePath(m_names.workNote)));
    developmentButton->setEnabled(
        QFileInfo::exists(work.filePath(QStringLiteral("PosteriorDistribution_1.txt"))));
    growthButton->setEnabled(
        QFileInfo::exists(work.filePath(QStringLiteral("PosteriorDistribution_2.txt"))));
}

void WizardWindow::loadBatchText(const QString &path)
{
    QFile f(path);
    // Latin-1 maps each byte to one character, so no byte makes the decoding fail. A file that
    // cannot be opened empties the view, so the text of an earlier batch does not stay on screen.
    batchText->setPlainText(f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll())
                                                        : QString());
}

// Turns the checked treatments into a batch file: backup for Glue, file name, overwrite question,
// rows, writing, display. A cancelled name or a failed write leaves the edit field and the text
// view unchanged.
void WizardWindow::writeBatchFile()
{
    const wizard::CropEntry *crop = currentCrop();
    if (!crop)
        return;
    showPage(RunPage);
    // The backup comes before the new file is written, otherwise the new batch would be moved away
    // with the old files.
    if (m_tool == wizard::Tool::Glue) {
        bool stop = false;
        prepareBackup(stop);
        if (stop)
            return;
    }
    const QString cultivar =
        cultivarList->currentItem() ? cultivarList->currentItem()->text() : QString();
    const QString chosen = chooseBatchFile(*crop, cultivar, false);
    if (chosen.isEmpty())
        return;
    m_lastSaved = chosen;
    if (QFileInfo::exists(chosen) &&
        !toolcommon::askLosingWork(this, QStringLiteral("The batch file ") + chosen +
                                             QStringLiteral(" already exists.  Overwrite?"))) {
        showPage(TreatmentPage);
        return;
    }
    std::vector<wizard::BatchRow> rows;
    // The iterator visits both levels; the parent test skips the file nodes, whose own check marks
    // do not count. One file with treatments 1 and 3 checked gives two rows with the same path.
    for (QTreeWidgetItemIterator it(treatmentTree); *it; ++it) {
        const QTreeWidgetItem *node = *it;
        int treatment = 0;
        if (node->parent() && node->checkState(0) == Qt::Checked &&
            wizard::treatmentOfNode(node->text(0), treatment))
            rows.push_back({QDir::toNativeSeparators(node->parent()->text(0)), treatment});
    }
    if (const platform::Status st =
            wizard::writeCultivarBatch(chosen, crop->cropCode(), cultivar, rows);
        !st) {
        warning(st.describe());
        return;
    }
    editFile->setText(QDir::toNativeSeparators(chosen));
    loadBatchText(chosen);
    // Brings the run count and mode from the run control file onto the run page.
    if (m_tool == wizard::Tool::Glue)
        readRunControl();
}

// Asks for the batch file's name, proposing one in the work folder with the crop's extension, and
// passes the answer through batchFilePath with that extension. Callers take an empty result as a
// cancel.
QString WizardWindow::chooseBatchFile(const wizard::CropEntry &crop, const QString &cultivar,
                                      bool fromImport)
{
    const QString extension = crop.batchExtension();
    return wizard::batchFilePath(
        desktop().saveFileName(this, m_names.saveTitle,
                               QDir(m_settings.workFolder)
                                   .filePath(wizard::defaultBatchName(cultivar, fromImport) +
                                             QLatin1Char('.') + extension),
                               QStringLiteral("QW Batch files (*.") + extension + QLatin1Char(')'),
                               nullptr, false),
        extension);
}

// Builds a batch for a chosen cultivar from an existing V45 batch file that serves as the model.
// The user picks the model, then the cultivar, then the name of the new file; giving up at any of
// the three ends the command with nothing written.
void WizardWindow::importBatchFile()
{
    const wizard::CropEntry *crop = currentCrop();
    if (!crop)
        return;
    // The first data folder is where the file dialog starts. The single space that cropChanged
    // enters for a missing data path is no folder, so an empty start folder is passed then.
    const QString first = directoryList->count() > 0 ? directoryList->item(0)->text() : QString();
    const QString model = desktop().openFileName(
        this, QStringLiteral("Open"), QFileInfo(first).isDir() ? first : QString(),
        QStringLiteral("V45 Batch Files (*.V45 *.v45);;All Files (*)"));
    if (model.isEmpty())
        return;
    showPage(RunPage);
    std::vector<wizard::ImportedRow> rows;
    wizard::importedRows(model, rows);
    QStringList cultivars;
    for (int i = 0; i < cultivarList->count(); ++i)
        cultivars << cultivarList->item(i)->text();
    VarietySelectionDialog choose(cultivars, rows, this);
    choose.openFile = [this](const QString &path) { openText(path); };
    showModal(choose);
    // Read after the dialog has closed; an empty name means no cultivar was chosen.
    const QString cultivar = choose.chosenCultivar();
    if (cultivar.isEmpty())
        return;
    const QString chosen = chooseBatchFile(*crop, cultivar, true);
    if (chosen.isEmpty())
        return;
    m_lastSaved = chosen;
    if (const platform::Status st =
            wizard::importModelBatch(model, chosen, crop->cropCode(), cultivar);
        !st) {
        warning(st.describe());
        return;
    }
    loadBatchText(chosen);
}

void WizardWindow::useExistingBatch()
{
    const QListWidgetItem *item = batchList->currentItem();
    // The false tells runOn that the name is from the list, so for the calculator the work note is
    // written later, in runCalculator, after its checks.
    runOn(item ? item->text() : QString(), false);
}

void WizardWindow::viewExistingBatch()
{
    if (const QListWidgetItem *item = batchList->currentItem())
        openText(QDir(m_settings.workFolder).filePath(item->text()));
}

// Saves the settings before the base class handles the event, so changes made during the session,
// such as the start count and docPrompt, are kept.
void WizardWindow::closeEvent(QCloseEvent *event)
{
    wizard::writeWizardSettings(m_tool, m_settings, m_store);
    toolcommon::MainFormWindow::closeEvent(event);
}

} // namespace calibration::ui
