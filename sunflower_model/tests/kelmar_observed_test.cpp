// The A file's measured dates: a blank field or -99 is no date, a day of the year becomes a date
// after sowing, and a field that is no date stops the run with the file, the line and the field.
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/stop.h"

#include "platform/text_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelmar;

namespace
{

struct DateCase {
    const char *name;
    const char *adat; // six columns under ADAT
    int expected;     // the date read; 0 when the run must stop
    const char *detail;
};

} // namespace

TEST(ObservedHarvestData, MeasuredDatesReadOrStopNamingTheField)
{
    // Sowing on 2026-100: day 180 falls after it (2026180), day 20 in the next year (2027020).
    const DateCase cases[] = {
        {"a day after sowing", "   180", 2026180, nullptr},
        {"a day before sowing is next year's", "    20", 2027020, nullptr},
        {"a full date", " 26200", 2026200, nullptr},
        {"-99 is no date", "   -99", -99, nullptr},
        {"a blank field is no date", "      ", 0, nullptr},
        {"a letter is named", "   1x0", 0, "Field ADAT, columns 7-12: \"   1x0\" is not a number"},
        {"no day of the year", " 26400", 0,
         "Field ADAT, columns 7-12: \"26400\" is no day of the year"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("TEST2601.SUA");
        const std::string text =
            std::string("*EXP.DATA (A): TEST2601SU\n\n@TRNO  ADAT  MDAT  HWAM\n") + "     1" +
            c.adat + "   250  3100\n";
        ASSERT_TRUE(platform::writeFileAtomically(path, QByteArray::fromStdString(text)));
        Measured m;
        if (!c.detail) {
            measured::ReadObservedHarvestData(path, "TEST2601.SUA", 1, 2026100, m);
            EXPECT_EQ(m.ADAT, c.expected);
            EXPECT_EQ(m.MDAT, 2026250);
            EXPECT_EQ(m.texts[static_cast<size_t>(measured::measuredIndex("HWAM"))], "  3100");
            continue;
        }
        try {
            measured::ReadObservedHarvestData(path, "TEST2601.SUA", 1, 2026100, m);
            ADD_FAILURE() << "the run went on";
        } catch (const StopError &e) {
            EXPECT_EQ(e.stop().key.substr(0, 5), "READA");
            EXPECT_EQ(e.stop().file, "TEST2601.SUA");
            EXPECT_EQ(e.stop().line, 4);
            EXPECT_EQ(e.stop().detail, c.detail);
        }
    }
}
