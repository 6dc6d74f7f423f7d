// The kit's logic without windows: number conversions, the string-table file, the scaling
// arithmetic and error texts.
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/firstfamily/table_grid.h"

#include <gtest/gtest.h>

using namespace firstfamily;

namespace
{

// An expected value of nullopt marks a text that must be refused.
struct StrictCase {
    const char *text;
    std::optional<int> expected;
};

TEST(NumberConversion, StrictReadsWholeTextOnly)
{
    // "12abc" fails because its number covers only 2 of 5 characters. "40000" is a proper number
    // but lies above 32767, and the two limits themselves must pass.
    const StrictCase cases[] = {
        {"4282", 4282},      {" 1001 ", 1001}, {"12abc", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"2.5", 2}, // halves to even
        {"3.5", 4},          {"-5", -5},       {"40000", std::nullopt}, {"32767", 32767},
        {"-32768", -32768},  {"1e3", 1000},    {"gg", std::nullopt},    {"&OK", std::nullopt},
    };
    for (const StrictCase &c : cases)
        EXPECT_EQ(strictNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(NumberConversion, LenientReadsLeadingNumber)
{
    // "1e" reads as 1 because an exponent without digits is left out, and "6.5xyz" gives 6 because
    // the half goes to the even neighbour. "40000" gives 0, not the nearest limit.
    const std::pair<const char *, int> cases[] = {
        {"12abc", 12}, {"  3237", 3237}, {"gg", 0},     {"", 0},   {"40000", 0},
        {"0", 0},      {"-5", -5},       {"6.5xyz", 6}, {"1e", 1}, {"7.", 7},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(lenientNumber(QString::fromLatin1(text)), expected) << text;
}

TEST(StringTableFile, KeepsBlanksAndSkipsComments)
{
    platform::Status st;
    // The input mixes the cases the parser must tell apart: a comment, CRLF endings, an empty line
    // and a last line without a line end.
    const StringTable t = StringTable::fromTsv(
        "# texts\r\n4207\tReading  the file. Please wait...\r\n4227\tDo you wish to start a "
        "New FileX? \r\n\r\n1001\t&OK",
        QStringLiteral("Ostrel.tsv"), &st);
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    // Three entries, as neither the comment nor the empty line adds one.
    EXPECT_EQ(t.size(), 3);
    EXPECT_EQ(t.text(4207), QStringLiteral("Reading  the file. Please wait..."));
    // The blank before the line end must survive while the '\r' after it goes; trimming the whole
    // line would lose both.
    EXPECT_EQ(t.text(4227), QStringLiteral("Do you wish to start a New FileX? "));
    EXPECT_EQ(t.text(1001), QStringLiteral("&OK"));
    EXPECT_EQ(t.text(1000), std::nullopt);
    EXPECT_EQ(t.text(1000, QStringLiteral("Cancel")), QStringLiteral("Cancel"));
}

TEST(StringTableFile, MalformedLinesNameFileAndLine)
{
    const std::pair<const char *, int> cases[] = {
        {"1001\t&OK\nno tab here\n", 2},
        {"1001\t&OK\n1001\tagain\n", 2},
        {"0\tzero\n", 1},
        {"40000\tbig\n", 1},
        {"x1\tnot a number\n", 1},
    };
    for (const auto &[bytes, line] : cases) {
        platform::Status st;
        const StringTable t = StringTable::fromTsv(bytes, QStringLiteral("bad.tsv"), &st);
        EXPECT_FALSE(st.ok) << bytes;
        EXPECT_EQ(st.line, line) << bytes;
        EXPECT_EQ(st.file, QStringLiteral("bad.tsv"));
        EXPECT_EQ(t.size(), 0);
    }
}

TEST(Scaling, ChildWindowOnLargerScreen)
{
    // 12000 x 9000 twips: ScaleX = (12000 - 500) / 9600 = 1.1979166.., ScaleY = 9000 / 7200.
    const ScaleFactors f = childWindowFactors({12000, 9000});
    // 9000 / 7200 is exactly 1.25, whereas 11500 / 9600 has no exact binary form, so the width
    // below is compared with a tolerance.
    EXPECT_DOUBLE_EQ(f.y, 1.25);
    const QRectF r = scaledWindowRect({300, 200, 11880, 8325}, f, true);
    EXPECT_DOUBLE_EQ(r.height(), 10406.25);    // 8325 x 1.25
    EXPECT_NEAR(r.width(), 14731.25, 1e-9);    // 11880 x 1.1979166 + 500
    EXPECT_EQ(r.topLeft(), QPointF(300, 200)); // place kept
    // The last argument marks the window as maximised, which must win over factors other than 1.
    EXPECT_EQ(scaledWindowRect({300, 200, 11880, 8325}, f, true, true),
              QRectF(300, 200, 11880, 8325)); // maximised: unchanged
}

TEST(Scaling, MainWindowAndIdentity)
{
    const ScaleFactors f = mainWindowFactors({12000, 9000});
    EXPECT_DOUBLE_EQ(f.x, 1.25);
    // With sizeOnly false the place is scaled too and no 500 twips are added: 100 x 1.25 = 125,
    // 1000 x 1.25 = 1250 and 800 x 1.25 = 1000.
    EXPECT_EQ(scaledWindowRect({100, 100, 1000, 800}, f, false), QRectF(125, 125, 1250, 1000));
    // isIdentity compares exactly, which works because a number divided by itself is exactly 1.
    EXPECT_TRUE(mainWindowFactors({9600, 7200}).isIdentity());
    EXPECT_EQ(scaledWindowRect({100, 100, 1000, 800}, {}, false), QRectF(100, 100, 1000, 800));
}

TEST(Scaling, FontSizesAndPictures)
{
    EXPECT_DOUBLE_EQ(scaledFontSize(8.25, 1.25), 10.3125);
    // 12 x 1.25 = 15 is cut to the cap of 11, while 12 x 0.8 = 9.6 below stays under it and is
    // kept.
    EXPECT_DOUBLE_EQ(scaledFontSize(12, 1.25), 11);
    EXPECT_DOUBLE_EQ(scaledFontSize(12, 0.8), 9.6);
    const QRectF p = scaledPictureRect({120, 300, 500, 2055}, {1.25, 1.25});
    EXPECT_DOUBLE_EQ(p.left(), 150);
    EXPECT_DOUBLE_EQ(p.top(), 300);
    // 2055 x 1.1 = 2260.5. The height ignores the y factor, which would have given 2568.75.
    EXPECT_DOUBLE_EQ(p.height(), 2260.5);
    // Support window at both factors 1.25: 9450 x 6400 size-only gives 12312.5 x 8000.
    const QRectF w = scaledWindowRect({0, 0, 9450, 6400}, {1.25, 1.25}, true);
    // 9450 x 1.25 = 11812.5, and the 500 twips are added after scaling.
    EXPECT_DOUBLE_EQ(w.width(), 12312.5);
    EXPECT_DOUBLE_EQ(w.height(), 8000);
}

TEST(ErrorText, DescriptionInProcedureAndWindow)
{
    // The window name follows the procedure after a slash; the second call leaves it out, and the
    // slash must go with it.
    EXPECT_EQ(errorText(QStringLiteral("Division by zero"), QStringLiteral("cmdSave_Click"),
                        QStringLiteral("frmFields")),
              QStringLiteral("Division by zero in cmdSave_Click/frmFields."));
    EXPECT_EQ(errorText(QStringLiteral("File not found"), QStringLiteral("ReadFile")),
              QStringLiteral("File not found in ReadFile."));
}

TEST(GridRefusal, FieldRulesReadInvalidEntry)
{
    using platform::db::RefusalKind;
    EXPECT_EQ(refusalMessage({RefusalKind::ValidationRule, "T", "C", "Invalid entry."}),
              QStringLiteral("Invalid entry."));
    // The refusal's own words, "too long", must not come through for a field rule. The case above
    // cannot show this, as its message equals the general text.
    EXPECT_EQ(refusalMessage({RefusalKind::TooLong, "T", "C", "too long"}),
              QStringLiteral("Invalid entry."));
    // A duplicate key is not one of the field rules, so its message must arrive unchanged.
    EXPECT_EQ(refusalMessage({RefusalKind::DuplicateKey, "T", "C", "The level exists."}),
              QStringLiteral("The level exists."));
}

} // namespace
