#pragma once
// What the experiment-file reader needs of the simulation-controls readers: the defaults of the
// file type, the identification row, and one reader per block of a simulation-control level.
// The main window passes the real readers; tests may pass their own.
#include "common/experiment_tables/expread/read_state.h"
#include "common/experiment_tables/simctl/block_readers.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <string>

namespace exptables
{

class SimControlReaders
{
public:
    virtual ~SimControlReaders() = default;
    // Loads the default simulation controls of the current file type (runs before the file is
    // opened, so the defaults are there whatever the file holds).
    virtual void readSimDefaults() = 0;
    // The file about to be read, so messages can name it.
    virtual void beginFile(const QString &path) { (void)path; }
    // Stores the identification as the row of ExpDetails; reports its own failure.
    virtual void expDetailsRead(const ExpIdentification &identification) = 0;
    // Reads one data line of a block into its table. The reader reports the failures of its line
    // itself (and stores a row of defaults for the level); it returns false only when even that
    // row could not be stored, which makes the whole section fall back to the defaults.
    virtual bool readBlock(SimBlock block, const std::string &line, int fileLine) = 0;
    // The default value of a simulation-control field (NYRS, ISIMI, ..., HRP), of the field's
    // type; an invalid QVariant for a field without a default.
    virtual QVariant defaultValue(const QString &field) const = 0;
};

// The simulation-controls readers of the experiment builder, bound to one database.
class SimControlsAdapter : public SimControlReaders, public platform::NoticeSink
{
public:
    SimControlsAdapter(QSqlDatabase db, QString programFolder, ExperimentFileType type,
                       CropModelCheck checkModel, platform::NoticeSink &messages);
    ~SimControlsAdapter() override;

    void readSimDefaults() override;
    void beginFile(const QString &path) override { m_path = path; }
    void expDetailsRead(const ExpIdentification &identification) override;
    bool readBlock(SimBlock block, const std::string &line, int fileLine) override;
    QVariant defaultValue(const QString &field) const override { return m_defaults.value(field); }
    const SimDefaults &defaults() const { return m_defaults; }
    // Keeps the readers' statements for the next read on the same connection (may be null).
    void setStatements(StatementCache *statements)
    {
        m_statements = statements;
        m_reader->setStatements(statements);
    }

private:
    // The simulation-control readers' messages, passed on with the file and line being read.
    void notify(const platform::Notice &notice) override;

    QSqlDatabase m_db;
    QString m_programFolder;
    ExperimentFileType m_type;
    CropModelCheck m_checkModel;
    platform::NoticeSink &m_messages;
    SimDefaults m_defaults;
    std::unique_ptr<SimControlsReader> m_reader;
    QString m_path;
    int m_line = 0;
    StatementCache *m_statements = nullptr;
};

} // namespace exptables
