#include "platform/testsupport/start_signal.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace testsupport
{

StartSignal::StartSignal(const QString &folder)
    : m_path(QDir(folder).filePath(QStringLiteral("started")))
{
    ::mkfifo(QFile::encodeName(m_path).constData(), 0600);
}

StartSignal::~StartSignal()
{
    QFile::remove(m_path);
}

bool StartSignal::wait(int timeoutMs)
{
    // Opened without blocking, the pipe waits in poll() for the first writer's line; until a
    // writer has come, poll() reports nothing, so no writer is waited for to the time limit.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool said = false;
    while (!said) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, int(left.count())) <= 0)
            break;
        char buffer[64];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        said = got > 0;
        if (got == 0)
            break; // a writer came and went without a word
    }
    ::close(fd);
    return said;
}

} // namespace testsupport
