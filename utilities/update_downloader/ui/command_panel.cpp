#include "utilities/update_downloader/ui/command_panel.h"

#include "utilities/update_downloader/core/update_plan.h"

#include "tool_common/ui/progress_dialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace selvak
{

DirectoryWindow::DirectoryWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("DirectoryForm"));
    setSizeGripEnabled(true);
    resize(520, 360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_list);
}

void DirectoryWindow::load(const QString &path)
{
    m_list->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            m_list->addItem(QString::fromUtf8(line));
    }
}

namespace
{

QLineEdit *field(QWidget *parent)
{
    return new QLineEdit(parent);
}

// The monotonic clock of the progress pacing, shared by every request of the program.
qint64 nowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

CommandPanel::CommandPanel(const QString &folder, QWidget *parent)
    : QWidget(parent), m_folder(folder)
{
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("panelTabs"));
    layout->addWidget(tabs);

    // "Connection" tab.
    auto *connection = new QWidget(tabs);
    // Two columns of labelled fields, so that the tab leaves the display log below it room
    // for a dozen lines at the window's design size.
    auto *form = new QGridLayout(connection);
    m_host = field(connection);
    m_port = field(connection);
    m_user = field(connection);
    m_password = field(connection);
    m_password->setEchoMode(QLineEdit::Password);
    m_rangeStart = field(connection);
    m_rangeEnd = field(connection);
    m_account = field(connection);
    m_hostDir = field(connection);
    m_hostFile = field(connection);
    m_localFile = field(connection);
    auto addRow = [&](int row, int column, const char *label, QLayout *fields) {
        form->addWidget(new QLabel(QLatin1String(label), connection), row, column * 2);
        form->addLayout(fields, row, column * 2 + 1);
    };
    auto one = [](QWidget *w) {
        auto *l = new QHBoxLayout;
        l->addWidget(w);
        return l;
    };
    addRow(0, 0, "Host Name", one(m_host));
    addRow(0, 1, "Port", one(m_port));
    addRow(1, 0, "User Name", one(m_user));
    addRow(1, 1, "Password", one(m_password));
    auto *range = new QHBoxLayout;
    range->addWidget(m_rangeStart);
    range->addWidget(new QLabel(QStringLiteral("to"), connection));
    range->addWidget(m_rangeEnd);
    addRow(2, 0, "Port Range", range);
    addRow(2, 1, "Account", one(m_account));
    auto *hostFile = new QHBoxLayout;
    hostFile->addWidget(m_hostDir);
    hostFile->addWidget(m_hostFile);
    m_hostDir->setPlaceholderText(QStringLiteral("host directory"));
    addRow(3, 0, "Host File", hostFile);
    addRow(3, 1, "Local File", one(m_localFile));
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    const std::pair<QLineEdit *, const char *> named[] = {
        {m_host, "hostNameField"},      {m_port, "portField"},        {m_user, "userNameField"},
        {m_password, "passwordField"},  {m_rangeStart, "rangeStart"}, {m_rangeEnd, "rangeEnd"},
        {m_account, "accountField"},    {m_hostDir, "hostDirField"},  {m_hostFile, "hostFileField"},
        {m_localFile, "localFileField"}};
    for (const auto &[edit, name] : named)
        edit->setObjectName(QLatin1String(name));
    auto *boxes = new QGridLayout;
    m_display = new QCheckBox(QStringLiteral("Display mode"), connection);
    m_passive = new QCheckBox(QStringLiteral("Passive Mode"), connection);
    m_sync = new QCheckBox(QStringLiteral("Synchronous"), connection);
    m_noAutoResume = new QCheckBox(QStringLiteral("NoAutoResumeAt"), connection);
    m_authSsl = new QCheckBox(QStringLiteral("Auth SSL"), connection);
    m_binary = new QCheckBox(QStringLiteral("Binary Mode"), connection);
    const QCheckBox *order[] = {m_display, m_passive, m_sync, m_noAutoResume, m_authSsl, m_binary};
    for (int i = 0; i < 6; ++i)
        boxes->addWidget(const_cast<QCheckBox *>(order[i]), i / 3, i % 3);
    form->addLayout(boxes, 4, 0, 1, 4);
    tabs->addTab(connection, QStringLiteral("Connection"));

    // "Commands" tab.
    auto *commands = new QWidget(tabs);
    auto *commandsLayout = new QVBoxLayout(commands);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    int index = 0;
    for (const CommandButton &b : commandButtons()) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), commands);
        button->setFixedSize(80, 20);
        button->setToolTip(QString::fromLatin1(b.hint));
        grid->addWidget(button, index / 8, index % 8);
        ++index;
        m_buttons.append({button->text(), button});
        const FtpCommand command = b.command;
        connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
    }
    commandsLayout->addLayout(grid);
    auto *tests = new QHBoxLayout;
    m_repeat = new QPushButton(QStringLiteral("Button 1"), commands);
    auto *clear = new QPushButton(QStringLiteral("Clear Display"), commands);
    auto *exit = new QPushButton(QStringLiteral("Exit Program"), commands);
    m_stress = new QPushButton(QStringLiteral("Stress Put"), commands);
    for (QPushButton *b : {m_repeat, clear, exit, m_stress}) {
        b->setFixedSize(100, 20);
        tests->addWidget(b);
    }
    m_information = new QLabel(commands);
    m_state = new QLabel(QStringLiteral("0"), commands);
    m_resumeAt = field(commands);
    m_resumeAt->setMaximumWidth(90);
    tests->addSpacing(12);
    tests->addWidget(m_information, 1);
    tests->addWidget(m_state);
    tests->addWidget(new QLabel(QStringLiteral("Resume at"), commands));
    tests->addWidget(m_resumeAt);
    commandsLayout->addLayout(tests);
    commandsLayout->addStretch(1);
    tabs->addTab(commands, QStringLiteral("Commands"));
    connect(m_repeat, &QPushButton::clicked, this, &CommandPanel::runRepeatedUpload);
    connect(clear, &QPushButton::clicked, this, &CommandPanel::clearLog);
    connect(exit, &QPushButton::clicked, this, &CommandPanel::exitRequested);
    connect(m_stress, &QPushButton::clicked, this, &CommandPanel::toggleStressPut);

    m_logView = new QPlainTextEdit(this);
    m_logView->setReadOnly(true);
    m_logView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_logView, 1);

    m_directory = new DirectoryWindow(this);

    // The session reports from the worker thread: lines and counts are queued to this one.
    m_session.setProtocolHook([this](const QString &line) { queueLine(line); });
    m_session.setProgressHook([this](qint64 bytes) {
        if (m_pacer.due(nowMs()))
            QMetaObject::invokeMethod(
                this, [this, bytes] { emit progressShown(bytes); }, Qt::QueuedConnection);
    });
}

CommandPanel::~CommandPanel()
{
    if (m_worker) {
        m_stop = true;
        m_session.abort();
        m_worker->disconnect(this);
        m_worker->wait();
        delete m_worker;
    }
}

void CommandPanel::setFields(const ConnectionFields &f)
{
    m_host->setText(f.hostName);
    m_port->setText(f.port);
    m_user->setText(f.userName);
    m_password->setText(f.password);
    m_rangeStart->setText(f.dataPortRangeStart);
    m_rangeEnd->setText(f.dataPortRangeEnd);
    m_account->setText(f.account);
    m_hostDir->setText(f.hostDir);
    m_hostFile->setText(f.hostFile);
    m_localFile->setText(f.localFile);
    m_resumeAt->setText(f.resumeAt);
    m_display->setChecked(f.displayData);
    m_passive->setChecked(f.passiveMode);
    m_sync->setChecked(f.syncMode);
    m_noAutoResume->setChecked(f.noAutoResumeAt);
    m_authSsl->setChecked(f.authSsl);
    m_binary->setChecked(f.binaryMode);
    m_caFile = f.caFile;
}

ConnectionFields CommandPanel::fields() const
{
    ConnectionFields f;
    f.hostName = m_host->text();
    f.port = m_port->text();
    f.userName = m_user->text();
    f.password = m_password->text();
    f.dataPortRangeStart = m_rangeStart->text();
    f.dataPortRangeEnd = m_rangeEnd->text();
    f.account = m_account->text();
    f.hostDir = m_hostDir->text();
    f.hostFile = m_hostFile->text();
    f.localFile = m_localFile->text();
    f.resumeAt = m_resumeAt->text();
    f.displayData = m_display->isChecked();
    f.passiveMode = m_passive->isChecked();
    f.syncMode = m_sync->isChecked();
    f.noAutoResumeAt = m_noAutoResume->isChecked();
    f.authSsl = m_authSsl->isChecked();
    f.binaryMode = m_binary->isChecked();
    f.caFile = m_caFile;
    return f;
}

void CommandPanel::addLine(const QString &line)
{
    addLines({line});
}

void CommandPanel::addLines(const QStringList &lines)
{
    // A burst of lines from the worker costs one view update: a stress run writes lines as
    // fast as the server answers, and one repaint per line would leave the window behind.
    bool trimmed = false;
    QStringList added;
    for (const QString &line : lines) {
        trimmed = trimmed || m_log.size() > 200;
        addDisplayLine(m_log, maskedProtocolLine(line));
        added << m_log.last();
    }
    if (added.isEmpty())
        return;
    if (trimmed)
        m_logView->setPlainText(m_log.join(QLatin1Char('\n')));
    else
        m_logView->appendPlainText(added.join(QLatin1Char('\n')));
    m_logView->verticalScrollBar()->setValue(m_logView->verticalScrollBar()->maximum());
}

void CommandPanel::clearLog()
{
    m_log.clear();
    m_logView->clear();
}

void CommandPanel::queueLine(const QString &line)
{
    queue(line.isNull() ? QStringLiteral("") : line);
}

void CommandPanel::queueClear()
{
    queue(QString());
}

void CommandPanel::queue(const QString &entry)
{
    bool first = false;
    {
        QMutexLocker lock(&m_pendingMutex);
        first = m_pending.isEmpty();
        m_pending << entry;
    }
    // One flush takes everything waiting, so one posted flush at a time is enough.
    if (first)
        QMetaObject::invokeMethod(this, &CommandPanel::flushPending, Qt::QueuedConnection);
}

void CommandPanel::flushPending()
{
    QStringList lines;
    {
        QMutexLocker lock(&m_pendingMutex);
        lines.swap(m_pending);
    }
    QStringList run;
    for (const QString &line : lines) {
        if (line.isNull()) {
            addLines(run);
            run.clear();
            clearLog();
        } else {
            run << line;
        }
    }
    addLines(run);
}

void CommandPanel::showState()
{
    m_state->setText(QString::number(static_cast<int>(m_session.state())));
}

QPushButton *CommandPanel::button(const QString &caption, int occurrence) const
{
    for (const auto &[text, b] : m_buttons)
        if (text == caption && occurrence-- == 0)
            return b;
    return nullptr;
}

void CommandPanel::start(const std::function<void(platform::Feedback *)> &work,
                         const std::function<void()> &done, bool modal)
{
    m_pacer.reset();
    m_information->setText(QStringLiteral("0"));
    if (modal) {
        m_modalBusy = true;
        toolcommon::runWithProgress(this, QStringLiteral("Executing Requested Command"),
                                    [&work](platform::Feedback &feedback) {
                                        work(&feedback);
                                        return platform::Status::success();
                                    });
        m_modalBusy = false;
        flushPending();
        done();
        showState();
        return;
    }
    m_worker = QThread::create([work] { work(nullptr); });
    connect(m_worker, &QThread::finished, this, [this, done] {
        m_worker->deleteLater();
        m_worker = nullptr;
        flushPending();
        done();
        showState();
    });
    m_state->setText(QString::number(static_cast<int>(platform::FtpSession::State::Busy)));
    m_worker->start();
}

void CommandPanel::finishRequest(const CommandOutcome &outcome)
{
    const qint64 bytes = outcome.result.bytes;
    m_information->setText(QString::number(bytes));
    if (bytes > 0)
        emit transferCompleted(bytes);
    if (outcome.ticksAuthSsl)
        m_authSsl->setChecked(true);
    if (outcome.listing && m_directory) {
        m_directory->load(outcome.listingFile);
        m_directory->open();
    }
}

void CommandPanel::run(FtpCommand command)
{
    if (isBusy()) {
        // Abort and AbortXfer act on the running request; anything else waits for it.
        if (command == FtpCommand::Abort) {
            m_session.abort();
            addLine(QStringLiteral("Abort: the connection is dropped."));
        } else if (command == FtpCommand::AbortXfer) {
            m_session.cancel();
            addLine(QStringLiteral("AbortXfer: the running transfer ends."));
        } else {
            addLine(QStringLiteral("A request is still running; this one was not started."));
        }
        return;
    }
    ConnectionFields f = fields();
    // The stream transfers are synchronous whatever the box says.
    const bool modal =
        f.syncMode || command == FtpCommand::TransmitStream || command == FtpCommand::ReceiveStream;
    if (command == FtpCommand::TransmitStream || command == FtpCommand::ReceiveStream)
        f.syncMode = true;
    auto outcome = std::make_shared<CommandOutcome>();
    start(
        [this, command, f, outcome](platform::Feedback *feedback) {
            *outcome = executeFtpCommand(
                m_session, command, f, m_folder, [this](const QString &l) { queueLine(l); },
                feedback);
        },
        [this, outcome] { finishRequest(*outcome); }, modal);
}

void CommandPanel::connectSession()
{
    ConnectionFields f = fields();
    if (f.hostName.trimmed().isEmpty() || isBusy())
        return;
    f.syncMode = false;
    auto outcome = std::make_shared<CommandOutcome>();
    start(
        [this, f, outcome](platform::Feedback *feedback) {
            *outcome = executeFtpCommand(
                m_session, FtpCommand::Connect, f, m_folder,
                [this](const QString &l) { queueLine(l); }, feedback);
        },
        [this, outcome] { finishRequest(*outcome); }, false);
}

void CommandPanel::runRepeatedUpload()
{
    if (m_repeatRunning) {
        m_stop = true;
        m_session.cancel();
        return;
    }
    if (isBusy())
        return;
    m_sync->setChecked(true);
    m_repeatRunning = true;
    m_stop = false;
    m_repeat->setText(QStringLiteral("STOP"));
    const ConnectionFields f = fields();
    start(
        [this, f](platform::Feedback *) {
            repeatedUpload(
                m_session, f, m_folder, [this](const QString &l) { queueLine(l); },
                [this] { queueClear(); }, [this] { return !m_stop.load(); });
        },
        [this] {
            m_repeatRunning = false;
            m_repeat->setText(QStringLiteral("Button 1"));
        },
        false);
}

void CommandPanel::toggleStressPut()
{
    if (m_stressRunning) {
        m_stop = true;
        addLine(QStringLiteral("Stress Put interrupted."));
        m_stress->setText(QStringLiteral("Stress Put"));
        return;
    }
    if (isBusy())
        return;
    m_stressRunning = true;
    m_stop = false;
    m_stress->setText(QStringLiteral("STOP"));
    const ConnectionFields f = fields();
    start(
        [this, f](platform::Feedback *) {
            stressPut(
                m_session, f, m_folder, [this](const QString &l) { queueLine(l); },
                [this] { return !m_stop.load(); });
        },
        [this] {
            m_stressRunning = false;
            m_stress->setText(QStringLiteral("Stress Put"));
        },
        false);
}

} // namespace selvak
