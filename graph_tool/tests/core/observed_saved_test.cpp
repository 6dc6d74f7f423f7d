// The graph program reads the T file the observed-data editor saves as it read the original.
#include "formats/observed/tests/observed_fixture.h"
#include "graph_tool/core/observed.h"

#include "platform/notice.h"
#include "platform/text_io.h"

#include <cmath>
#include <gtest/gtest.h>

using observed::Document;
using observed::Kind;
using namespace observedtest;

// Parses the same file twice with the graph program's reader, once from its own bytes and once
// after a pass through the editor's document, and compares the two tables cell by cell.
TEST(ObservedFileReader, TheGraphProgramReadsWhatIsSaved)
{
    const QByteArray demo = demoFile(QStringLiteral("DEMO2601.MZT"));
    Document doc = readDocument(demo);
    doc.header = {QStringLiteral("DEMO2601"), QStringLiteral("MZ"), QStringLiteral("t"), Kind::T};
    doc.headerLine = observed::composeHeaderLine(doc.header);
    const QByteArray ours = saved(doc);
    platform::CollectingSink notices;
    const auto before = penvik::parseObserved(platform::splitLines(demo), "DEMO2601.MZT", notices);
    const auto after = penvik::parseObserved(platform::splitLines(ours), "DEMO2601.MZT", notices);
    ASSERT_FALSE(after.failed);
    EXPECT_EQ(after.columns, before.columns);
    // The loop below indexes both tables with the same i, so a difference in size has to stop the
    // test.
    ASSERT_EQ(after.rows.size(), before.rows.size());
    // Without a lower bound two empty tables would agree and prove nothing.
    ASSERT_GT(after.rows.size(), 20u);
    for (size_t i = 0; i < after.rows.size(); ++i) {
        EXPECT_EQ(after.rows[i].TheOrder, before.rows[i].TheOrder);
        EXPECT_EQ(after.rows[i].TRNO, before.rows[i].TRNO);
        ASSERT_EQ(after.rows[i].values.size(), before.rows[i].values.size());
        // NaN compares unequal to itself, so a missing value is checked with isnan and not with
        // EXPECT_EQ.
        for (size_t v = 0; v < after.rows[i].values.size(); ++v)
            if (!std::isnan(before.rows[i].values[v]))
                EXPECT_EQ(after.rows[i].values[v], before.rows[i].values[v]) << i << ", " << v;
            else
                EXPECT_TRUE(std::isnan(after.rows[i].values[v])) << i << ", " << v;
    }
}
