#pragma once
// The sequence analysis report (.OSR): per variable the statistics of each rotation component
// over its records, then each component's statistics year by year.
#include "sequence_analysis/core/sequence_data.h"

#include <QDateTime>
#include <string>
#include <vector>

namespace zidador
{

std::vector<std::string> sequenceReport(const SequenceDataSet &data, const QDateTime &analysisTime);
platform::Status writeSequenceReport(const QString &path, const SequenceDataSet &data,
                                     const QDateTime &analysisTime);

} // namespace zidador
