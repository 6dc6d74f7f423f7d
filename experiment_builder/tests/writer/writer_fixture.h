#pragma once
// A temporary database of the experiment builder for one test, with helpers to put rows in.
#include "db/temp_database.h"
#include "expfile/writer.h"

#include <QSqlQuery>
#include <QSqlError>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace writertest {

class TempDb {
public:
    TempDb()
    {
        const platform::Status st =
            ostrel::CreateDataBaseX(m_conn, m_dir.path() + QStringLiteral("/OSTRELTEMP2.db"));
        EXPECT_TRUE(st.ok) << st.message.toStdString();
        // Rows go in one table at a time in these tests; the relations are checked elsewhere.
        ostrel::DeleteRelations(m_conn.database());
    }
    QSqlDatabase db() const { return m_conn.database(); }
    QString folder() const { return m_dir.path(); }
    // Inserts one row: columns and values in the same order.
    void insert(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(db());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(','), marks.join(','))))
            << q.lastError().text().toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << table.toStdString() << ": " << q.lastError().text().toStdString();
    }

private:
    QTemporaryDir m_dir;
    platform::db::Connection m_conn;
};

// The file's lines without their CR LF.
inline std::vector<std::string> linesOf(const QByteArray &contents)
{
    std::vector<std::string> lines;
    qsizetype from = 0;
    while (from < contents.size()) {
        const qsizetype end = contents.indexOf("\r\n", from);
        if (end < 0) {
            lines.push_back(contents.mid(from).toStdString());
            break;
        }
        lines.push_back(contents.mid(from, end - from).toStdString());
        from = end + 2;
    }
    return lines;
}

inline const QVariant null() { return QVariant(); }

} // namespace writertest
