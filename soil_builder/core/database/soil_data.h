#pragma once
// The soil builder's data side: the temporary database with the routines that fill it from
// files, write it back and keep it consistent, and the program-wide state those routines
// share (the line array, the profile list, the current profile). No widgets: every message
// goes to the notice sink as the documented text, and each routine returns its status.
#include "formats/soil/soil_file.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/database.h"
#include "platform/db/kept_transaction.h"
#include "platform/db/prepared_statement.h"
#include "platform/notice.h"
#include "platform/status.h"
#include "soil_builder/core/estimate/estimators.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace druma::soildb
{

// Owner of the whole file's notes in the Notes table.
inline QString fileNotesOwner()
{
    return QStringLiteral("TTT");
}

// Titles of the documented message boxes.
inline QString errorWarningTitle()
{
    return QStringLiteral("Error Warning!");
}

class Prepared;

// The statements of one connection, each prepared the first time it is asked for and kept
// until the connection closes: parsing them again is most of the cost of reading and writing a
// small soil file. Whoever runs one resets it afterwards (Prepared does), so no kept statement
// holds a read open while a table is dropped or another connection writes.
class StatementCache
{
public:
    // The prepared statement for sql; nullptr when it cannot be prepared, with the database's
    // reason in error. A statement that failed is not kept: the next call tries again.
    platform::db::PreparedStatement *get(const QSqlDatabase &db, const QString &sql,
                                         QString &error);
    // Forgets one statement (after a failure that may have spoilt it).
    void drop(const QString &sql);
    void clear() { m_statements.clear(); }

private:
    std::map<QString, std::unique_ptr<platform::db::PreparedStatement>> m_statements;
};

class SoilData
{
public:
    explicit SoilData(platform::NoticeSink *sink = nullptr);
    void setSink(platform::NoticeSink *sink) { m_sink = sink; }

    // Program-wide values of the start-up.
    QString ProgramFolder;
    QString SuiteFolder;
    QString SoilFolder;
    QString DriveRoot; // where stored drive letters lead ("C: \KAVEL45\Soil")

    // The line array of the text file read last.
    std::vector<std::string> FileLines;
    // The line of the file each entry of FileLines stands on, from 1.
    std::vector<int> FileLineNumbers;
    int NumberReadlines = -1;
    bool FileReadOK = false;

    // The open file's profiles in file order (an empty entry is a deleted profile), the
    // profile being edited, the writer's one-profile flag and its last caption.
    QStringList ProfileIDs;
    QString CurrentProfileID;
    bool OnlyCurrentProfile = false;
    QString LastProfileCaption;

    // Set when a minimum bulk density cannot be estimated.
    bool BulkDensityFailed = false;
    estimate::BDMinGrid BDMinGrid;

    QSqlDatabase db() const { return m_connection.database(); }
    platform::db::Connection &connection() { return m_connection; }

    // Builds SoilCreateTEMP.db afresh in the program folder.
    platform::Status createSoilDatabase(); // CreateSoilDataBase, as its messages name it

    // Reads a text file into the line array: lines neither blank nor beginning with "!".
    // A missing file: "Cannot find file <path>" (title "Error Warning!").
    bool myReadFile(const QString &path);

    // Look-ups from Soil_Data.txt and the suite profile file, read by myReadFile first.
    platform::Status fillHydrologyColorPermeability();
    platform::Status fillKAVELPRO();
    // The soil folder: SoilFolder when set, else the suite profile's SLD folder as a native
    // path; "" when none is known.
    QString soilPath(); // SoilPath, as its messages name it

    // The soil file last read by myReadFile into Identifier, SoilLayers and SoilComment, and
    // the profile list; one transaction. Lines the reader could not place are reported.
    platform::Status fillIdentifier();
    // One profile's layers (inside fillIdentifier's transaction, or its own).
    platform::Status fillSoil(const QString &soilId, const std::vector<soilfile::Layer> &layers);
    // Replaces Notes by the file's note lines: the file's own under "TTT".
    platform::Status myReadFileNotes(const QString &path); // myReadFileNOTES
    // Sets every profile's depth and texture class from its layers.
    platform::Status changeDepthAndTexture(); // ChangeDepth_AND_Texture
    // The reading sequence of Open, Save and Save As: clean, read, profiles, notes, depth
    // and texture. Fails when the file cannot be read; the tables are then empty. The file is
    // read as myReadFile reads it, with the same messages, but its lines are not kept in the
    // line array, which is left empty: the soil reader takes the bytes.
    platform::Status readSoilFileIntoTables(const QString &path);
    // The file's bytes for a reading sequence that follows (readLoadedFileIntoTables), with
    // myReadFile's messages and FileReadOK; the line array is left empty.
    bool loadSoilFile(const QString &path);
    // The reading sequence on the bytes loadSoilFile loaded from path, without reading the file
    // again; when the bytes loaded last are not path's, the file is read.
    platform::Status readLoadedFileIntoTables(const QString &path);
    // The same sequence for a file's bytes already in memory (a file just written, a file
    // received); path names the file in the messages and is not read.
    platform::Status readSoilBytesIntoTables(const QByteArray &bytes, const QString &path);

    // Writes the listed profiles (or the current one) to path, atomically. Nothing is written
    // when a value does not fit its columns; the status says where.
    platform::Status writeOutputFile(const QString &path);
    // The document the writer would write.
    platform::Status documentFromTables(soilfile::Document &document);
    // The question a save over path asks when the file, as it was read last, held lines or
    // values the tables lack: "<path>: Not everything in the file could be loaded (...).
    // Saving the file drops what was not loaded. Do you want to save it?". Empty when the file
    // read whole, or when path is another file.
    QString savingDropsQuestion(const QString &path) const;

    // Lets go of what the last read keeps beside the tables (its lines, bytes and notes), as
    // before any file was read; the tables keep their rows.
    void forgetLastFile();

    // Empties the working tables (also SoilComment); the look-ups keep their rows.
    void cleanDatabase(); // CleanDataBase
    // IdentifierTemp2 and SoilLayersTemp2: fresh copies of Identifier and SoilLayers.
    platform::Status createBackUpTable();
    // SLOPE_Info, which the first profile page uses.
    platform::Status createSlopeInfo();
    // Drops the working tables at exit; the database file stays.
    void dropWorkingTables();

    // Sand of the current profile's layers from clay and silt.
    platform::Status calculateSLSA();
    // Loads the minimum bulk density grid beside the program.
    platform::Status readBDMinFile();

private:
    // The file's bytes, for myReadFile and the soil reader: its messages and state, without
    // the line array.
    bool loadFile(const QString &path);
    // The reading sequence after the clean, from the bytes loaded last.
    platform::Status readLoadedBytesIntoTables();
    void notify(const platform::Notice &notice);
    // Inserts layers through a statement prepared once; a refused row is reported unless
    // report is false.
    platform::Status insertLayers(platform::db::BulkInserter &insert, const QString &soilId,
                                  const std::vector<soilfile::Layer> &layers, bool report = true);
    // fillIdentifier's two ways: the profiles stored as they are read, in batches (false, with
    // nothing stored and nothing said, when a row is refused); and the whole file read first,
    // then stored a row at a time, which names a refused row.
    bool fillIdentifierInBatches();
    platform::Status fillIdentifierRowByRow();
    // The file's title into SoilComment.
    platform::Status storeTitle(const soilfile::Text &title);
    // What a read found beside the tables: its warnings said, what it left out, its notes.
    void keepWhatTheReadFound(const soilfile::ReadResult &read,
                              std::vector<std::pair<QString, QStringList>> notes);
    void fail(const platform::Status &status, const QString &procedureText);
    // One statement with bound values, prepared once per connection.
    platform::Status run(const QString &sql, const QVariantList &values = {});

    platform::db::Connection m_connection;
    // After the connection: its statements go before it closes.
    StatementCache m_statements;
    // The savepoint statements of the reading sequence's many short transactions.
    platform::db::TransactionStatements m_transactions;
    platform::NoticeSink *m_sink = nullptr;
    QByteArray m_lastBytes;
    QString m_lastPath;
    // The notes of the file fillIdentifier parsed last, for the notes read that follows it:
    // the file's own, then each profile's.
    QStringList m_parsedFileNotes;
    std::vector<std::pair<QString, QStringList>> m_parsedNotes;
    QString m_parsedPath;
    // The profiles fillIdentifier stored last came with the depth and texture that
    // changeDepthAndTexture would give them.
    bool m_depthAndTextureSet = false;
    // What the soil file read last could not take in, and that file.
    QStringList m_notRead;
    QString m_notReadPath;
    // The working tables cleanDatabase found (a bit per table, in its order), at which version
    // of which database's schema; -1: not known.
    quint32 m_presentWorkingTables = 0;
    qint64 m_workingTablesVersion = -1;
    QString m_workingTablesPath;
    // The statement that asks which of the present working tables hold rows, made for that set.
    quint32 m_rowsQueryTables = ~0U;
    QString m_rowsQuery;
};

} // namespace druma::soildb
