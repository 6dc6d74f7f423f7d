/*
 * Turns numbers and text into fixed-width fields and cuts such fields apart again, for files in
 * which the byte position gives a value its meaning. The number writers fill exactly the width
 * asked for, so whatever follows them on a line keeps its column. In the other direction, columns
 * and words pick out pieces of a line, and parseInt and parseDouble convert a whole piece,
 * changing the caller's variable only on success. No function keeps state between calls.
 */
#include "fixed_format.h"

#include <charconv>
#include <cmath>

namespace standin
{

long nint(double x)
{
    return static_cast<long>(std::lround(x));
}

std::string fmtInt(long value, int width)
{
    std::string text = std::to_string(value);
    // A number that is too wide is replaced rather than cut: 123456 in five columns gives *****,
    // because its first five digits would read as another valid number.
    if (static_cast<int>(text.size()) > width)
        return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

std::string fmtFixed(double value, int width, int decimals)
{
    // to_chars ignores the C locale, so files always get '.' as decimal point.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // With two decimals, -0.004 comes out as "-0.00" and loses its sign here, while "-0.05" keeps
    // it because of the 5. The sign goes before the width test, so the freed column counts.
    if (text == "-0" ||
        (text.rfind("-0.", 0) == 0 && text.find_first_not_of("-0.") == std::string::npos))
        text.erase(0, 1); // no negative zero
    if (static_cast<int>(text.size()) > width)
        return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

std::string fmtText(std::string_view text, int width)
{
    std::string result(text.substr(0, static_cast<size_t>(width)));
    result.resize(static_cast<size_t>(width), ' ');
    return result;
}

std::string rightIn(std::string_view text, int width)
{
    if (static_cast<int>(text.size()) >= width)
        return std::string(text);
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + std::string(text);
}

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string columns(std::string_view line, int first, int last)
{
    if (first < 1)
        first = 1;
    // The start is tested because substr throws when it begins beyond the end. A last column past
    // the end needs no test, as substr stops there: on "ABCDE", columns 4 to 9 give "DE".
    if (last < first || static_cast<size_t>(first) > line.size())
        return {};
    return std::string(
        line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)));
}

std::string columnsFrom(std::string_view line, int first)
{
    if (first < 1)
        first = 1;
    if (static_cast<size_t>(first) > line.size())
        return {};
    return std::string(line.substr(static_cast<size_t>(first - 1)));
}

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> result;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            result.emplace_back(text.substr(start, i - start));
    }
    return result;
}

bool parseInt(std::string_view text, int &value)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return false;
    // from_chars takes a minus sign but no leading plus, so a plus is stepped over.
    const char *begin = t.data() + (t[0] == '+' ? 1 : 0);
    int v = 0;
    const auto result = std::from_chars(begin, t.data() + t.size(), v);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return false;
    value = v;
    return true;
}

bool parseDouble(std::string_view text, double &value)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return false;
    const char *begin = t.data() + (t[0] == '+' ? 1 : 0);
    double v = 0;
    const auto result = std::from_chars(begin, t.data() + t.size(), v);
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    if (result.ec != std::errc() || result.ptr != t.data() + t.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace standin
