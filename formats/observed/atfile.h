#pragma once
// The A file and the T file: one layout description shared by the reader, the writer and the
// tests, the checks that run before anything is written, and the reader that places a file's
// sections into the document.
#include "formats/observed/document.h"

#include "platform/row_rule.h"
#include "platform/status.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <vector>

namespace observed
{

// The layout, as the writer produces it and the reader expects it.
struct Layout {
    static constexpr int HeaderWidth = 84;  // the header line is padded to this width
    static constexpr int TitleColumn = 28;  // the title runs from here to the end of the line
    static constexpr int TrnoWidth = 6;     // field 0, right-aligned
    static constexpr int FieldWidth = 5;    // fields 1 to 39: a blank, then right-aligned in 5
    static constexpr int MaxFields = 40;    // TRNO and 39 variables
    static constexpr int CommentWidth = 80; // a comment row is padded to this width
    static constexpr int MaxHeaderWords = 50;
    static constexpr const char *HeaderStart = "@TRNO ";
    static constexpr const char *DateLineStart = "! File last edited on day ";
};

// "! File last edited on day <short date> at <long time>" in the user's formats.
QString dateLine(const QDateTime &when, const QLocale &locale);

// ---- Save checks -----------------------------------------------------------------------------

struct Problem {
    CellRef cell; // row 0 and column -1 when it concerns the whole page
    QString message;
};

struct Rounding {
    CellRef cell;
    QString from;
    QString to;
    QString label; // "column 2 (LAIX)", counted as the refusals count
};

struct SavePlan {
    std::vector<Problem> refusals; // nothing is written while there is one
    std::vector<Rounding> roundings;
    bool ok() const { return refusals.empty(); }
    // One text naming every refusal, a line each.
    QString refusalText() const;
    // The confirmation before numbers are rounded: their count and the first cell.
    QString roundingQuestion() const;
};

// Checks every page of the document as it would be written: columns with data but no name, rows
// with data but no treatment number, a cell that is not one number (it would not read back in
// its column), numbers that cannot be rounded to fit, too many variables. Numbers that can be
// rounded are listed as roundings. Columns are counted from 0 (TRNO), as the scan counts them,
// and named.
SavePlan checkForSave(const Document &doc);
// Puts the roundings of a plan into the cells.
void applyRoundings(Document &doc, const SavePlan &plan);

// A note as its line is written ("! " + note, "!" for an empty one, a note beginning with "!",
// after blanks or not, as it is) and read back: a note line read is written back unchanged,
// blanks before its "!" and after its text included.
QString noteLine(const QString &note);
QString noteOfLine(const QString &line);

// The file's bytes: header line, empty line, date line, "!", notes, five sections each ended
// by an empty line; CR LF line ends, Windows-1252 text. Fails with the refusals when the checks
// do not pass (roundings not yet applied count as refusals here).
platform::Status writeBytes(const Document &doc, const QString &dateText, QByteArray &bytes);
// What a save of the document would write, with missing cells filled and no date line: two
// documents with the same bytes here save the same file. Empty when the checks refuse it.
QByteArray comparableBytes(Document doc);

// writeBytes, then the file written atomically.
platform::Status writeObservedFile(const QString &path, const Document &doc,
                                   const QString &dateText);

// ---- Reading ---------------------------------------------------------------------------------

struct ReadSection {
    QStringList headerWords; // as in the file, upper-cased by the caller's naming
    std::vector<QStringList> rows;
    // Where each header word's field ends (1-based byte column), values standing right-aligned
    // under their names: where a row short of a value is named.
    std::vector<int> headerEnds;
};

struct ObservedFile {
    QString title;
    QStringList notes;
    std::vector<ReadSection> sections;
    // What was not loaded (a sixth section, columns past 40, words past the header).
    QString dropped;
    // Data rows that could not be read as their columns' kinds: a value that is no number is
    // left as an empty cell; a row whose treatment number is no whole number, whose date is no
    // day, that holds fewer values than its header names or is cut short is not loaded.
    platform::rows::Report problems;
};

// Reads a file's bytes; fileName names the file in the problems' message. warnings name the
// file and the line of what could not be loaded.
ObservedFile readBytes(const QByteArray &bytes, const QString &fileName = {});
platform::Status readObservedFile(const QString &path, ObservedFile &file);

// Puts the sections read into grids 1, 2, ... (each grid emptied first), with the header words
// as column names (descriptions and markers are the variable list's job); sets the notes and the
// title. Grids the file has no section for are left as they are.
void placeInto(Document &doc, const ObservedFile &file);

} // namespace observed
