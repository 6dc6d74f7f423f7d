#pragma once
// How the update downloader fetches a file from the update server: one request names the
// server, the login and the file; the bytes go to a temporary file that replaces the target
// only when the whole transfer succeeded. The program passes a fetcher to its window, so the
// transfer itself stays the suite's one download routine and tests can serve files locally.
#include "platform/feedback.h"

#include <QString>
#include <functional>
#include <optional>

namespace selvak
{

struct FetchRequest {
    QString host;
    int port = 21;
    QString user;     // empty: anonymous
    QString password; // never logged
    QString account;
    QString remotePath;      // "<host dir>/<file>"
    bool requireTls = false; // else TLS when the server offers it
    QString caFile;          // certificates trusted in place of the system's
    bool passive = true;
};

struct FetchResult {
    bool ok = false;
    bool cancelled = false;
    QString error;              // for the user, naming the file
    std::optional<qint64> size; // the size the server announced, when it did
};

using Fetcher = std::function<FetchResult(const FetchRequest &request, const QString &target,
                                          platform::Feedback *feedback)>;

// The request for a file of the update server from the connection fields.
FetchRequest fetchRequest(const QString &host, const QString &port, const QString &user,
                          const QString &password, const QString &account, const QString &hostDir,
                          const QString &file, bool requireTls, bool passive,
                          const QString &caFile = QString());

// The ftp address of a request (the login is never part of it).
QString fetchAddress(const FetchRequest &request);

// Fetches through the suite's download routine.
Fetcher serverFetcher();

} // namespace selvak
