#pragma once
// An ftp session kept between requests: one handle of the transfer library holds the control
// connection, so a series of requests logs in once. Each request is synchronous and reports
// the server's last reply; a hook sees every command sent (the password masked) and every
// reply line. Paths are taken relative to the session's current directory, which the session
// tracks itself, so a request works the same whether or not the connection was renewed.
// One thread at a time may use a session; abort() and cancel() may be called from any thread.
#include "platform/feedback.h"
#include "platform/ftp_reply.h"
#include "platform/transfer.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

namespace platform
{

struct FtpLogin {
    QString host;
    int port = 21;
    // user (empty: anonymous), password, account, secured transport, trusted certificates,
    // passive or active data connections.
    TransferOptions connection;
    // Local ports an active data connection may listen on, "first-last"; empty: any.
    QString activePorts;
    long timeoutSeconds = 15;
};

struct FtpResult {
    bool ok = false;
    bool cancelled = false;
    QString error;    // why it failed, for the user; empty on success
    FtpReply reply;   // the server's last reply
    qint64 bytes = 0; // bytes moved by a transfer
    qint64 size = -1; // the size a size request found
};

class FtpSession
{
public:
    using LineHook = std::function<void(const QString &line)>;
    enum class State { Disconnected = 0, Ready = 1, Busy = 2 };
    enum class PutMode { Store, Append, Resume };

    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    // A different server or user drops the connection.
    void setLogin(const FtpLogin &login);
    const FtpLogin &login() const { return m_login; }
    // Every command sent ("> USER x", "> PASS ********") and every reply line ("< 230 ...").
    void setProtocolHook(LineHook hook) { m_protocol = std::move(hook); }
    // Bytes moved so far by the running transfer (called on the requesting thread).
    void setProgressHook(std::function<void(qint64 bytes)> hook) { m_bytesHook = std::move(hook); }
    // Binary (image) or text transfers.
    void setBinary(bool binary) { m_binary = binary; }

    State state() const { return m_state.load(); }
    bool isConnected() const { return m_state.load() != State::Disconnected; }
    // The server's current directory as the session knows it; empty before the first login.
    QString directory() const { return m_directory; }
    const FtpReply &lastReply() const { return m_reply; }

    // Connects and logs in (user, password and, when asked, account) unless connected.
    FtpResult connect(Feedback *feedback = nullptr);
    // One raw command; a reply of 400 or more is a failure.
    FtpResult command(const QString &line);
    FtpResult changeDirectory(const QString &directory);
    FtpResult parentDirectory();
    FtpResult printDirectory();
    FtpResult makeDirectory(const QString &name);
    FtpResult removeDirectory(const QString &name);
    FtpResult deleteFile(const QString &name);
    FtpResult rename(const QString &from, const QString &to);
    FtpResult size(const QString &name);
    FtpResult system();
    // TYPE I or TYPE A by setBinary.
    FtpResult typeSet();
    // LIST (or NLST with namesOnly) of the current directory into localFile; each line of it
    // also goes to dataLines when given.
    FtpResult list(const QString &localFile, bool namesOnly, Feedback *feedback = nullptr,
                   const LineHook &dataLines = {});
    // RETR of remote into localFile. From 0 the file is replaced only after the whole transfer;
    // from resumeAt > 0 (REST) the local file keeps its first resumeAt bytes and receives the
    // rest after them.
    FtpResult get(const QString &remote, const QString &localFile, qint64 resumeAt = 0,
                  Feedback *feedback = nullptr);
    // STOR (APPE for Append, REST then the rest of the file for Resume) of localFile as remote.
    FtpResult put(const QString &localFile, const QString &remote, PutMode mode = PutMode::Store,
                  qint64 resumeAt = 0, Feedback *feedback = nullptr);
    // QUIT, then the connection is closed.
    FtpResult quit();
    // Drops the connection at once; a running request ends as cancelled.
    void abort();
    // Ends the running transfer (as cancelled); the next request connects again if needed.
    void cancel() { m_cancel.store(true); }

    // The path of name in the current directory (absolute names as they are).
    QString resolve(const QString &name) const;

    // For the transfer library's protocol callback: a chunk of commands sent or replies read.
    void protocolData(int kind, const char *data, size_t size);

private:
    struct Request;
    FtpResult perform(Request &request, Feedback *feedback);
    FtpResult quoted(const QStringList &commands);
    void noteReply(const FtpReply &reply);
    QByteArray address(const QString &path, bool directory) const;

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    FtpLogin m_login;
    LineHook m_protocol;
    std::function<void(qint64)> m_bytesHook;
    bool m_binary = true;
    std::atomic<State> m_state{State::Disconnected};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_dropRequested{false};
    QString m_directory;
    FtpReply m_reply;
    QString m_lastVerb;       // the command word last sent
    FtpReplyReader m_replies; // reply lines, one split between two chunks kept
    QStringList m_quoteVerbs; // the command words of the raw commands being sent
    FtpReply m_refusal;       // the first refusal of one of them
};

} // namespace platform
