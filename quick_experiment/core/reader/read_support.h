#pragma once
// What the section readers and the template readers share: the kept lines with their numbers,
// the values of a line's fields by the file's one layout, and the rows they add.
#include "quick_experiment/core/db/kept_statements.h"
#include "quick_experiment/core/file_writer/state.h"
#include "quick_experiment/core/reader/reader.h"

#include "common/experiment_tables/expread/read_state.h"
#include "common/experiment_tables/expread/table_rows.h"
#include "formats/experiment/layout.h"
#include "platform/kept_room.h"
#include "platform/notice.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace exptables
{
class SimControlReaders;
}

namespace halvo::reader::detail
{

namespace ef = expfile;

struct Line {
    std::string text; // as read, without its line end
    int number = 0;   // 1-based line of the file
};
struct SimulationLine; // management_sections.h

using platform::KeptRoom;

// The file's lines that are not blank. Fails naming the file when it cannot be read.
platform::Status loadLines(const QString &path, std::vector<Line> &lines);
// The lines of a file's bytes that are not blank, assigned into the strings `lines` holds.
void linesOf(const QByteArray &bytes, std::vector<Line> &lines);

// The first eight characters of the line without its trailing blanks: a section is found by
// its marker whatever blanks follow it.
std::string markerKey(std::string_view line);
bool startsWith(std::string_view line, std::string_view prefix);
// A comment line: its first non-blank character is "!".
bool isNoteLine(std::string_view line);
void appendNote(QString &notes, const QString &text);

// The trimmed text of a field of a layout line.
QString fieldValue(std::string_view line, const ef::LineLayout &layout, const char *name);
QString fieldValue(std::string_view line, const ef::Field &field);

// The text cut to the characters its column keeps, without the blanks the cut may end in: the
// written line would read back without them.
QString cutText(const QString &text, qsizetype width);

// A number as a single-precision field takes it: the leading number of the text; nothing when
// it is beyond the field's range.
struct Number {
    bool blank = true;
    std::optional<double> value; // the leading number, when it fits a single
};
Number leadingSingleNumber(const QString &text);
// The text, when all of it is one number (a number field given text).
std::optional<double> wholeNumber(const QString &text);
// The level of a line: the whole text is a number that fits a 16-bit integer.
std::optional<int> levelNumber(const QString &text);

// The shown date of a file date, and the days from today to it (-99999 without a date).
struct ReadDate {
    bool isDate = false;
    QString shortText; // the date in the user's short-date pattern
    QDate date;
    double order = -99999;
};
// A YYDDD or YYYYDDD date whose day its year does not have (day 400) is no date, not a day of
// the next year.
ReadDate readDate(const QString &fileDate);

// A row a read stored: its table and every column's value, in the schema's order.
struct StoredRow {
    QString table;
    QVariantList values;
};

// An insert of whole rows into one table, kept for the connection: the values are set by
// column name, then stored.
class TableInsert
{
public:
    using Result = exptables::RowInsert::Result;

    // Throws ReadFailure when the table cannot be written (missing table or column).
    TableInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns);

    // Every column back to empty (null).
    void clear();
    void set(const QString &column, const QVariant &value);
    void set(const char *column, const QVariant &value);
    QVariant value(const QString &column) const;
    // Every column's value, in the order of the columns given.
    const QVariantList &values() const { return m_values; }
    // Sets every column at once (values in the order of the columns given; as many).
    void setValues(const QVariantList &values);
    // Stores the row; Duplicate when a unique key refused it, Refused for any other refusal,
    // with the database's description in *description, both as the builder's reader tells them.
    Result store(QString *description = nullptr);
    const QString &table() const { return m_table; }
    // False once its connection has closed.
    bool isValid() const { return m_insert.statement.isValid(); }

private:
    int indexOf(const QString &column) const;
    int indexOf(QLatin1StringView column) const;

    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
    db::KeptStatement m_insert;
};

// One read: the database, the state the readers fill, the report, and the rows being added.
class ReadContext
{
public:
    ReadContext(const QSqlDatabase &db, writer::QuickState &state, ReadReport &report,
                QString path);

    QSqlDatabase db;
    writer::QuickState &state;
    ReadReport &report;
    QString path;
    int lineNumber = 0;
    std::set<qint64> coordinated; // field rows that have had their coordinate line
    // When set, every row stored is added here; refusals counts the rows the database refused.
    std::vector<StoredRow> *storedRows = nullptr;
    int refusals = 0;

    // A prepared insert into the table, with every column of the schema's table; prepared once
    // for the connection and reused by every later read on it.
    TableInsert &row(const QString &table);
    // The same insert with the values of its last row, for a caller that sets every column.
    TableInsert &insertInto(const QString &table);
    // Stores the row; a refusal drops the line with the database's cause.
    bool store(TableInsert &insert);
    // The value when its text fits the column's width, else nothing (the field stays unset).
    QVariant fitText(const QString &table, const QString &column, const QString &text) const;
    void drop(const QString &cause);
    void message(Message::Icon icon, const QString &text);
};

// A file date as readDate takes it, naming a date that is no day of its year among the lines not
// read; the file's text stays as written.
ReadDate readDate(ReadContext &c, const char *column, const QString &fileDate);

// The treatments and cultivars, read by the experiment builder's reader and mapped into the
// quick experiment's tables; what that reader reports of a line becomes a dropped line. A table
// that cannot be written fails the read (ReadFailure).
// The comments of every section the quick experiment keeps go to its notes (with
// waterLineFirst, without the initial conditions' first comment, the water line).
// With simulation, every simulation-control line of the file goes there too, as
// simulationLines finds them.
void readSharedSections(ReadContext &c, const std::vector<Line> &lines, bool waterLineFirst,
                        std::vector<SimulationLine> *simulation = nullptr);
// What the builder's reader left of a read: its tables, its state and notices, and the
// identification line when the read had one.
struct BuilderRead {
    QSqlDatabase scratch;
    const exptables::ReadState &state;
    const platform::Notices &notices;
    const std::optional<exptables::ExpIdentification> &identification;
};
// The lines of the sections `wanted` picks, read by the builder's reader with the quick
// experiment's options into a scratch database of the builder's tables, handed to `map`. With
// `simulation`, the simulation-control lines go to it, their blocks found by their headers. A
// file the reader refuses fails the read (ReadFailure). With strayComments, the comments outside
// every section are read too (as general comments). Without `simulation`, simulationFound (when
// given) receives the simulation-control lines the reader passes over. The levels of the factor
// columns levelsNotGivenTold names that the treatments name and the lines do not give are told.
void readWithBuilder(ReadContext &c, const std::vector<Line> &lines,
                     const std::function<bool(const std::string &)> &wanted,
                     const std::function<void(const BuilderRead &)> &map,
                     exptables::SimControlReaders *simulation = nullptr, bool strayComments = false,
                     std::vector<SimulationLine> *simulationFound = nullptr,
                     const QStringList &levelsNotGivenTold = {});
// The default experiment's comments of the initial conditions, irrigation and fertilizers, and
// their addition to the notes.
exptables::SectionComments defaultNotes(const exptables::ReadState &read);
void addDefaultNotes(writer::SectionNotes &notes, const exptables::SectionComments &kept);
// A notice of the builder's reader as a dropped line of the file.
void dropNotice(ReadContext &c, const platform::Notice &n);
// A row of one of the builder's tables while eachRow hands it over: a column's value by its
// name (ASCII letters in any case), read from the statement only when asked, since a mapping
// takes a few of the many columns. A null value is a null text, as a Qt query gives it; a name
// the table lacks gives an invalid value.
class ScratchRow
{
public:
    // With `kept`, the indexes of the names asked are kept there for the statement's next rows
    // and runs.
    explicit ScratchRow(const platform::db::PreparedStatement &row,
                        db::KeptStatement *kept = nullptr)
        : m_row(row), m_kept(kept)
    {
    }
    QVariant value(const char *column) const;
    QVariant value(const QString &column) const;

private:
    QVariant valueAt(int column) const;
    const platform::db::PreparedStatement &m_row;
    db::KeptStatement *m_kept;
};

// Each row of the builder's table, in file order, handed to `map`; a failed query fails the
// read (ReadFailure).
void eachRow(const QSqlDatabase &scratch, const QString &sql,
             const std::function<void(const ScratchRow &)> &map);
// The general information, fields, initial conditions and planting, read with the shared
// sections:
// their markers, and the mapping of the builder's rows and texts into the quick experiment's
// tables and state.
bool isFieldSection(const std::string &key);
// The experiment-details row of the identification the read gave.
void storeExpDetails(ReadContext &c);
// Relaxes the builder's scratch tables where the quick experiment keeps more than the builder.
void prepareFieldScratch(const QSqlDatabase &scratch);
// The default experiment's last field and planting lines, read by the builder's reader, as the
// records the editors copy into a level they create; what the reader reported of a line for
// which inFieldTemplates holds (a file line of these sections) becomes a dropped line.
bool isFieldTemplateSection(const std::string &key);
void mapFieldTemplates(ReadContext &c, const BuilderRead &read,
                       const std::function<bool(int)> &inFieldTemplates);
// generalSection: the file has a general section (with or without lines).
void mapFieldSections(ReadContext &c, const QSqlDatabase &scratch, const exptables::ReadState &read,
                      bool generalSection);

} // namespace halvo::reader::detail
