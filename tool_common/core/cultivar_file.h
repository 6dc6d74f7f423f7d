#pragma once
// The cultivar file of a crop: a "@VAR#" header that names the coefficients over their fields,
// then one line per cultivar with its identifier in columns 1-6. Blank lines, "!" comments and
// further "@" lines are passed over. Every program that lists the cultivars of a file or takes
// their coefficients reads it here.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toolcommon::cultivarfile
{

struct CultivarLine {
    std::string text; // as in the file, without trailing blanks
    int line = 0;     // 1-based
};

struct Contents {
    bool hasHeader = false;
    std::string header; // the "@VAR#" line, without trailing blanks
    std::vector<CultivarLine> cultivars;
};

bool isHeader(std::string_view line);
// The header and the cultivar lines below it, in file order.
Contents read(const std::vector<std::string> &lines);

// Columns 1-6, trimmed.
std::string cultivarId(std::string_view line);
// The cultivar whose identifier is `id` (case ignored); null when none is.
const CultivarLine *find(const Contents &contents, std::string_view id);

// The 1-based first and last column of the coefficient the header names: the `width` columns
// ending under the name's last letter. Empty when the header does not name it.
std::optional<std::pair<int, int>> coefficientColumns(std::string_view header,
                                                      std::string_view name, int width = 6);

} // namespace toolcommon::cultivarfile
