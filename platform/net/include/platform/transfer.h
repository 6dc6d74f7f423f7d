#pragma once
// Downloads a file over http, https or ftp. The bytes go to a temporary file beside the target,
// which is renamed over the target only when the whole transfer succeeded: a failed or
// cancelled download leaves the target as it was and no partial file behind.
#include "platform/feedback.h"

#include <QString>

namespace platform
{

struct TransferOptions {
    // Seconds to wait for the connection.
    long connectTimeoutSeconds = 30;
    // A transfer slower than lowSpeedBytes per second for lowSpeedSeconds is given up.
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 60;
    // The agent name sent to the server; empty: the application's name.
    QString userAgent;

    // Login (ftp, or http authentication); an empty user is ftp's anonymous login. The password
    // is never part of the address, a message or a log line.
    QString user;
    QString password;
    // ftp's ACCT, sent when the server asks for an account after the password.
    QString account;
    // Secured transport for ftp: never, when the server offers it (AUTH TLS), or required
    // (the transfer fails on a server that does not offer it).
    enum class Tls { Never, WhenOffered, Required };
    Tls tls = Tls::Never;
    // Certificates (PEM) trusted in place of the system's, e.g. a private server's own;
    // empty: the system's store.
    QString caFile;
    // ftp data connections: passive (the client connects) or active (the server connects back).
    bool passive = true;
};

struct TransferResult {
    bool ok = false;
    bool cancelled = false;
    long responseCode = 0;     // the server's last status (http) or reply (ftp) code; 0 when none
    QString error;             // why it failed, for the user; empty on success
    qint64 announcedSize = -1; // the size the server announced before the transfer; -1: none
};

// Downloads address into target, following redirects. An http status of 400 or more is a
// failure. Progress (percent of the announced size) and cancel go through feedback, which may
// be null; cancel is polled while the transfer runs.
TransferResult downloadFile(const QString &address, const QString &target,
                            Feedback *feedback = nullptr, const TransferOptions &options = {});

// The transfer library's name and version with what it was built with, for a log.
QString transferLibraryVersion();

} // namespace platform
