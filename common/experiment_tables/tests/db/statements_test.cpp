// The statements that build the temporary database, against a copy taken from a build whose
// database was known good: a change to a table, a rule or a relation shows here as a changed line
// of SQL, so it is made on purpose.
#include "common/experiment_tables/db/temp_database.h"

#include "platform/testsupport/temp_suite.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(TempDatabaseStatements, EveryTableIndexAndRelationAsBefore)
{
    QString statements;
    const platform::db::Schema &schema = exptables::tempDatabaseSchema();
    for (const platform::db::Table &t : schema.tables)
        for (const QString &s : platform::db::createStatements(schema, t))
            statements += s + QStringLiteral(";\n");
    QFile f(testsupport::sourcePath(
        "common/experiment_tables/tests/db/data/temp_database_statements.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(statements.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}
