/*
 * Takes a file's identity, size and times in one system call, and tells whether a stamp is old
 * enough that a further change would show in its times. The clock for that can be replaced, and is
 * atomic so that threads may share it.
 */
#include "platform/file_stamp.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <qplatformdefs.h>

namespace platform
{

std::optional<FileStamp> fileStamp(const QString &path)
{
    QT_STATBUF st;
    if (path.isEmpty() || QT_STAT(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.inode = static_cast<quint64>(st.st_ino);
    stamp.size = static_cast<qint64>(st.st_size);
    stamp.regularFile = S_ISREG(st.st_mode);
#ifdef Q_OS_UNIX
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#else
    stamp.modified = qint64(st.st_mtime) * 1000000000;
    stamp.changed = qint64(st.st_ctime) * 1000000000;
#endif
    return stamp;
}

qint64 systemStampClock()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace
{
std::atomic<StampClock> stampClock{&systemStampClock};
} // namespace

StampClock setStampClock(StampClock clock)
{
    // Returns the clock used before, so a caller can put it back; null restores the system clock.
    return stampClock.exchange(clock ? clock : &systemStampClock);
}

bool stampSettled(const FileStamp &stamp)
{
    // Two seconds cover the coarsest clock of a local or network file system.
    const qint64 now = stampClock.load()();
    const qint64 margin = qint64(2) * 1000000000;
    // Both times must be older than the margin; a time in the future is never settled.
    return stamp.changed < now - margin && stamp.modified < now - margin;
}

} // namespace platform
