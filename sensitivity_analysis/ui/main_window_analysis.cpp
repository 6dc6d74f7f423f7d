// The window's analysis side: the factor pages' Go (levels and the ticked treatments onto the
// analysis page), Create Exp, View Exp., Run Model, Ignore Experimental Data and Graph.
#include "sensitivity_analysis/core/experiment_creation.h"
#include "sensitivity_analysis/core/experiment_selection.h"
#include "sensitivity_analysis/core/run_start.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/output_browser.h"
#include "sensitivity_analysis/ui/page_widgets.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace castiv::ui
{

// Carries a factor's settings through to a model run. The Go methods build levels, and finishGo
// lists them beside the ticked treatments on the analysis page. createExperiment reads those two
// lists back, writes the varied file and keeps its path and result in m_variedPath and m_varied,
// which viewing, running and ignoring observed data then rely on. A new Go hides the run buttons
// until an experiment has been written again.
bool MainWindow::fillSelectedTreatments()
{
    // Emptied first, so repeated calls do not pile up rows and a refused call leaves the list
    // empty.
    m_selected->setRowCount(0);
    std::vector<TreatmentTick> nodes;
    // The tree is three deep: crop, experiment, treatment. The treatment's number is held in the
    // item's user data, its name in the text, and the experiment's name comes from the parent
    // item.
    for (int i = 0; i < m_experiments->topLevelItemCount(); ++i) {
        QTreeWidgetItem *crop = m_experiments->topLevelItem(i);
        for (int f = 0; f < crop->childCount(); ++f)
            for (int t = 0; t < crop->child(f)->childCount(); ++t) {
                QTreeWidgetItem *item = crop->child(f)->child(t);
                // Unticked treatments are passed on as well, with their tick state;
                // tickedTreatments returns the ones to list.
                nodes.push_back({item->data(0, Qt::UserRole).toInt(), item->text(0),
                                 crop->child(f)->text(0), item->checkState(0) == Qt::Checked});
            }
    }
    for (const SelectedTreatment &t : tickedTreatments(nodes))
        addListRow(m_selected, {QString::number(t.number), t.name, t.experiment});
    if (m_selected->rowCount() == 0) {
        message(noTreatmentsText());
        return false;
    }
    return true;
}

// Returns true only when both lists are filled and the analysis page is showing. The factor
// decides which check runs first and so which message appears: if treatments come first and none
// is ticked, faulty levels are not mentioned.
bool MainWindow::finishGo(const Levels &levels, VariedFactor factor)
{
    const bool treatmentsFirst = treatmentsBeforeLevels(factor);
    // Both lists are emptied before any check, so a refused Go leaves no rows of the previous one
    // for createExperiment to read.
    m_levels->setRowCount(0);
    m_selected->setRowCount(0);
    if (treatmentsFirst && !fillSelectedTreatments())
        return false;
    if (!levels.status) {
        message(levels.status.message);
        return false;
    }
    // Levels are numbered from 1, so three texts give rows 1, 2 and 3. The text must stay in
    // column 1, where createExperiment reads it.
    for (int i = 0; i < levels.texts.size(); ++i)
        addListRow(m_levels, {QString::number(i + 1), levels.texts[i]});
    if (!treatmentsFirst && !fillSelectedTreatments())
        return false;
    // The file written earlier does not match the new lists, so viewing and running are withdrawn
    // until createExperiment succeeds.
    setRunButtonsVisible(false);
    m_ignore->setVisible(false);
    m_pages->setCurrentIndex(int(Page::Analysis));
    m_factor = factor;
    return true;
}

bool MainWindow::goList(QTableWidget *list, VariedFactor factor,
                        const std::function<QString(int)> &level)
{
    Levels l;
    l.texts = tickedRows(list, level);
    // Handled before finishGo, which looks at the status of the levels and not at their number.
    // Where treatments come first, their absence is reported instead of the missing levels, so the
    // user gets one message, not two.
    if (l.texts.isEmpty()) {
        if (treatmentsBeforeLevels(factor)) {
            m_levels->setRowCount(0);
            if (!fillSelectedTreatments())
                return false;
        }
        message(nothingTickedText(factor));
        return false;
    }
    return finishGo(l, factor);
}

bool MainWindow::goCultivars()
{
    return goList(m_cultivars, VariedFactor::Cultivar, [this](int r) {
        return cultivarLevel(m_cultivars->item(r, 0)->text(), m_cultivars->item(r, 1)->text());
    });
}

bool MainWindow::goSoils()
{
    return goList(m_soils, VariedFactor::Soil, [this](int r) {
        return soilLevel(m_soils->item(r, 0)->text(), m_soils->item(r, 1)->text());
    });
}

bool MainWindow::goWeather()
{
    // The level takes columns 0 and 2 here, while cultivars and soils use 0 and 1. A ticked row
    // needs an item in both columns, because the pointers are used unchecked.
    return goList(m_weather, VariedFactor::WeatherStation, [this](int r) {
        return weatherLevel(m_weather->item(r, 0)->text(), m_weather->item(r, 2)->text());
    });
}

bool MainWindow::goPlantingDate()
{
    // Start, step and number of iterations go to the level builder in this order, as on the other
    // numeric pages. Values it refuses come back in the status of the levels, which finishGo
    // reports.
    return finishGo(
        plantingDateLevels(m_startDate->date(), m_dateStep->value(), m_dateIterations->value()),
        VariedFactor::PlantingDate);
}

bool MainWindow::goPopulation()
{
    return finishGo(
        populationLevels(m_startPop->value(), m_popStep->value(), m_popIterations->value()),
        VariedFactor::PlantPopulation);
}

bool MainWindow::goDepth()
{
    return finishGo(
        depthLevels(m_startDepth->value(), m_depthStep->value(), m_depthIterations->value()),
        VariedFactor::PlantingDepth);
}

bool MainWindow::goRowSpacing()
{
    return finishGo(
        rowSpacingLevels(m_startRow->value(), m_rowStep->value(), m_rowIterations->value()),
        VariedFactor::RowSpacing);
}

bool MainWindow::goCoefficient()
{
    // With no coefficient selected an empty name is passed on, and coefficientLevels decides what
    // to make of it.
    const QString coefficient =
        m_coefficientList->currentItem() ? m_coefficientList->currentItem()->text() : QString();
    return finishGo(coefficientLevels(m_startCoef->value(), m_coefStep->value(),
                                      m_coefIterations->value(), m_decimals->value(), coefficient),
                    VariedFactor::Coefficient);
}

// The Create Exp button is not in this group, so it stays as it is while the other four are
// hidden.
void MainWindow::setRunButtonsVisible(bool visible)
{
    for (QPushButton *b : {m_view, m_run, m_graph, m_ignore})
        b->setVisible(visible);
}

// Works from what the analysis page shows, not from the factor pages. Cancelling the file dialog
// or failing to write leaves m_varied and m_variedPath as they were.
void MainWindow::createExperiment()
{
    const int row = m_crops->currentIndex();
    CreationChoice choice;
    // The index is -1 when no crop is chosen. An empty Crop then goes into the choice, and
    // checkCreation gets to judge it before a dialog opens.
    choice.crop = row >= 0 && row < int(m_cropRows.size()) ? m_cropRows[size_t(row)] : Crop{};
    choice.paths = m_paths;
    choice.suiteFolder = m_settings.common.SuiteFolder;
    choice.factor = m_factor;
    for (int i = 0; i < m_levels->rowCount(); ++i)
        choice.levels << m_levels->item(i, 1)->text();
    // Columns 0, 1 and 2 are number, name and experiment, in the order fillSelectedTreatments
    // wrote them; changing one side means changing the other.
    for (int i = 0; i < m_selected->rowCount(); ++i)
        choice.treatments.push_back({m_selected->item(i, 0)->text().toInt(),
                                     m_selected->item(i, 1)->text(),
                                     m_selected->item(i, 2)->text()});
    choice.copyObservedData = m_copyObserved->isChecked();
    choice.cultivarFile = m_cultivarFiles.cultivar;
    choice.coefficient =
        m_coefficientList->currentItem() ? m_coefficientList->currentItem()->text() : QString();
    choice.templateEntry =
        m_templateList->currentItem() ? m_templateList->currentItem()->text() : QString();
    if (const platform::Status refused = checkCreation(choice); !refused) {
        message(refused.message);
        return;
    }
    // Built without a target at first, because the dialog's filter and proposed name are derived
    // from the request itself. The path is filled in once the user has chosen.
    VariedRequest r = variedRequest(choice, QString());
    const QString chosen = m_services.chooseVariedFile(
        this, m_settings.workFolder, variedFileFilter(choice.crop, r), proposedVariedName(r));
    if (chosen.isEmpty())
        return;
    r.targetPath = chosen;
    // Asked only after the target is set, as the whole request is passed. No is the default
    // answer, and declining keeps the file but does not stop the writing.
    const QString stale = staleTemporaryCultivar(r);
    if (!stale.isEmpty() &&
        toolcommon::messageBox(this, QMessageBox::Question,
                               QStringLiteral("Delete the temporary cultivar file ") +
                                   QDir::toNativeSeparators(stale) + QLatin1Char('?'),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes)
        QFile::remove(stale);
    VariedResult result;
    // Failure travels in result.status, checked below, so the lambda itself returns a plain
    // default Status.
    toolcommon::runWithProgress(this, QStringLiteral("Writing the varied experiment"),
                                [&](platform::Feedback &feedback) {
                                    result = writeVariedExperiment(r, &feedback);
                                    return platform::Status{};
                                });
    if (!result.status) {
        message(result.status.describe());
        return;
    }
    // Path and result are replaced together and only after success, so they describe the same
    // file.
    m_varied = result;
    m_variedPath = chosen;
    setRunButtonsVisible(true);
    m_status->setText(writtenText(result, chosen));
}

void MainWindow::viewExperiment()
{
    // Does nothing when no experiment has been written yet or its file has since been removed.
    if (QFileInfo::exists(m_variedPath))
        m_services.start(m_settings.common.TextEditor, {m_variedPath},
                         QFileInfo(m_variedPath).absolutePath());
}

void MainWindow::ignoreObserved()
{
    for (const QString &copy : m_varied.observedCopies)
        QFile::remove(copy);
    // Cleared so that a second click does not try to remove the same files again.
    m_varied.observedCopies.clear();
}

void MainWindow::runModel()
{
    const int row = m_crops->currentIndex();
    // Without a valid crop row or a written experiment there is nothing to run, and the method
    // returns silently.
    if (row < 0 || row >= int(m_cropRows.size()) || m_variedPath.isEmpty())
        return;
    // The callback lets startRun ask for another batch file name: the reason is shown first, then
    // the prompt with a proposal. Empty text comes back when the user cancels.
    const RunStart run =
        startRun(runInput(m_settings, m_cropRows[size_t(row)], m_paths, m_variedPath,
                          m_varied.treatmentCount, m_useControl->isChecked()),
                 [this](const QString &why, const QString &proposed) {
                     toolcommon::showWarning(this, why);
                     return m_services.askText(this, QStringLiteral("Input New Batch file name"),
                                               QStringLiteral("Input"), proposed);
                 });
    if (!run.ready) {
        message(run.message);
        return;
    }
    // Set before the launch, so this text cannot overwrite one that the end of the run has already
    // put there.
    m_runStatus = runStartedText(m_varied.treatmentCount);
    m_status->setText(m_runStatus);
    // The window may be closed before the model ends; the model then finishes its files (a few
    // seconds of them when the program quits) and nothing is reported.
    const QPointer<MainWindow> window(this);
    const platform::LaunchResult started = desktop().startWatching(
        run.plan.program, run.plan.arguments, run.plan.workingFolder,
        [window](int exitCode) {
            // The pointer is captured instead of this because it turns null when the window is
            // deleted, whereas this would be left dangling.
            if (!window)
                return;
            // A negative code is reported as a run that did not end properly: 0 and 3 both pass
            // true, -1 passes false.
            window->m_runStatus = runEndedText(exitCode >= 0, exitCode);
            window->m_status->setText(window->m_runStatus);
        },
        5000);
    if (!started.started) {
        m_runStatus = runNotStartedText();
        m_status->setText(m_runStatus);
    }
}

void MainWindow::showOutputs()
{
    QString folder = QFileInfo(m_variedPath).absolutePath();
    // The outputs are looked for beside the varied file. If none was written, or its folder is
    // gone, the work folder is shown instead.
    if (m_variedPath.isEmpty() || !QFileInfo(folder).isDir())
        folder = m_settings.workFolder;
    OutputBrowser browser(folder, m_settings.common.SuiteFolder, m_settings.graphProgram,
                          m_settings.common.TextEditor, m_services.start, this);
    showModal(browser);
}

} // namespace castiv::ui
