/*
 * Runs Xvfb as a child process and switches DISPLAY for the current process. start() learns the
 * display from the child's standard output, and that name is in the form DisplayFor puts into the
 * environment.
 */
#include "platform/testsupport/own_x_server.h"

#include <QFile>
#include <QStandardPaths>

namespace testsupport
{

OwnXServer::~OwnXServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        // The server gets ten seconds to end by itself before it is killed.
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(10000);
        }
    }
}

QString OwnXServer::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

bool OwnXServer::start(QString *why)
{
    auto fail = [&](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    const QString xvfb = program();
    if (xvfb.isEmpty())
        return fail(QStringLiteral("Xvfb is not installed."));
    // The server picks a free display itself and writes its number once it takes connections.
    m_server.setProgram(xvfb);
    // "-displayfd 1" sends the display number to standard output, the pipe read below. "-noreset"
    // keeps the server from resetting when its last client leaves.
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset")});
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start();
    if (!m_server.waitForStarted(30000))
        return fail(QStringLiteral("Xvfb did not start: ") + m_server.errorString());
    QByteArray out;
    // The number may come in pieces, so only a newline completes it: "99\n" becomes ":99". The
    // timeout applies to each wait, not to the whole loop.
    while (!out.contains('\n')) {
        if (!m_server.waitForReadyRead(60000))
            return fail(QStringLiteral("Xvfb named no display."));
        out += m_server.readAllStandardOutput();
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(out.left(out.indexOf('\n')).trimmed());
    return true;
}

// An unset variable and an empty one both read as empty bytes, so m_wasSet tells the destructor
// whether to restore or unset. Nested objects must end in reverse order to bring back the first
// value.
DisplayFor::DisplayFor(const QString &display)
    : m_before(qgetenv("DISPLAY")), m_wasSet(qEnvironmentVariableIsSet("DISPLAY"))
{
    qputenv("DISPLAY", display.toLocal8Bit());
}

DisplayFor::~DisplayFor()
{
    if (m_wasSet)
        qputenv("DISPLAY", m_before);
    else
        qunsetenv("DISPLAY");
}

QStringList standInWindowLog(const QString &path)
{
    QFile f(path);
    // A log that cannot be opened, such as one not yet written, counts as no lines.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace testsupport
