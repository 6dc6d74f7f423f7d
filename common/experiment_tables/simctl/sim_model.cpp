#include "common/experiment_tables/simctl/sim_model.h"

#include "common/experiment_tables/db/temp_database.h"

#include <QSqlQuery>

namespace ostrel::lookups
{

QString VerifySim_Model(const QSqlDatabase &db, const QString &code, platform::Status *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT 1 FROM SimLookUp WHERE Type = 19 AND Code = ? COLLATE NOCASE LIMIT 1"));
    q.bindValue(0, code);
    if (!q.exec()) {
        if (error)
            *error = platform::Status::failure(ostrel::db::refusalText(q.lastError()) +
                                               QStringLiteral(" in VerifySim_Model."));
        return {};
    }
    return q.next() ? code : QString();
}

} // namespace ostrel::lookups
