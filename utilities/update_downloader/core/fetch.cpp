/*
 * Turns the settings typed for a server into a request, the request into an FTP address, and runs
 * the download through the platform's transfer code. The fetcher builds the address itself, so
 * callers pass just the request.
 */
#include "utilities/update_downloader/core/fetch.h"

#include "platform/transfer.h"

#include <QUrl>

namespace selvak
{

FetchRequest fetchRequest(const QString &host, const QString &port, const QString &user,
                          const QString &password, const QString &account, const QString &hostDir,
                          const QString &file, bool requireTls, bool passive, const QString &caFile)
{
    FetchRequest r;
    r.host = host.trimmed();
    bool ok = false;
    const int p = port.trimmed().toInt(&ok);
    // "2121" is taken as it is; an empty text, "abc", "0" or "70000" falls back to 21.
    r.port = ok && p > 0 && p < 65536 ? p : 21;
    r.user = user.trimmed();
    // Not trimmed, unlike host and user, since blanks can belong to a password.
    r.password = password;
    r.account = account;
    QString dir = hostDir.trimmed();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    r.remotePath = dir.isEmpty() ? file : dir + QLatin1Char('/') + file;
    r.requireTls = requireTls;
    r.passive = passive;
    r.caFile = caFile;
    return r;
}

QString fetchAddress(const FetchRequest &request)
{
    QString host = request.host;
    // An IPv6 host needs brackets, or its colons would run into the port: "::1" becomes "[::1]".
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    QString address = QStringLiteral("ftp://%1:%2/").arg(host).arg(request.port);
    const QStringList parts = request.remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i)
            address += QLatin1Char('/');
        // Encoding part by part keeps the separating slashes, while a blank becomes %20 and a "#"
        // cannot cut the path short.
        address += QString::fromLatin1(QUrl::toPercentEncoding(parts[i]));
    }
    return address;
}

Fetcher serverFetcher()
{
    return [](const FetchRequest &request, const QString &target, platform::Feedback *feedback) {
        platform::TransferOptions options;
        options.connectTimeoutSeconds = 15;
        // User and password travel in the options and stay out of the address.
        options.user = request.user;
        options.password = request.password;
        options.account = request.account;
        options.tls = request.requireTls ? platform::TransferOptions::Tls::Required
                                         : platform::TransferOptions::Tls::WhenOffered;
        options.caFile = request.caFile;
        options.passive = request.passive;
        const platform::TransferResult t =
            platform::downloadFile(fetchAddress(request), target, feedback, options);
        FetchResult result;
        result.ok = t.ok;
        result.cancelled = t.cancelled;
        result.error = t.error;
        // A negative size means none was announced; result.size then keeps its initial value.
        if (t.announcedSize >= 0)
            result.size = t.announcedSize;
        return result;
    };
}

} // namespace selvak
