/*
 * Small helpers over byte views that the line parsers share: tests for blank and comment lines,
 * single-character edits that return new strings, and decoding of Windows-1252 bytes to QString.
 */
#include "common/reference_files/columns.h"

#include "platform/cp1252.h"
#include "platform/fixed_format.h"

namespace reffiles
{

bool isBlank(std::string_view text)
{
    return platform::fixed::trimmedView(text, platform::fixed::Spaces).empty();
}

std::string withoutChar(std::string_view text, char ch)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ch)
            out += c;
    return out;
}

std::string replacedChar(std::string_view text, char from, char to)
{
    std::string out(text);
    for (char &c : out)
        if (c == from)
            c = to;
    return out;
}

bool lineCounts(std::string_view line)
{
    const std::string_view t = platform::fixed::trimmedView(line, platform::fixed::Spaces);
    // Blanks are trimmed first, so an indented "!" line does not count either.
    return !t.empty() && t.front() != '!';
}

QString text(std::string_view bytes)
{
    return platform::fromCp1252(bytes);
}

} // namespace reffiles
