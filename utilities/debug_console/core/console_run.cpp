#include "utilities/debug_console/core/console_run.h"

#include "utilities/debug_console/core/exe_probe.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace munteo
{

ResolvedProgram resolveProgram(const QString &typed)
{
    ResolvedProgram r;
    QString path = typed;
    if (!typed.contains(QLatin1Char('/')))
        path = QStandardPaths::findExecutable(typed);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        r.error = QStringLiteral("Could not find file %1").arg(typed);
        return r;
    }
    const ProbeResult probe = probeExecutable(path);
    if (!probe.ok || !runnable(probe.kind)) {
        r.error = QStringLiteral("Executable image is not a supported type");
        return r;
    }
    if (!QFileInfo(path).isExecutable()) {
        r.error = QStringLiteral("File is not executable");
        return r;
    }
    // Absolute: the run may work in another folder than the console's.
    r.path = QFileInfo(path).absoluteFilePath();
    return r;
}

ConsoleRun::ConsoleRun(QObject *parent) : QObject(parent)
{
    m_exitWait.setSingleShot(true);
    connect(&m_exitWait, &QTimer::timeout, this, [this] {
        // The program closed its output but goes on: report the still-active code, as a
        // console that stops waiting would.
        if (m_done)
            return;
        m_done = true;
        m_lines->finish();
        readErrorStream();
        emit finished(QStringLiteral("%1 returned %2").arg(m_name).arg(259), 259);
    });
}

ConsoleRun::~ConsoleRun()
{
    stop();
}

bool ConsoleRun::start(const QString &name, const QStringList &arguments, const QString &workFolder)
{
    const ResolvedProgram program = resolveProgram(name);
    if (program.path.isEmpty()) {
        emit failed(program.error);
        return false;
    }
    m_name = name;
    m_done = false;
    m_lines = std::make_unique<OutputLines>([this](const QString &line, bool replaceLast) {
        if (replaceLast)
            emit lastLineReplaced(line);
        else
            emit lineAdded(line);
    });
    m_process = std::make_unique<QProcess>();
    m_errorStream.clear();
    m_errorStreamCut = false;
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // The console takes no typing: a program that waits for Enter after its message (the models
    // do before they stop) reads the end of its input and ends instead of waiting for ever.
    m_process->setStandardInputFile(QProcess::nullDevice());
    if (!workFolder.isEmpty())
        m_process->setWorkingDirectory(workFolder);
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this, &ConsoleRun::readOutput);
    connect(m_process.get(), &QProcess::readyReadStandardError, this, &ConsoleRun::readErrorStream);
    connect(m_process.get(), &QProcess::readChannelFinished, this, &ConsoleRun::outputClosed);
    connect(m_process.get(), &QProcess::finished, this, &ConsoleRun::ended);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && !m_done) {
            m_done = true;
            emit failed(m_process->errorString());
        }
    });
    m_process->start(program.path, arguments, QIODevice::ReadOnly);
    return true;
}

bool ConsoleRun::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning && !m_done;
}

void ConsoleRun::stop()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
    m_exitWait.stop();
}

void ConsoleRun::readOutput()
{
    m_lines->feed(m_process->readAllStandardOutput());
}

void ConsoleRun::readErrorStream()
{
    const QByteArray bytes = m_process->readAllStandardError();
    const qsizetype room = ErrorStreamLimit - m_errorStream.size();
    if (bytes.size() > room)
        m_errorStreamCut = true;
    m_errorStream += bytes.left(std::max<qsizetype>(room, 0));
}

QStringList ConsoleRun::errorLines() const
{
    QStringList lines;
    for (QByteArray line : m_errorStream.split('\n')) {
        line.replace('\r', QByteArray());
        lines << QString::fromLocal8Bit(line);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (m_errorStreamCut)
        lines
            << QStringLiteral("(more than %1 bytes; the rest is not shown)").arg(ErrorStreamLimit);
    return lines;
}

void ConsoleRun::outputClosed()
{
    if (!m_done)
        m_exitWait.start(ExitWaitMs);
}

void ConsoleRun::ended()
{
    m_exitWait.stop();
    if (m_done)
        return;
    m_done = true;
    m_lines->feed(m_process->readAllStandardOutput());
    m_lines->finish();
    readErrorStream();
    if (m_process->exitStatus() == QProcess::CrashExit)
        emit finished(
            QStringLiteral("%1 crashed (signal %2)").arg(m_name).arg(m_process->exitCode()), -1);
    else
        emit finished(QStringLiteral("%1 returned %2").arg(m_name).arg(m_process->exitCode()),
                      m_process->exitCode());
}

} // namespace munteo
