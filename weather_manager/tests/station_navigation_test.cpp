// The station window's decisions: pages and captions, the tree, the missing-table messages.
#include "weather_manager/core/station_navigation.h"

#include <gtest/gtest.h>

using namespace skyrel;

// The two lookups must be inverses, so every row is checked in both directions. Captions of the
// derived tables carry the table's name, DEMO_GEN or DEMO_COR, while the observed one has the
// plain station code.
TEST(StationNavigation, EachTablePageShowsItsTableAndNamesItInTheCaption)
{
    struct Case {
        TableKind kind;
        StationPage page;
        const char *caption;
    };
    const Case cases[] = {
        {TableKind::Observed, EditData, "Edit Observed Weather Data - DEMO"},
        {TableKind::Generated, EditGenData, "Edit Generated Weather Data - DEMO_GEN"},
        {TableKind::Corrected, EditCleanedData, "Edit Corrected Weather Data - DEMO_COR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(pageOfTable(c.kind), c.page);
        // The lookup gives an optional; comparing it with a kind fails both for a wrong table and
        // for no table at all.
        EXPECT_EQ(tableOfPage(c.page), c.kind);
        EXPECT_EQ(stationPageCaption(c.page, QStringLiteral("DEMO")), QLatin1String(c.caption));
    }
}

// The opening page has an empty caption even though a station code is passed. The other three end
// with the plain code, as they belong to the station and not to one table.
TEST(StationNavigation, PagesWithoutATableHaveTheirOwnCaptions)
{
    struct Case {
        StationPage page;
        const char *caption;
    };
    const Case cases[] = {
        {Opening, ""},
        {Properties, "Station Information - DEMO"},
        {MonthlyMeans, "Monthly Means - DEMO"},
        {ClimateSummary, "Station Climate Summary - DEMO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // Callers have to test for a value before using the result, because these pages yield
        // none.
        EXPECT_FALSE(tableOfPage(c.page).has_value());
        EXPECT_EQ(stationPageCaption(c.page, QStringLiteral("DEMO")), QLatin1String(c.caption));
    }
}

TEST(StationNavigation, TreeItemsOpenTheirPageAndGroupsOpenNothing)
{
    struct Case {
        // A child of -1 stands for the group line itself. Indexes past the end, such as child 3 of
        // group 1 or group 2, must choose nothing rather than fail.
        int group, child;
        TreeTarget target;
        // This counts only where the target is a table; in the other rows it is a filler.
        TableKind table;
    };
    const Case cases[] = {
        {0, -1, TreeTarget::Nothing, TableKind::Observed},
        {0, 0, TreeTarget::StationInformation, TableKind::Observed},
        {0, 1, TreeTarget::MonthlyMeans, TableKind::Observed},
        {0, 2, TreeTarget::ClimateSummary, TableKind::Observed},
        {1, -1, TreeTarget::Nothing, TableKind::Observed},
        // The database group lists the corrected table before the generated one.
        {1, 0, TreeTarget::Table, TableKind::Observed},
        {1, 1, TreeTarget::Table, TableKind::Corrected},
        {1, 2, TreeTarget::Table, TableKind::Generated},
        {1, 3, TreeTarget::Nothing, TableKind::Observed},
        {2, 0, TreeTarget::Nothing, TableKind::Observed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.child);
        const TreeChoice choice = treeChoice(c.group, c.child);
        EXPECT_EQ(choice.target, c.target);
        // The table of a choice is compared only here, since the other targets make no promise
        // about it.
        if (c.target == TreeTarget::Table) {
            EXPECT_EQ(choice.table, c.table);
        }
    }
    // The labels come from stationTree and the actions from treeChoice, so their orders have to
    // agree: item 1 of group 1 is labelled Corrected Data and opens the corrected table. The size
    // is asserted first because the next line indexes the second group.
    ASSERT_EQ(stationTree().size(), 2u);
    EXPECT_EQ(stationTree()[1].items.at(1), QStringLiteral("Corrected Data"));
}

TEST(StationNavigation, AMissingTableIsExplainedByTheCommandThatWantedIt)
{
    using A = MissingTableAdvice;
    // The carriage returns belong to the expected text and mark its line breaks, so the comparison
    // fails if they are changed to line feeds.
    const QString importFirst =
        QStringLiteral("The weather table does not exist! \rImport data before table can be "
                       "edited.");
    const QString inputFirst =
        QStringLiteral("The observed weather table does not exist! You must\rinput weather "
                       "data before the table can be edited.");
    // The placeholder takes the kind in lower case, so generated and corrected tables share one
    // wording.
    const QString generateNow =
        QStringLiteral("The %1 weather table does not exist! You must\rgenerate stochastic "
                       "weather data before the table can be edited.\rGenerate now?");
    struct Case {
        const char *name;
        TableKind kind;
        TableUse use;
        A::Kind advice;
        QString text;
        // Tells whether the command may go on without the table. It is false even for the
        // question, and true only where the advice is silent.
        bool proceed;
    };
    const Case cases[] = {
        {"edit observed", TableKind::Observed, TableUse::Edit, A::Warning, importFirst, false},
        {"edit generated", TableKind::Generated, TableUse::Edit, A::GenerateQuestion,
         generateNow.arg(QStringLiteral("generated")), false},
        {"edit corrected", TableKind::Corrected, TableUse::Edit, A::GenerateQuestion,
         generateNow.arg(QStringLiteral("corrected")), false},
        {"scan observed", TableKind::Observed, TableUse::Records, A::Information, inputFirst,
         false},
        {"scan corrected", TableKind::Corrected, TableUse::Records, A::GenerateQuestion,
         generateNow.arg(QStringLiteral("corrected")), false},
        {"chart observed", TableKind::Observed, TableUse::Chart, A::Warning, importFirst, false},
        {"chart generated", TableKind::Generated, TableUse::Chart, A::Warning,
         QStringLiteral("The generated weather table does not exist! \rGenerate stochastic "
                        "weather data before the table can be edited."),
         false},
        // The chart of the corrected table opens and reports the missing table itself.
        {"chart corrected", TableKind::Corrected, TableUse::Chart, A::Silent, QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both arguments matter: a missing observed table gives a warning for editing and charting
        // but plain information for a scan, and a missing corrected one gives a question, except
        // for the chart.
        const A advice = missingTableAdvice(c.kind, c.use);
        EXPECT_EQ(advice.kind, c.advice);
        EXPECT_EQ(advice.text, c.text);
        EXPECT_EQ(advice.proceed, c.proceed);
    }
}

TEST(StationNavigation, ExportPagesMonthlyFilesAndStationCodes)
{
    // Corrected comes before generated here, as in the tree, so a page index can't be taken from
    // an order that puts generated second.
    EXPECT_EQ(exportPageOf(TableKind::Observed), 0);
    EXPECT_EQ(exportPageOf(TableKind::Corrected), 1);
    EXPECT_EQ(exportPageOf(TableKind::Generated), 2);
    EXPECT_EQ(monthlyTargetSuffix(TableKind::Observed), QStringLiteral(".MTH"));
    EXPECT_EQ(monthlyTargetSuffix(TableKind::Corrected), QStringLiteral("_COR.MTH"));
    EXPECT_EQ(monthlyTargetSuffix(TableKind::Generated), QStringLiteral("_GEN.MTH"));
    // The folder and the extension are dropped whatever the case of the extension, the blanks
    // round the name are trimmed and the code is put in upper case.
    EXPECT_EQ(stationCodeOfFile(QStringLiteral("/db/ demo .prm")), QStringLiteral("DEMO"));
    EXPECT_EQ(stationCodeOfFile(QStringLiteral("/db/UFGA.PRM")), QStringLiteral("UFGA"));
}
