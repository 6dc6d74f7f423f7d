#pragma once
// A temporary database of the experiment builder for one test, without its relations, so a test
// can put rows in one table at a time.
#include "common/experiment_tables/db/temp_database.h"
#include "platform/db/tests/db_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ebtest
{

class TempDb
{
public:
    TempDb()
    {
        const platform::Status st =
            exptables::CreateDataBaseX(m_conn, m_dir.path() + QStringLiteral("/OSTRELTEMP2.db"));
        EXPECT_TRUE(st.ok) << st.message.toStdString();
        // Rows go in one table at a time in these tests; the relations are checked elsewhere.
        exptables::DeleteRelations(m_conn.database());
    }
    QSqlDatabase db() const { return m_conn.database(); }
    QString folder() const { return m_dir.path(); }
    // Inserts one row: columns and values in the same order.
    void insert(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        dbtest::insertRow(db(), table, columns, values);
    }

private:
    QTemporaryDir m_dir;
    platform::db::Connection m_conn;
};

// The rows a query returns, each its values joined by "|" (Null as "null").
inline QStringList rows(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

inline void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

} // namespace ebtest
