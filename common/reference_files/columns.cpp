#include "common/reference_files/columns.h"

#include "platform/cp1252.h"

namespace reffiles
{

std::string_view trimBlanks(std::string_view text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return text.substr(b, e - b);
}

bool isBlank(std::string_view text)
{
    return trimBlanks(text).empty();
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
    const std::string_view t = trimBlanks(line);
    return !t.empty() && t.front() != '!';
}

QString text(std::string_view bytes)
{
    return platform::fromCp1252(bytes);
}

} // namespace reffiles
