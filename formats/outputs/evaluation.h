#pragma once
// Evaluation summaries (EVALUATE.OUT, *.OEV): per run, simulated and measured values of a
// variable in two columns whose names differ in their last letter (S or P beside M or O).
#include "formats/outputs/time_series.h"
#include "platform/notice.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace outputs
{

// The column header: run, experiment code and treatment, then each stem's simulated ("S") and
// measured ("M") columns, right-aligned in five columns after one blank.
std::string evaluationHeaderLine(const std::vector<const char *> &stems);

struct ParsedEvaluation {
    bool hasHeader = false;
    QStringList columns;                   // header names (as `naming` keeps them), in order
    std::vector<std::vector<double>> rows; // per data line, Null where missing
};

// The first "@" line from the second line on fixes the columns; every later line that begins
// with a digit is a data line. A variable's field that is no number is named with its line and
// column; a repeated name keeps its first column.
ParsedEvaluation parseEvaluation(const std::vector<std::string> &lines, const QString &fileName,
                                 platform::NoticeSink &notices, const ColumnNaming &naming = {});

} // namespace outputs
