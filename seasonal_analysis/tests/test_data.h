#pragma once
// What the seasonal analysis's tests share: their data folder, the summary fixtures and the
// demo's variable codes.
#include "formats/summary/tests/summary_fixture.h"

#include <QString>

namespace lomedatest
{

inline const QString DataDir = QStringLiteral(KAVEL_SOURCE_DIR "/seasonal_analysis/tests/data");
using summarytest::codes;
using summarytest::TwoTreatments;

} // namespace lomedatest
