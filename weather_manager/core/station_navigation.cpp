/*
 * Maps between table kinds, notebook pages, tree items and the texts shown for them, as functions
 * without widgets. Pages and table kinds are converted both ways, so a window can go from a
 * command to a page and back to the table it shows. Tree clicks arrive as group and child
 * positions, which must follow the order of the tree's own texts. The only shared state is that
 * tree, built on first use and not changed afterwards.
 */
#include "weather_manager/core/station_navigation.h"

#include <QFileInfo>

namespace skyrel
{

StationPage pageOfTable(TableKind kind)
{
    switch (kind) {
    case TableKind::Generated:
        return EditGenData;
    case TableKind::Corrected:
        return EditCleanedData;
    default:
        return EditData;
    }
}

// The inverse of pageOfTable for the three table pages; a new table page needs a case in both. The
// result is empty for other numbers, including ones outside the enumeration.
std::optional<TableKind> tableOfPage(int page)
{
    switch (page) {
    case EditData:
        return TableKind::Observed;
    case EditGenData:
        return TableKind::Generated;
    case EditCleanedData:
        return TableKind::Corrected;
    default:
        return std::nullopt;
    }
}

// Table pages show the table's name instead of the bare code, so that the caption tells which of
// the station's tables is being edited.
QString stationPageCaption(int page, const QString &code)
{
    switch (page) {
    case Properties:
        return QStringLiteral("Station Information - ") + code;
    case MonthlyMeans:
        return QStringLiteral("Monthly Means - ") + code;
    case ClimateSummary:
        return QStringLiteral("Station Climate Summary - ") + code;
    case EditData:
        return QStringLiteral("Edit Observed Weather Data - ") +
               tableName(code, TableKind::Observed);
    case EditGenData:
        return QStringLiteral("Edit Generated Weather Data - ") +
               tableName(code, TableKind::Generated);
    case EditCleanedData:
        return QStringLiteral("Edit Corrected Weather Data - ") +
               tableName(code, TableKind::Corrected);
    default:
        return {};
    }
}

const std::vector<TreeGroup> &stationTree()
{
    // The order of groups and items is what treeChoice decodes by position: moving or adding an
    // item here means changing the arrays there.
    static const std::vector<TreeGroup> tree = {
        {QStringLiteral("Station"),
         {QStringLiteral("Station Information"), QStringLiteral("Monthly means"),
          QStringLiteral("Station Climate Summary")}},
        {QStringLiteral("Weather database"),
         {QStringLiteral("Observed Weather"), QStringLiteral("Corrected Data"),
          QStringLiteral("Generated Data")}}};
    return tree;
}

TreeChoice treeChoice(int group, int child)
{
    // A click on a group heading has child -1 and must stop here, before child is used as an array
    // index.
    if (child < 0)
        return {};
    if (group == 0) {
        static const TreeTarget station[] = {TreeTarget::StationInformation,
                                             TreeTarget::MonthlyMeans, TreeTarget::ClimateSummary};
        return child < 3 ? TreeChoice{station[child], TableKind::Observed} : TreeChoice{};
    }
    // Child 1 is Corrected and child 2 Generated, as in the tree; the notebook stacks these two
    // pages the other way round, so a child position cannot serve as a page offset.
    if (group == 1) {
        static const TableKind tables[] = {TableKind::Observed, TableKind::Corrected,
                                           TableKind::Generated};
        return child < 3 ? TreeChoice{TreeTarget::Table, tables[child]} : TreeChoice{};
    }
    return {};
}

QString noStationText()
{
    return QStringLiteral("You must select a station before using this option.");
}

// Observed data can only be imported or typed in, so its absence never leads to the question
// whether to generate. For the other two kinds the answer depends on whether the chart or an
// editing command asks.
MissingTableAdvice missingTableAdvice(TableKind kind, TableUse use)
{
    using Advice = MissingTableAdvice;
    if (kind == TableKind::Observed) {
        if (use == TableUse::Records)
            return {Advice::Information,
                    QStringLiteral("The observed weather table does not exist! You must\rinput "
                                   "weather data before the table can be edited."),
                    false};
        return {Advice::Warning,
                QStringLiteral("The weather table does not exist! \rImport data before table "
                               "can be edited."),
                false};
    }
    if (use == TableUse::Chart) {
        if (kind == TableKind::Generated)
            return {Advice::Warning,
                    QStringLiteral("The generated weather table does not exist! \rGenerate "
                                   "stochastic weather data before the table can be edited."),
                    false};
        // Reached for the corrected table's chart, the one case in which the command proceeds
        // without its table.
        return {Advice::Silent, {}, true};
    }
    const QString which =
        kind == TableKind::Corrected ? QStringLiteral("corrected") : QStringLiteral("generated");
    return {Advice::GenerateQuestion,
            QStringLiteral("The %1 weather table does not exist! You must\rgenerate stochastic "
                           "weather data before the table can be edited.\rGenerate now?")
                .arg(which),
            false};
}

// This numbering belongs to the export dialog and differs from StationPage, where the generated
// page comes before the corrected one.
int exportPageOf(TableKind kind)
{
    return kind == TableKind::Observed ? 0 : kind == TableKind::Corrected ? 1 : 2;
}

QString monthlyTargetSuffix(TableKind kind)
{
    return kind == TableKind::Observed    ? QStringLiteral(".MTH")
           : kind == TableKind::Corrected ? QStringLiteral("_COR.MTH")
                                          : QStringLiteral("_GEN.MTH");
}

QString stationCodeOfFile(const QString &file)
{
    // Only the last extension is cut off: "data/demo.prm" gives DEMO, and "demo.v2.prm" gives
    // DEMO.V2.
    return QFileInfo(file).completeBaseName().trimmed().toUpper();
}

} // namespace skyrel
