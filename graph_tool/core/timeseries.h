#pragma once
// Time-series output files of the crop model: the run headers into <file>_File_Info, every data
// block, merged by column name, into <file>_OUT, and the file's variables into <file>_List.
#include "graph_tool/core/text_rules.h"
#include "platform/feedback.h"
#include "platform/notice.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

namespace penvik
{

class CodeTable;
class StoredTables;

inline constexpr double Null = std::numeric_limits<double>::quiet_NaN();
inline bool isNull(double v)
{
    return std::isnan(v);
}

// One run header: *RUN, MODEL, EXPERIMENT and TREATMENT lines.
struct RunInfo {
    QString CropID, CultivarID, ExperimentID, ExpDescription, TreatmentDescription, RunDescription;
    int TRNO = 0;
    int RunNumber = 0;
};

// One data block under one "@DATE"/"@YEAR" header.
struct OutputBlock {
    int headerLine = 0;        // 1-based
    std::vector<int> columns;  // index into ParsedOutput::columns, per block field
    std::vector<int> runs;     // per row
    std::vector<int> dates;    // per row, year * 1000 + day (dayOfYearText)
    std::vector<double> cells; // rows x columns.size(), Null where missing
};

struct ParsedOutput {
    QStringList columns; // merged column names after RunNumber and DATE, first-met order
    std::vector<OutputBlock> blocks;
    std::vector<RunInfo> runs;
    // Of the last block read: its key columns.
    bool hasCDAY = false;
    bool hasDAP = false;
    int keyColumnCount = 0;
    bool dapFound = false; // some block had DAS and DAP
    qsizetype rowCount() const
    {
        qsizetype n = 0;
        for (const OutputBlock &b : blocks)
            n += static_cast<qsizetype>(b.runs.size());
        return n;
    }
};

// Parses the file (lines as myReadFile left them). fileName names the file in notices.
// Notices: a block without CDAY or DAS is skipped; a repeated header name keeps its first
// column; rows whose date is no day are dropped.
ParsedOutput parseTimeSeries(const FileLines &lines, const QString &fileName,
                             platform::NoticeSink &notices, platform::Feedback *feedback = nullptr);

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

// Names of day-count and key columns that are never listed as variables.
bool isKeyColumn(const QString &name);

} // namespace penvik
