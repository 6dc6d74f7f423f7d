/*
 * Finds marked sections in text files and carries the parts a writer does not produce over into
 * the rewritten file. One route goes line by line through a shared ParmFileState: ReadRestOfFile
 * holds a file's tail, and a later WriteRestOfFile with the same state writes it out and empties
 * it. The other works on raw bytes: unownedSections collects the sections to keep, and
 * writeKeepingSections appends them after the new lines.
 */
#include "formats/weather/parm_file.h"

#include "platform/fixed_format.h"

#include <QFile>
#include <algorithm>

namespace weather
{

namespace
{

bool holdsText(std::string_view line)
{
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 32; });
}

template <typename Sink>
void writeHeldFrom(std::string_view header, ParmFileState &state, Sink &&sink)
{
    const auto first = std::find_if(state.HeldLines.begin(), state.HeldLines.end(),
                                    [&](const std::string &l) { return headerMatches(l, header); });
    for (auto it = first; it != state.HeldLines.end(); ++it)
        sink(*it);
    state.HeldLines.clear();
}

} // namespace

bool headerMatches(std::string_view line, std::string_view header)
{
    if (line.size() < header.size())
        return false;
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Only the line is upper-cased, so a header holding a lower-case letter matches nothing.
        if (platform::fixed::upper(line[i]) != header[i])
            return false;
    }
    return true;
}

const std::string &readLine(platform::LineReader &file, ParmFileState &state)
{
    state.LineBuffer = file.next();
    return state.LineBuffer;
}

bool FindSection(platform::LineReader &file, std::string_view header, ParmFileState &state)
{
    for (;;) {
        readLine(file, state);
        // The end is tested after the read, so a header on the last line is still found; the
        // return tests again to tell that from running out of lines.
        if (headerMatches(state.LineBuffer, header) || file.atEnd())
            break;
    }
    return headerMatches(state.LineBuffer, header);
}

void ReadRestOfFile(platform::LineReader &file, std::string_view header, ParmFileState &state)
{
    // A buffer filled before anything was read from this file belongs to another file: taking
    // it would copy that file's header line, and then this file's whole head, into the tail.
    if (file.lineNumber() == 0)
        state.LineBuffer.clear();
    while (!headerMatches(state.LineBuffer, header) && !file.atEnd())
        readLine(file, state);
    state.HeldLines.clear();
    // Without a match the buffer is the file's last line; it is held if it has text, but
    // WriteRestOfFile with the same header then writes nothing.
    if (holdsText(state.LineBuffer))
        state.HeldLines.push_back(state.LineBuffer);
    while (!file.atEnd())
        state.HeldLines.push_back(file.next());
}

void WriteRestOfFile(platform::AtomicTextWriter &file, std::string_view header,
                     ParmFileState &state)
{
    writeHeldFrom(header, state, [&](const std::string &line) { file.writeLine(line); });
}

void WriteRestOfFile(std::vector<std::string> &lines, std::string_view header, ParmFileState &state)
{
    writeHeldFrom(header, state, [&](const std::string &line) { lines.push_back(line); });
}

} // namespace weather

namespace weather
{

QByteArray unownedSections(const QString &path, const std::vector<std::string_view> &owned)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QByteArray kept;
    qsizetype start = -1; // start of the section being collected, -1 when it is not kept
    qsizetype pos = 0;
    bool first = true;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const std::string_view line(bytes.constData() + pos, static_cast<size_t>(end - pos));
        // CRLF, a lone CR and a lone LF each end one line, and the ending stays with the section
        // the line belongs to.
        if (end < bytes.size() && bytes[end] == '\r')
            ++end;
        if (end < bytes.size() && bytes[end] == '\n')
            ++end;
        if (!first && !line.empty() && line.front() == '*') {
            // A section is copied once its end is known: with an unowned *B between owned *A and
            // *C, start is set at *B and its bytes are appended on reaching *C.
            if (start >= 0)
                kept.append(bytes.mid(start, pos - start));
            const bool isOwned = std::any_of(owned.begin(), owned.end(), [&](std::string_view h) {
                return headerMatches(line, h);
            });
            start = isOwned ? -1 : pos;
        }
        first = false;
        pos = end;
    }
    if (start >= 0)
        kept.append(bytes.mid(start)); // kept last, so a missing last line ending stays missing
    return kept;
}

platform::Status writeKeepingSections(const QString &path, const std::vector<std::string> &lines,
                                      const QByteArray &kept)
{
    QByteArray bytes;
    for (const std::string &l : lines) {
        bytes.append(l.data(), static_cast<qsizetype>(l.size()));
        bytes.append("\r\n");
    }
    // Each new line already has its ending, so the first kept marker begins a line of its own. The
    // kept bytes must be collected before this write replaces the file they come from.
    bytes.append(kept);
    return platform::writeFileAtomically(path, bytes);
}

} // namespace weather
