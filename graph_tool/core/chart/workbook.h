#pragma once
// Export to Excel: the plot as a real .xlsx workbook, written to a temporary name and renamed
// into place: sheet "Data" (headings and the export arrays), chart sheet "Chart1" (its series
// point at the Data columns) and, when statistics were computed, sheet "Statistic".
#include "graph_tool/core/chart/statistics.h"

namespace penvik::chart
{

// The next free numbered name "Graph_data<n><extension>" in folder: one more than the highest
// number of the names there of the form "Graph_data*<extension>" (any case); 1 when none.
QString nextExportName(const QString &folder, const QString &extension);

// Excel's palette (56 colours) by index, and the time-series chart's colour of a series
// (its 15 indexes, cycling).
quint32 paletteColour(int index);
int Find_MyColorIndex(int series);

// "=Data!$C$2:$C$121": rows 2 to rowCount + 1 of a column of the Data sheet.
QString dataRange(int column, int rowCount);

platform::Status writeWorkbook(const ProgramState &state, const QSqlDatabase &db,
                               const QString &path, const std::vector<Pair> &pairs,
                               const std::vector<StatisticRow> &statistics);

} // namespace penvik::chart
