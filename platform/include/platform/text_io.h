#pragma once
// Fixed-column text files are bytes: one byte, one column. Readers accept CRLF, LF, CR and a
// last line without an ending; writers end lines with CRLF and never leave a half-written file.
#include "platform/status.h"
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QSaveFile;

namespace platform
{

// Hands take(first, length) each line of the bytes, split at CRLF, LF or CR. A final line
// without an ending is kept; an ending at the very end does not make an extra empty line. Line
// ends are found with memchr, not byte by byte: readers split every file they read, and a byte
// loop is many times slower under the sanitizers and coverage the tests and fuzzers build with.
template <typename Take> void forEachLine(const char *data, size_t size, Take &&take)
{
    if (size == 0)
        return; // memchr must not be handed a null pointer, even for no bytes
    const char *const end = data + size;
    auto next = [end](const char *from, char c) {
        const void *hit = std::memchr(from, c, static_cast<size_t>(end - from));
        return hit ? static_cast<const char *>(hit) : end;
    };
    const char *start = data;
    const char *lf = next(start, '\n');
    const char *cr = next(start, '\r');
    for (;;) {
        const char *brk = lf < cr ? lf : cr;
        if (brk == end)
            break;
        take(start, static_cast<size_t>(brk - start));
        start = brk + 1;
        if (*brk == '\r' && start < end && *start == '\n')
            ++start;
        if (lf < start)
            lf = next(start, '\n');
        if (cr < start)
            cr = next(start, '\r');
    }
    if (start < end)
        take(start, static_cast<size_t>(end - start));
}

// The lines of the bytes, as forEachLine splits them.
std::vector<std::string> splitLines(const QByteArray &bytes);
// The same lines into `lines`, over the strings it holds: a reader that keeps the list from one
// file to the next reuses their room instead of making a string per line again.
void splitLines(const QByteArray &bytes, std::vector<std::string> &lines);

// Reads a whole text file into lines; Status names the file when it cannot be read.
Status readTextLines(const QString &path, std::vector<std::string> &lines);
// Reads a whole file's bytes, failing as readTextLines fails.
Status readFileBytes(const QString &path, QByteArray &bytes);

// Sequential reader over a file already read whole; keeps the 1-based number of the last line
// returned so errors can name it.
class LineReader
{
public:
    LineReader() = default;
    explicit LineReader(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    Status open(const QString &path);
    bool atEnd() const { return m_next >= m_lines.size(); }
    // Next line, or an empty line at the end of the file.
    std::string next();
    // Steps back one line, so the last line read is returned again.
    void unread()
    {
        if (m_next > 0)
            --m_next;
    }
    int lineNumber() const { return static_cast<int>(m_next); }
    const QString &path() const { return m_path; }
    const std::vector<std::string> &lines() const { return m_lines; }

private:
    QString m_path;
    std::vector<std::string> m_lines;
    size_t m_next = 0;
};

// Collects lines and puts them in place atomically: written to a temporary file in the same
// folder, flushed, renamed over the target. Until commit() the old file is untouched.
class AtomicTextWriter
{
public:
    explicit AtomicTextWriter(QString path, QByteArray lineEnd = QByteArrayLiteral("\r\n"));
    void writeLine(std::string_view line);
    void writeLine(const QString &latin1Line);
    void writeRaw(const QByteArray &bytes) { m_buffer.append(bytes); }
    const QByteArray &contents() const { return m_buffer; }
    Status commit();

private:
    QString m_path;
    QByteArray m_lineEnd;
    QByteArray m_buffer;
};

// A file written piece by piece (a download, a copy) that takes the place of path only when
// all of it was written: the pieces go to a temporary file in the same folder, every write and
// the flush are checked, and commit() renames it over the target. Until then, and after any
// failure, the old file is untouched and nothing is left beside it.
class AtomicFile
{
public:
    explicit AtomicFile(QString path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Starts the temporary file; the failure names path and the cause.
    Status open();
    // False when the device refused the bytes; status() then names the file and the cause, and
    // the temporary file is gone.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Permissions the file gets when it takes its place (an existing file's are kept otherwise).
    bool setPermissions(QFileDevice::Permissions permissions);
    // Flushes, checks and renames over the target.
    Status commit();
    // Drops what was written; the target stays as it was.
    void cancel();
    // Why the last step failed (success while all went well).
    const Status &status() const { return m_status; }
    // The cause alone ("No space left on device"), for messages of their own form.
    const QString &cause() const { return m_cause; }

private:
    Status fail(QString why);
    Status failed(const QString &why);
    QString m_path;
    QString m_cause;
    std::unique_ptr<QSaveFile> m_file;
    Status m_status;
};

// Writes bytes to path atomically (temporary file in the same folder, then rename).
Status writeFileAtomically(const QString &path, const QByteArray &bytes);
// Copies source to target atomically, the copy taking the given permissions: a copy that fails
// part way leaves the old target whole and says which file failed and why.
Status copyFileAtomically(const QString &source, const QString &target,
                          QFileDevice::Permissions permissions);

// For a file that a library writes by name (a workbook): an unused hidden name in target's
// folder to write it under, and the step that puts the complete file in the place of target in
// one rename. A failed replacement removes written and names target and the cause.
QString temporaryPathBeside(const QString &target);
Status replaceFile(const QString &written, const QString &target);
// The cause alone of a failure the routines above reported ("No space left on device"), for
// messages of a program's own form.
QString failureCause(const Status &status);
// Writes lines with CRLF endings atomically.
Status writeTextLines(const QString &path, const std::vector<std::string> &lines);

// Line text without trailing blanks, tabs and CRs.
std::string rightTrimmed(std::string_view line);
// The same text as a view into line, without a copy.
std::string_view rightTrimmedView(std::string_view line);

} // namespace platform
