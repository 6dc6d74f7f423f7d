#include "utilities/update_downloader/ui/update_window.h"

#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"
#include "tool_common/ui/progress_dialog.h"

#include "platform/transfer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace selvak
{

UpdatePreview::UpdatePreview(const QString &scriptPath, std::vector<PlanStep> plan, QWidget *parent)
    : QDialog(parent), m_plan(std::move(plan))
{
    setWindowTitle(QStringLiteral("Update File ") + QDir::toNativeSeparators(scriptPath));
    resize(640, 360);
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_text, 1);
    QFile script(scriptPath);
    if (script.open(QIODevice::ReadOnly))
        m_text->setPlainText(QString::fromUtf8(script.readAll())
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else
        m_text->setPlainText(QStringLiteral("Cannot open %1: %2")
                                 .arg(QDir::toNativeSeparators(scriptPath), script.errorString()));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_install = new QPushButton(QStringLiteral("Install Now"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(m_install);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_install, &QPushButton::clicked, this, &UpdatePreview::installNow);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void UpdatePreview::installNow()
{
    toolcommon::showInformation(this, QStringLiteral("Please close all open KAVEL applications."));
    // The program installs the files itself: no command interpreter runs the script, whose
    // edits in the text area therefore change nothing.
    toolcommon::runWithProgress(this, QStringLiteral("Installing updates"),
                                [&](platform::Feedback &feedback) {
                                    m_report = installUpdates(m_plan, &feedback);
                                    return m_report.status;
                                });
    if (m_report.status) {
        QStringList names;
        for (const QString &p : m_report.installed)
            names << p;
        toolcommon::showInformation(this, QStringLiteral("%1 file(s) installed:\n%2")
                                              .arg(names.size())
                                              .arg(names.join(QLatin1Char('\n'))));
        m_install->setEnabled(false);
    } else {
        toolcommon::showWarning(this, m_report.status.describe());
    }
}

UpdateWindow::UpdateWindow(const QString &programFolder, Fetcher fetcher, QWidget *parent)
    : QMainWindow(parent), m_programFolder(QDir::cleanPath(programFolder)),
      m_fetcher(std::move(fetcher))
{
    const platform::SettingsStore registry(QStringLiteral("KAVEL46"));
    m_settings = readSettings(programFile(QString::fromLatin1(SettingsFileName)), registry);

    setWindowTitle(QStringLiteral("KAVEL Update Tool"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_pages = new QStackedWidget(this);
    setCentralWidget(m_pages);
    m_commands = new CommandPanel(m_programFolder, m_pages);
    m_commands->setFields(m_settings.fields);
    m_pages->addWidget(m_commands);
    auto *page = new QWidget(m_pages);
    m_pages->addWidget(page);
    m_pages->setCurrentIndex(1);
    connect(m_commands, &CommandPanel::exitRequested, this, &QWidget::close);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &UpdateWindow::switchPage);
    auto *layout = new QVBoxLayout(page);
    m_panel = new QGroupBox(QStringLiteral("Updates"), page);
    auto *panelLayout = new QVBoxLayout(m_panel);
    m_list = new QTreeWidget(m_panel);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Version"),
                             QStringLiteral("File Description"), QStringLiteral("Path")});
    const int widths[] = {120, 70, 200, 300};
    for (int c = 0; c < 4; ++c)
        m_list->setColumnWidth(c, widths[c]);
    panelLayout->addWidget(m_list);
    layout->addWidget(m_panel, 1);

    auto *bottom = new QHBoxLayout;
    m_backup = new QCheckBox(QStringLiteral("Backup files"), page);
    m_backup->setChecked(true);
    bottom->addWidget(m_backup);
    bottom->addStretch(1);
    m_check = new QPushButton(QStringLiteral("Check for Updates"), page);
    m_update = new QPushButton(QStringLiteral("Update"), page);
    m_update->setEnabled(false);
    auto *exit = new QPushButton(QStringLiteral("Exit"), page);
    bottom->addWidget(m_check);
    bottom->addWidget(m_update);
    bottom->addWidget(exit);
    layout->addLayout(bottom);
    connect(m_check, &QPushButton::clicked, this, &UpdateWindow::checkForUpdates);
    connect(m_update, &QPushButton::clicked, this, &UpdateWindow::downloadUpdates);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    m_status = new QLabel(this);
    m_file = new QLabel(this);
    m_gauge = new QProgressBar(this);
    m_gauge->setRange(0, 100000);
    m_gauge->setTextVisible(false);
    statusBar()->addWidget(m_status, 1);
    statusBar()->addWidget(m_file, 1);
    statusBar()->addPermanentWidget(m_gauge);
    connect(m_commands, &CommandPanel::progressShown, this, &UpdateWindow::setProgress);
    connect(m_commands, &CommandPanel::transferCompleted, this, [this](qint64 bytes) {
        m_status->setText(QStringLiteral("Transfer complete - %1 bytes.").arg(bytes));
        m_file->clear();
    });
    if (m_settings.window.isValid()) {
        setGeometry(m_settings.window);
    } else {
        // No stored place yet: the design size, in the middle of the screen.
        resize(629, 421);
        toolcommon::centreOnScreen(*this);
    }
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::switchPage()
{
    m_pages->setCurrentIndex(m_pages->currentIndex() == 1 ? 0 : 1);
}

void UpdateWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownBefore) {
        m_shownBefore = true;
        // What the transfer library is, in place of the socket library's lines.
        log(platform::transferLibraryVersion());
    }
    m_pages->setCurrentIndex(1);
    // Every showing opens the session again, so the panel's requests on the open connection
    // work without pressing "Connect" first.
    m_commands->connectSession();
}

void UpdateWindow::closeEvent(QCloseEvent *event)
{
    m_settings.fields = m_commands->fields();
    m_settings.window = geometry();
    writeSettings(programFile(QString::fromLatin1(SettingsFileName)), m_settings);
    event->accept();
}

QString UpdateWindow::programFile(const QString &name) const
{
    return QDir(m_programFolder).filePath(name);
}

void UpdateWindow::log(const QString &line)
{
    m_commands->addLine(line);
}

FetchRequest UpdateWindow::request(const QString &file) const
{
    const ConnectionFields f = m_commands->fields();
    return fetchRequest(f.hostName, f.port, f.userName, f.password, f.account, f.hostDir, file,
                        f.authSsl, f.passiveMode, f.caFile);
}

void UpdateWindow::setProgress(qint64 bytes)
{
    m_status->setText(QString::number(bytes));
    m_gauge->setValue(static_cast<int>(bytes % 100000));
}

void UpdateWindow::checkForUpdates()
{
    if (m_commands->fields().hostName.trimmed().isEmpty()) {
        toolcommon::showInformation(this, QString::fromLatin1(NoServerMessage));
        return;
    }
    const QString listPath = programFile(QString::fromLatin1(UpdateListName));
    FetchResult result;
    log(QStringLiteral("Executing Requested Command"));
    toolcommon::runWithProgress(
        this, QStringLiteral("Check for Updates"), [&](platform::Feedback &feedback) {
            result = m_fetcher(request(QString::fromLatin1(UpdateListName)), listPath, &feedback);
            return result.ok ? platform::Status::success()
                             : platform::Status::failure(result.error);
        });
    if (!result.ok) {
        log(QStringLiteral("Command Failure"));
        // The earlier list, if any, is still in place.
        if (!result.cancelled)
            toolcommon::showWarning(this, result.error);
        return;
    }
    log(QStringLiteral("Command Success"));
    if (result.size)
        setProgress(*result.size);
    if (toolcommon::askYesNo(this, QStringLiteral("View the available updates?")))
        loadUpdates(listPath);
}

void UpdateWindow::loadUpdates(const QString &listPath)
{
    m_list->clear();
    const platform::Status st = readUpdateList(listPath, m_programFolder, m_updates);
    if (!st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    m_panel->setTitle(QStringLiteral("Update [") + m_updates.date + QLatin1Char(']'));
    for (const QString &refused : m_updates.refused)
        log(QStringLiteral("Not offered: ") + refused);
    // The user is told which entries the list held that are not offered, and why, beside the
    // ones it offers; the panel's log alone is out of sight.
    const bool refused = !m_updates.refused.isEmpty();
    if (m_updates.files.empty()) {
        if (refused)
            toolcommon::showWarning(this, refusedEntriesText(m_updates.refused));
        else
            toolcommon::showInformation(this, QString::fromLatin1(NoUpdatesMessage));
        return;
    }
    m_update->setEnabled(true);
    for (const UpdateFile &f : m_updates.files) {
        auto *item = new QTreeWidgetItem(m_list, {f.url, f.version, f.description, f.targetFolder});
        item->setCheckState(0, Qt::Checked);
    }
    if (refused)
        toolcommon::showWarning(this, refusedEntriesText(m_updates.refused));
}

void UpdateWindow::downloadUpdates()
{
    const QString updates = programFile(QString::fromLatin1(UpdateFolderName));
    const QString backups = programFile(QString::fromLatin1(BackupFolderName));
    for (const QString &folder : {updates, backups})
        if (!QDir().mkpath(folder)) {
            toolcommon::showWarning(this, QStringLiteral("Cannot create directory ") +
                                              QDir::toNativeSeparators(folder));
            return;
        }
    std::vector<UpdateFile> ticked;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->checkState(0) == Qt::Checked &&
            row < static_cast<int>(m_updates.files.size()))
            ticked.push_back(m_updates.files[static_cast<size_t>(row)]);
    // The script is written once the downloads are known, listing only the files accepted; an
    // earlier update's script goes first, so a stopped transfer leaves none that lists files
    // this update did not bring.
    const QString script = QDir(updates).filePath(QString::fromLatin1(UpdateScriptName));
    QFile::remove(script);
    QString failure;
    bool cancelled = false;
    std::vector<UpdateFile> accepted;
    QStringList refused;
    toolcommon::runWithProgress(
        this, QStringLiteral("Downloading updates"),
        [&](platform::Feedback &feedback) {
            for (size_t i = 0; i < ticked.size(); ++i) {
                if (feedback.isCancelled())
                    return platform::Status::failure(QStringLiteral("Cancelled."));
                const UpdateFile &f = ticked[i];
                feedback.message(f.url);
                const QString target = QDir(updates).filePath(f.url);
                const FetchResult r = m_fetcher(request(f.url), target, &feedback);
                if (!r.ok) {
                    failure =
                        r.cancelled
                            ? QString()
                            : QStringLiteral("The download of %1 failed: %2").arg(f.url, r.error);
                    return platform::Status::failure(failure);
                }
                // A file that fails its check is deleted and named; the others still install.
                if (const platform::Status v = verifyDownload(target, f, r.size); !v) {
                    refused << v.message;
                    log(v.message);
                } else {
                    accepted.push_back(f);
                }
                feedback.progress(static_cast<int>((i + 1) * 100 / ticked.size()));
            }
            return platform::Status::success();
        },
        &cancelled);
    if (cancelled || !failure.isEmpty()) {
        if (!failure.isEmpty())
            toolcommon::showWarning(this, failure);
        return;
    }
    const std::vector<PlanStep> plan = updatePlan(accepted, m_programFolder, m_backup->isChecked());
    if (const platform::Status st = writeUpdateScript(script, plan, QDateTime::currentDateTime());
        !st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    m_status->clear();
    m_file->clear();
    // A transfer that brought a refused file is not complete: the refusal is said in its place.
    if (refused.isEmpty())
        toolcommon::showInformation(this, QStringLiteral("File transfer complete."));
    else
        toolcommon::showWarning(
            this, QStringLiteral("%1 file(s) were refused and will not be installed:\n%2")
                      .arg(refused.size())
                      .arg(refused.join(QLatin1Char('\n'))));
    // Nothing to install when every ticked file was refused.
    if (accepted.empty() && !refused.isEmpty())
        return;
    delete m_preview;
    m_preview = new UpdatePreview(script, plan, this);
    m_preview->exec();
}

} // namespace selvak
