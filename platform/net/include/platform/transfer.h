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
};

struct TransferResult {
    bool ok = false;
    bool cancelled = false;
    long responseCode = 0; // the server's last status (http) or reply (ftp) code; 0 when none
    QString error;         // why it failed, for the user; empty on success
};

// Downloads address into target, following redirects. An http status of 400 or more is a
// failure. Progress (percent of the announced size) and cancel go through feedback, which may
// be null; cancel is polled while the transfer runs.
TransferResult downloadFile(const QString &address, const QString &target,
                            Feedback *feedback = nullptr, const TransferOptions &options = {});

} // namespace platform
