#pragma once
// A fresh database file in a temporary folder for each test, and the statement helpers every
// database test uses (the experiment builder's tests share them).
#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>

#include <optional>

namespace dbtest
{

// Runs a statement with bound values; the database's error, nothing when it was accepted.
inline std::optional<QSqlError> execBound(const QSqlDatabase &db, const QString &sql,
                                          const QVariantList &values = {})
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        return std::nullopt;
    return q.lastError();
}

// The first column of every row, in the order asked for.
inline QVariantList firstColumn(const QSqlDatabase &db, const QString &sql)
{
    QVariantList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    while (q.next())
        out << q.value(0);
    return out;
}

// Inserts one row: columns and values in the same order.
inline void insertRow(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                      const QVariantList &values)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, columns.join(','), marks.join(','))))
        << q.lastError().text().toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << table.toStdString() << ": " << q.lastError().text().toStdString();
}

} // namespace dbtest

class DbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const platform::Status st = conn.open(dir.filePath(QStringLiteral("t.db")),
                                              platform::db::Connection::Mode::CreateIfMissing);
        ASSERT_TRUE(st.ok) << st.message.toStdString();
        db = conn.database();
    }

    // Runs a statement with bound values; returns the refusal (kind None when accepted).
    platform::db::Refusal run(const QString &sql, const QVariantList &values = {},
                              const platform::db::Schema *schema = nullptr)
    {
        const std::optional<QSqlError> error = dbtest::execBound(db, sql, values);
        return error ? platform::db::describeRefusal(*error, schema) : platform::db::Refusal{};
    }

    QVariantList column(const QString &sql) { return dbtest::firstColumn(db, sql); }

    QTemporaryDir dir;
    platform::db::Connection conn;
    QSqlDatabase db;
};
