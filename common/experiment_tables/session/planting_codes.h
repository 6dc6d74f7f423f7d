#pragma once
// Planting codes that the code tables do not know are replaced after a file is read: a method
// by "S" (dry seed), a distribution by "R" (rows), each reported once per read.
#include "common/experiment_tables/db/statement_cache.h"
#include "platform/notice.h"
#include "platform/status.h"

#include <QSqlDatabase>

namespace exptables
{

struct PlantingCodeChanges {
    platform::Status status;
    bool methodChanged = false;
    bool distributionChanged = false;
    // The warnings to show, method first.
    platform::Notices notices() const;
};

// Looks up every planting level's PLME under "Planting Material/Method" and PLDS under "Plant
// Distribution" in CodeLookup (ignoring case); Null, empty and -99 are not looked up. One
// transaction: on failure nothing is changed. `statements` (may be null) keeps its statements
// for the next read.
PlantingCodeChanges ChangePlantingMethod(const QSqlDatabase &db,
                                         StatementCache *statements = nullptr);

} // namespace exptables
