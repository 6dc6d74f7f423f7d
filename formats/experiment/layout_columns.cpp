/*
 * Turns the layout's field descriptions into the byte columns a reader cuts from a data line.
 * columnsOf builds a table of reads from a line's specs, and givenField applies one entry of it to
 * a line. levelValueColumns and fieldCutShort instead look at the line's own characters, to adjust
 * a level's columns or detect a truncated line.
 */
#include "formats/experiment/layout_columns.h"
#include "formats/experiment/field_rules.h"
#include "platform/fixed_format.h"

namespace expfile
{

using namespace expfile;

Columns valueColumns(const Field &f)
{
    switch (f.align) {
    case Align::Right:
        return {f.start + f.width - f.window, f.window};
    case Align::Level:
        return {f.start, f.width};
    case Align::Left:
        break;
    }
    return {f.start, f.width == 0 ? 0 : f.window};
}

Columns valueColumns(const LineLayout &line, const char *nameOrColumn)
{
    return valueColumns(line.field(nameOrColumn));
}

Columns levelValueColumns(std::string_view line, const Field &f)
{
    // Columns past either end of the line read as blank, so the checks below need no length test.
    const auto at = [&](int column) {
        return column >= 1 && size_t(column) <= line.size() ? line[size_t(column - 1)] : ' ';
    };
    // The header word's columns, with the column after them for a hand-written level one
    // column to the right (unless that is the next level's minus), and a minus in front.
    const Columns window = valueColumns(f);
    Columns c{window.start, window.width};
    if (at(c.start + c.width) != '-')
        ++c.width;
    if (at(c.start - 1) == '-') {
        --c.start;
        ++c.width;
    }
    return c;
}

std::vector<ColumnRead> columnsOf(const LineLayout &line, std::initializer_list<ColumnSpec> specs)
{
    std::vector<ColumnRead> out;
    out.reserve(specs.size());
    for (const ColumnSpec &s : specs) {
        Columns at = valueColumns(line, s.column);
        if (s.width != 0)
            at = {at.start + s.shift, s.width};
        // Taking the shift off again measures reach from the unshifted value: first column 11 with
        // reach 1 gives 12, so the line needs at least 13 bytes.
        const int longerThan = s.reach == kAnyLength ? kAnyLength : at.start - s.shift + s.reach;
        out.push_back({QString::fromLatin1(s.column), at, longerThan, s.kind,
                       QString::fromLatin1(line.field(s.column).name)});
    }
    return out;
}

std::optional<std::string_view> givenField(std::string_view line, const ColumnRead &column)
{
    if (static_cast<int>(line.size()) <= column.longerThan)
        return std::nullopt;
    const std::string_view field =
        platform::fixed::columns(line, column.at.start, column.at.last());
    if (platform::fixed::trimmed(field, platform::fixed::Spaces).empty())
        return std::nullopt;
    // Blanks are left in place, since TextAsWritten values keep them.
    return field;
}

const Field *fieldCutShort(std::string_view line, const LineLayout &layout)
{
    const size_t last = line.find_last_not_of(" \t\r");
    const int length = last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
    // Writing i + 1 keeps an empty field list from wrapping below zero.
    for (size_t i = 0; i + 1 < layout.fields.size(); ++i) {
        const Field &f = layout.fields[i];
        // A right-aligned value ends in its field's last column, so for start 10 and width 6,
        // lengths 10 to 14 mean a cut, while 9 and 15 do not.
        if (f.align == Align::Right && f.width > 0 && length > f.start - 1 &&
            length < f.start - 1 + f.width)
            return &f;
    }
    return nullptr;
}

} // namespace expfile
