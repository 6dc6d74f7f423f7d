// The experiment file reads to the same tables whatever the process's decimal separator: a
// program started in a comma-decimal locale must not misread "1.25".
#include "common/experiment_tables/tests/reader/reader_fixture.h"
#include "platform/testsupport/comma_locale.h"
#include "platform/testsupport/temp_suite.h"

#include <QSqlQuery>
#include <cmath>
#include <map>

namespace
{

class ReaderLocaleTest : public ReaderTest
{
protected:
    // Every table of the temporary database with its rows, in a fixed order.
    std::map<QString, std::vector<QVariantList>> tables()
    {
        std::map<QString, std::vector<QVariantList>> out;
        QSqlQuery names(db);
        EXPECT_TRUE(
            names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'")));
        std::vector<QString> list;
        while (names.next())
            list.push_back(names.value(0).toString());
        for (const QString &t : list)
            out[t] = rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        return out;
    }
    std::map<QString, std::vector<QVariantList>> readDemo()
    {
        QFile file(testsupport::demoFolder() + QStringLiteral("/Maize/DEMO2601.MZX"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const platform::Status st = readBytes(bytes.toStdString(), QStringLiteral("DEMO2601.MZX"));
        EXPECT_TRUE(st.ok) << st.message.toStdString();
        return tables();
    }
};

TEST_F(ReaderLocaleTest, CommaDecimalLocaleReadsTheSameTables)
{
    const auto underC = readDemo();
    testsupport::CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << comma.reason();
    for (const auto &[table, rows] : underC) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    }
    const auto underComma = readDemo();
    EXPECT_EQ(underComma, underC);
    // A field that only the locale-dependent parse would cut at the point.
    bool anyFraction = false;
    for (const auto &[table, rows] : underC)
        for (const auto &row : rows)
            for (const QVariant &v : row)
                if (v.metaType().id() == QMetaType::Double &&
                    v.toDouble() != std::floor(v.toDouble()))
                    anyFraction = true;
    EXPECT_TRUE(anyFraction);
}

} // namespace
