#pragma once
// The plot's export forms: the export arrays the spreadsheet reads and the plot text file
// Graph_Data.txt (Windows-1252, CRLF, written to a temporary name and renamed into place).
#include "graph_tool/core/program_state.h"
#include "platform/status.h"

#include <QString>
#include <string>

namespace penvik
{

class CodeTable;

inline constexpr const char *GraphDataFileName = "Graph_Data.txt";

// SelectedVariable: a series column name as shown: "X_Axis_" and the multiplier part " x n"
// taken off, the code before the first "(" replaced by its label from Data (kept when Data has
// none), the multiplier part put back.
QString SelectedVariable(const CodeTable &codes, const QString &name);
// The display text of a column: RestoreSymbols(SelectedVariable(name)).
QString displayText(const CodeTable &codes, const QString &name);

// A number as the text file writes it: up to seven significant digits, no trailing zeros.
std::string generalNumber(double v);

// FindExcelData: the single layout of the plot in state.Plot, its counts, and (unless the plot
// is an output-file time series) Graph_Data.txt in the program folder.
platform::Status FindExcelData(ProgramState &state, const CodeTable &codes);
// FindExcelDataOUT_Time: the two-block layout (simulated and observed, each with its own key)
// of an output-file time series, and Graph_Data.txt from it.
platform::Status FindExcelDataOUT_Time(ProgramState &state, const CodeTable &codes);

// The title of a column in the text file's header.
QString columnTitle(QString name, bool dropAxisPrefixes);
// The text file's bytes from the export arrays: columns first..last of ExportData.
QByteArray graphDataText(const ExportArrays &e, const QString &openedFiles,
                         const QString &headerStart, int first, int last, bool dropAxisPrefixes);

} // namespace penvik
