#include "quick_experiment/core/management/table_rows.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "quick_experiment/core/details/details.h"

#include <QSqlQuery>
#include <QStringList>

namespace halvo::management
{

using platform::Status;

std::optional<QVariant> firstValue(const QSqlDatabase &db, const QString &sql,
                                   const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return std::nullopt;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0);
}

Status insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &row)
{
    QStringList columns, marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << platform::db::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    return platform::db::exec(db,
                              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(platform::db::quoteIdentifier(table),
                                       columns.join(QLatin1Char(',')),
                                       marks.join(QLatin1Char(','))),
                              values);
}

int nextLevel(const QSqlDatabase &db, const QList<QPair<QString, QString>> &columns)
{
    int top = 0;
    for (const auto &[table, column] : columns) {
        const auto v = firstValue(db, QStringLiteral("SELECT MAX(%1) FROM %2")
                                          .arg(platform::db::quoteIdentifier(column),
                                               platform::db::quoteIdentifier(table)));
        if (v && !v->isNull())
            top = std::max(top, v->toInt());
    }
    return top + 1;
}

Status setTreatmentLevel(const QSqlDatabase &db, const QString &column, int level)
{
    return platform::db::exec(
        db,
        QStringLiteral("UPDATE Treatments SET %1 = ? WHERE rowid = (SELECT MIN(rowid) FROM "
                       "Treatments)")
            .arg(platform::db::quoteIdentifier(column)),
        {level});
}

QVariant boxValue(const QString &text)
{
    const auto n = details::boxNumber(text);
    return n ? QVariant(*n) : QVariant();
}

QString boxText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? QString::number(d, 'g', 7) : value.toString();
}

} // namespace halvo::management
