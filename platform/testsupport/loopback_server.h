#pragma once
// A small http server on 127.0.0.1 for tests of downloads: each path gets a fixed reply.
// It runs on its own thread and answers one request per connection.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace testsupport
{

struct HttpReply {
    int status = 200;
    QByteArray body;
    QByteArray location; // a Location header (for redirects)
    // A server that stalls: it sends this many bytes of the body, then nothing more until the
    // client hangs up (at most half a minute); -1 sends the whole body.
    qsizetype stallAfter = -1;
};

class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // Paths without a reply get 404.
    void setReply(const QString &path, const HttpReply &reply);
    QString url(const QString &path) const;
    int port() const { return m_port; }
    int requests() const { return m_requests.load(); }

    // A port on which nothing listens (bound, then closed).
    static int closedPort();

private:
    void serve();
    void answer(int client);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::map<QString, HttpReply> m_replies;
    std::thread m_thread;
};

} // namespace testsupport
