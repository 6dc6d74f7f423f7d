#pragma once
// Copies of an experiment's observed-data files (A: end of season, T: time course) for a varied
// experiment: every new treatment gets the rows of the treatment it was made from, under its
// own number. Lines are copied byte for byte; only the treatment number field (columns 1-6,
// right-aligned) is rewritten, so every value keeps its columns.
#include "platform/status.h"

#include <QString>
#include <string>
#include <vector>

namespace castiv
{

// The observed file beside an experiment: the extension's last character replaced by `kind`
// ('A' or 'T'), keeping the extension's case ("DEMO2601.MZX" -> "DEMO2601.MZA").
QString observedFilePath(const QString &experimentPath, QChar kind);

// newTreatments[i] is the source treatment of new treatment i + 1. Title, comment, header and
// blank lines are kept where they stand; each block of data lines after a header is replaced
// by the new treatments' rows in new-treatment order, each source row in its file order.
// A data line whose number field is not a whole number is refused with its line number.
struct RenumberedLines {
    platform::Status status;
    std::vector<std::string> lines;
};
RenumberedLines renumberObserved(const std::vector<std::string> &lines,
                                 const std::vector<int> &newTreatments);

// Reads `from`, renumbers and writes `to` atomically. A missing source is no failure: nothing
// is written and `written` stays false.
platform::Status copyObserved(const QString &from, const QString &to,
                              const std::vector<int> &newTreatments, bool *written = nullptr);

} // namespace castiv
