#pragma once
// Reads one experiment file into the experiment builder's temporary database, section by
// section. The whole read is one transaction: when it fails, the tables and the ReadState are
// left as they were and the Status names the file and line. Problems inside one line or field
// are reported through the message sink and the read goes on.
#include "common/experiment_tables/expread/read_messages.h"
#include "common/experiment_tables/expread/read_state.h"
#include "common/experiment_tables/expread/sim_readers.h"
#include "common/experiment_tables/expread/table_rows.h"
#include "platform/feedback.h"
#include "platform/row_rule.h"
#include "platform/status.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace expfile
{
struct ColumnRead;
}

namespace exptables
{

// How a program other than the builder wants some lines taken; the defaults are the builder's.
struct ReadOptions {
    // A treatment or cultivar line whose level, rotation or factor-level column is blank or not
    // wholly a 16-bit whole number adds no row (the builder takes such a factor column as "no
    // level" and a bad line level as 0), so a treatment line that stops before its last level
    // is refused. A further header line ("@...") in these sections is passed over silently.
    bool wholeLevelsOnly = false;
    // The experiment's name keeps the case it was typed in; the file's codes are taken out of it
    // whatever their case (the builder shows the name in capitals).
    bool nameAsTyped = false;

    // -- General information, fields, initial conditions and planting, for the quick experiment.
    // Fields, initial conditions, their layers and planting as the quick experiment keeps them:
    // each value stands as the line gives it in the layout's columns. Negative numbers, dates and
    // codes (-99 included) are kept, a date keeps its typed form (no "0" before a four-character
    // one), a number beyond a single's range is stored as its missing value (-9 for the residue
    // nitrogen and phosphorus, else -99; a field's is left empty), and so is a number field that
    // holds no number (named), a date that is no day of its year is left missing (named), a
    // blank layer value or planting number is left missing (named), and so is one that is no
    // number, a
    // level given twice is read once (a field's under the next free level), and a line that ends
    // inside a right-aligned value was cut short and is not read. A text longer than its
    // columns is stored as empty text (a blank column leaves the value missing). Their level
    // lines follow wholeLevelsOnly.
    bool givenValuesKept = false;
    // General information as the quick experiment keeps it: a people, address or site block is
    // the one line after its header (further lines are not joined to it), cut at 75 characters;
    // plot values of -99 and other negative ones are kept; the notes keep their blanks and tabs.
    bool generalLinesAsTyped = false;
    // With wholeLevelsOnly, the levels of these factor columns (LNPLT, ...) that the treatments
    // name and the file does not give are told after the read all the same (a file cut short
    // loses whole sections); the other factors are not checked.
    QStringList levelsNotGivenTold;

    // -- Irrigation, fertilizers, residues, environment modifications, harvest and the
    // simulation controls, for the quick experiment, which gives blank and bad values fall-backs
    // of its own. With wholeLevelsOnly these sections' lines are refused by the same rule as
    // treatment lines.
    // Each value is stored as the text of its columns, blanks kept, as far as the line reaches
    // them (an irrigation date and operation code and a name without the blanks around them): a
    // negative number (-99 among them) is kept, a four-character date gets no "0" in front, and
    // a number is neither converted nor checked (the columns of a table take the text).
    bool valuesAsWritten = false;
    // Every fertilizer, residue, environment and harvest line gives its own row the name it
    // carries (the application table must have the name column), not only a level's first line.
    bool namePerLine = false;
    // A line that ends inside one of its right-aligned values, not the last, was cut short: what
    // is left of the value ("AP0" of "AP002") would be read as another value. It adds no row and
    // is reported.
    bool refuseCutLines = false;
    // Every row of these sections gets the file line it was read from in the column
    // kFileLineColumn (the tables must have it), for messages about a row stored later.
    bool fileLinePerRow = false;
    static constexpr const char *kFileLineColumn = "FileLine";

    // The simulation controls: the blocks are found by the word of their header line ("@N
    // GENERAL", ..., "@N HARVEST") wherever they stand in the section, and each data line goes
    // to the block of the header above it, whatever its level.
    bool simBlocksByHeader = false;

    // -- Comment lines, for the quick experiment.
    // A comment's text is what follows its "!", wherever the mark stands (the builder keeps all
    // but the first column, so an indented comment keeps its blanks and mark).
    bool commentAfterMark = false;
    // A comment outside every section (before the first, or after a section line the reader does
    // not know) belongs to the general comments, not to the simulation controls'.
    bool strayCommentsToGeneral = false;
};

class ExperimentReader
{
public:
    ExperimentReader(QSqlDatabase db, ReadState &state, platform::NoticeSink &messages,
                     SimControlReaders &sim);
    ~ExperimentReader();
    ExperimentReader(const ExperimentReader &) = delete;
    ExperimentReader &operator=(const ExperimentReader &) = delete;

    // Reads the experiment file at path. The callers empty the experiment tables, the comments
    // and the notes before (ReadState::prepareForRead) and drop the leading line breaks of the
    // comments after.
    platform::Status ReadFile(const QString &path);
    // The same for lines already in memory; path names the file in messages.
    platform::Status readLines(const std::vector<std::string> &fileLines, const QString &path);
    // Polled while reading: a cancel ends the read like a failure (the tables stay as they
    // were) with kReadCancelled as the status message. Null: the read cannot be cancelled.
    void setFeedback(const platform::Feedback *feedback) { m_feedback = feedback; }
    // Keeps the row statements for the next read on the same connection (may be null).
    void setStatements(StatementCache *statements) { m_statements = statements; }
    // Keeps the tables' row inserts for the next read on the same connection (may be null; they
    // lease their statements from the cache given to setStatements).
    void setRowInserts(RowInserts *inserts) { m_kept = inserts; }
    void setOptions(const ReadOptions &options) { m_options = options; }
    static constexpr const char *kReadCancelled = "Reading the file was cancelled.";

    // One of the dated management sections (fertilizers, ..., harvest): its tables, columns and
    // message text.
    struct ManagementMember;

private:
    struct KeptLine {
        const std::string *text; // in the file's lines, which outlive the read
        int fileLine = 0;        // 1-based line in the file
    };

    // Scan
    void scan();
    bool atEnd() const { return m_index >= m_lines.size(); }
    const std::string &cur() const { return *m_lines[m_index].text; }
    int curFileLine() const;
    void moveOn()
    {
        if ((++m_index & 0xff) == 0)
            stopIfCancelled();
    }
    void stopIfCancelled() const;
    bool curStartsWith(char c) const { return !atEnd() && !cur().empty() && cur()[0] == c; }
    // A section ends at the end of the lines or at the next section line.
    bool sectionEnds() const { return atEnd() || curStartsWith('*'); }
    void addComment(QString &member, std::string_view line);
    void collectComments(QString &member);
    // Passes the current line and the comment lines after it; false when the section ends there.
    bool moveOnInSection(QString &member);
    // Passes the section line, its comments and the column-header line after them, whatever it
    // holds; false when the section ends before its header.
    bool openSection(QString &member);
    void commonSectionLoop(QString &member, const std::function<void(const std::string &)> &reader,
                           bool skipHeaderLines = false);

    // Blocks and readers, one group per section
    void identificationLine();
    void simulationSectionLine();
    void otherLine();
    void generalBlock();
    void siteBlock();
    void plotBlock();
    // joinLines: further lines under a people, address or site header join the text (the
    // general section); otherwise each line replaces it (a site block outside the section).
    void GeneralRead(const std::string &line, std::string &header, bool joinLines = false);
    void plotLine(const std::string &line);
    void writeGeneralInfo();
    void normaliseNotes();
    void appendNotesLine(const QString &line);
    // Whether a notes line comes after the current line before the notes end (comments between).
    bool notesLineFollows() const;
    // The notes end before this file line: a last notes line of one character, which loading
    // passed over, is taken back from the file's lines.
    void finishNotes(int nextFileLine);
    void TreatmentRead(const std::string &line);
    void CultivarRead(const std::string &line);
    void fieldsBlock();
    void FieldRead(const std::string &line, int kind);
    QString freeFieldIdentifier(const QString &id);
    void soilAnalysisBlock();
    void SoilAnalRead(const std::string &line);
    void SoilLayersRead(const std::string &line);
    void initialConditionsBlock();
    void InitialCondRead(const std::string &line);
    void ICLayersRead(const std::string &line);
    void PlantRead(const std::string &line);
    // Under ReadOptions::givenValuesKept: whether a level line is read at all (a whole level,
    // not cut short inside a value), and its values other than the level, as given. A number
    // beyond a single's range is the missing value, or, without overflowMissing, left empty and
    // reported. A number field that holds no number is the missing value and a date that names
    // no day of its year is left missing, each reported with its column.
    bool givenLineReadable(std::string_view line, const expfile::LineLayout &layout,
                           const QString &suffix);
    void setGivenValues(RowInsert &row, const std::string &line, const expfile::LineLayout &layout,
                        const QString &suffix, bool overflowMissing = true);
    void irrigationBlock();
    void irrigationLines();
    void IrrigationRead(const std::string &line);
    void IrrigDatesRead(const std::string &line);
    void managementBlock(std::string_view tag);
    void managementRead(const ManagementMember &member, const std::string &line);
    void simulationLevelBlock();
    void simDefaultsFallback();

    // Field values
    RowInsert &insert(const QString &table, const QStringList &columns);
    void report(platform::Severity severity, const QString &title, const QString &text);
    void fieldFailure(const QString &description, const QString &suffix);
    QString text(std::string_view bytes) const;
    // The level a data line begins with (its first three columns); a level that is not a 16-bit
    // whole number is reported and gives nothing.
    std::optional<int> lineLevel(std::string_view line, const QString &suffix);
    // Under ReadOptions::wholeLevelsOnly: true when each named field of the line holds a whole
    // 16-bit number; otherwise the line is reported (a header line is not) and the caller reads
    // nothing of it.
    bool levelsWhole(std::string_view line, const expfile::LineLayout &layout,
                     std::initializer_list<const char *> fields, const QString &suffix);
    // Under ReadOptions::refuseCutLines: false, with a report, when the line ends inside one of
    // the layout's right-aligned values that is not the last.
    bool lineComplete(std::string_view line, const expfile::LineLayout &layout);
    // True, with a report, when the line ends inside one of the layout's right-aligned values
    // that is not the last; the report ends with suffix (none: the text alone, lower case).
    bool reportCutShort(std::string_view line, const expfile::LineLayout &layout,
                        const QString &suffix);
    // The level rule (levelsWhole) and the cut-line rule for a line of one level field.
    bool lineTaken(std::string_view line, const expfile::LineLayout &layout, const char *level,
                   const QString &suffix);
    // Under ReadOptions::valuesAsWritten: the text of the value's columns, blanks kept, as far
    // as the line holds it (empty when it ends before them).
    void setWritten(RowInsert &row, std::string_view line, const expfile::ColumnRead &column);
    // The table's columns, with kFileLineColumn under ReadOptions::fileLinePerRow.
    QStringList withFileLine(QStringList columns) const;
    void setFileLine(RowInsert &row) const;
    bool setLevel(RowInsert &row, const QString &column, std::string_view line,
                  const QString &suffix, int *level = nullptr);
    void setInt16(RowInsert &row, const QString &column, double value, const QString &suffix);
    void setSingle(RowInsert &row, const QString &column, double value, const QString &suffix,
                   std::optional<std::pair<double, double>> range = std::nullopt,
                   const QString &ruleMessage = {});
    // Each value the line gives in these columns, stored as a single; a negative number marks a
    // missing value and is left out.
    void setGivenNumbers(RowInsert &row, std::string_view line,
                         const std::vector<expfile::ColumnRead> &columns,
                         const expfile::LineLayout &layout, const QString &suffix);
    // The row rule for the builder's own values (not under the quick experiment's options, which
    // keep values as written). Each problem is collected and the read reports them all at its
    // end, naming the file, the line and the column, so an open tells what a save would write
    // as missing.
    // The row rule is for data lines: a further header line ("@...") that a section hands its
    // reader gives no level (lineLevel), and is not ruled where it is read otherwise.
    bool ruleApplies(std::string_view line) const;
    // The value's field as givenField gives it (a blank value is a missing one); a line that
    // ends inside the value (cut short) is reported and gives nothing.
    std::optional<std::string_view> ruledField(std::string_view line,
                                               const expfile::ColumnRead &column,
                                               const expfile::LineLayout &layout);
    // The field's number; a field that holds no number is reported and gives nothing.
    // refusesRow: the row cannot stand without the value, and is not read.
    std::optional<double> ruledNumber(std::string_view field, int startColumn, const QString &name,
                                      bool refusesRow = false);
    std::optional<double> ruledNumber(std::string_view field, const expfile::ColumnRead &column);
    // The number a column's field gives: by the row rule when `ruled` (nothing when it holds no
    // number), else as the old field rule takes it.
    std::optional<double> columnNumber(std::string_view field, const expfile::ColumnRead &column,
                                       bool ruled);
    // True when a date's text (without blanks around it) names a day of its year or is a
    // negative missing value; otherwise the date is reported and the caller leaves it missing.
    // refusesRow: the row cannot stand without the date, and is not read.
    bool ruledDay(const std::string &date, int startColumn, const QString &name,
                  bool refusesRow = false);
    // An application's date, which the simulation controls may take as days after planting:
    // a day of its year or a whole number of days, else as ruledDay.
    bool ruledApplicationDay(const std::string &date, int startColumn, const QString &name,
                             bool refusesRow = false);
    // After the scan: levels the treatments name that the file does not give (a file cut short
    // loses whole sections) are put in one report, told after the read.
    void reportLevelsNotGiven();
    // Stores a row the read cannot go on without: a refusal ends it (ReadFailure).
    void storeOrFail(RowInsert &row);
    // Stores a row; any refusal, a repeated key included, is reported and the read goes on
    // (false).
    bool storeRow(RowInsert &row, const QString &suffix);
    // Stores a level's row. A level given twice is kept once and the user told so (icon, title
    // and what the message begins with); any other refusal is reported like storeRow's.
    void storeLevelRow(RowInsert &row, const QString &suffix, platform::Severity icon,
                       const QString &title, const QString &what, int level);

    QSqlDatabase m_db;
    ReadState &m_state;
    ReadState m_work;
    platform::NoticeSink &m_messages;
    SimControlReaders &m_sim;
    QString m_path;
    std::vector<KeptLine> m_lines;
    size_t m_index = 0;
    const platform::Feedback *m_feedback = nullptr;
    ReadOptions m_options;
    std::string m_generalHeader;
    bool m_generalTouched = false;
    bool m_textContinues = false; // the current people, address or site header has its text
    const std::vector<std::string> *m_fileLines = nullptr; // every line of the file, as read
    int m_lastNotesLine = 0; // file line of the "@NOTES" header or the last notes line
    bool m_notesTouched = false;
    bool m_simFallbackDone = false;
    // Field levels as the file numbers them -> the levels they were stored under, in file
    // order, so a renumbered level's second line fills its own row.
    std::map<int, std::vector<int>> m_fieldLevels;
    std::map<int, size_t> m_fieldSecondLines;
    // Environment lines stored so far, by exptables::environmentLineKey.
    QHash<QString, int> m_environmentLines;
    std::map<QString, RowInsert *> m_rows;             // this read's insert of each table
    std::vector<std::unique_ptr<RowInsert>> m_ownRows; // without kept inserts
    // Lets the rows of this read go: the kept ones are finished, the read's own destroyed.
    void releaseRows();
    StatementCache *m_statements = nullptr;
    RowInserts *m_kept = nullptr;
    platform::rows::Report m_rowProblems;
    QString m_levelsNotGiven; // the report of reportLevelsNotGiven, told after the read
};

} // namespace exptables
