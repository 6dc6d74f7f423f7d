// The code table DATA.CDE: the summary sections, their aliases and closing entry, a missing file
// and a table past its size.
#include "formats/codes/data_cde.h"

#include "platform/text_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
// calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(platform::writeFileAtomically(path, bytes).ok) << path.toStdString();
}

} // namespace

TEST(DataCde, SummarySectionsAliasesAndClosingEntry)
{
    QTemporaryDir dir;
    // The name differs in case from DATA.CDE, so the read succeeds only if the folder search
    // ignores case. The last line has no line end and must still give its entry.
    writeFile(dir.filePath("Data.cde"), "*CODES\r\n"
                                        "HWAM   Not summary                              \r\n"
                                        "*SUMMARY VARIABLES\r\n"
                                        "@CDE   LABEL           DESCRIPTION\r\n"
                                        "HWAM   Yield kg/ha     Harvested yield (kg dm/ha)\r\n"
                                        "\r\n"
                                        "PICM   Phys. mat. date Physiological maturity day\r\n"
                                        "*SUMMARY MORE\r\n"
                                        "PI#M   Pod init date   Pod initiation\r\n"
                                        "*OTHER\r\n"
                                        "XXXX   Not read\r\n"
                                        "*SUMMARY LAST\r\n"
                                        "ADAT   Anthesis date   Anthesis day");
    datacodes::SummaryVariables vars;
    std::vector<datacodes::VariableListRow> rows;
    ASSERT_TRUE(datacodes::ReadDataCDE(dir.path(), 55, vars, &rows).ok);
    QStringList codes;
    for (const auto &v : vars.entries)
        codes << v.Code;
    // Four lines give seven entries: PICM and PI#M each add an alias right behind themselves, and
    // SOIL_I closes the table without a list row of its own, hence the four rows below.
    EXPECT_EQ(codes,
              (QStringList{"HWAM  ", "PICM  ", "POCM  ", "PI#M  ", "PO#M  ", "ADAT  ", "SOIL_I"}));
    // Labels keep their padding: eleven characters and four blanks fill columns 8-22.
    EXPECT_EQ(vars.entries[0].Label, "Yield kg/ha    ");
    EXPECT_EQ(vars.entries[0].Description, "Harvested yield (kg dm/ha)");
    EXPECT_EQ(vars.entries[2].Label, vars.entries[1].Label);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].caption, "POCM  ") << "the alias is what the list shows";
    EXPECT_EQ(rows[3].caption, "ADAT  ");
    // Lower case and no padding still match the stored "POCM  ".
    ASSERT_NE(vars.find("pocm"), nullptr);

    datacodes::SummaryVariables narrow;
    ASSERT_TRUE(datacodes::ReadDataCDE(dir.path(), 10, narrow).ok);
    // The cut at ten characters falls after the blank, which stays.
    EXPECT_EQ(narrow.entries[0].Description, "Harvested ");
}

TEST(DataCde, MissingFileAndTooManyEntries)
{
    QTemporaryDir dir;
    datacodes::SummaryVariables vars;
    const platform::Status missing = datacodes::ReadDataCDE(dir.path(), 55, vars);
    EXPECT_FALSE(missing.ok);

    QByteArray text = "*SUMMARY\r\n";
    for (int i = 0; i < 141; ++i)
        text += QByteArray("V") + QByteArray::number(i).rightJustified(4, '0') +
                " Label           Description\r\n";
    writeFile(dir.filePath("DATA.CDE"), text);
    const platform::Status st = datacodes::ReadDataCDE(dir.path(), 55, vars);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.line, 142) << "the line of the 141st variable";
    EXPECT_EQ(vars.count(), 140) << "what was read stays";
}
