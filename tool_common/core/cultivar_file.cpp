/*
 * Splits a cultivar file into its header and cultivar lines, and looks up cultivars and
 * coefficient columns in the result. The header passed to coefficientColumns is the one that read
 * stored, as its positions apply to the lines below it.
 */
#include "tool_common/core/cultivar_file.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

namespace toolcommon::cultivarfile
{

using platform::fixed::columns;
using platform::fixed::trimmed;
using platform::fixed::upper;

bool isHeader(std::string_view line)
{
    return upper(columns(line, 1, 5)) == "@VAR#";
}

Contents read(const std::vector<std::string> &lines)
{
    Contents c;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = platform::rightTrimmed(lines[i]);
        // Everything above the first header is skipped, so a file without one yields no cultivars.
        if (!c.hasHeader) {
            if (isHeader(line)) {
                c.hasHeader = true;
                c.header = std::move(line);
            }
            continue;
        }
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '!' || t[0] == '@')
            continue;
        c.cultivars.push_back({std::move(line), static_cast<int>(i) + 1});
    }
    return c;
}

std::string cultivarId(std::string_view line)
{
    return trimmed(columns(line, 1, 6));
}

// The first match wins. The pointer refers into contents and is valid only while its cultivars
// vector is unchanged.
const CultivarLine *find(const Contents &contents, std::string_view id)
{
    const std::string wanted = upper(trimmed(id));
    for (const CultivarLine &c : contents.cultivars)
        if (upper(cultivarId(c.text)) == wanted)
            return &c;
    return nullptr;
}

std::optional<std::pair<int, int>> coefficientColumns(std::string_view header,
                                                      std::string_view name, int width)
{
    const std::string h = upper(header);
    // The leading blank prevents a match on the tail of a longer name. In "@VAR#    P1V" the blank
    // is at index 8, so P1V ends in column 12 and its field is 7-12.
    const size_t p = h.find(" " + upper(name));
    if (p == std::string::npos)
        return std::nullopt;
    // p is the 0-based blank before the name, so p + 1 + size is the name's last column.
    const int last = static_cast<int>(p + 1 + name.size());
    return std::make_pair(last - width + 1, last);
}

} // namespace toolcommon::cultivarfile
