#pragma once
// The daily time-series outputs of the crop models (PlantGro.OUT, the experiment's .OPG and the
// other daily files): run heads, then blocks of a column header ("@DATE" or "@YEAR DOY") and
// data rows. The writers' header and row starts and the one reader of the blocks.
#include "platform/feedback.h"
#include "platform/notice.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace outputs
{

// A value the file does not give.
inline constexpr double Null = std::numeric_limits<double>::quiet_NaN();
inline bool isNull(double v)
{
    return std::isnan(v);
}

// ---- Writing ----------------------------------------------------------------------------------

// How a block dates its rows: "@YEAR DOY" over " YYYY DDD", or "@DATE" over a five-column YYDDD.
enum class DateForm { YearDay, Date };

// The column header: the date's heading, then each code right-aligned in a five-column field
// after one blank.
std::string seriesHeaderLine(DateForm form, const std::vector<const char *> &codes);
// The date a data row begins with, in the form of its header.
std::string seriesRowDate(DateForm form, int year, int dayOfYear);

// ---- Reading ----------------------------------------------------------------------------------

// One run head: *RUN, MODEL, EXPERIMENT and TREATMENT lines, as the graph program stores them.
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
    std::vector<int> dates;    // per row, year * 1000 + day (dayOfYearKey)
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

// The name a header word is kept under (a database column, say); the word itself by default.
// Repeated names are found among the kept names.
using ColumnNaming = std::function<QString(const QString &)>;

// Reads the file's lines (line k at index k - 1; the first line is the file's title and never
// read; blank and "!" lines may be given empty). fileName names the file in notices.
// Notices: a block without CDAY or DAS is skipped; a repeated header name keeps its first
// column; a field that is no number is named with its line and column, and a row whose date is
// no day is dropped and named.
ParsedOutput parseTimeSeries(const std::vector<std::string> &lines, const QString &fileName,
                             platform::NoticeSink &notices, platform::Feedback *feedback = nullptr,
                             const ColumnNaming &naming = {});

// Names of day-count and key columns that are never listed as variables.
bool isKeyColumn(const QString &name);

} // namespace outputs
