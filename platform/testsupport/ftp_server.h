#pragma once
// A local ftp server for tests of ftp transfers (a python ftp server library on 127.0.0.1,
// port chosen by the system): a user with a password and anonymous, both with every right on
// the served folder; optionally secured with a self-signed certificate for 127.0.0.1.
#include <QProcess>
#include <QString>

namespace testsupport
{

class FtpTestServer
{
public:
    struct Options {
        QString root; // the folder served
        QString user = QStringLiteral("kavel");
        QString password = QStringLiteral("s3cret:p@ss");
        bool tls = false;
        bool tlsRequired = false;
        QString certificateFolder; // with tls: where ca.pem and server.pem are written
    };
    explicit FtpTestServer(const Options &options);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    // With tls: the certificate to trust.
    QString caFile() const;
    // What the server printed when it did not start.
    QString failure() const { return m_failure; }
    void stop();

private:
    Options m_options;
    QProcess m_process;
    int m_port = 0;
    QString m_failure;
};

} // namespace testsupport
