#include "utilities/update_downloader/core/fetch.h"

namespace selvak
{

FetchRequest fetchRequest(const QString &host, const QString &port, const QString &user,
                          const QString &password, const QString &account, const QString &hostDir,
                          const QString &file, bool requireTls, bool passive)
{
    FetchRequest r;
    r.host = host.trimmed();
    bool ok = false;
    const int p = port.trimmed().toInt(&ok);
    r.port = ok && p > 0 && p < 65536 ? p : 21;
    r.user = user.trimmed();
    r.password = password;
    r.account = account;
    QString dir = hostDir.trimmed();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    r.remotePath = dir.isEmpty() ? file : dir + QLatin1Char('/') + file;
    r.requireTls = requireTls;
    r.passive = passive;
    return r;
}

} // namespace selvak
