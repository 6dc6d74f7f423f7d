#pragma once
// What the weather manager's station window decides without a widget: the pages of its station
// notebook and their captions, the station tree and what each of its items opens, the table a
// page shows, and what the user is told when a command needs a station table that does not
// exist yet.
#include "weather_manager/core/weather_tables.h"

#include <QString>
#include <optional>
#include <vector>

namespace skyrel
{

// The station notebook's pages, in the order they are stacked.
enum StationPage : int {
    Opening,    // the properties of a station table
    Properties, // the station information
    MonthlyMeans,
    EditData,    // the observed table
    EditGenData, // the generated table
    ClimateSummary,
    EditCleanedData // the corrected table
};

// The page that shows a table of kind (Observed, Generated or Corrected), and the table kind a
// page shows (none for the pages without a table).
StationPage pageOfTable(TableKind kind);
std::optional<TableKind> tableOfPage(int page);
// The caption over a page of station code ("Station Information - DEMO"); empty for the
// Opening page.
QString stationPageCaption(int page, const QString &code);

// The station tree: its two groups, each with its items.
struct TreeGroup {
    QString text;
    QStringList items;
};
const std::vector<TreeGroup> &stationTree();
// What a click on an item opens; child -1 is the group itself, which opens nothing.
enum class TreeTarget { Nothing, StationInformation, MonthlyMeans, ClimateSummary, Table };
struct TreeChoice {
    TreeTarget target = TreeTarget::Nothing;
    TableKind table = TableKind::Observed; // with TreeTarget::Table
};
TreeChoice treeChoice(int group, int child);

// The message shown when a command needs a station but none is loaded.
QString noStationText();

// The commands that need a station table, by what they do with it.
enum class TableUse {
    Edit,    // its page opens
    Records, // its records are scanned or filled
    Chart    // the table chart opens
};
// What the user is told when the table is not there: a warning or an information, or the
// question whether to generate it now (for the generated table, repair for the corrected one).
// proceed: the command goes on all the same (the chart reports a missing table itself).
struct MissingTableAdvice {
    enum Kind { Warning, Information, GenerateQuestion, Silent } kind = Silent;
    QString text;
    bool proceed = false;
};
MissingTableAdvice missingTableAdvice(TableKind kind, TableUse use);

// The export dialog's page of a table (0 observed, 1 corrected, 2 generated).
int exportPageOf(TableKind kind);
// The name ending of a table's monthly target file ("DEMO.MTH", "DEMO_COR.MTH", "DEMO_GEN.MTH").
QString monthlyTargetSuffix(TableKind kind);
// The station code a chosen station file names: its base name, trimmed, in capitals.
QString stationCodeOfFile(const QString &file);

} // namespace skyrel
