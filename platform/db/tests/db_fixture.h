#pragma once
// A fresh database file in a temporary folder for each test.
#include "platform/db/database.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (q.exec())
            return {};
        return platform::db::describeRefusal(q.lastError(), schema);
    }

    QVariantList column(const QString &sql)
    {
        QVariantList out;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next())
            out << q.value(0);
        return out;
    }

    QTemporaryDir dir;
    platform::db::Connection conn;
    QSqlDatabase db;
};
