#pragma once
// Readers of the "*SIMULATION CONTROLS" section: each data line of the ten blocks of a level
// (GENERAL, OPTIONS, METHODS, MANAGEMENT, OUTPUTS, then the automatic PLANTING, IRRIGATION,
// NITROGEN, RESIDUES, HARVEST) becomes one row of the block's table. Blank fields and fields
// marked missing (a negative number such as -99) take the file type's default; a line that
// cannot be stored is reported and replaced by a row of defaults, so reading goes on.
//
// Every value reaches the database as a bound parameter.
#include "common/experiment_tables/db/statement_cache.h"
#include "common/experiment_tables/simctl/sim_defaults.h"
#include "formats/experiment/layout.h"

#include "platform/notice.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace exptables
{

// The ten blocks, in the order a level holds them.
enum class SimBlock {
    General,
    Options,
    Methods,
    Management,
    Outputs,
    AutoPlanting,
    AutoIrrigation,
    AutoNitrogen,
    AutoResidues,
    AutoHarvest,
};

// Every block, in the order a level holds them.
inline constexpr SimBlock kSimBlocks[] = {
    SimBlock::General,        SimBlock::Options,      SimBlock::Methods,
    SimBlock::Management,     SimBlock::Outputs,      SimBlock::AutoPlanting,
    SimBlock::AutoIrrigation, SimBlock::AutoNitrogen, SimBlock::AutoResidues,
    SimBlock::AutoHarvest,
};

// Where a block's lines are kept: its table, the title column and the code stored there when a
// line gives no title, and the columns a line fills, in order.
struct SimBlockColumns {
    QString table;
    QString titleColumn;
    QString code;
    QStringList fields;
};
SimBlockColumns simBlockColumns(SimBlock block);
// The file's layout of a block's data line; its header line names the block ("@N GENERAL").
const expfile::LineLayout &simBlockLayout(SimBlock block);

// The columns (1-based start, width) a block's field is read from, taken from the file's
// layout: by default those the experiment reader reads; `width` > 0 reads that many of them
// instead (the last ones of a right-aligned field, the first of a left-aligned one). The
// defaults file is read with the same columns.
std::pair<int, int> simFieldColumns(SimBlock block, const char *column, int width = 0);

// The simulation start date a text gives as a GENERAL line's SDATE columns would: `missing`
// when it is blank or negative, else the text completed with the leading zeros it may lack.
QVariant startDateOf(const QString &text, const QVariant &missing);

// One row as a block reader builds it: the columns it sets, in order. Columns it leaves out stay
// missing (Null) in the table.
struct SimRow {
    std::vector<std::pair<QString, QVariant>> values;
    QVariant value(const QString &column) const; // invalid when the column was not set
    bool has(const QString &column) const { return value(column).isValid(); }
};

class SimControlsReader
{
public:
    SimControlsReader(QSqlDatabase db, SimDefaults defaults, CropModelCheck checkModel,
                      platform::NoticeSink *messages);
    // Keeps the statements for the next read on the same connection (may be null).
    void setStatements(StatementCache *statements) { m_statements = statements; }

    // Each stores one data line as a row of its table; a line that cannot be stored is reported
    // and gives a row of defaults. The status fails only when even that row cannot be stored.
    platform::Status SimGeneralRead(const std::string &line)
    {
        return read(SimBlock::General, line);
    }
    platform::Status SimOptionsRead(const std::string &line)
    {
        return read(SimBlock::Options, line);
    }
    platform::Status SimMethodsRead(const std::string &line)
    {
        return read(SimBlock::Methods, line);
    }
    platform::Status SimManagementRead(const std::string &line)
    {
        return read(SimBlock::Management, line);
    }
    platform::Status SimOutputsRead(const std::string &line)
    {
        return read(SimBlock::Outputs, line);
    }
    platform::Status AutoPlantingRead(const std::string &line)
    {
        return read(SimBlock::AutoPlanting, line);
    }
    platform::Status AutoIrrigationRead(const std::string &line)
    {
        return read(SimBlock::AutoIrrigation, line);
    }
    platform::Status AutoNitrogenRead(const std::string &line)
    {
        return read(SimBlock::AutoNitrogen, line);
    }
    platform::Status AutoResiduesRead(const std::string &line)
    {
        return read(SimBlock::AutoResidues, line);
    }
    platform::Status AutoHarvestRead(const std::string &line)
    {
        return read(SimBlock::AutoHarvest, line);
    }
    platform::Status read(SimBlock block, const std::string &line);

    // The row a line gives, without storing it. Fails with the reason when the line cannot be
    // stored as it is (the caller then stores fallbackRow). The planting and harvest blocks
    // read the level's simulation start from SimulationControl.
    struct Parsed {
        bool ok = true;
        int level = 0;
        SimRow row;
        QString error;
    };
    Parsed parse(SimBlock block, const std::string &line) const;
    // The row of defaults stored in place of a line that cannot be read.
    SimRow fallbackRow(SimBlock block, int level) const;

    static QString tableName(SimBlock block);

private:
    platform::Status store(SimBlock block, const SimRow &row, QString *error) const;
    QSqlDatabase m_db;
    StatementCache *m_statements = nullptr;
    SimDefaults m_defaults;
    CropModelCheck m_checkModel;
    platform::NoticeSink *m_messages; // none: messages are dropped
};

// The five identification texts taken from an experiment file's name and first line.
struct ParsedExpDetails {
    QString INSTE, SITEE, EXPTNO, CODE, ENAME;
};

// Appends the identification as a row of ExpDetails, texts unchanged (empty texts stay empty,
// not missing). A failure is reported with " in ExpDetailsRead/frmMain." and leaves no row.
// `statements` (may be null) keeps the statement for the next read.
platform::Status ExpDetailsRead(QSqlDatabase db, const ParsedExpDetails &details,
                                platform::NoticeSink *messages = nullptr,
                                StatementCache *statements = nullptr);

} // namespace exptables
