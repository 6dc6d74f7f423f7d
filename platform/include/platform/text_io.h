#pragma once
// Fixed-column text files are bytes: one byte, one column. Readers accept CRLF, LF, CR and a
// last line without an ending; writers end lines with CRLF and never leave a half-written file.
#include "platform/status.h"
#include <QByteArray>
#include <QString>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// Writes bytes to path atomically (temporary file in the same folder, then rename).
Status writeFileAtomically(const QString &path, const QByteArray &bytes);
// Writes lines with CRLF endings atomically.
Status writeTextLines(const QString &path, const std::vector<std::string> &lines);

// Line text without trailing blanks, tabs and CRs.
std::string rightTrimmed(std::string_view line);
// The same text as a view into line, without a copy.
std::string_view rightTrimmedView(std::string_view line);

} // namespace platform
