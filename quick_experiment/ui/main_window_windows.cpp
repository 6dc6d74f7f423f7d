// The quick experiment's child windows: the editors in the work area, the preview and print,
// the model run and its results, and the management and environment windows.
#include "quick_experiment/ui/main_window.h"

#include "quick_experiment/core/simulation/simulation.h"
#include "quick_experiment/ui/environment_window.h"
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/preview_window.h"
#include "quick_experiment/ui/results_window.h"
#include "quick_experiment/ui/strings.h"

#include "platform/suite_folder.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_setup.h"
#include "tool_common/ui/progress_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

namespace halvo::ui
{

QMdiSubWindow *MainWindow::addEditor(QWidget *window)
{
    // The window's own design size, whatever the work area would give a new sub-window, but no
    // larger than the work area: its buttons stay within reach on a small screen.
    const QSize wanted = window->size();
    // The sub-window becomes the parent of the given window; closeRunWindows() and the show
    // methods rely on this when they reach it through parentWidget().
    QMdiSubWindow *sub =
        m_area->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing the sub-window deletes it with its content, so any pointer to the window must be
    // cleared by then.
    sub->setAttribute(Qt::WA_DeleteOnClose, true);
    sub->move(0, 0);
    sub->show();
    // Adds back what the layout took from the inner window. Wanted 600 by 400, shown at 580 by 390
    // in a frame of 596 by 420: the frame becomes 616 by 430, or less if the work area is smaller.
    sub->resize((sub->size() + (wanted - window->size())).boundedTo(m_area->viewport()->size()));
    m_area->setActiveSubWindow(sub);
    return sub;
}

// Stops at the first refusal, leaving that editor open. Callers must then give up their own
// command, since its edits are not stored.
bool MainWindow::closeEditors()
{
    if (m_managementWindow && !m_managementWindow->closeByOk())
        return false;
    if (m_environmentWindow && !m_environmentWindow->closeByOk())
        return false;
    return true;
}

void MainWindow::closeRunWindows()
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_previewWindow), static_cast<QWidget *>(m_resultsWindow)})
        if (w)
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->close();
    // Deletion on close is deferred to the event loop, so the guarded pointers would still be set
    // for a moment. Clearing them makes the windows count as gone at once.
    m_previewWindow = nullptr;
    m_resultsWindow = nullptr;
}

PreviewWindow *MainWindow::showPreview()
{
    closeRunWindows();
    m_previewWindow = new PreviewWindow(database(), m_state, m_programFolder);
    addEditor(m_previewWindow);
    return m_previewWindow;
}

bool MainWindow::printTo(QPrinter &printer)
{
    closeRunWindows();
    // The experiment is written afresh for printing, as the preview shows it.
    QString experiment;
    const platform::Status s = writePreviewFile(database(), m_state, m_programFolder, experiment);
    // Removed before the status is looked at, so it goes on both paths. Printing needs only the
    // text held in experiment.
    QFile::remove(QDir(m_programFolder).filePath(QStringLiteral("Temp.txt")));
    if (!s) {
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
        return false;
    }
    printExperimentText(experiment, printer);
    return true;
}

void MainWindow::print()
{
    QPrinter printer;
    if (toolcommon::choosePrinter(printer, this, toolcommon::PrintSetup().withoutSelection()))
        printTo(printer);
}

// Each stage that fails or is cancelled ends the run with null, and a results window exists only
// after the last check. Editors close before the checks, so these see the edits just stored.
ResultsWindow *MainWindow::simulate()
{
    closeRunWindows();
    if (!closeEditors())
        return nullptr;
    const details::Boxes &boxes = m_details->boxes();
    const QString problem = simulation::checkExperiment(
        database(),
        {m_details->hasCultivar() ? boxes.cultivar : QString(), boxes.stationCode, boxes.soilId});
    if (!problem.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, problem);
        return nullptr;
    }
    // The model runs only on what this Save wrote.
    if (save() != writer::SaveResult::Outcome::Saved)
        return nullptr;
    const QString work = startup::workFolder(m_suite);
    const simulation::Prepared prepared =
        simulation::prepareRun(database(), work, m_state.cropName, platform::driveRoot(m_suite));
    // Two kinds of stop: a failed status is an error while preparing, a non-empty message is a
    // reason to refuse although the preparation itself went through.
    if (!prepared.status) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               prepared.status.describe() +
                                   QStringLiteral(" in EditSimOptGeneral."));
        return nullptr;
    }
    if (!prepared.message.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, prepared.message);
        return nullptr;
    }

    // The model runs on a worker; the window repaints and the experiment commands wait.
    const QList<QAction *> commands{m_save,        m_close,      m_preview, m_print,
                                    m_environment, m_management, m_simulate};
    // New and Open are not in the list: they are already disabled while an experiment is open.
    for (QAction *a : commands)
        a->setEnabled(false);
    simulation::RunOutcome outcome;
    bool cancelled = false;
    toolcommon::runWithProgress(
        this, text(4183, QStringLiteral("Simulate")),
        [&](platform::Feedback &fb) {
            // The worker hands its result over in outcome, held by reference and read only after
            // runWithProgress() returns. Success is returned even for a failed run, because the
            // failure is told from outcome below.
            outcome = simulation::runModel(prepared.launch, &fb);
            return platform::Status::success();
        },
        &cancelled);
    // Follows m_experimentOpen rather than plain true, so the commands stay off if no experiment
    // is open by then.
    for (QAction *a : commands)
        a->setEnabled(m_experimentOpen);
    // A cancel counts whether the model run or the progress window reports it, and brings no
    // message.
    if (outcome.cancelled || cancelled)
        return nullptr;
    if (!outcome.started) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               outcome.error + QLatin1Char(' ') +
                                   QDir::toNativeSeparators(prepared.launch.program) +
                                   QStringLiteral(" in EditSimOptGeneral."));
        return nullptr;
    }
    const QString notCompleted = text(4200, QString::fromLatin1(simulation::text::kNotCompleted));
    // Looked at before the summary, so an error file makes the run a failure even if a summary was
    // written too. If it cannot be read, the box shows the general text alone.
    if (const QString error = simulation::errorFile(work); !error.isEmpty()) {
        QFile f(error);
        const QString said =
            f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
        toolcommon::messageBox(this, QMessageBox::Warning,
                               notCompleted + QStringLiteral("\n\n") + said.trimmed());
        return nullptr;
    }
    if (!simulation::summaryWritten(work)) {
        toolcommon::messageBox(this, QMessageBox::Warning, notCompleted);
        return nullptr;
    }
    m_resultsWindow =
        new ResultsWindow(database(), m_suite, work, m_state.experimentName, m_desktop.get());
    // Without a given starter the results window keeps its own way of starting the graph program.
    if (m_graphStarter)
        m_resultsWindow->setStarter(m_graphStarter);
    addEditor(m_resultsWindow);
    return m_resultsWindow;
}

ManagementWindow *MainWindow::showManagement()
{
    closeRunWindows();
    // An open window is brought to the front and returned, so its unsaved edits survive and no
    // second one appears.
    if (m_managementWindow) {
        m_area->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(m_managementWindow->parentWidget()));
        return m_managementWindow;
    }
    if (m_environmentWindow && !m_environmentWindow->closeByOk())
        return nullptr;
    // The window works on this object by reference, so the old one is replaced only here, where
    // m_managementWindow is null. If open() fails, no window is made.
    m_managementEditor = std::make_unique<management::ManagementEditor>(database(), m_state);
    if (platform::Status s = m_managementEditor->open(m_details->weatherFileCodes()); !s) {
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
        return nullptr;
    }
    m_managementWindow =
        new ManagementWindow(*m_managementEditor, captionSuffix(), m_details->weatherStationCode());
    // The window deletes itself, so its pointer is cleared when it finishes. closeEditors() and
    // the next showManagement() would otherwise use a deleted window.
    connect(m_managementWindow, &ManagementWindow::finished, this,
            [this] { m_managementWindow = nullptr; });
    addEditor(m_managementWindow);
    return m_managementWindow;
}

EnvironmentWindow *MainWindow::showEnvironment()
{
    closeRunWindows();
    if (m_environmentWindow) {
        m_area->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(m_environmentWindow->parentWidget()));
        return m_environmentWindow;
    }
    // The management editor must store its edits and close first, because the environment editor
    // is opened on the same database and state.
    if (m_managementWindow && !m_managementWindow->closeByOk())
        return nullptr;
    m_environmentEditor = std::make_unique<management::EnvironmentEditor>(database(), m_state);
    if (platform::Status s = m_environmentEditor->open(); !s) {
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
        return nullptr;
    }
    m_environmentWindow = new EnvironmentWindow(*m_environmentEditor, captionSuffix());
    // As for the management window: clearing the pointer lets the next call build a new editor and
    // window.
    connect(m_environmentWindow, &EnvironmentWindow::finished, this,
            [this] { m_environmentWindow = nullptr; });
    addEditor(m_environmentWindow);
    return m_environmentWindow;
}

} // namespace halvo::ui
