/*
 * Runs a Python FTP server as a child process for tests. The constructor blocks until the script
 * prints its port, the process ends or a minute passes; without a port it keeps the output as the
 * failure text and stops the child.
 */
#include "platform/testsupport/ftp_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace testsupport
{

namespace
{

// The system's python carries the ftp server library; a python of the user's own may not.
QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
               ? QStringLiteral("/usr/bin/python3")
               : QStringLiteral("python3");
}

} // namespace

FtpTestServer::FtpTestServer(const Options &options) : m_options(options)
{
    QStringList args{QStringLiteral(KAVEL_SOURCE_DIR "/platform/testsupport/ftp_server.py"),
                     options.root, options.user, options.password};
    if (options.tls) {
        args << QStringLiteral("--tls") << options.certificateFolder;
        if (options.tlsRequired)
            args << QStringLiteral("--tls-required");
    }
    // Separate channels keep error output from mixing with the PORT line.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python(), args);
    // A loaded machine may take a while to start python and make a key.
    const QDeadlineTimer deadline(60000);
    QByteArray out;
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(200);
        out += m_process.readAllStandardOutput();
        const qsizetype at = out.indexOf("PORT ");
        // Output can arrive in pieces, so the number is read only once its line end is there:
        // "PORT 2121\n" has its line end at 9, and 9 - 0 - 5 leaves the four digits.
        if (at >= 0 && out.indexOf('\n', at) > at) {
            m_port = out.mid(at + 5, out.indexOf('\n', at) - at - 5).trimmed().toInt();
            return;
        }
    }
    m_failure = QString::fromLocal8Bit(out + m_process.readAllStandardError());
    stop();
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

QString FtpTestServer::caFile() const
{
    return QDir(m_options.certificateFolder).filePath(QStringLiteral("ca.pem"));
}

void FtpTestServer::stop()
{
    // A second call, as from the destructor after a failed start, finds nothing running.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_port = 0;
}

} // namespace testsupport
