/*
 * Turns free notes text into file lines, putting one blank before the lines a reader would
 * otherwise misread, and offers the tests that recognise such lines again. Both directions measure
 * lines with visibleLength, so writer and reader must keep the same idea of a visible character.
 */
#include "formats/experiment/notes.h"

#include "formats/experiment/layout.h"
#include "platform/fixed_format.h"

#include <QRegularExpression>

namespace expfile
{
namespace
{

char firstNonBlank(std::string_view line)
{
    const size_t at = line.find_first_not_of(' ');
    return at == std::string_view::npos ? '\0' : line[at];
}

// A line the reader would take for a section line, a header or a comment.
bool looksLikeMarker(std::string_view line)
{
    const char c = firstNonBlank(line);
    return c == '*' || c == '@' || c == '!';
}

} // namespace

size_t visibleLength(std::string_view line)
{
    return platform::fixed::trimmedView(line, platform::fixed::Spaces).size();
}

bool isShieldedNotesLine(std::string_view line)
{
    return !line.empty() && line.front() == ' ' && visibleLength(line) > 1 && looksLikeMarker(line);
}

bool isShieldedShortNotesLine(std::string_view line)
{
    return !line.empty() && line.front() == ' ' && visibleLength(line) == 1;
}

std::vector<std::string> notesFileLines(const QString &notes)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    std::vector<std::string> lines;
    for (const QString &l : notes.split(lineBreak))
        lines.push_back(fileBytes(l));
    size_t lastLong = 0; // one past the last line of two or more visible characters
    for (size_t i = 0; i < lines.size(); ++i)
        if (visibleLength(lines[i]) > 1)
            lastLong = i + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string &l = lines[i];
        const size_t visible = visibleLength(l);
        // The lines "*ab", "x", "cd", "y" give lastLong 3, so they become " *ab", "x", "cd", " y":
        // "x" still has a long line after it. A typed " *ab" gains a second blank, so that taking
        // one off restores it.
        if ((visible > 1 && looksLikeMarker(l)) || (visible == 1 && i >= lastLong))
            l.insert(l.begin(), ' ');
    }
    return lines;
}

} // namespace expfile
