// What the data panel shows of a folder, which entry a crop-tree node opens, and the model list.
#include "platform/testsupport/no_free_file_handles.h"
#include "shell/core/data_browsers.h"
#include "shell/tests/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;
using shelltest::writeFile;

namespace
{

class RecordingFeedback : public platform::Feedback
{
public:
    std::vector<int> values;
    QStringList messages;
    void progress(int percent) override { values.push_back(percent); }
    void message(const QString &text) override { messages << text; }
};

} // namespace

TEST(WeatherTree, StationsByKeyWithTheirFiles)
{
    QTemporaryDir dir;
    // Only the first file of ABCD has a title line; the second is listed under it all the same.
    writeFile(dir.filePath("ABCD8001.WTH"),
              "$ header\r\n*WEATHER DATA : Lindon Valley: north\r\n@ INSI\r\n");
    writeFile(dir.filePath("abcd8101.WTH"), "@DATE SRAD\r\n80001 12.0\r\n");
    // No ":" on the title line: empty description. LF line ends, lower-case title.
    writeFile(dir.filePath("EFGH9001.WTH"), "\n*weather\n");
    // No title line and no other file of its key: no station.
    writeFile(dir.filePath("IJKL9001.WTH"), "@DATE SRAD\r\n");
    // CR-only line ends.
    writeFile(dir.filePath("MNOP9001.WTH"), "x\r*WEATHER:  Old Farm  \rmore\r");

    const QStringList names = {"ABCD8001.WTH", "EFGH9001.WTH", "IJKL9001.WTH", "MNOP9001.WTH",
                               "abcd8101.WTH"};
    std::vector<WeatherStation> stations;
    RecordingFeedback feedback;
    ASSERT_TRUE(LoadWthFiles(dir.path(), names, stations, &feedback).ok);
    ASSERT_EQ(stations.size(), 3u);
    EXPECT_EQ(stations[0].text, "ABCD (Lindon Valley: north)");
    EXPECT_EQ(stations[0].files, (QStringList{"ABCD8001.WTH", "abcd8101.WTH"}));
    EXPECT_EQ(stations[1].text, "EFGH ()");
    EXPECT_EQ(stations[1].files, QStringList{"EFGH9001.WTH"});
    EXPECT_EQ(stations[2].text, "MNOP (Old Farm)");
    // The gauge moves for each station after the first and shows its key.
    EXPECT_EQ(feedback.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(feedback.messages, (QStringList{"EFGH", "MNOP"}));
}

TEST(WeatherTree, UnreadableFileStopsNamingIt)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("ABCD8001.WTH"), "*WEATHER : A\r\n");
    std::vector<WeatherStation> stations;
    const platform::Status status =
        LoadWthFiles(dir.path(), {"ABCD8001.WTH", "GONE0001.WTH"}, stations);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, dir.filePath("GONE0001.WTH"));
    EXPECT_EQ(stations.size(), 1u); // what was built stays
}

TEST(SoilTreeTest, ProfilesAnalysisFilesAndTitleRules)
{
    QTemporaryDir dir;
    const QByteArray longHeader =
        "*DEMO260001  KAVEL45     SIL     150 A description that runs well beyond the cut";
    writeFile(dir.filePath("DE.SOL"), "*SOILS: Demo\r\n\r\n" + longHeader +
                                          "\r\n@SITE\r\n Demo   Land\r\n!comment\r\n   \r\n"
                                          "*DEMO260002  KAVEL45     SIL     90 Short\r\n");
    // No "*SO" line: read from the top.
    writeFile(dir.filePath("NOTITLE.SOL"), "*AB00000001 first\r\n@SITE\r\n*AB00000002 second\r\n");
    // The "*SO" line is the last one: read from the top, so the title counts as a profile.
    writeFile(dir.filePath("LAST.sol"), "*XY00000001 only\r\n*SOILS: last\r\n");
    // Soil-analysis file: no children even with "*" lines.
    writeFile(dir.filePath("FIELD.SDA"), "*SOILS: x\r\n*AB00000001 p\r\n");
    // Another kind matching "*.s*": a node without profiles.
    writeFile(dir.filePath("RUN.SNX"), "*SOILS: x\r\n*AB00000001 p\r\n");

    const QStringList names = {"DE.SOL", "FIELD.SDA", "LAST.sol", "NOTITLE.SOL", "RUN.SNX"};
    const CropTable table;
    std::vector<SoilFileNode> nodes;
    RecordingFeedback feedback;
    ASSERT_TRUE(SoilTree(table, dir.path(), names, nodes, &feedback).ok);
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[0].profiles, (QStringList{QString::fromLatin1(longHeader.left(65)),
                                              "*DEMO260002  KAVEL45     SIL     90 Short"}));
    EXPECT_TRUE(nodes[1].analysis);
    EXPECT_TRUE(nodes[1].profiles.isEmpty());
    EXPECT_EQ(nodes[2].profiles, (QStringList{"*XY00000001 only", "*SOILS: last"}));
    EXPECT_EQ(nodes[3].profiles, (QStringList{"*AB00000001 first", "*AB00000002 second"}));
    EXPECT_FALSE(nodes[4].analysis);
    EXPECT_TRUE(nodes[4].profiles.isEmpty());
    EXPECT_EQ(feedback.values, (std::vector<int>{20, 40, 60, 80, 100, 0}));
}

TEST(FileList, SizesDatesAndReadOnlyFiles)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("SEASON.PRI"), "12345");
    writeFile(dir.filePath("LOCKED.PRI"), "abc");
    QFile::setPermissions(dir.filePath("LOCKED.PRI"), QFileDevice::ReadOwner);
    QStringList errors;
    const auto entries =
        fileListEntries(dir.path(), {"LOCKED.PRI", "SEASON.PRI", "GONE.PRI"}, errors);
    ASSERT_EQ(entries.size(), 3u);
    // A read-only price file becomes writable when its folder is listed.
    EXPECT_TRUE(entries[0].accessible);
    EXPECT_TRUE(QFileInfo(dir.filePath("LOCKED.PRI")).isWritable());
    EXPECT_EQ(entries[0].size, 3);
    EXPECT_EQ(entries[1].size, 5);
    EXPECT_TRUE(entries[1].modified.isValid());
    // A file that is gone by now keeps its name only, without an access error.
    EXPECT_FALSE(entries[2].accessible);
    EXPECT_TRUE(errors.isEmpty());

    const QDateTime when(QDate(2010, 6, 8), QTime(14, 3, 27));
    EXPECT_EQ(fileListDate(when, true), "14:03:27, Tuesday, 8 June 2010");
    EXPECT_EQ(fileListDate(when, false),
              QLocale().toString(QDate(2010, 6, 8), QLocale::ShortFormat));
}

TEST(FileList, FileThatCannotBeOpenedIsReported)
{
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath("sub"));
    writeFile(dir.filePath("sub/P.PST"), "x");
    // Opening the file fails (no file can be opened at all), whoever runs the test.
    QStringList errors;
    std::vector<FileListEntry> entries;
    {
        testsupport::NoFreeFileHandles noHandles;
        ASSERT_TRUE(noHandles.active());
        entries = fileListEntries(dir.filePath("sub"), {"P.PST"}, errors);
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].accessible);
    EXPECT_EQ(errors, QStringList{"P.PST"});
}

TEST(ExperimentFiles, ObservedDataChildren)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("ABCD8201.MZX"), "");
    writeFile(dir.filePath("ABCD8201.MZT"), "");
    writeFile(dir.filePath("KVDM0101.MZX"), "");
    writeFile(dir.filePath("kvdm0101.mza"), "");
    writeFile(dir.filePath("KVDM0101.MZT"), "");
    writeFile(dir.filePath("DE.SOL"), "");
    writeFile(dir.filePath("DE.SOA"), ""); // not an experiment file: no children looked for
    const CropTable table;
    const auto nodes =
        experimentFileTree(table, dir.path(), {"ABCD8201.MZX", "DE.SOL", "KVDM0101.MZX"});
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].observed, QStringList{dir.filePath("ABCD8201.MZT")});
    EXPECT_TRUE(nodes[1].observed.isEmpty());
    EXPECT_EQ(nodes[2].observed,
              (QStringList{dir.filePath("kvdm0101.mza"), dir.filePath("KVDM0101.MZT")}));
}

TEST(Entries, SelectorChoicesByNameAndLevel)
{
    const CropTable table;
    struct Case {
        const char *text;
        int level;
        SelectorChoice::Action action;
        int code;
        bool models;
    };
    const Case cases[] = {
        {"Maize", 2, SelectorChoice::Entry, Rows::Maize, true},      // Crops > Cereals > Maize
        {"maize ", 3, SelectorChoice::Genetics, Rows::Maize, false}, // Data > Genetics > ...
        {"Maize", 1, SelectorChoice::Nothing, 0, false},
        {"Seasonal", 1, SelectorChoice::Entry, Rows::Seasonal, false}, // Applications
        {"Seasonal", 2, SelectorChoice::Entry, Rows::PricePri, false}, // Data > Economics
        {"Sequence", 2, SelectorChoice::Entry, Rows::PricePrq, false},
        {"Spatial", 1, SelectorChoice::Entry, Rows::Spatial, false},
        {"Soil", 1, SelectorChoice::Entry, Rows::Soil, false},
        {"Soil", 2, SelectorChoice::Nothing, 0, false},
        {"Monthly", 2, SelectorChoice::Entry, Rows::MonthlyWeather, false},
        {"Daily", 1, SelectorChoice::Nothing, 0, false},
        {"Pests", 1, SelectorChoice::Entry, Rows::Pests, false},
        {"Standard Data", 1, SelectorChoice::Entry, Rows::StandardData, false},
        {"Cereals", 1, SelectorChoice::Nothing, 0, false},
        {"Weather", 1, SelectorChoice::Nothing, 0, false},
        {"Crops", 0, SelectorChoice::Nothing, 0, false},
    };
    for (const Case &c : cases) {
        const SelectorChoice choice = selectorChoice(table, QString::fromLatin1(c.text), c.level);
        EXPECT_EQ(choice.action, c.action) << c.text << " level " << c.level;
        EXPECT_EQ(choice.entryCode, c.code) << c.text << " level " << c.level;
        EXPECT_EQ(choice.models, c.models) << c.text << " level " << c.level;
    }

    EXPECT_EQ(entryCaption(Rows::MonthlyWeather), "Climate Files");
    EXPECT_EQ(entryCaption(Rows::PricePri), "Seasonal Price Files");
    EXPECT_EQ(entryCaption(Rows::StandardData), "Standard Files");
    EXPECT_EQ(entryCaption(Rows::Soil), "");
    EXPECT_EQ(builderOfEntry(Rows::MonthlyWeather), EntryBuilder::Climate);
    EXPECT_EQ(builderOfEntry(Rows::GeneratedWeather), EntryBuilder::Weather);
    EXPECT_EQ(builderOfEntry(Rows::StandardData), EntryBuilder::Pest);
    EXPECT_EQ(builderOfEntry(Rows::Spatial), EntryBuilder::Experiments);
    EXPECT_EQ(genotypeMask(table.atRow(Rows::Maize)), "mz*");
    EXPECT_EQ(genotypeCaption(table.atRow(Rows::Maize)), "KAVELv4.5 - Maize Genotype Data");
}

TEST(Models, ModuleListFromTheSimulationCodes)
{
    QTemporaryDir dir;
    const QString codes = dir.filePath("simulation.cde");
    writeFile(codes, "*Simulation/Crop Models\r\n"
                     "MZXXX MZ      before the header: not read\r\n"
                     "@MODEL CROP  DESCRIPTION\r\n"
                     "MZKAV MZ      Maize\r\n"
                     "WHCER WH      Wheat\r\n"
                     "MZCER mz\r\n"
                     "MZKAO MZ      Maize, other\r\n");
    struct Case {
        const char *command;
        QStringList items;
        int selected;
    };
    const QStringList maize = {"MZKAV", "MZCER", "MZKAO"};
    const Case cases[] = {
        {"C:\\KAVEL45\\Rovanta045 MZKAV045", maize, 0},
        // Both MZKAV and MZKAO occur in the module: the later one is selected.
        {"C:\\KAVEL45\\Rovanta045 mzkav-mzkao", maize, 2},
        // A single word: no module, the first item.
        {"C:\\KAVEL45\\Rovanta045", maize, 0},
    };
    for (const Case &c : cases) {
        const ModelList list = GetModels(codes, "*.mzx", QString::fromLatin1(c.command));
        EXPECT_EQ(list.items, c.items) << c.command;
        EXPECT_EQ(list.selected, c.selected) << c.command;
        EXPECT_TRUE(list.enabled());
    }
    EXPECT_EQ(GetModels(codes, "*.whx", "x WHCER048").items, QStringList{"WHCER"});
    const ModelList none = GetModels(codes, "*.bax", "x BACER");
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_FALSE(none.enabled());
    EXPECT_EQ(none.selected, -1);
    EXPECT_FALSE(GetModels(dir.filePath("missing.cde"), "*.mzx", "x MZKAV").enabled());
}
