#pragma once
// A temporary database built in a temporary program folder for each test.
#include "common/experiment_tables/db/temp_database.h"
#include "platform/db/tests/db_fixture.h"
#include "platform/testsupport/gtest_print.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("OSTRELTEMP2.db");
        const platform::Status st = exptables::CreateDataBaseX(conn, path);
        ASSERT_TRUE(st.ok) << st.message.toStdString();
        db = conn.database();
    }

    // Runs a statement with bound values; the refusal in the program's words, kind None when
    // the database accepted it.
    platform::db::Refusal run(const QString &sql, const QVariantList &values = {})
    {
        const std::optional<QSqlError> error = dbtest::execBound(db, sql, values);
        return error ? exptables::describeRefusal(*error) : platform::db::Refusal{};
    }
    void ok(const QString &sql, const QVariantList &values = {})
    {
        const platform::db::Refusal r = run(sql, values);
        ASSERT_EQ(r.kind, platform::db::RefusalKind::None)
            << sql.toStdString() << ": " << r.message.toStdString();
    }
    // The first column of every row, in the order asked for.
    QVariantList values(const QString &sql) { return dbtest::firstColumn(db, sql); }

    // The rows of a query as "a|b|c" texts, Null shown as "null", for comparing with hand-made
    // expectations.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("null") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    platform::db::Connection conn;
    QSqlDatabase db;
};
