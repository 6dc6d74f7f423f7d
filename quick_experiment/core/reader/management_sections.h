#pragma once
// The management sections the quick experiment takes through the experiment builder's reader:
// irrigation, fertilizers, residues, environment modifications and harvest. That reader finds
// each line's level and values; the mapping gives them the quick experiment's fall-backs.
#include "quick_experiment/core/reader/read_support.h"

#include "common/experiment_tables/expread/experiment_reader.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/notice.h"

#include <QSqlDatabase>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvo::reader::detail
{

// The sections by their markers ("*IRRIGAT", ...).
bool isManagementSection(const std::string &key);

// How the builder's reader is to take these sections' lines.
void setManagementOptions(exptables::ReadOptions &options);

// The builder's tables as the scratch read needs them for these sections: every value a text
// as the file gives it, each row with its name and file line, and an irrigation level that may
// stand twice.
platform::db::Schema withManagementTables(platform::db::Schema schema);

// The scratch tables' rows into the quick experiment's tables, in file order.
void mapManagementSections(ReadContext &c, const QSqlDatabase &scratch);

// The simulation-control lines of the file, each with its block, as the builder's reader finds
// the blocks by their headers: every level's, or (level > 0) only that level's, renumbered 1.
struct SimulationLine {
    exptables::SimBlock block;
    std::string line;
    int fileLine = 0;
};
std::vector<SimulationLine> simulationLines(ReadContext &c, const std::vector<Line> &lines,
                                            int level);
// Of every level's lines, those simulationLines gives for the level.
std::vector<SimulationLine> simulationLevel(const std::vector<SimulationLine> &all, int level);
// ReadFile, which also hands back every level's simulation-control lines of the file, as
// simulationLines finds them (the same read takes them).
platform::Status readFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                          ReadReport &report, std::vector<SimulationLine> &simulation);
// ReadFileSimulationLevel from the lines readFile handed back.
platform::Status readSimulationLevel(const QSqlDatabase &db, writer::QuickState &state,
                                     const QString &path,
                                     const std::vector<SimulationLine> &simulation, int fileLevel,
                                     ReadReport &report);
// The default experiment's irrigation, fertilizer, environment and harvest lines, each
// section's last line as its default record, and its simulation-control lines as rows. The same
// read takes the sections alsoWanted picks, for alsoMap to map before these sections' records.
void readTemplateSections(ReadContext &c, const std::vector<Line> &lines,
                          const std::function<bool(const std::string &)> &alsoWanted,
                          const std::function<void(const BuilderRead &)> &alsoMap);
// One simulation-control or automatic-management line as a row of its block's table. With
// `replacing`, a statement that deletes the rows the line replaces, run only once the line has
// been read: a line that cannot be read is dropped and leaves them. False when it was dropped so.
bool mapSimulationLine(ReadContext &c, std::string_view line, exptables::SimBlock block,
                       const QString *replacing = nullptr);

} // namespace halvo::reader::detail
