#pragma once
// Evaluation summaries (EVALUATE.OUT, *.OEV): simulated and measured values of a variable in two
// columns whose names differ in their last letter, into Evaluate_SUM and Evaluate_List.
#include "formats/outputs/evaluation.h"
#include "graph_tool/core/text_rules.h"
#include "platform/notice.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace penvik
{

class CodeTable;
class StoredTables;

using outputs::ParsedEvaluation;

// An evaluation's header names as the graph program's tables name their columns.
inline ParsedEvaluation parseEvaluation(const FileLines &lines, const QString &fileName,
                                        platform::NoticeSink &notices)
{
    return outputs::parseEvaluation(lines, fileName, notices, RemoveSymbols);
}

// CreateEvaluateListTable: drops empty variables (all four of stem + O, P, M, S) and columns
// without a partner, stores Evaluate_SUM and Evaluate_List (distinct stems, ascending).
// Returns false in `plottable` when no column is left; the caller then shows
// "The file does not have any data for plotting.". `tables`: the selection's view of the
// stored tables, when it has one.
platform::Status storeEvaluation(const QSqlDatabase &db, const CodeTable &codes,
                                 const ParsedEvaluation &parsed, bool &plottable,
                                 StoredTables *tables = nullptr);

inline const char *NoEvaluationDataMessage = "The file does not have any data for plotting.";

} // namespace penvik
