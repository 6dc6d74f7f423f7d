#pragma once
// What tells one state of a file or folder from another, for a reader that keeps what it read
// until the file changes: the file it is, its size, and when its contents and its entry were
// last changed. A name added, removed or renamed in a folder changes the folder's times too.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platform
{

struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0;
    qint64 modified = 0, changed = 0; // nanoseconds since the epoch
    bool regularFile = false;
    bool operator==(const FileStamp &) const = default;
};

// The stamp of path, from one question to the system; none when it cannot say.
std::optional<FileStamp> fileStamp(const QString &path);

// Whether a later change is sure to give another stamp. A file system's times are coarser than
// the clock, so a change within a moment of the last one may leave them as they were: a stamp
// of something changed in the last two seconds is not to be trusted.
bool stampSettled(const FileStamp &stamp);

// The clock stampSettled asks (nanoseconds since the epoch). A test moves it on instead of
// waiting for a file to settle. Returns the clock it replaces; nullptr is the system clock.
using StampClock = qint64 (*)();
StampClock setStampClock(StampClock clock);
// The system clock, in the stamps' unit.
qint64 systemStampClock();

} // namespace platform
