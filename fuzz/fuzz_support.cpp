#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef KAVEL_FUZZ_ENTRY
#include <dlfcn.h>
#include <sqlite3.h>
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

// SQLite is not instrumented, so AddressSanitizer checks none of its own memory accesses, yet
// every block it allocates went through the sanitizer's allocator, which records a stack trace
// per block: in a target that reads into a database that was most of the time. A fuzz program
// hands SQLite glibc's allocator instead (when SQLite is loaded at all); every block SQLite
// allocates it also frees.
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void __libc_free(void *);

namespace
{

// Each block starts with its size: SQLite asks for it.
void *sqliteMalloc(int n)
{
    auto *block = static_cast<sqlite3_int64 *>(__libc_malloc(static_cast<size_t>(n) + 8));
    if (!block)
        return nullptr;
    block[0] = n;
    return block + 1;
}

void sqliteFree(void *p)
{
    if (p)
        __libc_free(static_cast<sqlite3_int64 *>(p) - 1);
}

void *sqliteRealloc(void *p, int n)
{
    if (!p)
        return sqliteMalloc(n);
    auto *block = static_cast<sqlite3_int64 *>(
        __libc_realloc(static_cast<sqlite3_int64 *>(p) - 1, static_cast<size_t>(n) + 8));
    if (!block)
        return nullptr;
    block[0] = n;
    return block + 1;
}

int sqliteSize(void *p)
{
    return p ? static_cast<int>(static_cast<sqlite3_int64 *>(p)[-1]) : 0;
}

int sqliteRoundup(int n)
{
    return (n + 7) & ~7;
}

int sqliteInit(void *)
{
    return 0;
}

void sqliteShutdown(void *) {}

const bool sqliteAllocatorSet = [] {
    using Config = int (*)(int, ...);
    static const sqlite3_mem_methods methods = {sqliteMalloc,   sqliteFree,    sqliteRealloc,
                                                sqliteSize,     sqliteRoundup, sqliteInit,
                                                sqliteShutdown, nullptr};
    if (auto config = reinterpret_cast<Config>(dlsym(RTLD_DEFAULT, "sqlite3_config")))
        return config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    return false;
}();

} // namespace
#endif

namespace kavelfuzz
{

QString scratchFolder()
{
    // In memory where the system offers it: targets write their input and their databases there
    // for every input, and a disk's sync would bound them to a few inputs a second.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/kavelfuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/kavelfuzz-XXXXXX"));
    if (!dir.isValid())
        fail("cannot make a scratch folder");
    return dir.path();
}

QString writeInput(const char *name, const uint8_t *data, size_t size)
{
    const QString path = QDir(scratchFolder()).filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        fail("cannot write " + path.toStdString());
    return path;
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
