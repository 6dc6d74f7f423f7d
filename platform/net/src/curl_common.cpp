#include "platform/net/src/curl_common.h"

#include <QDir>
#include <mutex>

namespace platform::curlsupport
{

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applyConnection(CURL *h, const TransferOptions &options, const QString &activePorts)
{
    // The login goes in its own options, never into the address, so a password with "@" or
    // ":" needs no escaping and never shows in an address.
    if (!options.user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, options.user.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, options.password.toUtf8().constData());
    }
    if (!options.account.isEmpty())
        curl_easy_setopt(h, CURLOPT_FTP_ACCOUNT, options.account.toUtf8().constData());
    switch (options.tls) {
    case TransferOptions::Tls::Never:
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        break;
    case TransferOptions::Tls::WhenOffered:
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        break;
    case TransferOptions::Tls::Required:
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        break;
    }
    // AUTH TLS first (the current name), AUTH SSL only when a server refuses it.
    if (options.tls != TransferOptions::Tls::Never)
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    if (!options.caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO,
                         QDir::toNativeSeparators(options.caFile).toLocal8Bit().constData());
    if (options.passive) {
        curl_easy_setopt(h, CURLOPT_FTPPORT, nullptr);
    } else {
        const QByteArray port =
            (QStringLiteral("-") +
             (activePorts.isEmpty() ? QString() : QLatin1Char(':') + activePorts))
                .toLatin1();
        curl_easy_setopt(h, CURLOPT_FTPPORT, port.constData());
    }
}

QString failureText(CURLcode code, const char *errorBuffer)
{
    return QString::fromUtf8(errorBuffer && errorBuffer[0] ? errorBuffer
                                                           : curl_easy_strerror(code));
}

} // namespace platform::curlsupport
