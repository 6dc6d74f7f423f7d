#pragma once
// The section writers of the experiment file, driven by the layout: each section is an entry
// {title, lines, row source, options}. A line's columns come from its fields' `column`, so no
// section lists its columns twice, and a value is read by its column, never by position. The
// experiment builder and the quick experiment write through the same entries and differ only in the
// options their files need (row order, a level's name, blank texts, the IIRV column).
#include "common/experiment_tables/db/statement_cache.h"
#include "common/experiment_tables/expfile/loaders.h"
#include "formats/experiment/layout.h"
#include "formats/experiment/line_collector.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace exptables
{

// Stops a section writer: a row without level number (refused), or a database error (failed).
struct SectionStop {
    bool refused = false;
    QString message;
};

// How stored values become texts beyond what each field's form says.
struct ValueRules {
    // A blank stored value counts as missing (the field's missing text); otherwise a blank code or
    // name is written as blanks. One flag per kind of field: codes and dates, numbers, names.
    bool blankCodeIsMissing = false;
    bool blankNumberIsMissing = false;
    bool blankNameIsMissing = false;
    int nameMost = 60; // characters of a name kept
    static ValueRules blankIsMissing() { return {true, true, true}; }
};

// The text of one field from its stored value: the field's form (level, code, number, rounded,
// whole), its missing text for a missing value, a name as stored up to 60 characters.
QString fieldValueText(const expfile::Field &field, const QVariant &value, const ValueRules &rules);

// Where a line's rows come from.
struct RowSource {
    QString table;
    QString orderBy; // "LNFER, rowid"
    // Table columns named otherwise than the layout's (layout column -> table column).
    QHash<QString, QString> renamed;
};

// The stored columns of a line's fields, selected by name from the row source (fields whose column
// the table lacks are left out: a caller fills them), optionally the rows of one level.
class LineRows
{
public:
    LineRows(const QSqlDatabase &db, const expfile::LineLayout &line, const RowSource &source,
             const char *levelColumn = nullptr, const QVariant &level = {},
             StatementCache *statements = nullptr);
    bool next() { return m_query.next(); }
    // The stored value of a layout column; null when the table lacks it.
    QVariant value(const char *column) const;
    bool has(const char *column) const;
    // Every field's text in line order; fields the table lacks are empty.
    std::vector<QString> texts(const ValueRules &rules) const;

private:
    // The statement and where each layout column (upper case) stands in it.
    struct Select {
        QString sql;
        QHash<QString, int> index;
        std::vector<int> fieldIndex; // each field's position, -1 when the table lacks it
    };
    int position(const char *column) const;
    static Select select(const QSqlDatabase &db, const expfile::LineLayout &line,
                         const RowSource &source, const char *levelColumn,
                         StatementCache *statements);
    LineRows(const QSqlDatabase &db, const expfile::LineLayout &line, const RowSource &source,
             const char *levelColumn, const QVariant &level, StatementCache *statements,
             Select select);

    const expfile::LineLayout &m_line;
    RowSource m_source;
    StatementCache::Lease m_query;
    std::vector<int> m_fieldIndex; // each field's query position, -1 when the table lacks it
};

// Where a level's name comes from: the builder keeps names in a table per section (FerLevelNames
// ...), the quick experiment in the row itself.
struct LevelNames {
    QString table;                  // empty: the row's own name column
    QString key;                    // the level column of the names table
    QString noRow = "-99";          // no row of the level in the names table
    QString noName = "-99";         // a row without a name
    bool blankIsMissing = true;     // the row's own name: blank written as the missing text
    bool ownMissingAsEmpty = false; // the row's own name: a missing name written as nothing
};

// The options that differ between the two programs' files.
struct SectionOptions {
    ValueRules rules;
    RowSource rows;               // the section's level (or only) line
    RowSource childRows;          // the lines below a level (layers, applications)
    LevelNames names;             // the name field of single-line sections
    std::optional<bool> withIirv; // irrigation: the IIRV column (unset: when any holds a value)
    std::string lineAfterTitle;   // initial conditions: a line kept after the title
    QHash<QString, QString> environmentZeros; // environment: zeros as read, by environmentZeroKey
    QString comments;                         // the section's comment lines
    // The quick experiment's lines: the second field line without the field history, its own
    // field and environment header lines, and environment values in their shortest form.
    bool shortLines = false;
    // Fields: a missing value of the second line through its mask ("-99.00000" for a
    // coordinate, "-99.00" for the elevation, "-99.0" for area and lengths), unless the file
    // gave it otherwise (valuesAsRead, "field2").
    bool fieldMasks = false;
    const ValuesAsRead *valuesAsRead = nullptr;
    // What a row without level number stops the writing with (cultivars, fields); empty:
    // "<SECTION>: a row without level number".
    QString noLevelMessage;
    // Keeps the section's statements for the next rendering (may be null).
    StatementCache *statements = nullptr;
};

// The builder's row sources of a section (the experiment builder's tables and order).
SectionOptions builderOptions(expfile::CommentSection section);

// Writes the section when its table has rows (cultivars, fields, soil analysis, initial
// conditions, planting and irrigation to harvest); throws SectionStop or LineDoesNotFit.
void writeSection(expfile::LineCollector &out, const QSqlDatabase &db,
                  expfile::CommentSection section, const SectionOptions &options);

// The "*EXP.DETAILS:" line: the experiment's code from the file name, or from the codes for the
// preview copy "Temp.txt" (any case), then the name. Throws SectionStop without a file name.
// With dotAsBlank (the quick experiment), the file name's "." becomes a blank in the code
// ("KLMN0101.MZX" gives "KLMN0101 MZ").
void writeDetailsLine(expfile::LineCollector &out, const QString &path,
                      const ExpDetailsValues &details, bool dotAsBlank = false);

// What of the general section is written beyond its boxes.
struct GeneralOptions {
    bool title = true;        // the section line even when no block follows it
    bool blankBoxes = true;   // a blank box written as "-99"; otherwise left out with its header
    std::optional<bool> plot; // the plot line; unset: when a plot box holds a value
    bool plotMasks = false;   // the plot values through their boxes' masks (PrintPlotData)
    const ValuesAsRead *valuesAsRead = nullptr;
    QString notes; // the "@NOTES" block
    QString comments;
};
void writeGeneral(expfile::LineCollector &out, const IdentificationValues &id,
                  const GeneralOptions &options);

// The treatment lines, one per row, then the comments; nothing without rows.
void writeTreatments(expfile::LineCollector &out, const std::vector<TreatmentRow> &rows,
                     const QString &comments);

// The simulation controls and the end-of-file line. Short lines stop where the quick
// experiment's file stops them (no crop model, CO2 or the last two methods), under its own
// outputs header.
void writeSimulationControls(expfile::LineCollector &out, const SimulationControlValues &controls,
                             bool shortLines, const QString &comments);

} // namespace exptables
