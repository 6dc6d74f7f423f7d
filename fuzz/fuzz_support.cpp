#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifdef KAVEL_FUZZ_ENTRY
#include "fuzz/sqlite_pool.h"

#include <dlfcn.h>
#endif

#ifdef KAVEL_FUZZ_ENTRY
// A fuzz program's own AddressSanitizer defaults (ASAN_OPTIONS still overrides them). The
// default quarantine holds 256 MB of freed blocks, so an input that allocates much touches
// fresh pages all the time and runs at half speed. 16 MB still keeps the blocks freed over the
// last several thousand allocations, where a use after free within one input falls.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

// Qt's warnings (a path with a NUL in it, a query on a refused statement) are about the input,
// which the target checks itself, and written to the terminal at every input they cost more
// than the read: a fuzz program passes them over. What is critical or fatal is still written.
namespace
{

const bool quietWarnings = [] {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    return true;
}();

} // namespace

// SQLite's own small blocks come from the pool of sqlite_pool.h, handed over before the engine
// starts (when the program uses SQLite at all).
namespace
{

const bool sqlitePoolSet = [] {
    using Config = int (*)(int, ...);
    static const sqlite3_mem_methods methods = {
        [](int bytes) { return kavelfuzz::sqlitepool::allocate(bytes); },
        [](void *p) { kavelfuzz::sqlitepool::release(p); },
        [](void *p, int bytes) { return kavelfuzz::sqlitepool::reallocate(p, bytes); },
        [](void *p) { return kavelfuzz::sqlitepool::usable(p); },
        [](int bytes) { return kavelfuzz::sqlitepool::roundUp(bytes); },
        [](void *) { return SQLITE_OK; },
        [](void *) {},
        nullptr};
    if (auto config = reinterpret_cast<Config>(dlsym(RTLD_DEFAULT, "sqlite3_config")))
        return config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    return false;
}();

} // namespace
#endif

namespace kavelfuzz
{

namespace
{

// The folders that earlier fuzz programs left behind when they ended without running their
// exit handlers (a finding's abort, a timeout, a worker killed at the end of a run): each holds
// its program's databases, and over a long campaign they filled the memory file system. A
// folder is named after its program's process and removed only once that process is gone.
void removeFoldersOfEndedPrograms(const QString &parent)
{
    const QStringList names = QDir(parent).entryList({QStringLiteral("kavelfuzz-*-*")}, QDir::Dirs);
    for (const QString &name : names) {
        bool isNumber = false;
        const qint64 pid = name.section(QLatin1Char('-'), 1, 1).toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || pid == qint64(::getpid()))
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        QDir(QDir(parent).filePath(name)).removeRecursively();
    }
}

} // namespace

QString scratchFolder()
{
    // In memory where the system offers it: targets write their input and their databases there
    // for every input, and a disk's sync would bound them to a few inputs a second.
    static const QString parent =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir([] {
        removeFoldersOfEndedPrograms(parent);
        return parent + QStringLiteral("/kavelfuzz-%1-XXXXXX").arg(::getpid());
    }());
    if (!dir.isValid())
        fail("cannot make a scratch folder");
    return dir.path();
}

QString writeInput(const char *name, const uint8_t *data, size_t size)
{
    // Each name's path is worked out once: a target writes the same few names at every input,
    // and a QFile with its path costs more than the write of a small input.
    struct Written {
        std::string name;
        QString path;
        QByteArray encoded;
    };
    static std::vector<Written> written;
    auto it = std::find_if(written.begin(), written.end(),
                           [name](const Written &w) { return w.name == name; });
    if (it == written.end()) {
        const QString path = QDir(scratchFolder()).filePath(QString::fromLatin1(name));
        written.push_back({name, path, QFile::encodeName(path)});
        it = written.end() - 1;
    }
    const int fd = ::open(it->encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    if (!ok)
        fail("cannot write " + it->path.toStdString());
    return it->path;
}

std::string firstDifferingLine(const QByteArray &first, const QByteArray &second)
{
    const std::string_view a(first.constData(), size_t(first.size()));
    const std::string_view b(second.constData(), size_t(second.size()));
    const size_t at =
        size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const size_t end = a.substr(0, at).rfind('\n');
    const size_t start = end == std::string_view::npos ? 0 : end + 1;
    const auto lineOf = [start](std::string_view text) {
        if (start >= text.size())
            return std::string("<end of file>");
        const std::string_view rest = text.substr(start);
        return std::string(rest.substr(0, rest.find_first_of("\r\n")));
    };
    const auto number = 1 + std::count(a.begin(), a.begin() + std::ptrdiff_t(start), '\n');
    return "line " + std::to_string(number) + ": \"" + lineOf(a) + "\" then \"" + lineOf(b) + "\"";
}

std::string firstDifferingLine(const std::vector<std::string> &first,
                               const std::vector<std::string> &second)
{
    const auto joined = [](const std::vector<std::string> &lines) {
        QByteArray bytes;
        for (const std::string &l : lines)
            bytes += QByteArray::fromStdString(l) + '\n';
        return bytes;
    };
    return firstDifferingLine(joined(first), joined(second));
}

std::string text(const uint8_t *data, size_t size)
{
    return std::string(reinterpret_cast<const char *>(data), size);
}

QString sourcePath(const char *relative)
{
    return QStringLiteral(KAVEL_SOURCE_DIR "/") + QString::fromLatin1(relative);
}

QString copySourceFile(const char *relative, const QString &scratchRelative)
{
    const QString target = QDir(scratchFolder()).filePath(scratchRelative);
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    if (!QFile::copy(sourcePath(relative), target))
        fail("cannot copy " + sourcePath(relative).toStdString());
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

namespace
{
std::vector<void (*)()> &cleanups()
{
    static std::vector<void (*)()> list;
    return list;
}
} // namespace

void atEnd(void (*cleanup)())
{
    cleanups().push_back(cleanup);
}

void runAtEnd()
{
    for (auto cleanup : cleanups())
        cleanup();
    cleanups().clear();
}

void fail(const std::string &message)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace kavelfuzz
