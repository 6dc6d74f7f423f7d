#pragma once
// One prepared statement run many times with new values, and the engine's own error text.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace platform::db
{

inline QString engineText(const QSqlError &e)
{
    const QString t = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return t.trimmed();
}

class Statement
{
public:
    Statement(const QSqlDatabase &db, const QString &sql) : m_query(db)
    {
        m_prepared = m_query.prepare(sql);
    }
    bool run(const QVariantList &values)
    {
        if (!m_prepared)
            return false;
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        return m_query.exec();
    }
    QString error() const { return engineText(m_query.lastError()); }

private:
    QSqlQuery m_query;
    bool m_prepared = false;
};

} // namespace platform::db
