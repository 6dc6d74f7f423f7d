#pragma once
// Time-series output files of the crop model: the run headers into <file>_File_Info, every data
// block, merged by column name, into <file>_OUT, and the file's variables into <file>_List.
#include "formats/outputs/time_series.h"
#include "graph_tool/core/text_rules.h"
#include "platform/feedback.h"
#include "platform/notice.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace penvik
{

class CodeTable;
class StoredTables;

using outputs::isKeyColumn;
using outputs::isNull;
using outputs::Null;
using outputs::OutputBlock;
using outputs::ParsedOutput;
using outputs::RunInfo;

// An output's header names as the graph program's tables name their columns.
inline ParsedOutput parseTimeSeries(const FileLines &lines, const QString &fileName,
                                    platform::NoticeSink &notices,
                                    platform::Feedback *feedback = nullptr)
{
    return outputs::parseTimeSeries(lines, fileName, notices, feedback, RemoveSymbols);
}

// The three tables of one output file, replacing those of the same prefix:
// <prefix>_File_Info (FillCreateOUTTable), <prefix>_OUT (one bulk insert) and, when _OUT has
// rows, <prefix>_List (CreatempTable). `tables`: the selection's view of the stored tables,
// when it has one.
platform::Status storeTimeSeries(const QSqlDatabase &db, const CodeTable &codes,
                                 const QString &prefix, const ParsedOutput &parsed,
                                 StoredTables *tables = nullptr);

// What storeTimeSeries does for a file without rows, whose tables its reader drops at once:
// the prefix's old tables are dropped, and the status is the one making its tables would give,
// asked of the engine without making them.
platform::Status checkTimeSeriesTables(const QSqlDatabase &db, const QString &prefix,
                                       const ParsedOutput &parsed, StoredTables *tables = nullptr);

} // namespace penvik
