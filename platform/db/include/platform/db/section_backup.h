#pragma once
// The backups a section editor takes when it opens, so that Cancel can put the section back.
//
// Each section table is copied into a backup table of the same columns (copies always name
// their columns, never rely on position), and the section's level number of every treatment
// is kept by (TRTNO, ROTNO). Restore is one transaction whose relations are checked at commit:
// the section tables are emptied and refilled from the backups, the backups dropped, the
// tables named for a level the section menu created emptied, and the treatments' levels put
// back. It completes, or leaves every table as it was and says why.
#include "platform/status.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db
{

// Stands for a Null TRTNO or ROTNO in savedLevels().
inline constexpr int kNullKey = -2147483647 - 1;

struct BackupTable {
    QString source; // the section table
    QString backup; // its backup ("BackUp", "BackUp2", ...)
};

class SectionBackup
{
public:
    // `tables`: parents before children (level tables before application tables).
    // `treatmentLevelColumn`: the section's level column of Treatments ("LNFER"), or empty when
    // the section has none.
    SectionBackup(const QSqlDatabase &db, QList<BackupTable> tables,
                  QString treatmentLevelColumn = {});

    // Drops old backups and takes new ones, in one transaction.
    platform::Status create();
    // Puts the section back as it was when create() ran. `emptyAfter`: tables to empty after
    // the restore (the section menu had created level 1; children first). On success the
    // backups are gone.
    platform::Status restore(const QStringList &emptyAfter = {});
    // Drops the backups (after OK).
    platform::Status drop();
    // Whether the section tables hold the rows they held when create() ran, in the same
    // order, and the treatments the same levels: nothing was changed since. False while no
    // backup is taken or when a table cannot be read.
    bool unchanged() const;

    // The treatments' levels as saved: (TRTNO, ROTNO) -> level (null when none).
    const QHash<QPair<int, int>, QVariant> &savedLevels() const { return m_levels; }

private:
    platform::Status dropBackups();

    QSqlDatabase m_db;
    QList<BackupTable> m_tables;
    QString m_levelColumn;
    QHash<QPair<int, int>, QVariant> m_levels;
};

} // namespace platform::db
