#include "platform/transfer.h"

#include "platform/net/src/curl_common.h"
#include "platform/text_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace platform
{

namespace
{

using curlsupport::EasyHandle;

struct TransferState {
    AtomicFile *file = nullptr;
    Feedback *feedback = nullptr;
    bool writeFailed = false;
    int lastPercent = -1;
};

size_t writeChunk(char *data, size_t size, size_t count, void *user)
{
    auto *state = static_cast<TransferState *>(user);
    const qint64 bytes = static_cast<qint64>(size * count);
    if (!state->file->write(data, bytes)) {
        state->writeFailed = true;
        return 0; // makes curl stop with a write error
    }
    return static_cast<size_t>(bytes);
}

int onTransferProgress(void *user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto *state = static_cast<TransferState *>(user);
    if (!state->feedback)
        return 0;
    if (total > 0) {
        const int percent = static_cast<int>(now * 100 / total);
        if (percent != state->lastPercent) {
            state->lastPercent = percent;
            state->feedback->progress(percent);
        }
    }
    return state->feedback->isCancelled() ? 1 : 0;
}

bool supportedScheme(const QString &address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("ftp");
}

} // namespace

TransferResult downloadFile(const QString &address, const QString &target, Feedback *feedback,
                            const TransferOptions &options)
{
    TransferResult result;
    if (!supportedScheme(address)) {
        result.error =
            QStringLiteral("The address %1 is not an http, https or ftp address.").arg(address);
        return result;
    }
    curlsupport::initialiseOnce();
    EasyHandle easy;
    if (!easy.get()) {
        result.error = QStringLiteral("The transfer library could not be started.");
        return result;
    }

    AtomicFile file(target);
    if (!file.open()) {
        result.error = QStringLiteral("The file %1 cannot be written: %2")
                           .arg(QDir::toNativeSeparators(target), file.cause());
        return result;
    }
    TransferState state{&file, feedback};
    if (feedback)
        feedback->message(QStringLiteral("Downloading %1").arg(address));

    const QByteArray url = address.toUtf8();
    QByteArray agent = options.userAgent.toUtf8();
    if (agent.isEmpty())
        agent = QCoreApplication::applicationName().toUtf8();
    if (agent.isEmpty())
        agent = QByteArrayLiteral("KAVEL45");
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL *h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytes);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, options.lowSpeedSeconds);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeChunk);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onTransferProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curlsupport::applyConnection(h, options);

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.responseCode);
    curl_off_t announced = -1;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
        announced >= 0)
        result.announcedSize = static_cast<qint64>(announced);

    if (code == CURLE_ABORTED_BY_CALLBACK || platform::cancelled(feedback)) {
        file.cancel();
        result.cancelled = true;
        result.error = QStringLiteral("The download was cancelled.");
        return result;
    }
    if (code != CURLE_OK) {
        file.cancel();
        if (state.writeFailed)
            result.error = QStringLiteral("The file %1 cannot be written: %2")
                               .arg(QDir::toNativeSeparators(target), file.cause());
        else if (code == CURLE_HTTP_RETURNED_ERROR)
            result.error =
                QStringLiteral("The server answered with status %1.").arg(result.responseCode);
        else
            result.error = curlsupport::failureText(code, errorBuffer);
        return result;
    }
    if (!file.commit()) {
        result.error = QStringLiteral("The file %1 cannot be written: %2")
                           .arg(QDir::toNativeSeparators(target), file.cause());
        return result;
    }
    if (feedback)
        feedback->progress(100);
    result.ok = true;
    return result;
}

QString transferLibraryVersion()
{
    return QString::fromLatin1(curl_version());
}

} // namespace platform
