/*
 * Serves fixed HTTP replies over plain IPv4 sockets. The constructor opens the listening socket,
 * then one worker thread loops in serve() and finishes each connection in answer() before it
 * accepts the next. Callers share the reply map with that thread under a mutex, and the stop flag
 * and request count as atomics, so replies may be set while it runs.
 */
#include "platform/testsupport/loopback_server.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace testsupport
{

namespace
{

// Binding to port 0 makes the system pick a free port, which getsockname() reads back into port.
// The caller owns the returned descriptor and must close it.
int bindLoopback(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // send() may take only part of the data: if 600 of 1000 bytes go, the next turn sends the
        // other 400. MSG_NOSIGNAL makes a client that hung up an error here instead of a SIGPIPE
        // that would end the program.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LoopbackServer::LoopbackServer()
{
    m_listen = bindLoopback(m_port);
    ::listen(m_listen, 16);
    m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    m_stop = true;
    // The join comes before the close because serve() polls the listening socket until it sees the
    // flag.
    m_thread.join();
    ::close(m_listen);
}

void LoopbackServer::setReply(const QString &path, const HttpReply &reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path] = reply;
}

QString LoopbackServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

int LoopbackServer::closedPort()
{
    int port = 0;
    const int fd = bindLoopback(port);
    ::close(fd);
    return port;
}

void LoopbackServer::serve()
{
    while (!m_stop) {
        pollfd waiting{m_listen, POLLIN, 0};
        // The short timeout brings the loop back to m_stop while no client connects.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        answer(client);
        ::close(client);
    }
}

void LoopbackServer::answer(int client)
{
    QByteArray request;
    char buffer[4096];
    // The headers may arrive in pieces, so reading goes on until the blank line that ends them. A
    // client silent for two seconds is dropped without being counted.
    while (!request.contains("\r\n\r\n")) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 2000) <= 0)
            return;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<int>(got));
    }
    ++m_requests;
    // "GET /a?x=1 HTTP/1.1" gives the path "/a?x=1": the query is part of the key that setReply()
    // must have been given.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();

    HttpReply reply;
    {
        // The reply is copied so that the lock is free again before the sending, which may stall.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_replies.find(path);
        if (it == m_replies.end())
            reply = HttpReply{404, "<html><body>Not found</body></html>", {}};
        else
            reply = it->second;
    }
    // Content-Length states the whole body even for a stalling reply, so the client keeps waiting
    // for the rest.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                      reasonOf(reply.status) +
                      "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                      "\r\nConnection: close\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    head += "\r\n";
    if (!sendAll(client, head.constData(), static_cast<size_t>(head.size())))
        return;
    // With a body of 100 bytes, a stallAfter of 10 sends 10 and stalls, while 500 is cut to 100
    // and ends as a whole reply.
    const qsizetype sent =
        reply.stallAfter < 0 ? reply.body.size() : std::min(reply.stallAfter, reply.body.size());
    if (!sendAll(client, reply.body.constData(), static_cast<size_t>(sent)) ||
        sent == reply.body.size())
        return;
    // Stalled: the rest only goes once the client has hung up, which it does when it cancels.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!m_stop && std::chrono::steady_clock::now() < giveUp) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        if (::recv(client, buffer, sizeof buffer, 0) <= 0)
            return;
    }
}

} // namespace testsupport
