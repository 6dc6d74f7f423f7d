#pragma once
// The A file (end-of-season observations) and T file (time-course observations) of an
// experiment as rows keyed by treatment number: each column-header line ("@" in column 1) opens a
// block whose 6-column fields name the variables, and the data lines under it hold one value per
// field. Programs that only select, renumber or read values use this; the editor's own document
// (atfile.h) rewrites the whole layout.
#include "platform/row_rule.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace observed
{

// Width of a field: field k holds columns 6k-5 to 6k; the first is the treatment number.
inline constexpr int FieldWidth = 6;
// The value that marks a missing observation.
inline constexpr double Missing = -99.0;

// The first column (1-based) of field k: field 0 is columns 1-6, field k columns 6k+1 to 6k+6.
constexpr int fieldStart(int k)
{
    return k * FieldWidth + 1;
}
// The bytes of field k as the line holds them: fewer, or none, past the line's end.
std::string_view fieldBytes(std::string_view line, int k);

struct Block {
    size_t headerLine = 0;                 // index of the "@" line in ObservedRows::lines
    QStringList codes;                     // "TRNO", "ADAT", ...; a T file's second is "DATE"
    std::vector<size_t> rows;              // indices of the block's data lines, in file order
    std::vector<int> trno;                 // the treatment number of each row
    int column(const QString &code) const; // field index of a code (any case), -1 when absent
};

struct ObservedRows {
    std::vector<std::string> lines; // the file as read; rows are copied from here byte for byte
    std::vector<Block> blocks;

    // The text of field `field` of a data line, blanks removed; empty past the line's end.
    QString fieldText(size_t line, int field) const;
    // The value of a variable on a row: empty when the code is not in the block, the field is
    // blank, not a number, or -99.
    std::optional<double> value(const Block &block, size_t row, const QString &code) const;
    // The same by the row rule for a program that reads the value: a field that is no number,
    // or that the line ends inside while further fields follow, is named in `problems` (line and
    // column) and left missing.
    std::optional<double> value(const Block &block, size_t row, const QString &code,
                                platform::rows::Report &problems) const;
    // Every row of a treatment, over all blocks: (block index, row index within the block).
    std::vector<std::pair<size_t, size_t>> rowsOf(int treatment) const;
};

// The value of field k of a data line by the row rule: empty when the field is blank or -99; a
// field that is no number, or that the line ends inside while further fields of the block
// follow, is named in `problems` (line and column, under the block's code) and left missing.
std::optional<double> fieldValue(std::string_view line, int lineNumber, const Block &block, int k,
                                 platform::rows::Report &problems);
// Where a data line falls short of its block's fields from field `first` on
// (platform::rows::fixedRow over their columns): a blank field among them, or the line ending
// inside one that others follow.
std::optional<platform::rows::RowShape> rowShape(std::string_view line, const Block &block,
                                                 int first);

// Splits lines into blocks for a program that reads values: as parseObservedRows, except that a
// data line whose treatment number is blank or not a whole number is named in `problems` (line,
// column 1) and left out of its block, and data lines before the first header belong to no
// block; the read goes on. Lines before index `from` are not looked at.
void indexObservedRows(const std::vector<std::string> &lines, std::vector<Block> &blocks,
                       platform::rows::Report &problems, size_t from = 0);

// The problems of two passes over one file (the index's, then the values') as one report in
// the order of the file's lines.
platform::rows::Report inLineOrder(const platform::rows::Report &first,
                                   const platform::rows::Report &second);

// Splits lines into blocks. Comment ("!"), title ("*"), blank and header lines stay where they
// are; a data line before any header, or whose treatment number is not a whole number, is
// refused with its 1-based line number.
platform::Status parseObservedRows(std::vector<std::string> lines, ObservedRows &out);
// Reads a file; failures name it and the line.
platform::Status readObservedRows(const QString &path, ObservedRows &out);

// The file beside an experiment: the extension's last character replaced by `kind` ('A' or
// 'T') in the extension's case ("DEMO2601.MZX" -> "DEMO2601.MZA").
QString observedFilePath(const QString &experimentPath, QChar kind);

// The rows selected and renumbered: newTreatments[i] is the source treatment of new treatment
// i + 1. Every line other than data lines is kept where it stands; each block's data lines are
// replaced by the new treatments' rows in new-treatment order, each source row in its file
// order, with only the treatment number rewritten: it ends in the column the old one ended in
// (a longer one takes the blanks after it), so every field reads as in the source.
std::vector<std::string> renumbered(const ObservedRows &file,
                                    const std::vector<int> &newTreatments);

// Writes lines atomically (CR LF endings).
platform::Status writeObservedRows(const QString &path, const std::vector<std::string> &lines);

} // namespace observed
