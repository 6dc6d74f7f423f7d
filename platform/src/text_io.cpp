#include "platform/text_io.h"

#include "platform/fixed_format.h"

#include <algorithm>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cstdio>
#include <qplatformdefs.h>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform
{

std::vector<std::string> splitLines(const QByteArray &bytes)
{
    std::vector<std::string> lines;
    const char *data = bytes.constData();
    const size_t n = static_cast<size_t>(bytes.size());
    // Sized once: growing the list would move every line read so far, again and again.
    size_t count = 0;
    forEachLine(data, n, [&count](const char *, size_t) { ++count; });
    lines.reserve(count);
    forEachLine(data, n,
                [&lines](const char *first, size_t length) { lines.emplace_back(first, length); });
    return lines;
}

void splitLines(const QByteArray &bytes, std::vector<std::string> &lines)
{
    size_t count = 0;
    forEachLine(bytes.constData(), static_cast<size_t>(bytes.size()),
                [&](const char *first, size_t length) {
                    if (count == lines.size())
                        lines.emplace_back();
                    lines[count++].assign(first, length);
                });
    lines.resize(count);
}

#ifdef Q_OS_UNIX
namespace
{

// A plain file's bytes through the system's calls: one open, one look at its size, the reads.
// QFile asks the system about the file three times and builds several objects for each read.
// False, with nothing read, for anything else (no such file, no plain file, a read that
// fails): the caller then reads through QFile, which names the cause.
bool readPlainFile(const QString &path, QByteArray &bytes)
{
    // A resource path, or a name the system would cut short, is QFile's to read.
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.contains(QChar(0)))
        return false;
    const int fd = QT_OPEN(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QT_STATBUF st;
    bool ok = QT_FSTAT(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              st.st_size < std::numeric_limits<qsizetype>::max() / 2;
    if (ok) {
        // The size the system gives is read, as QFile reads it; a file that says it is empty
        // (some system files) is read to its end.
        const qsizetype size = static_cast<qsizetype>(st.st_size);
        qsizetype filled = 0;
        bytes.resize(size > 0 ? size : 4096);
        while (size == 0 || filled < size) {
            if (filled == bytes.size())
                bytes.resize(bytes.size() * 2);
            const ssize_t n =
                QT_READ(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            filled += n;
        }
        bytes.resize(ok ? filled : 0);
    }
    QT_CLOSE(fd);
    return ok;
}

} // namespace
#endif

Status readFileBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
#ifdef Q_OS_UNIX
    if (readPlainFile(path, bytes))
        return Status::success();
#endif
    QFile file(path);
    if (!file.exists())
        return Status::failure(QStringLiteral("file not found"), path);
    // Unbuffered: the whole file goes straight into one array of its size, where a buffered
    // read would first fill (and allocate) the device's own 16 KiB buffer on every call.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::failure(QStringLiteral("cannot read: ") + file.errorString(), path);
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return Status::failure(QStringLiteral("cannot read: ") + file.errorString(), path);
    }
    return Status::success();
}

Status readTextLines(const QString &path, std::vector<std::string> &lines)
{
    lines.clear();
    QByteArray bytes;
    if (Status s = readFileBytes(path, bytes); !s)
        return s;
    lines = splitLines(bytes);
    return Status::success();
}

Status LineReader::open(const QString &path)
{
    m_path = path;
    m_next = 0;
    return readTextLines(path, m_lines);
}

std::string LineReader::next()
{
    if (m_next >= m_lines.size())
        return {};
    return m_lines[m_next++];
}

AtomicTextWriter::AtomicTextWriter(QString path, QByteArray lineEnd)
    : m_path(std::move(path)), m_lineEnd(std::move(lineEnd))
{
}

void AtomicTextWriter::writeLine(std::string_view line)
{
    m_buffer.append(line.data(), static_cast<qsizetype>(line.size()));
    m_buffer.append(m_lineEnd);
}

void AtomicTextWriter::writeLine(const QString &latin1Line)
{
    writeLine(latin1Line.toLatin1().toStdString());
}

Status AtomicTextWriter::commit()
{
    return writeFileAtomically(m_path, m_buffer);
}

namespace
{

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

AtomicFile::AtomicFile(QString path) : m_path(std::move(path)) {}

AtomicFile::~AtomicFile()
{
    cancel();
}

Status AtomicFile::open()
{
    m_cause.clear();
    if (m_path.isEmpty())
        return m_status = Status::failure(m_cause = QStringLiteral("no file name given"));
    const QFileInfo info(m_path);
    if (!QDir(info.absolutePath()).exists()) {
        m_cause = QStringLiteral("folder does not exist: ") + info.absolutePath();
        return m_status = Status::failure(m_cause, m_path);
    }
    // QSaveFile writes to a temporary file in the same folder and renames it over the target on
    // commit, so a failure leaves the old file as it was. commit() alone is not enough: it
    // ignores a failed flush of its buffer (a full disk under 16 KB of data) and would rename a
    // short or empty file over the target, so every step is checked before it.
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString why = m_file->errorString();
        m_file.reset();
        return failed(why);
    }
    return m_status = Status::success();
}

Status AtomicFile::failed(const QString &why)
{
    m_cause = why;
    return m_status = Status::failure(QStringLiteral("cannot write: ") + why, m_path);
}

Status AtomicFile::fail(QString why)
{
    if (why.isEmpty() || why == QLatin1String("Unknown error"))
        why = QStringLiteral("the device took only part of the data");
    cancel();
    return failed(why);
}

bool AtomicFile::write(const char *data, qint64 size)
{
    if (!m_file)
        return false;
    // A short write carries no cause; writing the rest again makes the device give it.
    qint64 written = 0;
    while (written < size) {
        const qint64 n = m_file->write(data + written, size - written);
        if (n <= 0) {
            fail(m_file->errorString());
            return false;
        }
        written += n;
    }
    return true;
}

bool AtomicFile::setPermissions(QFileDevice::Permissions permissions)
{
    // The open file is the temporary one: the target keeps its own until the rename.
    return m_file && m_file->setPermissions(permissions);
}

Status AtomicFile::commit()
{
    if (!m_file)
        return m_status.ok ? failed(QStringLiteral("not open")) : m_status;
    if (!m_file->flush()) {
        // Like a short write, a flush the device took in part names no cause at first.
        if (m_file->errorString() == QLatin1String("Unknown error"))
            m_file->flush();
        return fail(m_file->errorString());
    }
    if (m_file->error() != QFileDevice::NoError)
        return fail(m_file->errorString());
#ifdef Q_OS_UNIX
    // Some file systems report a full disk only when the data reach it.
    if (::fsync(m_file->handle()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(systemError(errno));
#endif
    const bool committed = m_file->commit();
    const QString why = m_file->errorString();
    m_file.reset();
    if (!committed)
        return failed(why);
    return m_status = Status::success();
}

void AtomicFile::cancel()
{
    m_file.reset(); // a save file closed without commit() removes its temporary file
}

Status writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    if (Status st = file.open(); !st)
        return st;
    if (!file.write(bytes))
        return file.status();
    return file.commit();
}

Status copyFileAtomically(const QString &source, const QString &target,
                          QFileDevice::Permissions permissions)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("cannot read: ") + from.errorString(), source);
    AtomicFile to(target);
    if (Status st = to.open(); !st)
        return st;
    for (;;) {
        const QByteArray block = from.read(1 << 20);
        if (block.isEmpty()) {
            if (from.error() != QFileDevice::NoError)
                return Status::failure(QStringLiteral("cannot read: ") + from.errorString(),
                                       source);
            break;
        }
        if (!to.write(block))
            return to.status();
    }
    if (!to.setPermissions(permissions))
        return Status::failure(QStringLiteral("cannot set the permissions"), target);
    return to.commit();
}

QString temporaryPathBeside(const QString &target)
{
    const QFileInfo info(target);
    for (;;) {
        const QString name = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(name))
            return name;
    }
}

Status replaceFile(const QString &written, const QString &target)
{
    const QByteArray from = QFile::encodeName(written);
    const auto fail = [&](int code) {
        QFile::remove(written);
        return Status::failure(QStringLiteral("cannot write: ") + systemError(code), target);
    };
#ifdef Q_OS_UNIX
    // The library that wrote the file closed it; its data must reach the disk before it takes
    // the target's place, or a full disk found later would leave a short file there.
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    const int synced = ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
    ::close(fd);
    if (synced)
        return fail(synced);
#endif
    // rename(2) replaces the old file in one step: there is no moment without it.
    if (std::rename(from.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    return Status::success();
}

QString failureCause(const Status &status)
{
    for (const QLatin1String prefix :
         {QLatin1String("cannot write: "), QLatin1String("cannot read: ")})
        if (status.message.startsWith(prefix))
            return status.message.mid(prefix.size());
    return status.message;
}

Status writeTextLines(const QString &path, const std::vector<std::string> &lines)
{
    // The file's bytes in one buffer sized once: a long file (a century of daily weather) would
    // otherwise be copied over and over while it grows.
    size_t total = 0;
    for (const auto &line : lines)
        total += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(total));
    for (const auto &line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append("\r\n", 2);
    }
    return writeFileAtomically(path, bytes);
}

std::string_view rightTrimmedView(std::string_view line)
{
    return fixed::trimmedView(line, " \t\r", fixed::Ends::Right);
}

std::string rightTrimmed(std::string_view line)
{
    return std::string(rightTrimmedView(line));
}

} // namespace platform
