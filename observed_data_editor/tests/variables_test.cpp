// The variable lists: built from DATA.CDE into Fentro.db once, then read from the tables.
#include "observed_data_editor/core/variables.h"

#include "platform/db/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fentro;
using observed::Kind;

namespace
{

// Members are destroyed in reverse order, so the connection goes before the temporary directory
// that holds its file. Keep dir declared first.
struct Database {
    QTemporaryDir dir;
    platform::db::Connection connection;
    Database()
    {
        // ASSERT_TRUE cannot be used in a constructor because it returns from the function, so a
        // failed open is reported here and the test body still runs.
        EXPECT_TRUE(connection.open(dir.filePath("Fentro.db"),
                                    platform::db::Connection::Mode::CreateIfMissing));
    }
    QSqlDatabase db() const { return connection.database(); }
};

// The sample mixes a comment line, a blank line and two *SUMMARY headings with other sections, so
// one file feeds both the A and the T list.
QString writeDataCde(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("DATA.CDE"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // code 1-6, label 8-22, description 24-78.
    f.write("! codes\r\n"
            "*SUMMARY\r\n"
            "@CDE   LABEL           DESCRIPTION\r\n"
            "HWAM   Yield kg/ha     Yield at maturity kg/ha\r\n"
            "\r\n"
            "ADAT   Anthesis        Anthesis date, and a description that runs on past col 75\r\n"
            "*GROWTH\r\n"
            "LAID   LAI             Leaf area index\r\n"
            "*WATER\r\n"
            "SWTD   Soil water      Total soil water mm\r\n"
            "*SUMMARY (second)\r\n"
            "CWAM   Tops kg/ha      Tops weight at maturity kg/ha\r\n");
    // f closes when it goes out of scope, which flushes the text before a test loads the file.
    return path;
}

// Keeps the order of the list, so a comparison checks order as well as content.
QStringList codes(const variables::VariableList &list)
{
    QStringList out;
    for (const auto &v : list.entries)
        out << v.code;
    return out;
}

} // namespace

TEST(VariableTables, BuiltFromDataCdeOnceThenFromTheTable)
{
    Database d;
    const QString cde = writeDataCde(d.dir);
    variables::VariableList a;
    ASSERT_TRUE(variables::LoadInfo(d.db(), Kind::A, cde, a).ok);
    // TRNO is not in the file, yet it leads the list. The other codes come from the two *SUMMARY
    // sections; LAID and SWTD stay out.
    EXPECT_EQ(codes(a), (QStringList{"TRNO", "HWAM", "ADAT", "CWAM"}));
    EXPECT_EQ(a.entries[0].description, QStringLiteral("Treatment Number"));
    // Description columns 24-75: 52 characters.
    EXPECT_EQ(a.entries[2].description,
              QStringLiteral("Anthesis date, and a description that runs on past c"));
    EXPECT_TRUE(platform::db::tableExists(d.db(), QStringLiteral("AVar.dbf")));

    variables::VariableList t;
    ASSERT_TRUE(variables::LoadInfo(d.db(), Kind::T, cde, t).ok);
    // DATE joins TRNO at the front of this list. CWAM, under the second *SUMMARY heading, is
    // expected in both lists, HWAM and ADAT only in the A list.
    EXPECT_EQ(codes(t), (QStringList{"TRNO", "DATE", "LAID", "SWTD", "CWAM"}));
    EXPECT_EQ(t.entries[1].description, QStringLiteral("Date (YrDoy)"));

    // An appended variable comes at the next load, after the file's; DATA.CDE is not read again.
    ASSERT_TRUE(
        variables::appendVariable(d.db(), Kind::T, QStringLiteral("XYZ"), QStringLiteral("Mine"))
            .ok);
    // Two refused codes: one with a space inside, one of seven characters.
    EXPECT_FALSE(variables::appendVariable(d.db(), Kind::T, QStringLiteral("AB CD"), {}).ok);
    EXPECT_FALSE(variables::appendVariable(d.db(), Kind::T, QStringLiteral("TOOLONG"), {}).ok);
    QFile::remove(cde);
    ASSERT_TRUE(variables::LoadInfo(d.db(), Kind::T, cde, t).ok);
    EXPECT_EQ(codes(t).last(), QStringLiteral("XYZ"));
    // The search ignores case and trailing spaces, so this finds XYZ at the last index.
    EXPECT_EQ(t.find(QStringLiteral("xyz  ")), t.count() - 1);

    // Recreated without DATA.CDE: both tables go, and the lists are empty, not even TRNO.
    ASSERT_TRUE(variables::recreateTables(d.db()).ok);
    EXPECT_FALSE(platform::db::tableExists(d.db(), QStringLiteral("AVar.dbf")));
    EXPECT_FALSE(platform::db::tableExists(d.db(), QStringLiteral("TVar.dbf")));
    ASSERT_TRUE(variables::LoadInfo(d.db(), Kind::A, cde, a).ok);
    // The list held four codes before this load, so a count of 0 also shows that loading replaces
    // the old content.
    EXPECT_EQ(a.count(), 0);
    // An append creates the missing table.
    ASSERT_TRUE(variables::appendVariable(d.db(), Kind::A, QStringLiteral("NEW"), {}).ok);
    ASSERT_TRUE(variables::LoadInfo(d.db(), Kind::A, cde, a).ok);
    // TRNO is back once the table exists, although the test appended only NEW.
    EXPECT_EQ(codes(a), (QStringList{"TRNO", "NEW"}));
}

TEST(VariableTables, NamingColumnsFromTheList)
{
    variables::VariableList list;
    list.entries = {{"TRNO", "Treatment Number"},
                    {"HWAM", "Yield at maturity kg/ha"},
                    {"hwam", "a second entry with the same code"},
                    {"LAIX", QString(60, QLatin1Char('d'))}};
    observed::Section s;
    s.reset(1, 4);
    s.column(0).name = QStringLiteral("TRNO");
    s.column(1).name = QStringLiteral("hwam");
    s.column(2).name = QStringLiteral("odd");
    s.column(3).name = QStringLiteral("LAIX");
    variables::InsertHeaderInfo(s, list);
    EXPECT_EQ(s.column(1).name, QStringLiteral("HWAM"));
    // Of two codes that differ only in case, the first entry supplies the description.
    EXPECT_EQ(s.column(1).description, QStringLiteral("Yield at maturity kg/ha"));
    // A name the list lacks is put in upper case and described as "Units"; it is not marked
    // either.
    EXPECT_EQ(s.column(2).name, QStringLiteral("ODD"));
    EXPECT_EQ(s.column(2).description, QStringLiteral("Units"));
    // The 60-character description is cut to 50.
    EXPECT_EQ(s.column(3).description.size(), 50);
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(s.column(c).marked);

    s.setCell(0, 2, QStringLiteral("laix "));
    EXPECT_TRUE(variables::cellAsHeader(s, 0, 2, list));
    EXPECT_EQ(s.column(2).name, QStringLiteral("LAIX"));
    // Taking a name from a cell leaves the description alone, even though the list has one for
    // LAIX.
    EXPECT_EQ(s.column(2).description, QStringLiteral("Units"));
    s.setCell(0, 1, QStringLiteral("nope"));
    // A cell text the list lacks returns false and leaves the column name as it was.
    EXPECT_FALSE(variables::cellAsHeader(s, 0, 1, list));
    EXPECT_EQ(s.column(1).name, QStringLiteral("HWAM"));
}
