#pragma once
// Where the reader finds each value of a data line: the columns come from the file's layout
// (expfile/layout.h), the one description the writer lays its lines out from, so the two cannot
// drift apart. What stays the reader's own is how far a line must reach before a value counts
// and, for a few fields, how much it takes around the writer's columns.
#include "formats/experiment/layout.h"

#include <QString>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace expfile
{

struct Columns {
    int start = 1; // 1-based
    int width = 0;
    int last() const { return start + width - 1; } // for platform::fixed::columns
};

// The columns a field's value stands in: the last `window` columns of a right-aligned field,
// the first `window` of a left-aligned one, 1-3 for the level; a name field has width 0.
Columns valueColumns(const Field &field);
// The same, by the field's header word or source column; aborts on an unknown name (a coding
// error, caught by every test that reads the line).
Columns valueColumns(const LineLayout &line, const char *nameOrColumn);

// Where a treatment's factor level stands in `line`: the header word's columns, the column
// after them (a hand-written level one column to the right) unless it holds the next level's
// minus, and the column before them when it holds this level's minus ("-99" fills the writer's
// whole field). " 1-99" thus holds the levels 1 and -99.
Columns levelValueColumns(std::string_view line, const Field &field);

// A line's length that every line exceeds: the value is read whatever the line's length.
inline constexpr int kAnyLength = std::numeric_limits<int>::min() / 2;

// How a reader stores a value it takes from a line.
enum class ValueKind {
    Number,             // a number, kept in a single-precision column
    Integer,            // a whole number, kept in a 16-bit integer column
    Text,               // the text without the blanks around it
    TextAsWritten,      // the text with the blanks of its columns kept
    Coordinate,         // a number that may be negative: only -99 means missing
    Date,               // a date, kept as its text
    ShortDate,          // a date whose four-character form ("1156") gets a leading "0"
    ModificationValue,  // a weather-modification value: a negative other than -99 is a mistake
    ModificationFactor, // a weather-modification factor code
};

// One value a reader takes from a line.
struct ColumnRead {
    QString name;   // table column (the field's source column in the layout)
    Columns at;     // where it is taken
    int longerThan; // the line must be longer than this for the value to be read at all
    ValueKind kind;
    QString header = {}; // the word of the header line above it, which messages name
};

// How a reader takes one field of a layout line.
struct ColumnSpec {
    const char *column; // the field's source column in the layout (also the table column)
    ValueKind kind;
    // The line must be longer than the value's first column + reach; kAnyLength: always read.
    int reach = 1;
    // 0: the value's own columns. Otherwise this many columns are taken, from `shift` columns
    // after the value's first column (a name field's text, a field read a little wider).
    int width = 0;
    int shift = 0;
};

std::vector<ColumnRead> columnsOf(const LineLayout &line, std::initializer_list<ColumnSpec> specs);

// The value's columns on this line, or nothing when the line is too short for the value or its
// columns hold only blanks: either way the file does not give the value.
std::optional<std::string_view> givenField(std::string_view line, const ColumnRead &column);

// The right-aligned field (not the line's last) inside which the line ends, trailing blanks
// aside: such a line was cut short, and what is left of the field ("AP0" of "AP002") and the
// fields after it would be read as other values. Null when the line ends between fields.
const Field *fieldCutShort(std::string_view line, const LineLayout &layout);

} // namespace expfile
