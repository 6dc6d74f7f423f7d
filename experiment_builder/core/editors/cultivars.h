#pragma once
// The cultivar editor's commands on the Cultivars table: each is one transaction that
// completes or leaves the tables as they were, and says why it refused.
#include "platform/status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace ostrel::editors
{

struct CultivarLevel {
    int level = 0;
    QString code;     // crop code
    QString cropName; // from CropLookup; empty when the code has no row there
    QString varno;
    QString cname;
};
// Every level, by level number.
QList<CultivarLevel> loadCultivarLevels(const QSqlDatabase &db);

// Add: a new level (the highest + 1) with the crop and cultivar of `copyOf`. Refused when the
// table is empty or the next number does not fit a level. `added` receives the new number.
platform::Status addCultivarLevel(const QSqlDatabase &db, int copyOf, int *added = nullptr);
// The treatments (TRTNO) that use a cultivar level.
QList<int> treatmentsUsingCultivar(const QSqlDatabase &db, int level);
// Delete: removes a level no treatment uses; the others keep their numbers.
platform::Status deleteCultivarLevel(const QSqlDatabase &db, int level);
// Renumbering: the level and every treatment that uses it take the new number, a whole
// number from 1 to 99 that no other level has ("Invalid entry." otherwise).
platform::Status renumberCultivarLevel(const QSqlDatabase &db, int from, const QString &to);
// Crop pick: the level's crop changes and its cultivar is emptied, to be chosen again.
platform::Status pickCrop(const QSqlDatabase &db, int level, const QString &cropCode);
// Cultivar pick: the name and the cultivar number the crop's cultivar list gives for it.
platform::Status pickCultivar(const QSqlDatabase &db, int level, const QString &name);
// The cultivar names of a crop, by name.
QStringList cultivarNames(const QSqlDatabase &db, const QString &cropCode);
// Stores a cultivar name typed into the grid.
platform::Status setCultivarName(const QSqlDatabase &db, int level, const QString &name);

} // namespace ostrel::editors
