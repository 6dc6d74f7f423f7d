#pragma once
// The model-output extensions and the one rule of which output files can be plotted.
#include <QString>
#include <QStringList>

namespace outputs
{

// The 29 model-output extensions, each "." and three letters: OUT, OSU, SNS, then the 26
// experiment outputs OPG ... OST.
const QStringList &extensions();
inline constexpr int ExperimentOutputCount = 26;
// The experiment outputs' extensions without their dots (entries 4 to 29).
const QStringList &experimentOutputNames();
bool isModelOutputExtension(const QString &extensionWithDot);      // any of the 29, any case
bool isExperimentOutputExtension(const QString &extensionWithDot); // entries 4 to 29, any case
// The extension of a file name with its dot, upper-cased; empty when it has none.
QString extensionOf(const QString &fileName);

// Bookkeeping, message and report files that no analysis or graph reads: the model's header,
// list, information, run-list, event and balance files, SUMMARY.OUT, WARNING.OUT and every
// overview (.OOV) and evaluation (.OEV) copy. Names are compared ignoring case and blanks
// around them, with any folder before them.
bool isNeverPlotted(const QString &fileName);

} // namespace outputs
