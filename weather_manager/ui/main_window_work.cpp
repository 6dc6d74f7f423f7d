// The main window's long work: parameter estimation, generation and repair, the monthly target
// file, the export and the table scan, each on a worker with the gauge and Cancel.
#include "weather_manager/ui/main_window.h"

#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/core/monthly_targets.h"
#include "weather_manager/ui/export_dialog.h"
#include "weather_manager/ui/generate_dialog.h"
#include "weather_manager/ui/import_dialogs.h"
#include "weather_manager/ui/scan_window.h"
#include "weather_manager/ui/station_commands.h"
#include "weather_manager/ui/station_tools.h"
#include "weather_manager/ui/table_page.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace skyrel
{

using platform::Status;

// Runs one piece of work through the progress dialog, on a database connection of its own, and
// gives back the work's status. A failure is shown here, so callers only test the result and don't
// report it a second time.
Status MainWindow::runLong(const QString &caption, const Work &work)
{
    // The window lets go of its tables before the work opens the same database file;
    // refreshStation at the end brings them back.
    releaseTables();
    const QString path = state().databasePath();
    toolcommon::ProgressDialog dialog(caption, this);
    connect(&dialog, &toolcommon::ProgressDialog::progressReported, m_gauge,
            &QProgressBar::setValue);
    // The status line follows what the work is doing, as the dialog's label does.
    connect(&dialog, &toolcommon::ProgressDialog::messageReported, m_hintPanel, &QLabel::setText);
    // The handle is kept so that Cancel can be cut off from this dialog as soon as the run ends,
    // while the dialog still exists.
    const QMetaObject::Connection onCancel =
        connect(m_cancel, &QPushButton::clicked, &dialog, &QProgressDialog::canceled);
    m_cancel->setEnabled(true);
    m_hintPanel->setText(caption);
    const Status st = dialog.run([&](platform::Feedback &feedback) {
        // Qt allows an SQL connection to be used only in the thread that made it, so the work
        // opens its own by path instead of borrowing m_database. It is a local here and so stays
        // open until the work returns.
        StationDatabase db;
        const Status opened = db.open(path);
        if (!opened)
            return opened;
        return work(db.db(), feedback);
    });
    disconnect(onCancel);
    m_cancel->setEnabled(false);
    m_gauge->setValue(0);
    m_hintPanel->clear();
    // A cancelled run may also come back as a failure, but the user asked for that and gets no
    // warning.
    if (!st && !dialog.cancelRequested())
        warning(this, st);
    // Done after success, failure and cancel alike, because the tables were released in each case.
    // With no station loaded there is nothing to show again.
    if (m_loaded)
        refreshStation();
    return st;
}

// Estimates the loaded station's parameters and shows the climate summary only when that
// succeeded; source goes to the core function unchanged.
void MainWindow::estimateParameters(int source)
{
    if (!needStation())
        return;
    // The estimate rewrites the station's files from the station as saved.
    if (!settleUnpostedEdits())
        return;
    const Status st = runLong(QStringLiteral("Estimating parameters"), [&](const QSqlDatabase &db,
                                                                           platform::Feedback &fb) {
        // The qualifier is needed: inside this class the plain name finds the member with its
        // single argument, not the free function.
        return skyrel::estimateParameters(db, m_station, state(), m_host, source, &m_log, &fb);
    });
    if (st)
        showStationPage(ClimateSummary);
}

// Serves both generation and repair: the flag picks the dialog's mode, the table kind that is
// written and the core function that does the work.
void MainWindow::generate(bool repair)
{
    if (!needStation())
        return;
    GenerateDialog dialog(repair ? GenerateDialog::Mode::Repair : GenerateDialog::Mode::Generate,
                          state(), m_station.Observed.FirstDate, m_station.Observed.LastDate,
                          desktop(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int first = 0, last = 0;
    dialog.months(first, last);
    const GeneratorChoice choice = dialog.choice();
    const QString target = dialog.targetFile();
    // The run makes its table anew: asked before the work starts, not after it.
    if (!overwriteAllowed(m_database.db(), state(), m_host,
                          skyrel::tableName(m_station.Code,
                                            repair ? TableKind::Corrected : TableKind::Generated)))
        return;
    GenerationResult result;
    const Status st = runLong(
        repair ? QStringLiteral("Repairing weather data") : QStringLiteral("Generating weather .."),
        [&](const QSqlDatabase &db, platform::Feedback &fb) {
            // Repair takes neither the generator choice nor the target file; from the dialog it
            // uses the months alone.
            if (repair)
                return RepairWeather(db, m_station, state(), m_host, first, last, &fb, result,
                                     &m_log);
            return GenerateDailyWeather(db, m_station, state(), m_host, choice, first, last, true,
                                        &fb, result, target);
        });
    const TableKind made = repair ? TableKind::Corrected : TableKind::Generated;
    // A run that made no table is not offered again by the page it would have shown.
    if (!st || !m_database.tableExists(skyrel::tableName(m_station.Code, made)))
        return;
    showTablePage(made);
}

// Writes the monthly target file of one table. A path given by the caller skips the question; an
// empty one asks, suggesting the station code with the suffix of the table kind.
void MainWindow::createMonthlyFile(TableKind kind, const QString &chosenPath)
{
    if (!needStation())
        return;
    QString path = chosenPath;
    if (path.isEmpty())
        path = chooseFile(QStringLiteral("Save monthly target file"), state().MonthlyDir,
                          QStringLiteral("Monthly target files (*.mth *.MTH);;All files (*)"), true,
                          m_station.Code + monthlyTargetSuffix(kind));
    // Still empty here means that the file question was cancelled.
    if (path.isEmpty())
        return;
    const QString table = skyrel::tableName(m_station.Code, kind);
    // The status is dropped because nothing follows that depends on it, and runLong has already
    // shown a failure.
    runLong(QStringLiteral("Creating monthly averages file ..."),
            [&](const QSqlDatabase &db, platform::Feedback &fb) {
                // The whole table is read into memory first, so a failed read ends the work before
                // the writer is called.
                std::vector<weather::DayRecord> days;
                const Status st = readDays(db, table, days);
                if (!st)
                    return st;
                return writeMonthlyTargetFile(path, days, state().Met.MissingCode, &fb);
            });
}

// True means that the user agreed to the question, not that files were written: the export dialog
// that follows can still be cancelled.
bool MainWindow::exportQuestion()
{
    if (!m_loaded)
        return false;
    if (!confirm(this, QStringLiteral("Export weather files from current station database ") +
                           m_station.Code + QStringLiteral("?")))
        return false;
    exportWeather(0);
    return true;
}

// Opens the export dialog on the given page and writes the files it asks for.
void MainWindow::exportWeather(int page)
{
    if (!needStation())
        return;
    releaseTables();
    // The dialog works on the station's tables, opened anew here. After it is accepted, runLong
    // releases them and refreshes the page; on cancel runLong never runs, so the refresh below is
    // made by hand.
    m_station.openTables(database());
    ExportDialog dialog(m_station, state(), m_host, this);
    dialog.setPage(page);
    if (dialog.exec() != QDialog::Accepted) {
        // Nothing written: the page shows its table again.
        refreshStation();
        return;
    }
    const ExportRequest request = dialog.request();
    const TableKind kind = dialog.kind();
    ExportResult result;
    const Status st = runLong(QStringLiteral("Writing weather files"), [&](const QSqlDatabase &db,
                                                                           platform::Feedback &fb) {
        return ExportFiles(db, m_station, kind, request, state(), &m_log, &fb, result);
    });
    // The message about gaps takes the place of the file count. The count can stand in the hint
    // panel because runLong has cleared that panel before returning.
    if (st && !result.gapMessage().isEmpty())
        information(this, result.gapMessage());
    else if (st)
        m_hintPanel->setText(QStringLiteral("%1 files written").arg(result.files.size()));
}

// Asks for the scan options and then scans. The tick for changing the limits is kept in
// m_modifyLimits, so the next scan starts with the same answer.
void MainWindow::askScan(TableKind kind)
{
    ScanOptionsDialog options(this);
    options.setModifyLimits(m_modifyLimits);
    if (options.exec() != QDialog::Accepted)
        return;
    m_modifyLimits = options.modifyLimits();
    if (m_modifyLimits) {
        ImportLimitsDialog limits(state().ImportLimitTable, this);
        limits.exec();
        writeManagerSettings(*m_store, m_settings);
    }
    scanTable(kind, options.essentialOnly());
}

// Scans one table and lists the entries in the scan window. An empty list can mean that nothing
// was found, but also that no station was loaded or the table was not ready, so it alone doesn't
// prove a scan took place.
std::vector<ScanEntry> MainWindow::scanTable(TableKind kind, bool essentialOnly)
{
    std::vector<ScanEntry> entries;
    if (!needStation())
        return entries;
    if (!tableReady(kind, TableUse::Records))
        return entries;
    const QString table = skyrel::tableName(m_station.Code, kind);
    const Status st = runLong(
        QStringLiteral("Scanning ") + table, [&](const QSqlDatabase &db, platform::Feedback &fb) {
            return ScanTable(db, table, state().ImportLimitTable, essentialOnly, &fb, entries);
        });
    if (!st || entries.empty())
        return entries;
    showTablePage(kind);
    // The window is made once and used again for later scans, so its signals are connected only
    // here. Both handlers read m_scanKind when they fire and therefore follow the latest scan, not
    // the first one.
    if (!m_scanWindow) {
        m_scanWindow = new ScanWindow(this);
        connect(m_scanWindow, &ScanWindow::recordChosen, this,
                [this](int date) { tablePage(m_scanKind)->selectDate(date); });
        connect(m_scanWindow, &ScanWindow::missingDayChosen, this,
                [this](int date) { m_commands->insertBlankRecord(m_scanKind, date); });
    }
    // Set before the entries are shown, so that a record chosen from the new list leads to the
    // right table.
    m_scanKind = kind;
    m_scanWindow->showEntries(table, entries);
    return entries;
}

} // namespace skyrel
