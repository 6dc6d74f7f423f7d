/*
 * Walks a sectioned parameter file line by line and carries its tail over to a rewritten file.
 * ParmFileState is the shared memory: LineBuffer holds the line last read through readLine,
 * HeldLines the tail. ReadRestOfFile fills the tail and must run before WriteRestOfFile, which
 * empties it.
 */
#include "parm_file.h"

#include <algorithm>

namespace weather
{

namespace
{

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The cast makes bytes above 127 count as text rather than as negative values.
bool holdsText(std::string_view line)
{
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 32; });
}

// Held lines before the header are dropped, and without the header nothing is written. The list is
// emptied either way, so a second call writes nothing.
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

// A prefix match. Only the line is raised to upper case, so the header must be passed in upper
// case: "@Param" would never match.
bool headerMatches(std::string_view line, std::string_view header)
{
    if (line.size() < header.size())
        return false;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (upperAscii(line[i]) != header[i])
            return false;
    }
    return true;
}

const std::string &readLine(platform::LineReader &file, ParmFileState &state)
{
    state.LineBuffer = file.next();
    return state.LineBuffer;
}

// Reads at least one line before testing, so a header already in the buffer is passed over.
bool FindSection(platform::LineReader &file, std::string_view header, ParmFileState &state)
{
    for (;;) {
        readLine(file, state);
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
    // Tests the buffer first, so a header just found by FindSection is kept.
    while (!headerMatches(state.LineBuffer, header) && !file.atEnd())
        readLine(file, state);
    state.HeldLines.clear();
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
