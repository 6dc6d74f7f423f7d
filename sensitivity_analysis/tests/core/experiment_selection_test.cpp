// The experiment side's decisions: which page a category node shows, which crop "Click to
// Begin" opens, the ticked treatments and the crop's properties list.
#include "formats/cultivar/cultivar_file.h"
#include "sensitivity_analysis/core/experiment_selection.h"

#include <gtest/gtest.h>
#include <set>

using namespace castiv;

// Pins the small text and lookup rules behind the experiment side's tree and pages. Category nodes
// map to pages through pageOfCategory and pageName, and categories() lists the nodes in an order a
// tree can be built from. A table file name becomes a crop name and then an index in the crop
// list. Ticked tree nodes become selected treatments, and a crop with its paths becomes an ordered
// list of name and value pairs. Each test builds its input in memory, so none depends on files or
// on another test.
TEST(ExperimentSelection, CategoryNodesShowTheirPages)
{
    const struct {
        const char *node;
        std::optional<Page> page;
        const char *pageName;
    } cases[] = {
        {"Experiments", Page::Treatments, "Treatments"},
        {"Source", Page::Source, "Source"},
        {"Properties", Page::Properties, "Properties"},
        {"Cultivar", Page::Cultivars, "Cultivars"},
        {"Genetic Coefficients", Page::Genetics, "Genetics"},
        {"Planting", Page::Planting, "Planting"},
        {"Soil Profiles", Page::Soils, "Soils"},
        {"Weather", Page::Weather, "Weather"},
        // Grouping nodes and unknown texts change no page.
        {"General", std::nullopt, ""},
        {"Genetics", std::nullopt, ""},
        {"Fields", std::nullopt, ""},
        {"experiments", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    // The match is exact and case-sensitive: "Experiments" gives a page, while "experiments" and
    // the empty text give none.
    for (const auto &c : cases) {
        EXPECT_EQ(pageOfCategory(QLatin1String(c.node)), c.page) << c.node;
        // An empty optional must not be dereferenced, so the page name is compared just for nodes
        // that have a page.
        if (c.page) {
            EXPECT_EQ(pageName(*c.page), QLatin1String(c.pageName)) << c.node;
        }
    }
    // The pages no node shows.
    EXPECT_EQ(pageName(Page::Home), QStringLiteral("Home"));
    EXPECT_EQ(pageName(Page::Analysis), QStringLiteral("Analysis"));
}

TEST(ExperimentSelection, CategoryParentsComeBeforeTheirChildren)
{
    // Holds the nodes already passed, so a child listed ahead of its parent fails here. A tree
    // filled in one pass needs the parent item to exist first.
    std::set<QString> seen;
    int nodes = 0;
    for (const Category &c : categories()) {
        if (c.parent) {
            EXPECT_TRUE(seen.count(QLatin1String(c.parent))) << c.node;
        }
        // Inserted after the parent check, so a node that names itself as parent fails too.
        seen.insert(QLatin1String(c.node));
        ++nodes;
    }
    // Eight nodes with a page plus the three grouping nodes General, Genetics and Fields. The
    // counter is separate from the set, so a node listed twice would also change it.
    EXPECT_EQ(nodes, 11);
}

TEST(ExperimentSelection, StartingCropFromTheShellsTable)
{
    // The extension goes in either letter case and outer blanks are trimmed, also those left in
    // front of the extension: "Sweet corn .DBF" gives "Sweet corn". The letter case of the name
    // itself is kept.
    const struct {
        const char *table;
        const char *crop;
    } names[] = {
        {"Maize.DBF", "Maize"},
        {" maize.dbf ", "maize"},
        {"Maize", "Maize"},
        {"Sweet corn .DBF", "Sweet corn"},
        {"", ""},
        {".DBF", ""},
    };
    for (const auto &n : names)
        EXPECT_EQ(startingCropName(QLatin1String(n.table)), QLatin1String(n.crop)) << n.table;

    // Shown names are cut to 13 characters; the listed name keeps all 16.
    const std::vector<Crop> crops = {
        {QStringLiteral("BA"), QStringLiteral("Barley          "), QStringLiteral("Barley       ")},
        {QStringLiteral("MZ"), QStringLiteral("Maize           "), QStringLiteral("Maize        ")},
        {QStringLiteral("SP"), QStringLiteral("Sweet potatoes  "), QStringLiteral("Sweet potatoe")},
        {QStringLiteral("XX"), QStringLiteral("                "), QStringLiteral("             ")},
    };
    // Either form of the name finds the crop, ignoring case and padding: "Sweet potatoe" is the
    // shown name and "Sweet potatoes" the listed one, both index 2. No match falls back to 0, and
    // a blank start does so too instead of matching the all-blank crop at index 3.
    const struct {
        const char *start;
        int index;
    } starts[] = {
        {"", 0},        {"Maize", 1}, {"MAIZE", 1}, {"Sweet potatoe", 2}, {"Sweet potatoes", 2},
        {"Soybean", 0}, {" ", 0},
    };
    for (const auto &s : starts)
        EXPECT_EQ(startingCropIndex(crops, QLatin1String(s.start)), s.index) << s.start;
    // With an empty crop list the result is still 0, so a caller must check the list before using
    // it as an index.
    EXPECT_EQ(startingCropIndex({}, QStringLiteral("Maize")), 0);
}

TEST(ExperimentSelection, TickedTreatmentsKeepTreeOrderAndNameTheirFile)
{
    // Number 1 occurs in two files, so a treatment is identified by its number together with its
    // experiment file.
    const std::vector<TreatmentTick> nodes = {
        {1, QStringLiteral("Rainfed, no N"), QStringLiteral("/s/Maize/DEMO2601.MZX"), true},
        {2, QStringLiteral("Rainfed, N"), QStringLiteral("/s/Maize/DEMO2601.MZX"), false},
        {3, QStringLiteral("Irrigated, no N"), QStringLiteral("/s/Maize/DEMO2601.MZX"), true},
        {1, QStringLiteral("Other"), QStringLiteral("/s/Maize/OTHER001.MZX"), true},
    };
    const std::vector<SelectedTreatment> ticked = tickedTreatments(nodes);
    ASSERT_EQ(ticked.size(), 3u);
    EXPECT_EQ(ticked[0].number, 1);
    EXPECT_EQ(ticked[0].name, QStringLiteral("Rainfed, no N"));
    // The folder is dropped; the selection carries the bare file name.
    EXPECT_EQ(ticked[0].experiment, QStringLiteral("DEMO2601.MZX"));
    EXPECT_EQ(ticked[1].number, 3);
    EXPECT_EQ(ticked[2].experiment, QStringLiteral("OTHER001.MZX"));
    EXPECT_TRUE(tickedTreatments({nodes[1]}).empty());
}

TEST(ExperimentSelection, PropertiesListTheCropsFilesInOrder)
{
    // The crop code is in lower case here, yet the Extension row must read "*.MZX": code in upper
    // case plus X.
    const Crop crop{QStringLiteral("mz"), QStringLiteral("Maize           "),
                    QStringLiteral("Maize        ")};
    CropPaths paths;
    paths.modelCommand = QStringLiteral("/s/Rovanta045 MZKAV045");
    paths.dataFolder = QStringLiteral("/s/Maize");
    paths.genotypeFolder = QStringLiteral("/s/Genotype");
    paths.soilFolder = QStringLiteral("/s/Soil");
    paths.weatherFolder = QStringLiteral("/s/Weather");
    cultivarfile::CultivarFileNames files;
    files.cultivar = QStringLiteral("/s/Genotype/MZKAV045.CUL");
    files.species = QStringLiteral("/s/Genotype/MZKAV045.SPE");
    files.ecotype = QStringLiteral("/s/Genotype/MZKAV045.ECO");
    const std::vector<std::pair<QString, QString>> expected = {
        {"Crop", "Maize        "},
        {"Extension", "*.MZX"},
        {"Command Line", "/s/Rovanta045 MZKAV045"},
        {"Directory", "/s/Maize"},
        {"Model", "MZKAV045"},
        {"Genotype Directory", "/s/Genotype"},
        {"Cultivar file", "/s/Genotype/MZKAV045.CUL"},
        {"Species file", "/s/Genotype/MZKAV045.SPE"},
        {"Ecotype file", "/s/Genotype/MZKAV045.ECO"},
        {"Soil Directory", "/s/Soil"},
        {"Weather Directory", "/s/Weather"},
    };
    EXPECT_EQ(cropProperties(crop, paths, files), expected);
    // The Model row, index 4, is the word after the program in the command. Without that word it
    // says "Not specified" and does not stay blank.
    paths.modelCommand = QStringLiteral("/s/Rovanta045");
    EXPECT_EQ(cropProperties(crop, paths, files)[4].second, QStringLiteral("Not specified"));
}
