// The station map's reader and placemark file, which program edits a file, and the batch file
// read back.
#include "shell/core/batch_reader.h"
#include "shell/core/edit_target.h"
#include "shell/core/station_map.h"
#include "tool_common/run/batch_file.h"

#include "platform/text_io.h"
#include "shell/tests/test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Feeds small literal inputs to the station reader, the choice of editing program and the batch
// file reader, and compares the results, down to the byte for the placemark. The station tests
// build their input with lines and Header and pass it to readStation, whose Status carries the
// file, line and message of a failure. The batch round trip goes through the real writer and
// platform::readTextLines, so a change of layout on either side shows up there. Paths under /s are
// plain strings that no test creates.
std::vector<std::string> lines(std::initializer_list<const char *> text)
{
    return {text.begin(), text.end()};
}

// The heading that readStation looks for above a station line. The tests put a title line before
// it, because a heading on the very first line is not recognised.
const char *const Header = "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT";

// The placemark of a station line "ABCD 35.220 -97.410 10 20.9 13.2", byte for byte.
const QByteArray AbcdPlacemark =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<kml xmlns=\"http://earth.google.com/kml/2.0\">\r\n"
    "<Placemark>\r\n"
    "<name>ABCD</name>\r\n"
    "<open>1</open>\r\n"
    "<View>\r\n"
    "  <longitude>-97.41</longitude>\r\n"
    "  <latitude>35.22</latitude>\r\n"
    "  <range>31855</range>\r\n"
    "  <tilt>0</tilt>\r\n"
    "  <heading>0</heading>\r\n"
    "</View>\r\n"
    "<styleUrl>root://styleMaps#default+nicon=0x304+hicon=0x314</styleUrl>\r\n"
    "<Point>\r\n"
    "  <coordinates>-97.41,35.22,0</coordinates>\r\n"
    "</Point>\r\n"
    "</Placemark>\r\n"
    "</kml>\r\n";

TEST(StationMap, PlacemarkIsByteExact)
{
    shell::Station station;
    const platform::Status st = shell::readStation(
        lines({"*WEATHER DATA : ABCD", Header, "ABCD 35.220 -97.410 10 20.9 13.2"}), "a.WTH",
        station);
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    // The input has 35.220 and -97.410, the placemark 35.22 and -97.41, so trailing zeros are
    // dropped. In the coordinates the longitude comes first, as KML requires.
    EXPECT_EQ(shell::kmlPlacemark(station), AbcdPlacemark);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KAVEL.KML"));
    ASSERT_TRUE(shell::writeKmlFile(path, station).ok);
    // Reading the bytes back also catches a text-mode write that would turn each \r\n into \r\r\n.
    EXPECT_EQ(shelltest::readFile(path), AbcdPlacemark);
}

TEST(StationMap, NameIsEscapedAndWrittenAsUtf8)
{
    // The byte e9 is one Latin-1 letter and becomes the two bytes c3 a9 in UTF-8. Negative zero
    // equals 0 but would print as -0 if its sign were kept.
    shell::Station station{QString::fromLatin1("A&B<\"x\">\xe9"), 0, -0.0};
    const QByteArray bytes = shell::kmlPlacemark(station);
    // An escaper that replaced the ampersand last would turn &lt; into &amp;lt;, so this also
    // fixes the order of the replacements.
    EXPECT_TRUE(bytes.contains("<name>A&amp;B&lt;&quot;x&quot;&gt;\xc3\xa9</name>\r\n"));
    EXPECT_TRUE(bytes.contains("<coordinates>0,0,0</coordinates>"));
}

TEST(StationMap, StationLineCases)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        bool ok;
        QString station;
        double lat, lon;
        // Expected line of the failure, counted from 1. It is 0 when no heading was found, since
        // then no line can be blamed; when only blanks follow the heading it is the heading's own
        // line, 2 in these cases.
        int failLine;
    };
    // Each failing case breaks one rule only. The nan case is there because common number parsers
    // accept that word, while a station needs a real latitude.
    const std::vector<Case> cases = {
        {"blank line passed over", lines({"*W", Header, "   ", "UAFD 35.22 -97.41"}), true, "UAFD",
         35.22, -97.41, 0},
        {"two sections: the last", lines({"*W", Header, "AAAA 1 2", "x", Header, "BBBB 3.5 -4.25"}),
         true, "BBBB", 3.5, -4.25, 0},
        {"exponent and sign", lines({"*W", Header, "EXPO +4.05e1 -4.25"}), true, "EXPO", 40.5,
         -4.25, 0},
        {"first line never a header", lines({"@ INSI LAT LONG", "DEMO 1 2"}), false, "", 0, 0, 0},
        {"header as last line", lines({"*W", Header}), false, "", 0, 0, 2},
        {"header then blanks only", lines({"*W", Header, "", "  "}), false, "", 0, 0, 2},
        {"two words", lines({"*W", Header, "ABCD 35.2"}), false, "", 0, 0, 3},
        {"latitude not a number", lines({"*W", Header, "ABCD 35.2x -97"}), false, "", 0, 0, 3},
        {"latitude nan", lines({"*W", Header, "ABCD nan -97"}), false, "", 0, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shell::Station station;
        const platform::Status st = shell::readStation(c.lines, "f.WTH", station);
        EXPECT_EQ(st.ok, c.ok) << st.describe().toStdString();
        // After a failure only the status is compared; what the station then holds is left open.
        if (c.ok) {
            EXPECT_EQ(station.name, c.station);
            EXPECT_DOUBLE_EQ(station.latitude, c.lat);
            EXPECT_DOUBLE_EQ(station.longitude, c.lon);
        } else {
            EXPECT_EQ(st.file, QStringLiteral("f.WTH"));
            EXPECT_EQ(st.line, c.failLine);
        }
    }
    // The position of the first character that does not fit a number.
    shell::Station station;
    // The position counts from 1 inside the word, not the line: in 35.2x the x is character 5,
    // although it is character 10 of the whole line.
    EXPECT_EQ(shell::readStation(lines({"*W", Header, "ABCD 35.2x -97"}), "f", station).message,
              QStringLiteral("Error at position: 5"));
}

TEST(StationMap, NumbersAndExtensions)
{
    EXPECT_EQ(shell::kmlNumber(35.22), QStringLiteral("35.22"));
    EXPECT_EQ(shell::kmlNumber(-97.41), QStringLiteral("-97.41"));
    EXPECT_EQ(shell::kmlNumber(40.5), QStringLiteral("40.5"));
    EXPECT_EQ(shell::kmlNumber(0), QStringLiteral("0"));
    // As a double this sum is 0.30000000000000004, so the text has to be rounded to fewer than 17
    // significant digits to read 0.3.
    EXPECT_EQ(shell::kmlNumber(0.1 + 0.2), QStringLiteral("0.3"));
    for (const char *name : {"DEMO2601.WTH", "demo.cli", "X.Wtg"})
        EXPECT_TRUE(shell::isMappableFile(name)) << name;
    // The last name has no dot, so its letters are a name and not an extension.
    for (const char *name : {"DEMO.MTH", "DEMO2601.MZX", "WTH"})
        EXPECT_FALSE(shell::isMappableFile(name)) << name;
}

TEST(EditTarget, ProgramByExtensionAndSource)
{
    const shell::CropTable table;
    using shell::EditProgram;
    using shell::EditSource;
    struct Case {
        const char *file;
        EditSource source;
        EditProgram program;
        // Expected soilBuilderRefusal. One row sets it, SOIL.SDA from the data tree, and even
        // there the program is Text.
        bool refusal;
    };
    // The final letter alone must not decide: .MZA and .MZT go to the observed-data program, while
    // .WDA, which also ends in A, is edited as text. A file appears with both sources where the
    // source changes the result, as with .OPG and .SDA.
    const std::vector<Case> cases = {
        {"DEMO2601.MZX", EditSource::DataTree, EditProgram::Experiment, false},
        {"DEMO2601.MZX", EditSource::NewPage, EditProgram::Experiment, false},
        {"DEMO.SQX", EditSource::NewPage, EditProgram::Experiment, false},
        {"DEMO.SOL", EditSource::DataTree, EditProgram::Soil, false},
        {"DEMO2601.WTH", EditSource::DataTree, EditProgram::Text, false},
        {"DEMO.CLI", EditSource::NewPage, EditProgram::Text, false},
        {"DEMO.MTH", EditSource::DataTree, EditProgram::None, false},
        {"DEMO.PRI", EditSource::NewPage, EditProgram::Price, false},
        {"DEMO.PRQ", EditSource::DataTree, EditProgram::Price, false},
        {"MZKAV045.CUL", EditSource::NewPage, EditProgram::Text, false},
        {"DEMO2601.MZA", EditSource::NewPage, EditProgram::ObservedData, false},
        {"DEMO2601.MZT", EditSource::DataTree, EditProgram::ObservedData, false},
        // Outputs: the graph program from the New page, text from the data tree.
        {"DEMO2601.OPG", EditSource::NewPage, EditProgram::Graphics, false},
        {"DEMO2601.OPG", EditSource::DataTree, EditProgram::Text, false},
        // .OUT ends in T but is no observed-data file.
        {"Summary.OUT", EditSource::NewPage, EditProgram::Text, false},
        {"Summary.OUT", EditSource::DataTree, EditProgram::Text, false},
        {"CO2045.WDA", EditSource::NewPage, EditProgram::Text, false},
        {"SOIL.SDA", EditSource::DataTree, EditProgram::Text, true},
        {"SOIL.SDA", EditSource::NewPage, EditProgram::Text, false},
        {"NOTES", EditSource::NewPage, EditProgram::Text, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.source == EditSource::NewPage ? " new" : " tree"));
        const shell::EditTarget t = shell::editTarget(table, QStringLiteral("/s/M/") + c.file,
                                                      c.source, "/s", "/s/M", "DEMO260001");
        EXPECT_EQ(t.program, c.program);
        EXPECT_EQ(t.soilBuilderRefusal, c.refusal);
    }
    // The profile code is cut from the text of a tree node: the star and the description go, and
    // DEMO260001 becomes the fourth item.
    const shell::EditTarget soil =
        shell::editTarget(table, "/s/Soil/DEMO.SOL", EditSource::DataTree, "/s", "/s/Soil",
                          shell::profileCodeOfNode("*DEMO260001  Demo loam"));
    // Joining with a bar shows where one argument ends and the next begins. No bar in the result
    // means that the commas sit inside a single argument.
    EXPECT_EQ(soil.arguments.join('|'), QStringLiteral("/s,/s/Soil,DEMO.SOL,DEMO260001"));
    EXPECT_EQ(soil.workingFolder, QStringLiteral("/s/Soil"));
    const shell::EditTarget x =
        shell::editTarget(table, "/s/M/DEMO2601.MZX", EditSource::NewPage, "/s", "/s/M", {});
    EXPECT_EQ(x.arguments.join('|'), QStringLiteral("/s,/s/M,DEMO2601.MZX"));
    const shell::EditTarget a =
        shell::editTarget(table, "/s/M/DEMO2601.MZA", EditSource::NewPage, "/s", "/s/M", {});
    // The observed-data program gets the full path alone, without the suite folder or the data
    // folder in front.
    EXPECT_EQ(a.arguments, QStringList{"/s/M/DEMO2601.MZA"});
}

TEST(BatchReader, ReadsBackWhatTheWriterWrote)
{
    toolcommon::run::BatchFile batch;
    batch.cropName = QStringLiteral("Maize        "); // 13 characters, trailing blanks kept
    // Paths longer than 80 characters come back whole.
    const QString suite = QStringLiteral("/home/u/crop simulation studies of the valley/") +
                          QString(40, 'd') + QStringLiteral("/KAVEL45");
    batch.dataFolder = suite + "/Maize";
    batch.commandLine = suite + "/Rovanta045 B KAVBatch.v45";
    batch.debugCommandLine = suite + "/Rovanta045 \" B KAVBatch.v45\"";
    // The unchecked row comes first on purpose. If expNo came back as 1, a treatment that was not
    // selected would have been taken for the one to run.
    toolcommon::run::TreatmentRow unchecked{false, "1", "Low N", "DEMO2601.MZX", "1", "0", "1"};
    toolcommon::run::TreatmentRow checked{true, "2", "High N", "DEMO2601.MZX", "1", "0", "1"};
    batch.rows = {unchecked, checked};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KAVBatch.v45"));
    ASSERT_TRUE(toolcommon::run::writeBatchFile(path, batch).ok);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(path, lines).ok);

    const shell::BatchSettings s = shell::readBatchSettings(lines);
    EXPECT_EQ(s.directory, batch.dataFolder);
    EXPECT_EQ(s.commandLine, batch.commandLine);
    EXPECT_EQ(s.crop, batch.cropName);
    EXPECT_EQ(s.experiment, QStringLiteral("DEMO2601.MZX"));
    EXPECT_EQ(s.expNo, QStringLiteral("2"));
    EXPECT_EQ(s.debug, batch.debugCommandLine);
    // The command line has the bare name while path is absolute, so a name without a folder is
    // matched by file name.
    EXPECT_TRUE(shell::commandLineNamesBatchFile(s.commandLine, path));
}

TEST(BatchReader, NamedLineRules)
{
    const std::string long90 = "! Command Line : " + std::string(90, 'c');
    // Behind the colon stand a blank and 90 letters, 91 characters in all, which is enough to
    // reach the cut at 80.
    const std::string experiment90 = "! Experiment   : " + std::string(90, 'e');
    const shell::BatchSettings s =
        shell::readBatchSettings({"$BATCH(MAIZE)", "! Crop : first", long90, experiment90,
                                  "! Crop :   Maize  ", "@FILEX  TRTNO", "! Directory"});
    EXPECT_EQ(s.experiment, QString(79, 'e'));    // 80 characters after the colon, blank removed
    EXPECT_EQ(s.commandLine, QString(90, 'c'));   // a command line is never cut
    // The three blanks before the crop are removed, the two behind it stay, as the padded crop
    // name of the round trip also needs.
    EXPECT_EQ(s.crop, QStringLiteral("Maize  ")); // the last line wins
    EXPECT_EQ(s.directory, QString());            // a name without a colon has no value

    // Missing lines are no error; each value is simply empty.
    const shell::BatchSettings none = shell::readBatchSettings({"$BATCH(MAIZE)", "@FILEX"});
    EXPECT_TRUE(none.commandLine.isEmpty() && none.crop.isEmpty() && none.experiment.isEmpty() &&
                none.expNo.isEmpty() && none.debug.isEmpty());
}

TEST(BatchReader, ReferencedBatchFile)
{
    EXPECT_EQ(shell::referencedBatchFile("/s/Rovanta045 B /s/Maize/KAVBatch.v45"),
              QStringLiteral("/s/Maize/KAVBatch.v45"));
    // Another word follows the batch file here, so taking the last word of the command line would
    // give the wrong file.
    EXPECT_EQ(
        shell::referencedBatchFile("C:\\KAVEL45\\Rovanta045.EXE B KAVBatch.v45 Rovanta045.CTR"),
        QStringLiteral("KAVBatch.v45"));
    EXPECT_FALSE(shell::commandLineNamesBatchFile("/s/Rovanta045 B KAVBatch.v45", "/t/Copy.v45"));
    // Neither upper and lower case nor the folder of the opened file matters when the command line
    // holds a bare name.
    EXPECT_TRUE(
        shell::commandLineNamesBatchFile("/s/Rovanta045 B kavbatch.V45", "/t/KAVBatch.v45"));
}

} // namespace
