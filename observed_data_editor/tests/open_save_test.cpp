// What the editor decides when it opens and saves: dialog filters and start, the way a file is
// read by its name, and when a save writes the opened bytes back or a close asks.
#include "observed_data_editor/core/open_save.h"

#include <gtest/gtest.h>

using namespace fentro;
using namespace fentro::opensave;

TEST(OpenSave, DialogFiltersAndStart)
{
    const QStringList open = openFilterEntries();
    ASSERT_EQ(open.size(), 8);
    // The menu commands choose entries 1, 7 and 8.
    EXPECT_EQ(open.value(0), QStringLiteral("All files (*)"));
    EXPECT_EQ(open.value(6), QStringLiteral("A files (*.??a *.??A)"));
    EXPECT_EQ(open.value(7), QStringLiteral("T files (*.??t *.??T)"));

    const SaveFilter first = defaultSaveFilter();
    EXPECT_EQ(first.text, QStringLiteral("A files (*.??a *.??A)|T files (*.??t *.??T)"));
    EXPECT_EQ(first.selected, 1);
    const SaveFilter maize = cropSaveFilter(QStringLiteral("MZ"), QLatin1Char('T'));
    EXPECT_EQ(maize.text,
              QStringLiteral("A files (*.??a *.??A)|T files (*.??t *.??T)|MZT files (*.MZT)"));
    EXPECT_EQ(maize.selected, 3);

    const struct {
        const char *saveFolder, *openFolder, *name, *start;
    } starts[] = {
        {"/s/Maize", "/s/Open", "DEMO2601", "/s/Maize/DEMO2601"},
        {"", "/s/Open", "DEMO2601", "/s/Open/DEMO2601"},
        {"   ", "/s/Open", "DEMO2601", "/s/Open/DEMO2601"},
        {"/s/Maize", "/s/Open", "", "/s/Maize"},
    };
    for (const auto &s : starts)
        EXPECT_EQ(saveDialogStart(QLatin1String(s.saveFolder), QLatin1String(s.openFolder),
                                  QLatin1String(s.name)),
                  QLatin1String(s.start))
            << s.saveFolder;
}

TEST(OpenSave, FilesAreReadByTheirNames)
{
    const struct {
        const char *name;
        LoadWay way;
        tables::ImportKind import;
        observed::Kind kind; // as an observed file
    } cases[] = {
        {"/d/DEMO2601.MZA", LoadWay::ObservedFile, tables::ImportKind::Text, observed::Kind::A},
        {"/d/demo2601.mzt", LoadWay::ObservedFile, tables::ImportKind::Text, observed::Kind::T},
        // The third letter of the extension decides, not the last one.
        {"/d/x.MZTX", LoadWay::ObservedFile, tables::ImportKind::Text, observed::Kind::T},
        {"/d/x.csv", LoadWay::Import, tables::ImportKind::Csv, observed::Kind::A},
        {"/d/x.XLSX", LoadWay::Import, tables::ImportKind::Spreadsheet, observed::Kind::A},
        {"/d/x.dbf", LoadWay::Import, tables::ImportKind::DBase, observed::Kind::A},
        // "PRN" ends in neither A nor T: an import reader takes it.
        {"/d/x.prn", LoadWay::Import, tables::ImportKind::Text, observed::Kind::A},
        {"/d/x.txt", LoadWay::Import, tables::ImportKind::Text, observed::Kind::T},
        {"/d/x.MZX", LoadWay::NotRecognized, tables::ImportKind::Text, observed::Kind::A},
        {"/d/x.A", LoadWay::NotRecognized, tables::ImportKind::Text, observed::Kind::A},
        {"/d/noextension", LoadWay::NotRecognized, tables::ImportKind::Text, observed::Kind::A},
    };
    for (const auto &c : cases) {
        const LoadChoice choice = loadChoice(QLatin1String(c.name));
        EXPECT_EQ(choice.way, c.way) << c.name;
        EXPECT_EQ(choice.import, c.import) << c.name;
        EXPECT_EQ(observedKindOf(QLatin1String(c.name)), c.kind) << c.name;
    }
}

TEST(OpenSave, WhenTheOpenedBytesGoBackAndWhenClosingAsks)
{
    const struct {
        const char *opened, *header;
        bool same;
    } headers[] = {
        {"*EXP. DATA (A): DEMO2601MZ X\r\n@TRNO\r\n", "*EXP. DATA (A): DEMO2601MZ X", true},
        {"*EXP. DATA (A): DEMO2601MZ X  \r\n", " *EXP. DATA (A): DEMO2601MZ X", true},
        {"*EXP. DATA (A): OTHER001MZ X\r\n", "*EXP. DATA (A): DEMO2601MZ X", false},
        {"", "*EXP. DATA (A): DEMO2601MZ X", false},
    };
    for (const auto &h : headers)
        EXPECT_EQ(headerAsOpened(QByteArray(h.opened), QByteArray(h.header)), h.same) << h.opened;

    EXPECT_TRUE(writesOpenedBytes("rows", "rows"));
    EXPECT_FALSE(writesOpenedBytes("rows", "rows changed"));
    EXPECT_FALSE(writesOpenedBytes({}, {})); // not to be written back

    const struct {
        bool data;
        const char *saved, *now;
        bool asks;
    } closes[] = {
        {false, "", "", false},        {true, "", "rows", true},
        {true, "rows", "rows", false}, {true, "rows", "rows changed", true},
        {false, "rows", "", false},
    };
    for (const auto &c : closes)
        EXPECT_EQ(asksSaveOnClose(c.data, QByteArray(c.saved), QByteArray(c.now)), c.asks)
            << c.data << c.saved << "|" << c.now;
}
