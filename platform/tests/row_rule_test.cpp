/*
 * Checks how the text of a table row becomes values: single fields, rows split on blanks, rows of
 * fixed columns, and the report that words what was refused. The field readers return a Field
 * verdict and pass the result out through a reference, so the tables compare the result only where
 * the verdict is Field::Value.
 */
#include "platform/row_rule.h"

#include <gtest/gtest.h>

using namespace platform::rows;

namespace
{

// The value is compared only when kind is Field::Value; the 0 in the other rows is filler and
// promises nothing about the output argument.
struct FieldCase {
    const char *name;
    const char *text;
    Field kind;
    double value;
};

TEST(RowRule, NumberFieldsReadOrAreNamedBad)
{
    // Blank and Bad are kept apart: spaces alone or no text give Blank, while text that is only
    // partly a number, such as "12ab", gives Bad rather than its leading 12.
    const FieldCase cases[] = {
        {"plain", "  7.0", Field::Value, 7.0},
        {"leading point", " .40", Field::Value, 0.40},
        {"negative", "-4.30", Field::Value, -4.30},
        {"missing code is a number", "  -99", Field::Value, -99.0},
        {"minus nine is a value", "   -9", Field::Value, -9.0},
        {"E exponent", "1E-7", Field::Value, 1e-7},
        {"D exponent", "5D-9", Field::Value, 5e-9},
        {"blank", "     ", Field::Blank, 0},
        {"empty", "", Field::Blank, 0},
        {"letters", "  abc", Field::Bad, 0},
        {"number then letters", " 12ab", Field::Bad, 0},
        {"two numbers in one field", "1 2", Field::Bad, 0},
        {"comma decimal", "1,5", Field::Bad, 0},
        {"lone sign", "   -", Field::Bad, 0},
    };
    for (const FieldCase &c : cases) {
        double value = 0;
        EXPECT_EQ(number(c.text, value), c.kind) << c.name;
        if (c.kind == Field::Value) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.name;
        }
    }
}

TEST(RowRule, IntegerFieldsRefuseFractions)
{
    int value = 0;
    EXPECT_EQ(integer("  100", value), Field::Value);
    EXPECT_EQ(value, 100);
    // A fraction is refused, not truncated to 1; 1e12, beyond a 32-bit int, is refused as well.
    EXPECT_EQ(integer(" 1.5", value), Field::Bad);
    EXPECT_EQ(integer(" 1e12", value), Field::Bad);
    EXPECT_EQ(integer(" x", value), Field::Bad);
    EXPECT_EQ(integer("   ", value), Field::Blank);
}

TEST(RowRule, DaysOfTheYear)
{
    // The last three digits are the day and those before them the year, which comes back as
    // written: "26120" gives 26 and 120, not 2026. Day 366 needs a leap year, so 2000366 passes
    // and 1900366 does not.
    struct DayCase {
        const char *text;
        Field kind;
        int year, day;
    } cases[] = {
        {"26120", Field::Value, 26, 120},     {"2026120", Field::Value, 2026, 120},
        {"24366", Field::Value, 24, 366}, // 2024 is a leap year
        {"26366", Field::Bad, 0, 0},      // 2026 is not
        {"2000366", Field::Value, 2000, 366}, {"1900366", Field::Bad, 0, 0},
        {"26400", Field::Bad, 0, 0},          {"26000", Field::Bad, 0, 0},
        {"2612", Field::Bad, 0, 0},           {"26a20", Field::Bad, 0, 0},
        {"  ", Field::Blank, 0, 0},
    };
    for (const DayCase &c : cases) {
        int year = 0, day = 0;
        EXPECT_EQ(dayOfYear(c.text, year, day), c.kind) << c.text;
        if (c.kind == Field::Value) {
            EXPECT_EQ(year, c.year) << c.text;
            EXPECT_EQ(day, c.day) << c.text;
        }
    }
}

TEST(RowRule, ValuesAreSplitOnBlanks)
{
    // The old entry shows that the list is replaced, not appended to. The tab and the trailing CR
    // count as blanks, so there is no fourth entry.
    std::vector<std::string_view> into{"left over"};
    values("  26120   1.5\t-99  \r", into);
    ASSERT_EQ(into.size(), 3u);
    EXPECT_EQ(into[0], "26120");
    EXPECT_EQ(into[1], "1.5");
    EXPECT_EQ(into[2], "-99");
}

TEST(RowRule, TheReportNamesFileLineAndColumn)
{
    Report report(QStringLiteral("/suite/Soil/XX.SOL"));
    EXPECT_TRUE(report.empty());
    EXPECT_TRUE(report.status().ok);
    EXPECT_TRUE(report.message().isEmpty());

    // The final false marks a fault that costs only the value, so this row is not counted as
    // refused; the three calls without it are, hence 3. A column of 0 is left out of the message.
    report.add(12, 13, Fault::NotANumber, "  abc ", QStringLiteral("SLLL"), false);
    report.add(14, 0, Fault::MissingValue);
    report.add(20, 0, Fault::CutShort);
    report.add(21, 1, Fault::NotADay, "26400", QStringLiteral("DATE"));
    EXPECT_EQ(report.rowsRefused(), 3);
    EXPECT_EQ(report.message(),
              QStringLiteral("/suite/Soil/XX.SOL:\n"
                             "line 12, column 13 (SLLL): \"abc\" is not a number; the value is "
                             "left missing.\n"
                             "line 14: the row holds fewer values than its header names; the "
                             "row was not read.\n"
                             "line 20: the line is cut short; the row was not read.\n"
                             "line 21, column 1 (DATE): \"26400\" is no day of the year; the "
                             "row was not read."));
    const platform::Status status = report.status();
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, QStringLiteral("/suite/Soil/XX.SOL"));
    EXPECT_EQ(status.line, 12);
    EXPECT_EQ(status.column, 13);

    // Four faults with a limit of two leave a closing line that counts the other two.
    EXPECT_EQ(report.message(2).split(QLatin1Char('\n')).last(), QStringLiteral("... and 2 more."));
}

} // namespace

namespace
{

// Fields of "@YEAR DOY   DAS   DAP  LAID  CWAD" after the date: DAS 10-15, DAP 16-21,
// LAID 22-27, CWAD 28-33.
TEST(RowRule, FixedRowsShortOfTheirFields)
{
    // The last column of each field, counted from 1; the next field starts one column later.
    const std::vector<int> ends = {15, 21, 27, 33};
    // A whole row yields no shape, so its fault and column here are not compared. Otherwise column
    // is where the trouble starts: the line ending in "1." has 25 characters, stops inside field 2
    // (columns 22-27) and is reported at 26. The last field may end early, as "12" does at column
    // 31 of 33.
    struct ShapeCase {
        const char *name;
        const char *line;
        bool whole;
        Fault fault;
        int column;
        int field = 0; // index of the field concerned
    } cases[] = {
        {"whole", " 2001 152    40    35  1.25   120", true, Fault::MissingValue, 0},
        {"whole with CR", " 2001 152    40    35  1.25   120\r", true, Fault::MissingValue, 0},
        {"longer than the header", " 2001 152    40    35  1.25   120  7", true,
         Fault::MissingValue, 0},
        {"a value left out slides left", " 2001 152    40    35   120", false, Fault::MissingValue,
         28, 3},
        {"a blank field inside", " 2001 152    40        1.25   120", false, Fault::MissingValue,
         16, 1},
        {"last value short of its name", " 2001 152    40    35  1.25  12", true,
         Fault::MissingValue, 0},
        {"cut inside a middle field", " 2001 152    40    35  1.", false, Fault::CutShort, 26, 2},
        {"only the date", " 2001 152", false, Fault::MissingValue, 10},
        // The line has no column of the missing field: it is named where the line ends.
        {"ending before the first field", " 2001", false, Fault::MissingValue, 6},
    };
    for (const ShapeCase &c : cases) {
        const std::optional<RowShape> shape = fixedRow(c.line, 10, ends);
        EXPECT_EQ(!shape, c.whole) << c.name;
        if (shape) {
            EXPECT_EQ(shape->fault, c.fault) << c.name;
            EXPECT_EQ(shape->column, c.column) << c.name;
            EXPECT_EQ(shape->field, c.field) << c.name;
        }
    }
}

} // namespace
