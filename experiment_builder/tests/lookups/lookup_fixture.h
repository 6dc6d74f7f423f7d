/*
 * Gives each lookup test a private suite folder and database, and reads tables back as plain text.
 * SuiteWithDatabase copies the test data, makes the app folder and creates the database there;
 * tests hand db() to the code they check and compare the result through tableRows. The handle from
 * db() depends on the connection held here, so the object must outlive its users.
 */
#pragma once
// A suite folder copied from the test fixture and a new temporary database.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/lookups/outcome.h"
#include "platform/testsupport/gtest_print.h"
#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

namespace lookuptest
{

inline std::string noticesText(const ostrel::lookups::Outcome &o)
{
    std::string s;
    for (const auto &n : o.notices)
        s += n.text.toStdString() + "\n";
    return s;
}

class SuiteWithDatabase
{
public:
    SuiteWithDatabase() : suite(false)
    {
        testsupport::copyTree(
            testsupport::sourcePath("experiment_builder/tests/lookups/data/suite"), suite.path());
        QDir().mkpath(suite.driveRoot() + "/app");
        const platform::Status s =
            exptables::CreateDataBaseX(connection, suite.driveRoot() + "/app/OSTRELTEMP2.db");
        EXPECT_TRUE(s.ok) << s.describe().toStdString();
    }
    QSqlDatabase db() const { return connection.database(); }

    // Declared before connection, so the connection is destroyed first.
    testsupport::TempSuite suite;
    platform::db::Connection connection;
};

// Every row of a query, each as its values in text ("<null>" for Null).
inline std::vector<QStringList> tableRows(const QSqlDatabase &db, const QString &sql)
{
    std::vector<QStringList> out;
    QSqlQuery q(db);
    // A failed query marks the test as failed but does not stop it.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out.push_back(row);
    }
    return out;
}

using ebtest::exec;

} // namespace lookuptest
