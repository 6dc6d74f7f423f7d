#pragma once
// Shared by the graph core tests: fixtures, a temporary database, and table reads.
#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/text_rules.h"
#include "platform/text_io.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

// Readable failures: QString printed as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace graphtest
{

inline QString fixture(const QString &name)
{
    return QStringLiteral(GRAPH_TEST_DATA "/") + name;
}

inline penvik::FileLines fixtureLines(const QString &name,
                                      penvik::ReadKind kind = penvik::ReadKind::Plain)
{
    penvik::FileLines lines;
    EXPECT_TRUE(penvik::myReadFile(fixture(name), kind, lines).ok()) << name.toStdString();
    return lines;
}

// A program folder with a fresh GraphCreateTEMP.db whose Data table holds the demo codes.
struct TempDatabase {
    QTemporaryDir dir;
    platform::db::Connection connection;
    explicit TempDatabase(bool withCodes = true)
    {
        const platform::Status st = penvik::CreateDataBase(dir.path(), connection);
        EXPECT_TRUE(st.ok) << st.describe().toStdString();
        if (withCodes) {
            EXPECT_TRUE(
                penvik::FillData(db(), QStringLiteral(KAVEL_SOURCE_DIR "/demo/DATA.CDE")).ok);
        }
    }
    QSqlDatabase db() const { return connection.database(); }
    QString folder() const { return dir.path(); }
};

// Every row of a query as text cells ("" for Null), joined by "|".
inline QStringList rows(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QString() : q.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline QStringList columns(const QSqlDatabase &db, const QString &table)
{
    return platform::db::tableColumns(db, table);
}

} // namespace graphtest
