#include "platform/ftp_session.h"

#include "platform/net/src/curl_common.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace platform
{

struct FtpSession::Handle {
    curlsupport::EasyHandle easy;
};

struct FtpSession::Request {
    QString path;          // the server path the address names; empty: the login directory
    bool directory = true; // the address names a directory
    QStringList quote;     // commands sent after the login, before any transfer
    bool transfer = false; // false: commands only, no data connection
    bool namesOnly = false;
    // Download: each chunk of data; false stops the transfer with a write error.
    std::function<bool(const char *, size_t)> sink;
    qint64 resumeDownload = 0;
    // Upload.
    QFile *source = nullptr;
    bool append = false;
    qint64 resumeUpload = 0;
    bool writeFailed = false;
    // A file transfer: the type (binary or text) is set right before it.
    bool setType = false;
};

namespace
{

struct ProgressState {
    FtpSession *session = nullptr;
    Feedback *feedback = nullptr;
    std::atomic<bool> *cancel = nullptr;
    std::function<void(qint64)> *bytesHook = nullptr;
    int lastPercent = -1;
};

int onSessionProgress(void *user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                      curl_off_t upNow)
{
    auto *state = static_cast<ProgressState *>(user);
    const curl_off_t total = upTotal > 0 ? upTotal : downTotal;
    const curl_off_t now = upTotal > 0 ? upNow : downNow;
    if (state->feedback && total > 0) {
        const int percent = static_cast<int>(now * 100 / total);
        if (percent != state->lastPercent) {
            state->lastPercent = percent;
            state->feedback->progress(percent);
        }
    }
    if (state->bytesHook && *state->bytesHook && now > 0)
        (*state->bytesHook)(static_cast<qint64>(now));
    return (state->cancel->load() || platform::cancelled(state->feedback)) ? 1 : 0;
}

size_t onData(char *data, size_t size, size_t count, void *user)
{
    auto *request = static_cast<std::function<bool(const char *, size_t)> *>(user);
    return (*request)(data, size * count) ? size * count : 0;
}

size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *file = static_cast<QFile *>(user);
    const qint64 read = file->read(buffer, static_cast<qint64>(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(read);
}

int onSeek(void *user, curl_off_t offset, int origin)
{
    auto *file = static_cast<QFile *>(user);
    if (origin != SEEK_SET)
        return CURL_SEEKFUNC_CANTSEEK;
    return file->seek(static_cast<qint64>(offset)) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

struct QuoteList {
    curl_slist *list = nullptr;
    ~QuoteList() { curl_slist_free_all(list); }
};

QString nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

FtpSession::FtpSession() : m_handle(std::make_unique<Handle>()) {}

FtpSession::~FtpSession() = default;

void FtpSession::setLogin(const FtpLogin &login)
{
    const bool sameServer = login.host == m_login.host && login.port == m_login.port &&
                            login.connection.user == m_login.connection.user &&
                            login.connection.tls == m_login.connection.tls;
    m_login = login;
    if (!sameServer && state() == State::Ready) {
        m_handle->easy.renew();
        m_state = State::Disconnected;
        m_directory.clear();
    }
}

QString FtpSession::resolve(const QString &name) const
{
    if (name.startsWith(QLatin1Char('/')) || m_directory.isEmpty())
        return name;
    if (name.isEmpty())
        return m_directory;
    return m_directory.endsWith(QLatin1Char('/')) ? m_directory + name
                                                  : m_directory + QLatin1Char('/') + name;
}

QByteArray FtpSession::address(const QString &path, bool directory) const
{
    QString host = m_login.host.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 address
    QByteArray url = "ftp://" + QUrl::toAce(host) + ':' + QByteArray::number(m_login.port) + '/';
    QString p = path;
    // "%2F" makes the path absolute on the server rather than below the login directory.
    if (p.startsWith(QLatin1Char('/'))) {
        url += "%2F";
        p = p.mid(1);
    }
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        url += QUrl::toPercentEncoding(parts[i]);
        if (i + 1 < parts.size() || directory)
            url += '/';
    }
    // A directory's address ends with "/" (the root being "%2F/"), else it names a file.
    if (directory && !url.endsWith('/'))
        url += '/';
    return url;
}

void FtpSession::noteReply(const FtpReply &reply)
{
    m_reply = reply;
    if (m_reply.code >= 400 && m_refusal.code == 0 && m_quoteVerbs.contains(m_lastVerb))
        m_refusal = m_reply;
    if (m_reply.code == 257 && m_lastVerb == QLatin1String("PWD")) {
        // 257 "<path>" with doubled quotes inside the path.
        static const QRegularExpression quoted(QStringLiteral("^\"((?:[^\"]|\"\")*)\""));
        const auto q = quoted.match(m_reply.text);
        if (q.hasMatch())
            m_directory = q.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
}

void FtpSession::protocolData(int kind, const char *data, size_t size)
{
    if (kind == CURLINFO_HEADER_OUT) {
        const QString text = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QString verb = line.section(QLatin1Char(' '), 0, 0).toUpper();
            m_lastVerb = verb;
            const QString shown =
                verb == QLatin1String("PASS") ? QStringLiteral("PASS ********") : line;
            if (m_protocol)
                m_protocol(QStringLiteral("> ") + shown);
        }
    } else if (kind == CURLINFO_HEADER_IN) {
        m_replies.take(data, size, [this](const QString &line, const FtpReply *ended) {
            if (ended)
                noteReply(*ended);
            if (m_protocol)
                m_protocol(QStringLiteral("< ") + line);
        });
    }
}

namespace
{

int onDebug(CURL *, curl_infotype kind, char *data, size_t size, void *user)
{
    static_cast<FtpSession *>(user)->protocolData(kind, data, size);
    return 0;
}

} // namespace

FtpResult FtpSession::perform(Request &request, Feedback *feedback)
{
    FtpResult result;
    curlsupport::initialiseOnce();
    if (!m_handle->easy.get())
        m_handle->easy.renew();
    CURL *h = m_handle->easy.get();
    if (!h) {
        result.error = QStringLiteral("The transfer library could not be started.");
        return result;
    }
    if (m_login.host.trimmed().isEmpty()) {
        result.error = QStringLiteral("No host name is set.");
        return result;
    }
    const bool wasConnected = isConnected();
    m_state = State::Busy;
    m_cancel = false;
    m_replies.clear();
    curl_easy_reset(h); // options only: the connection stays open for the next request

    const QByteArray url = address(request.path, request.directory);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_login.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, m_login.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    // Every command names its whole path: the server's working directory never matters.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, m_binary ? 0L : 1L);
    curlsupport::applyConnection(h, m_login.connection, m_login.activePorts);

    ProgressState progress{this, feedback, &m_cancel, &m_bytesHook};
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onSessionProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    QuoteList quote;
    for (const QString &c : request.quote)
        quote.list = curl_slist_append(quote.list, c.toUtf8().constData());
    if (quote.list)
        curl_easy_setopt(h, CURLOPT_QUOTE, quote.list);
    if (!request.transfer)
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    // A TYPE sent as a raw command is not known to the library, which skips the TYPE it
    // believes already set; the session's own TYPE right before each file transfer keeps the
    // transfer in the mode asked for.
    QuoteList prequote;
    if (request.setType) {
        prequote.list = curl_slist_append(prequote.list, m_binary ? "TYPE I" : "TYPE A");
        curl_easy_setopt(h, CURLOPT_PREQUOTE, prequote.list);
    }
    if (request.namesOnly)
        curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
    if (request.sink) {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &request.sink);
    }
    if (request.resumeDownload > 0)
        curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE,
                         static_cast<curl_off_t>(request.resumeDownload));
    if (request.source) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(h, CURLOPT_READDATA, request.source);
        curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, onSeek);
        curl_easy_setopt(h, CURLOPT_SEEKDATA, request.source);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.source->size()));
        if (request.append)
            curl_easy_setopt(h, CURLOPT_APPEND, 1L);
        if (request.resumeUpload > 0)
            curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE,
                             static_cast<curl_off_t>(request.resumeUpload));
    }

    const CURLcode code = curl_easy_perform(h);
    result.reply = m_reply;
    curl_off_t moved = 0;
    if (request.source)
        curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &moved);
    else
        curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &moved);
    result.bytes = static_cast<qint64>(moved);

    // The connection is kept when the library still holds it open.
    curl_socket_t socket = CURL_SOCKET_BAD;
    const bool open = curl_easy_getinfo(h, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
                      socket != CURL_SOCKET_BAD;
    const bool dropped = m_dropRequested.exchange(false);
    if (dropped)
        m_handle->easy.renew();
    m_state = (open && !dropped) ? State::Ready : State::Disconnected;
    if (!isConnected() && !wasConnected && code != CURLE_OK)
        m_directory.clear();

    if (code == CURLE_OK) {
        result.ok = true;
    } else if (code == CURLE_ABORTED_BY_CALLBACK || dropped) {
        result.cancelled = true;
        result.error = QStringLiteral("The request was cancelled.");
    } else if (request.writeFailed) {
        result.error = QStringLiteral("The local file cannot be written.");
    } else if (code == CURLE_LOGIN_DENIED) {
        result.error = QStringLiteral("The server refused the login: %1 %2")
                           .arg(m_reply.code)
                           .arg(m_reply.text);
    } else if (code == CURLE_QUOTE_ERROR || code == CURLE_REMOTE_FILE_NOT_FOUND ||
               code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_FTP_COULDNT_RETR_FILE ||
               code == CURLE_UPLOAD_FAILED) {
        result.error = QStringLiteral("The server refused the request: %1 %2")
                           .arg(m_reply.code)
                           .arg(m_reply.text);
    } else {
        result.error = curlsupport::failureText(code, errorBuffer);
    }
    return result;
}

FtpResult FtpSession::connect(Feedback *feedback)
{
    if (isConnected()) {
        FtpResult r;
        r.ok = true;
        r.reply = m_reply;
        return r;
    }
    Request request;
    FtpReply login;
    // The login's own reply (230, or the refusal) is what a caller checks, not the PWD after it.
    const LineHook outer = m_protocol;
    m_protocol = [&](const QString &line) {
        if (m_lastVerb == QLatin1String("PASS") || m_lastVerb == QLatin1String("USER") ||
            m_lastVerb == QLatin1String("ACCT"))
            login = m_reply;
        if (outer)
            outer(line);
    };
    FtpResult r = perform(request, feedback);
    m_protocol = outer;
    if (login.code != 0) {
        r.reply = login;
        m_reply = login;
    }
    return r;
}

FtpResult FtpSession::quoted(const QStringList &commands)
{
    Request request;
    // "*": the library goes on after a refused command and keeps the connection; the refusal
    // is taken from the reply instead.
    for (const QString &c : commands)
        request.quote << QLatin1Char('*') + c;
    m_quoteVerbs.clear();
    for (const QString &c : commands)
        m_quoteVerbs << c.section(QLatin1Char(' '), 0, 0).toUpper();
    m_refusal = FtpReply();
    FtpResult r = perform(request, nullptr);
    m_quoteVerbs.clear();
    if (r.ok && m_refusal.code >= 400) {
        r.ok = false;
        r.reply = m_refusal;
        m_reply = m_refusal;
        r.error = QStringLiteral("The server refused the request: %1 %2")
                      .arg(m_refusal.code)
                      .arg(m_refusal.text);
    }
    return r;
}

FtpResult FtpSession::command(const QString &line)
{
    QStringList commands;
    // A relative name in a raw command means the session's directory, whatever the server's.
    if (!m_directory.isEmpty() && isConnected())
        commands << QStringLiteral("CWD ") + m_directory;
    commands << line;
    return quoted(commands);
}

FtpResult FtpSession::changeDirectory(const QString &directory)
{
    if (!isConnected())
        if (FtpResult c = connect(); !c.ok)
            return c;
    return quoted({QStringLiteral("CWD ") + resolve(directory), QStringLiteral("PWD")});
}

FtpResult FtpSession::parentDirectory()
{
    if (!isConnected())
        if (FtpResult c = connect(); !c.ok)
            return c;
    return quoted({QStringLiteral("CWD ") + resolve(QString()), QStringLiteral("CDUP"),
                   QStringLiteral("PWD")});
}

FtpResult FtpSession::printDirectory()
{
    if (!isConnected())
        if (FtpResult c = connect(); !c.ok)
            return c;
    if (m_directory.isEmpty())
        return quoted({QStringLiteral("PWD")});
    return quoted({QStringLiteral("CWD ") + m_directory, QStringLiteral("PWD")});
}

FtpResult FtpSession::makeDirectory(const QString &name)
{
    return quoted({QStringLiteral("MKD ") + resolve(name)});
}

FtpResult FtpSession::removeDirectory(const QString &name)
{
    return quoted({QStringLiteral("RMD ") + resolve(name)});
}

FtpResult FtpSession::deleteFile(const QString &name)
{
    return quoted({QStringLiteral("DELE ") + resolve(name)});
}

FtpResult FtpSession::rename(const QString &from, const QString &to)
{
    return quoted({QStringLiteral("RNFR ") + resolve(from), QStringLiteral("RNTO ") + resolve(to)});
}

FtpResult FtpSession::size(const QString &name)
{
    // Servers refuse SIZE in text mode.
    FtpResult r = quoted({QStringLiteral("TYPE I"), QStringLiteral("SIZE ") + resolve(name)});
    if (r.ok) {
        bool ok = false;
        const qint64 s = r.reply.text.trimmed().toLongLong(&ok);
        if (r.reply.code == 213 && ok)
            r.size = s;
    }
    return r;
}

FtpResult FtpSession::system()
{
    return quoted({QStringLiteral("SYST")});
}

FtpResult FtpSession::typeSet()
{
    return quoted({m_binary ? QStringLiteral("TYPE I") : QStringLiteral("TYPE A")});
}

FtpResult FtpSession::list(const QString &localFile, bool namesOnly, Feedback *feedback,
                           const LineHook &dataLines)
{
    AtomicFile file(localFile);
    if (!file.open()) {
        FtpResult r;
        r.error = QStringLiteral("The file %1 cannot be written: %2")
                      .arg(nativeName(localFile), file.cause());
        return r;
    }
    Request request;
    request.path = resolve(QString());
    request.directory = true;
    request.transfer = true;
    request.namesOnly = namesOnly;
    QByteArray partial;
    request.sink = [&](const char *data, size_t size) {
        if (!file.write(data, static_cast<qint64>(size))) {
            request.writeFailed = true;
            return false;
        }
        if (dataLines) {
            partial.append(data, static_cast<qsizetype>(size));
            qsizetype end;
            while ((end = partial.indexOf('\n')) >= 0) {
                QByteArray line = partial.left(end);
                partial.remove(0, end + 1);
                if (line.endsWith('\r'))
                    line.chop(1);
                dataLines(QString::fromUtf8(line));
            }
        }
        return true;
    };
    FtpResult r = perform(request, feedback);
    if (r.ok && dataLines && !partial.isEmpty())
        dataLines(QString::fromUtf8(partial));
    if (r.ok && !file.commit()) {
        r.ok = false;
        r.error = QStringLiteral("The file %1 cannot be written: %2")
                      .arg(nativeName(localFile), file.cause());
    } else if (!r.ok) {
        if (request.writeFailed)
            r.error = QStringLiteral("The file %1 cannot be written: %2")
                          .arg(nativeName(localFile), file.cause());
        file.cancel();
    }
    return r;
}

FtpResult FtpSession::get(const QString &remote, const QString &localFile, qint64 resumeAt,
                          Feedback *feedback)
{
    FtpResult r;
    Request request;
    request.path = resolve(remote);
    request.directory = false;
    request.transfer = true;
    request.setType = true;
    if (resumeAt <= 0) {
        // A whole file replaces the local one only when all of it arrived.
        AtomicFile file(localFile);
        if (!file.open()) {
            r.error = QStringLiteral("The file %1 cannot be written: %2")
                          .arg(nativeName(localFile), file.cause());
            return r;
        }
        request.sink = [&](const char *data, size_t size) {
            const bool ok = file.write(data, static_cast<qint64>(size));
            request.writeFailed = !ok;
            return ok;
        };
        r = perform(request, feedback);
        if (r.ok && !file.commit()) {
            r.ok = false;
            r.error = QStringLiteral("The file %1 cannot be written: %2")
                          .arg(nativeName(localFile), file.cause());
        } else if (!r.ok) {
            if (request.writeFailed)
                r.error = QStringLiteral("The file %1 cannot be written: %2")
                              .arg(nativeName(localFile), file.cause());
            file.cancel();
        }
        return r;
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadWrite)) {
        r.error = QStringLiteral("The file %1 cannot be written: %2")
                      .arg(nativeName(localFile), file.errorString());
        return r;
    }
    if (file.size() < resumeAt) {
        r.error = QStringLiteral("The file %1 holds %2 bytes, fewer than the resume position %3.")
                      .arg(nativeName(localFile))
                      .arg(file.size())
                      .arg(resumeAt);
        return r;
    }
    if (!file.resize(resumeAt) || !file.seek(resumeAt)) {
        r.error = QStringLiteral("The file %1 cannot be written: %2")
                      .arg(nativeName(localFile), file.errorString());
        return r;
    }
    request.resumeDownload = resumeAt;
    request.sink = [&](const char *data, size_t size) {
        const bool ok = file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
        request.writeFailed = !ok;
        return ok;
    };
    r = perform(request, feedback);
    if (!file.flush() && r.ok) {
        r.ok = false;
        r.error = QStringLiteral("The file %1 cannot be written: %2")
                      .arg(nativeName(localFile), file.errorString());
    }
    return r;
}

FtpResult FtpSession::put(const QString &localFile, const QString &remote, PutMode mode,
                          qint64 resumeAt, Feedback *feedback)
{
    FtpResult r;
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("The file %1 cannot be read: %2")
                      .arg(nativeName(localFile), file.errorString());
        return r;
    }
    Request request;
    request.path = resolve(remote);
    request.directory = false;
    request.transfer = true;
    request.setType = true;
    request.source = &file;
    request.append = mode == PutMode::Append;
    if (mode == PutMode::Resume) {
        if (resumeAt > file.size()) {
            r.error =
                QStringLiteral("The file %1 holds %2 bytes, fewer than the resume position %3.")
                    .arg(nativeName(localFile))
                    .arg(file.size())
                    .arg(resumeAt);
            return r;
        }
        request.resumeUpload = resumeAt;
    }
    return perform(request, feedback);
}

FtpResult FtpSession::quit()
{
    FtpResult r;
    if (!isConnected()) {
        r.ok = true;
        return r;
    }
    r = quoted({QStringLiteral("QUIT")});
    // The server closes the connection after its 221.
    if (r.reply.code == 221) {
        r.ok = true;
        r.error.clear();
    }
    m_handle->easy.renew();
    m_state = State::Disconnected;
    return r;
}

void FtpSession::abort()
{
    if (state() == State::Busy) {
        m_dropRequested = true;
        m_cancel = true;
        return;
    }
    m_handle->easy.renew();
    m_state = State::Disconnected;
}

} // namespace platform
