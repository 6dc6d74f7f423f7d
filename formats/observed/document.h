#pragma once
// The observed-data document the editor holds: the kind of file (A: end-of-season observations,
// T: time courses), the file it belongs to, its header line and title, the notes, and up to five
// sections of text cells, one grid per section. Cells hold text as typed; the editing commands
// that change many cells at once (filling missing values, rescaling a column, the number scan,
// naming a column from a cell, the wizard's blank grid) are plain functions on a section so the
// window and the tests share them.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace observed
{

enum class Kind { A, T };
QChar kindLetter(Kind kind);
// "A" or "T" from the last letter of a file name (any case); nullopt for any other letter.
std::optional<Kind> kindOfFileName(const QString &fileName);

inline constexpr int MaxSections = 5;
// TRNO and 39 variables: what one written row holds.
inline constexpr int MaxColumns = 40;
inline constexpr int MaxVariables = MaxColumns - 1;
// What a cell takes when typed: five characters, eighty for the first cell of a comment row.
inline constexpr int CellLength = 5;
inline constexpr int TrnoLength = 6;
inline constexpr int CommentLength = 80;
inline constexpr auto MissingValue = "-99";

struct Column {
    QString name;        // the variable code; blank when none is assigned
    QString description; // shown as the header's tool tip
    bool marked = true;  // no variable assigned: the header shows the marker
};

// A grid of text cells: data rows only (the header row is the columns' names). Rows are
// numbered from 0 here; the user sees them from 1 (the header being row 0).
class Section
{
public:
    Section() { reset(5, 5); }
    // Empties the grid to rows x columns, every name blank and marked.
    void reset(int rows, int columns);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Grows the grid when row or column lie beyond it.
    void setCellGrowing(int row, int column, const QString &text);
    const Column &column(int c) const { return m_columns.at(static_cast<size_t>(c)); }
    Column &column(int c) { return m_columns.at(static_cast<size_t>(c)); }
    void setColumnCount(int columns);
    void setRowCount(int rows);
    void insertRow(int row);
    void removeRow(int row);
    // Inserts an empty, unnamed column at position `column`.
    void insertColumn(int column);
    void removeColumn(int column);
    // Every name blank and marked.
    void resetNames();

    // The row's first cell begins with "!" after leading blanks.
    bool isCommentRow(int row) const;
    // Some cell of a data row (or a name) holds text.
    bool hasData() const;
    bool rowHasData(int row) const;
    bool columnHasData(int column) const;

private:
    std::vector<QStringList> m_rows;
    std::vector<Column> m_columns;
};

// The values of the header properties that the header line and the file name are built from.
struct HeaderValues {
    QString experiment;
    QString cropCode; // two letters ("??" for the default header of an imported table)
    QString title;
    Kind kind = Kind::A;
};

struct Document {
    Kind kind = Kind::A;
    QString currentFile; // full name; empty until a file is opened or named
    QString headerLine;
    HeaderValues header;
    QStringList notes;
    // The note lines as the file held them ("!" and spacing included), so a note the user left
    // alone is saved byte for byte.
    std::array<Section, MaxSections> sections;
    // Some data cell (rows from 1, columns from 1 as the user counts) of some grid holds text.
    bool hasDataCells() const;
};

// "*EXP. DATA (T): ABCD0101SB My ..." padded with blanks to 84 characters.
QString composeHeaderLine(const HeaderValues &values);
// The file name the header properties give: the folder of the current file, the experiment,
// ".", the crop code and the kind letter.
QString fileNameFor(const QString &currentFile, const HeaderValues &values);

// Default titles: when the crop changes, when the header properties or the wizard are
// confirmed, and the default header of an imported table.
QString cropChangeTitle(Kind kind, const QString &cropName);
QString confirmedTitle(Kind kind, const QString &cropName);
QString importedTitle(Kind kind);
// A title that is blank or holds one of the defaults' "My " is replaced by a default.
bool isDefaultTitle(const QString &title);

// The experiment name becomes a file name: 1 to 8 characters of letters, digits, "_" and "-".
bool isValidExperimentName(const QString &name);
// The experiment name and crop code of an A or T file's name: the name up to its first ".",
// and the two characters after it, upper-cased.
QString experimentOfFileName(const QString &fileName);
QString cropCodeOfFileName(const QString &fileName);

// The default header of an imported table: experiment "INSI0601", crop "??", the imported
// title of the kind. The document's file and crop are left alone.
void DummyHeader(Document &document, Kind kind);

// The header properties confirmed: the document takes their kind, a default title replaces a
// blank one or one holding "My ", and the header line and the file name are built anew.
void applyHeader(Document &document, const HeaderValues &values, const QString &cropName);

// ---- Commands on sections --------------------------------------------------------------------

// Every empty cell of a row that holds a treatment number (and is no comment) becomes -99, in
// named columns only: an unnamed column that holds nothing is left out when saving.
void FillWithZeros(Document &document);

// The text of a number as the files hold it: the whole trimmed text in the C locale. nullopt
// when it is not a finite decimal number.
std::optional<double> cellNumber(const QString &text);

struct CellRef {
    int page = 0;   // 1 to 5
    int row = 0;    // 1 for the first data row (the header row is 0)
    int column = 0; // 0 for the TRNO column
};

// Rescales a column: every cell that is not blank and not -99 becomes multiplier x (offset +
// value), with one decimal. The whole column is checked first: a cell that is no number changes
// nothing and is returned.
std::optional<CellRef> modifyColumn(Section &section, int column, double multiplier, double offset,
                                    int page = 1);

// The number scan: every cell that is no number is returned, in grid order; numbers strictly
// between 0 and 1 that are too long for their field are rounded to fit (0.123456 -> .1235).
// visit is told each cell before it is looked at (the status panel shows it).
struct ScanProblem {
    CellRef cell;
    QString text;
    QString message() const;
};
std::vector<ScanProblem> scanSection(Section &section, int page,
                                     const std::function<void(const QString &)> &visit = {});
// The information the scan shows: the first cell's message, then every other cell found.
QString scanMessage(const std::vector<ScanProblem> &problems);

// The wizard's blank grid: rows data rows, columns columns, every name blank, treatment numbers
// 1..rows in column 0 when there is more than one row; a T grid's first columns named TRNO and
// DATE.
void wizardFill(Section &section, int rows, int columns, Kind kind);

} // namespace observed
