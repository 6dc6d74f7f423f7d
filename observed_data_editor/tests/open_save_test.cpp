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
        const char *saveFolder, *openFolder, *name, *current, *start;
    } starts[] = {
        {"/s/Maize", "/s/Open", "DEMO2601", "", "/s/Maize/DEMO2601"},
        {"", "/s/Open", "DEMO2601", "", "/s/Open/DEMO2601"},
        {"   ", "/s/Open", "DEMO2601", "", "/s/Open/DEMO2601"},
        {"/s/Maize", "/s/Open", "", "", "/s/Maize"},
        // A file being edited is saved beside itself, wherever it was opened from.
        {"/s/Maize", "/s", "X1X12601", "/elsewhere/X1X12601.MZA", "/elsewhere/X1X12601.MZA"},
        // A name the header properties made before any file was opened has no folder yet.
        {"/s/Maize", "/s", "ABCD0101", "ABCD0101.SBT", "/s/Maize/ABCD0101"},
    };
    for (const auto &s : starts)
        EXPECT_EQ(saveDialogStart(QLatin1String(s.saveFolder), QLatin1String(s.openFolder),
                                  QLatin1String(s.name), QLatin1String(s.current)),
                  QLatin1String(s.start))
            << s.saveFolder << " " << s.current;

    const struct {
        const char *chosen, *filter, *crop, *saved;
    } extensions[] = {
        {"/d/X1X12601", "MZA files (*.MZA)", "MZ", "/d/X1X12601.MZA"},
        {"/d/X1X12601.", "MZA files (*.MZA)", "MZ", "/d/X1X12601.MZA"},
        {"/d/X1X12601.MZA", "MZA files (*.MZA)", "MZ", "/d/X1X12601.MZA"},
        // An extension typed is the user's choice, even another kind's.
        {"/d/X1X12601.MZT", "MZA files (*.MZA)", "MZ", "/d/X1X12601.MZT"},
        {"/d/grid", "CSV file (*.CSV)", "", "/d/grid.CSV"},
        // A kind's patterns: the crop's file of that kind, when the crop is known.
        {"/d/X1X12601", "T files (*.??t *.??T)", "sb", "/d/X1X12601.SBT"},
        {"/d/X1X12601", "A files (*.??a *.??A)", "", "/d/X1X12601"},
        {"/d/X1X12601", "A files (*.??a *.??A)", "??", "/d/X1X12601"},
        {"/d/X1X12601", "All files (*)", "MZ", "/d/X1X12601"},
        {"/d/X1X12601", "", "MZ", "/d/X1X12601"},
        {"", "MZA files (*.MZA)", "MZ", ""},
    };
    for (const auto &e : extensions)
        EXPECT_EQ(withFilterExtension(QLatin1String(e.chosen), QLatin1String(e.filter),
                                      QLatin1String(e.crop)),
                  QLatin1String(e.saved))
            << e.chosen << " " << e.filter;
}

// What a save asks before it writes a file anew without what its opening could not read.
TEST(OpenSave, ASaveNamesWhatTheOpeningDidNotRead)
{
    const QByteArray whole = "*EXP. DATA (A): DEMO2601MZ TEST\r\n\r\n"
                             "@TRNO  HWAM  CWAM  HIAM\r\n"
                             "     1  3150  7900   .40\r\n";
    EXPECT_EQ(notReadQuestion(QStringLiteral("/d/DEMO2601.MZA"), observed::readBytes(whole)),
              QString());
    // A value that is no number is left missing in a row that is read: nothing is lost.
    EXPECT_EQ(notReadQuestion(QStringLiteral("/d/DEMO2601.MZA"),
                              observed::readBytes(whole + "     2  5050   abc   .43\r\n")),
              QString());
    EXPECT_EQ(notReadQuestion(QStringLiteral("/d/DEMO2601.MZA"),
                              observed::readBytes(whole + "     2  5050 11800\r\n"
                                                          "    3x  4100  9600   .43\r\n")),
              QStringLiteral("/d/DEMO2601.MZA was not read whole when it was opened: the rows of "
                             "lines 5, 6 could not be read. The file written will not hold them. "
                             "Save anyway?"));
    EXPECT_EQ(notReadQuestion(QStringLiteral("/d/R.MZA"), observed::readBytes("\x01\x7f zz\r\n")),
              QStringLiteral("/d/R.MZA was not read whole when it was opened: the lines named "
                             "when it was opened could not be read. The file written will not "
                             "hold them. Save anyway?"));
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
