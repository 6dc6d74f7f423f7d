/*
 * Creates real write failures for tests, either by lowering the process's file-size limit or by
 * mounting a tiny tmpfs that can be filled or made read-only. The mount helpers change the
 * namespaces of the calling process, so they belong inside a job given to inChild, whose result
 * text comes back through a pipe. Within such a job mountSmallDisk goes first, since
 * makeDiskReadOnly remounts what it mounted.
 */
#include "platform/testsupport/write_limit.h"

#include <QFile>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport
{

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    // SIGXFSZ kills a process by default, so it is ignored before the limit drops; a write past
    // the limit then returns an error instead.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = m_old;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without privileges.
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit goes back before the handler, so no write meets the small limit with the signal
    // active.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

std::string inChild(const std::function<std::string()> &job)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "child failed: no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string out = job();
        // A pipe may take only part of the text per write, so the loop goes on from what has been
        // sent.
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        // _exit skips the exit handlers and static destructors copied from the parent, which must
        // run only there.
        _exit(0);
    }
    // The parent's copy of the write end has to be closed, or read would never see the end of the
    // data.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    // Read to the end before waiting: a child with more text than the pipe holds would block, and
    // waitpid with it.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return out;
}

bool mountSmallDisk(const QString &folder, const char *size)
{
    if (unshare(CLONE_NEWNS) != 0) {
        // The ids are read before unshare, because inside a new user namespace they are unmapped
        // until the maps are written.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto put = [](const char *file, const std::string &text) {
            QFile f(QString::fromLatin1(file));
            return f.open(QIODevice::WriteOnly) &&
                   f.write(text.data(), qint64(text.size())) == qint64(text.size());
        };
        // An unprivileged process may write gid_map only after setgroups has been denied.
        put("/proc/self/setgroups", "deny");
        // Maps root inside to the caller outside: uid 1000 gives "0 1000 1", a range of one id.
        if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    const std::string options = std::string("size=") + size;
    // Making the whole tree private first keeps the new mount from spreading to the namespace it
    // was copied from.
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options.c_str()) == 0;
}

bool makeDiskReadOnly(const QString &folder)
{
    return mount(nullptr, folder.toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
}

void fillDisk(const QString &folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    // Unbuffered, so a full disk shows in the result of write itself and not at a later flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(1024, 'f');
    while (filler.write(block) > 0) {
    }
    // Single bytes take up whatever space is left that refuses a whole block.
    const QByteArray byte(1, 'f');
    while (filler.write(byte) > 0) {
    }
}

} // namespace testsupport
