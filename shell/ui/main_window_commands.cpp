// The main window's commands: the run commands (Run, Sensitivity, Batch), the plot commands
// of the Data and Outputs pages, and the settings dialog and About box.
#include "shell/ui/main_window.h"

#include "formats/outputs/extensions.h"
#include "shell/ui/applications_page.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/outputs_page.h"
#include "shell/ui/settings_dialog.h"
#include "tool_common/run/command_lines.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/main_form_window.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QTabWidget>
#include <cmath>

namespace shell
{

void MainWindow::loadExperimentData(int mode)
{
    ModelRunDialog *dialog = m_modelExec;
    dialog->clearForRun();
    if (mode != 1)
        dialog->setSensitivity(false);

    // The crop box item of the crop whose experiments the list shows, positions counted as
    // the box lists them.
    const QString crop = listedCropName();
    const QString table = currentTable();
    int count = 0;
    bool found = false;
    for (int position = 0; position <= 61 && !found; ++position) {
        const CropRow &row = m_table.atPosition(position);
        if (row.FileMask.isEmpty() || row.FileMask.startsWith(QLatin1Char(' ')))
            continue;
        found = !crop.isEmpty() && row.DisplayName.trimmed() == crop;
        if (found)
            dialog->setCropIndex(count);
        ++count;
    }
    if (!found && !table.isEmpty()) {
        warning(QStringLiteral("The experiments shown belong to no crop of the simulation "
                               "dialog, so they cannot be run. Choose their crop in the tree."));
        return;
    }

    const bool sequence = toolcommon::run::isSequenceCrop(dialog->cropName());
    m_gauge->setTextVisible(true);
    m_gauge->setValue(0);
    const std::vector<ExperimentRecord> records =
        table.isEmpty() ? std::vector<ExperimentRecord>{} : m_database.records(table);
    const double n = static_cast<double>(records.size());
    int a = 0;
    for (const ExperimentRecord &record : records) {
        ++a;
        if (mode != 3)
            m_gauge->setValue(static_cast<int>(std::lround(a / n * 100.0)));
        if (record.TrtSel)
            dialog->addTreatment(toolcommon::run::treatmentRowFromKey(record.TrtNo, record.TrtName,
                                                                      record.ExpName, sequence));
    }
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);

    if (mode == 0) {
        if (!dialog->isVisible()) {
            dialog->setModal(true);
            dialog->show();
        }
        return;
    }
    if (mode == 1) {
        std::vector<toolcommon::run::TreatmentRow> rows = dialog->treatments();
        bool dropped = false;
        bool first = true;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].checked)
                continue;
            if (!first) {
                dialog->setTreatmentChecked(static_cast<int>(i), false);
                dropped = true;
            }
            first = false;
        }
        if (dropped)
            information(QStringLiteral(
                "Only the first treatment selected will be used in sensitivity analysis."));
        dialog->setSensitivity(true);
    }
    dialog->runModel();
}

void MainWindow::RunAll()
{
    // Batch without the gauge.
    loadExperimentData(3);
}

void MainWindow::loadSensitivityExperimentData()
{
    const QString program =
        findProgram(m_settings.AnalysisPrograms[AnalysisSensitivity], m_context.driveRoot);
    if (program.isEmpty())
        return;
    startProgram(this, m_context, program, toolcommon::run::sensitivityArguments(currentTable()),
                 QString());
}

void MainWindow::PlotOutputFiles(int source)
{
    QListWidget *list =
        m_outputs->list(source == 0 ? OutputsPage::Generic : OutputsPage::ExperimentSpecific);
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString name = QFileInfo(item->text().trimmed()).fileName();
        if (outputs::isNeverPlotted(name))
            item->setCheckState(Qt::Unchecked); // never passed on, so not left selected
        else
            names.append(name);
    }
    sendOutputFiles(this, m_context, names, m_listFolder);
}

void MainWindow::plotFile()
{
    sendSingleFile(this, m_context, m_currentFile, selectedNodeText());
}

// ---- Settings dialog and About box ----

SettingsDialog *MainWindow::settingsDialog()
{
    if (m_configuration)
        return m_configuration;
    ConfigurationHost host;
    host.settings = &m_settings;
    host.table = &m_table;
    host.profile = &m_profile;
    host.folders = &m_folders;
    host.context = &m_context;
    host.messages = this;
    host.writeRegistry = [this] { writeRegistry(); };
    host.clearRegistry = [this] {
        Clear_Registry(*m_store);
        m_store->sync();
    };
    host.loadSkin = [this](const QString &file) { LoadSkin(file); };
    host.showFileVersion = [this](const QString &file) { showFileVersion(file, true); };
    host.showPreview = [this](bool on) {
        m_previewBox->setChecked(on);
        m_previewPanel->setVisible(on);
    };
    host.restart = [this] {
        // The new instance waits for this one's lock only as long as its own start takes, so
        // this one ends at once, without its close handler writing the settings.
        m_options.launcher->start(QCoreApplication::applicationFilePath(), {}, QString());
        QCoreApplication::exit(0);
    };
    host.logFile = m_log.path();
    m_configuration = new SettingsDialog(std::move(host), this);
    // The sixth page edits the application list that the buttons bar shows.
    m_configuration->settingsPages->addTab(m_menu->createApplicationsPage(m_configuration),
                                           QStringLiteral("Applications"));
    return m_configuration;
}

void MainWindow::showSettingsDialog()
{
    settingsDialog()->exec();
}

toolcommon::AboutBox *MainWindow::aboutBox()
{
    if (m_about)
        return m_about;
    toolcommon::AboutBoxHost host;
    host.versionInfo = [] {
        return toolcommon::programVersionInfo(QStringLiteral("KAVEL45"),
                                              QStringLiteral("KAVEL suite shell"));
    };
    host.programStarts = [this] { return m_settings.ProgramStarts; };
    host.openUrl = [this](const QUrl &url) { return m_context.launcher->openLink(url); };
    host.handleError = [this](quint32 code, const QString &) {
        toolcommon::showStartError(this, code);
    };
    // The first build shows the wide box with the consortium's panel; the second build the
    // box every other tool shows.
    m_about = new toolcommon::AboutBox(std::move(host),
                                       isSecondBuild(m_context.edition)
                                           ? toolcommon::AboutVariant::Standard
                                           : toolcommon::AboutVariant::Wide,
                                       this);
    return m_about;
}

void MainWindow::showAboutBox()
{
    aboutBox()->exec();
}

} // namespace shell
