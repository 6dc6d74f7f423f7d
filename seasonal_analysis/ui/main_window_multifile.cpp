// Lomeda's Tools > Multi-File Analysis: the files read one after another on a worker, what the
// options show between files, the table stored and the workbook written from it.
#include "seasonal_analysis/ui/main_window.h"

#include "seasonal_analysis/ui/multi_file_window.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"
#include "tool_common/ui/desktop.h"

#include "common/analysis/report.h"
#include "seasonal_analysis/core/multifile/multifile.h"
#include "seasonal_analysis/core/multifile/workbook_export.h"

#include "platform/db/database.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace lomeda::ui
{

void MainWindow::openMultiFileAnalysis()
{
    if (!m_multiFileMode) {
        toolcommon::showInformation(
            this, QStringLiteral("This option is available for more than one OSU file selected."));
        return;
    }
    showModal(*m_multiWindow);
}

bool MainWindow::runMultiFileAnalysis()
{
    using Option = MultiFileAnalysisWindow::Option;
    MultiFileAnalysisWindow &w = *m_multiWindow;
    const QString table = w.tableName();
    if (!multifile::validTableName(table)) {
        toolcommon::showInformation(this, multifile::invalidTableNameText());
        return false;
    }
    std::vector<multifile::FileEntry> entries;
    const QStringList files = w.files();
    const std::vector<bool> ticked = w.tickedFiles();
    for (int i = 0; i < files.size(); ++i)
        entries.push_back({files[i], ticked[size_t(i)]});
    if (std::find(ticked.begin(), ticked.end(), true) == ticked.end())
        return true;
    if (!m_codesRead && !readDataCde())
        return false;

    multifile::Hooks hooks;
    hooks.fileRead = [this, &w](const summary::SeasonalDataSet &data) {
        adopt(summary::SeasonalDataSet(data));
        addRecent(m_summaryFile);
        if (w.option(Option::ShowSummary)) {
            m_summary->fill(m_data);
            showModal(*m_summary);
        }
        if (w.option(Option::PromptToSaveReport)) {
            writeReport();
        } else {
            m_reportFile = analysis::defaultReportName(m_summaryFile);
            m_regression->reportFileName = m_reportFile;
            const platform::Status st = analysis::writeSeasonalReport(
                m_reportFile, m_data, QDateTime::currentDateTime(), analysis::Headings::MultiFile);
            if (!st)
                toolcommon::showWarning(this, st.describe());
        }
    };
    hooks.prices = [this, &w](const summary::SeasonalDataSet &) {
        loadPriceTable(w.option(Option::PromptToSavePrices) ? PriceQuestion::Ask
                       : w.option(Option::SavePriceFile)    ? PriceQuestion::SaveSilently
                                                            : PriceQuestion::None);
        return m_prices;
    };
    hooks.strategy = [this, &w](const summary::SeasonalDataSet &data,
                                const economics::Strategy &s) {
        if (w.option(Option::ShowStrategy))
            showStrategy(data, s);
    };
    hooks.readFailed = [this](const QString &message) { toolcommon::showWarning(this, message); };
    hooks.returnsFailed = hooks.readFailed;

    // The files are read on a worker; what the options show between files (the summary, the
    // report, the price questions, the strategy) is asked on the window's thread meanwhile, the
    // progress dialog stepping aside.
    multifile::Hooks onWindow;
    onWindow.fileRead = [&](const summary::SeasonalDataSet &data) {
        toolcommon::askDuringWork([&] { hooks.fileRead(data); });
    };
    onWindow.prices = [&](const summary::SeasonalDataSet &data) {
        stats::PriceTable prices;
        toolcommon::askDuringWork([&] { prices = hooks.prices(data); });
        return prices;
    };
    onWindow.strategy = [&](const summary::SeasonalDataSet &data, const economics::Strategy &s) {
        toolcommon::askDuringWork([&] { hooks.strategy(data, s); });
    };
    onWindow.readFailed = [&](const QString &message) {
        toolcommon::askDuringWork([&] { hooks.readFailed(message); });
    };
    onWindow.returnsFailed = onWindow.readFailed;
    toolcommon::ProgressDialog progress(QString(), this);
    progress.setWindowTitle(QStringLiteral("Multiple File Analysis"));
    connect(&progress, &toolcommon::ProgressDialog::messageReported, w.statusText(),
            &QLabel::setText);
    w.statusText()->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    multifile::RunResult run;
    const QStringList codes = w.tickedCodes();
    progress.run([&](platform::Feedback &feedback) {
        run = multifile::analyse(entries, codes, m_codes, onWindow, &feedback);
        return platform::Status::success();
    });
    QApplication::restoreOverrideCursor();
    w.statusText()->hide();
    if (run.cancelled)
        return false;

    // The table is replaced in one transaction: a failure keeps the previous one.
    platform::db::Connection connection;
    platform::Status st =
        connection.open(multiFileDatabase, platform::db::Connection::Mode::CreateIfMissing);
    if (st)
        st = multifile::storeTable(connection.database(), table, run);
    if (!st) {
        toolcommon::showWarning(this, st.describe());
        return false;
    }
    exportWorkbook(connection.database(), table, QFileInfo(files.first()).absolutePath());
    return true;
}

void MainWindow::exportWorkbook(const QSqlDatabase &db, const QString &table, const QString &folder)
{
    std::vector<multifile::ExportField> fields = multifile::tableFields(db, table);
    QString limitText = QStringLiteral("All");
    if (m_multiWindow->option(MultiFileAnalysisWindow::ManualFieldSelection)) {
        QStringList names;
        for (const multifile::ExportField &f : fields)
            names << f.name;
        FieldSelectionDialog selection(names, this);
        showModal(selection);
        if (selection.result() != QDialog::Accepted)
            return;
        const std::vector<bool> ticked = selection.ticked();
        for (size_t i = 0; i < fields.size() && i < ticked.size(); ++i)
            fields[i].ticked = ticked[i];
        limitText = selection.limitText();
    }
    const std::optional<int> limit = multifile::parseLimit(limitText);
    if (!limit) {
        toolcommon::showInformation(this, multifile::invalidLimitText());
        return;
    }
    const QString path = multifile::workbookPath(folder, table);
    // The workbook is written on a worker with its own connection to the table's database.
    const QString databasePath = db.databaseName();
    toolcommon::ProgressDialog progress(QStringLiteral("Export to Excel"), this);
    progress.setCancelButtonText(QStringLiteral("Abort"));
    connect(&progress, &toolcommon::ProgressDialog::messageReported, m_hint, &QLabel::setText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    multifile::ExportResult result;
    progress.run([&](platform::Feedback &feedback) {
        platform::db::Connection connection;
        const platform::Status opened =
            connection.open(databasePath, platform::db::Connection::Mode::OpenExisting);
        if (!opened) {
            result.status = opened;
            return opened;
        }
        result =
            multifile::exportTable(connection.database(), table, fields, *limit, path, &feedback);
        return result.status;
    });
    QApplication::restoreOverrideCursor();
    if (result.cancelled)
        return;
    if (!result.status) {
        toolcommon::showWarning(this, result.status.describe());
        return;
    }
    m_lastWorkbook = path;
    if (!openWorkbook(path))
        toolcommon::showInformation(
            this, QStringLiteral("The workbook %1 was written; no program could open it.")
                      .arg(QDir::toNativeSeparators(path)));
}

} // namespace lomeda::ui
