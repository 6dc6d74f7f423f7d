/*
 * Looks a crop-model code up with one query on SimLookUp and wraps that look-up in a function the
 * readers can call for each code. An unknown code and a failed query both give the empty text;
 * only the status tells them apart.
 */
#include "common/experiment_tables/simctl/sim_model.h"

#include "common/experiment_tables/db/temp_database.h"

#include <QSqlQuery>

namespace exptables
{

QString VerifySim_Model(const QSqlDatabase &db, const QString &code, platform::Status *error)
{
    QSqlQuery q(db);
    // A statement that cannot be prepared (no table) names its own fault, not the binding's.
    const bool prepared = q.prepare(QStringLiteral(
        "SELECT 1 FROM SimLookUp WHERE Type = 19 AND Code = ? COLLATE NOCASE LIMIT 1"));
    if (prepared)
        q.bindValue(0, code);
    if (!prepared || !q.exec()) {
        if (error)
            *error = platform::Status::failure(refusalText(q.lastError()) +
                                               QStringLiteral(" in VerifySim_Model."));
        return {};
    }
    // Gives back the caller's spelling, not the stored one: "abc" matching a stored "ABC" returns
    // "abc".
    return q.next() ? code : QString();
}

CropModelCheck cropModelCheck(const QSqlDatabase &db, platform::NoticeSink *sink)
{
    // The function keeps the bare sink pointer, so the sink must outlive it.
    return [db, sink](const QString &code) {
        platform::Status error;
        const QString known = VerifySim_Model(db, code, &error);
        if (!error && sink)
            sink->notify(platform::Notice::plain(error.message));
        return known;
    };
}

} // namespace exptables
