// The soil-file library: byte-exact round trips of hand-written files, what the reader makes of
// messy files, the writer's refusals, and the number text it writes.
#include "platform/testsupport/temp_suite.h"

#include "formats/soil/numbers.h"
#include "formats/soil/soil_file.h"
#include "platform/rounding.h"
#include "platform/testsupport/comma_locale.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace soilfile;

namespace
{

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QString fixture(const char *name)
{
    return testsupport::sourcePath(QStringLiteral("formats/soil/tests/data/") +
                                   QString::fromLatin1(name));
}

std::string warningsOf(const ReadResult &r)
{
    std::string out;
    for (const auto &w : r.warnings)
        out += w.where.describe().toStdString() + "\n";
    return out;
}

QByteArray rewrite(const QByteArray &bytes, platform::Status *status = nullptr)
{
    QByteArray out;
    const platform::Status s = writeSoilBytes(readSoilBytes(bytes).document, out);
    if (status)
        *status = s;
    EXPECT_TRUE(status || s.ok) << s.message.toStdString();
    return out;
}

} // namespace

TEST(SoilFileRoundTrip, HandWrittenFilesWriteBackByteForByte)
{
    const QString files[] = {testsupport::demoFolder() + QStringLiteral("/Soil/DE.SOL"),
                             fixture("worked_example.SOL"), fixture("every_kind.SOL")};
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray original = fileBytes(path);
        ASSERT_FALSE(original.isEmpty());
        const ReadResult read = readSoilBytes(original, path);
        EXPECT_TRUE(read.warnings.isEmpty()) << warningsOf(read);
        QByteArray written;
        const platform::Status s = writeSoilBytes(read.document, written);
        ASSERT_TRUE(s.ok) << s.message.toStdString();
        EXPECT_EQ(written.toStdString(), original.toStdString());
    }
}

TEST(SoilFileRoundTrip, SameBytesUnderAGermanLocale)
{
    const QByteArray original = fileBytes(fixture("every_kind.SOL"));
    testsupport::CommaDecimalLocale comma; // the C++ side must not care
    if (!comma.active())
        GTEST_SKIP() << comma.reason();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray written = rewrite(original);
    QLocale::setDefault(before);
    EXPECT_EQ(written.toStdString(), original.toStdString());
}

// Handed out one by one as they are read, the profiles are those of the whole read, in order,
// with the same warnings and the same account of what was not read; a sink that refuses one
// ends the read there.
TEST(SoilFileReader, ProfilesHandedOutAsTheyAreReadEqualTheWholeRead)
{
    for (const char *name : {"every_kind.SOL", "lf_messy.SOL", "worked_example.SOL"}) {
        QByteArray bytes = fileBytes(fixture(name));
        // A line no profile holds and a profile given twice, for the warnings.
        bytes += "\r\nstray line\r\n" + bytes.mid(bytes.indexOf("\n*") + 1);
        const ReadResult whole = readSoilBytes(bytes, QStringLiteral("X.SOL"));
        std::vector<Profile> handed;
        const ReadResult streamed = readSoilBytes(bytes, QStringLiteral("X.SOL"), [&](Profile &&p) {
            handed.push_back(std::move(p));
            return true;
        });
        ASSERT_FALSE(whole.document.profiles.empty()) << name;
        EXPECT_TRUE(streamed.document.profiles.empty()) << name;
        EXPECT_TRUE(handed == whole.document.profiles) << name;
        EXPECT_EQ(streamed.document.title, whole.document.title) << name;
        EXPECT_EQ(streamed.document.fileNotes, whole.document.fileNotes) << name;
        EXPECT_EQ(streamed.notRead, whole.notRead) << name;
        ASSERT_EQ(streamed.warnings.size(), whole.warnings.size()) << name;
        for (qsizetype i = 0; i < whole.warnings.size(); ++i)
            EXPECT_EQ(streamed.warnings[i].text, whole.warnings[i].text) << name;

        int taken = 0;
        readSoilBytes(bytes, QStringLiteral("X.SOL"), [&](Profile &&) { return ++taken < 1; });
        EXPECT_EQ(taken, 1) << name;
    }
}

TEST(SoilFileReader, ValuesOfEveryKindOfLine)
{
    const ReadResult r = readSoilBytes(fileBytes(fixture("every_kind.SOL")));
    const Document &d = r.document;
    EXPECT_EQ(d.title, QString("*SOILS: fixture with every kind of line"));
    EXPECT_EQ(d.fileNotes, QStringList({"A note of the whole file", ""}));
    ASSERT_EQ(d.profiles.size(), 2u);
    const Profile &p = d.profiles[0];
    EXPECT_EQ(p.id, "FXCH000001");
    EXPECT_EQ(p.description, QString("Chemical (table) profile"));
    EXPECT_EQ(p.country, QString("Abcdefghijk")); // all eleven characters
    EXPECT_EQ(p.lat, 0.0);                        // a latitude of 0 is a value
    EXPECT_EQ(p.lon, 0.0);
    EXPECT_EQ(p.slu1, 6.5);
    EXPECT_EQ(p.smhb, QString("IB001"));
    EXPECT_EQ(p.smpx, QString("-99"));
    ASSERT_EQ(p.layers.size(), 2u);
    EXPECT_EQ(*p.layers[0].value("SCEC"), 12.0);
    EXPECT_EQ(*p.layers[0].value("SLPX"), 4.5);
    EXPECT_EQ(*p.layers[0].value("SLCA"), 4.1);
    EXPECT_EQ(*p.layers[1].value("SLPX"), -99.0);
    EXPECT_EQ(p.layers[1].slmh, QString("-99"));
    ASSERT_EQ(p.notes.size(), 1);
    EXPECT_EQ(p.notes[0].size(), 250);
    EXPECT_TRUE(p.notes[0].endsWith("0123456789"));
    const Profile &empty = d.profiles[1];
    EXPECT_TRUE(empty.layers.empty());
    EXPECT_EQ(empty.lat, -99.0);
    EXPECT_EQ(empty.notes, QStringList({"After the empty table"}));
}

TEST(SoilFileReader, MessyFileReachesAFixedPointAfterOneWrite)
{
    const QByteArray messy = fileBytes(fixture("lf_messy.SOL"));
    const ReadResult r = readSoilBytes(messy, "lf_messy.SOL");
    // Title in another case is kept; SOILTEST01 is a profile, not a second title.
    EXPECT_EQ(r.document.title, QString("*Soils of a messy file"));
    ASSERT_EQ(r.document.profiles.size(), 1u);
    EXPECT_EQ(r.document.profiles[0].id, "SOILTEST01");
    ASSERT_EQ(r.document.profiles[0].layers.size(), 1u); // the duplicate's layers are not merged
    EXPECT_EQ(*r.document.profiles[0].layers[0].value("SLLL"), 0.086);
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_EQ(r.warnings[0].where.line, 9);
    EXPECT_EQ(r.warnings[0].where.file, "lf_messy.SOL");
    EXPECT_TRUE(r.warnings[0].text.contains("SOILTEST01"));

    const QByteArray once = rewrite(messy);
    EXPECT_TRUE(once.contains("\r\n    30    Ap  .086   .27"));
    EXPECT_EQ(rewrite(once).toStdString(), once.toStdString());
}

TEST(SoilFileReader, ADescriptionReadsAsItWouldReadBackWritten)
{
    // A blank description is the ID without its leading blank (the ID keeps it), as a written
    // description would read back, so a second write gives the bytes of the first.
    const ReadResult r = readSoilBytes("* 9", "ID.SOL");
    ASSERT_EQ(r.document.profiles.size(), 1u);
    EXPECT_EQ(r.document.profiles[0].id, " 9");
    EXPECT_EQ(r.document.profiles[0].description, QString("9"));
    const QByteArray once = rewrite("* 9");
    EXPECT_EQ(rewrite(once).toStdString(), once.toStdString());

    // Tabs that end it would end the written line, which loses them.
    const QByteArray tabs = "*  TE \t\t\t\t\tX";
    EXPECT_EQ(readSoilBytes(tabs).document.profiles.at(0).description, QString("TE"));
    const QByteArray written = rewrite(tabs);
    EXPECT_EQ(rewrite(written).toStdString(), written.toStdString());
}

TEST(SoilFileReader, ATextCutToItsWidthReadsAsItWouldReadBackWritten)
{
    // A cut that ends in blanks drops them, as the written line's next read would; the part
    // beyond the width is named as not read, since a save drops it.
    const QByteArray title = "*SOILS: " + QByteArray(191, 'x') + " beyond";
    const QByteArray note = "*SOILS\r\n!" + QByteArray(249, 'n') + " beyond";
    const struct {
        const char *name;
        QByteArray file;
        QString text;
    } cases[] = {
        {"title", title, QString("*SOILS: ") + QString(191, 'x')},
        {"note", note, QString(249, 'n')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readSoilBytes(c.file, "CUT.SOL");
        const Document &d = r.document;
        EXPECT_EQ(d.fileNotes.isEmpty() ? d.title.value_or(QString()) : d.fileNotes.at(0), c.text);
        ASSERT_EQ(r.notRead.size(), 1) << r.notRead.join("\n").toStdString();
        EXPECT_TRUE(r.notRead[0].contains("its end was not read")) << r.notRead[0].toStdString();
        const QByteArray once = rewrite(c.file);
        EXPECT_EQ(rewrite(once).toStdString(), once.toStdString());
        EXPECT_TRUE(readSoilBytes(once).notRead.isEmpty());
    }
}

TEST(SoilFileWriter, ASiteOfWhiteSpaceAloneIsWrittenMissing)
{
    // Written blank, it would read back as no site and be written "-99" the next time.
    QByteArray file = fileBytes(fixture("one_profile.SOL"));
    ASSERT_TRUE(file.contains("\r\n Demo Valley Demoland"));
    file.replace("\r\n Demo Valley Demoland", "\r\n \t\t  \t       Demoland");
    const QByteArray written = rewrite(file);
    EXPECT_TRUE(written.contains("\r\n -99         Demoland")) << written.toStdString();
    EXPECT_EQ(rewrite(written).toStdString(), written.toStdString());
}

TEST(SoilFileReader, LinesItCannotPlaceAreReported)
{
    QByteArray bytes = fileBytes(fixture("every_kind.SOL"));
    // A layer header spaced otherwise, and a chemical line more than there are layers.
    QByteArray oddHeader = bytes;
    const qsizetype at = oddHeader.indexOf("@  SLB  SLMH  SLLL");
    oddHeader.replace(at, 6, "@ SLB ");
    ReadResult r = readSoilBytes(oddHeader, "odd.SOL");
    // The header and its lines, and the chemical table that then follows no layer.
    ASSERT_EQ(r.warnings.size(), 2) << warningsOf(r);
    EXPECT_EQ(r.warnings[0].where.line, 10);
    EXPECT_EQ(r.warnings[1].where.line, 13);
    EXPECT_TRUE(r.document.profiles[0].layers.empty());

    QByteArray surplus = bytes;
    surplus.replace("!NNNN", "    90   -99   -99\r\n!NNNN");
    r = readSoilBytes(surplus, "surplus.SOL");
    ASSERT_EQ(r.warnings.size(), 1) << warningsOf(r);
    EXPECT_EQ(r.warnings[0].where.line, 16);
    EXPECT_TRUE(r.warnings[0].text.contains("FXCH000001"));
}

// A file that ends early, inside the last profile's layer heading or before it, leaves the
// profile without layers: that is said with the file and the line, and a save over the file
// asks first. A whole heading with nothing under it is how a profile without layers is written.
TEST(SoilFileReader, AProfileCutOffBeforeItsLayersIsSaid)
{
    const QByteArray bytes = fileBytes(fixture("one_profile.SOL"));
    const qsizetype heading = bytes.indexOf("\r\n@  SLB  SLMH");
    ASSERT_GT(heading, 0);
    const int headingLine = int(bytes.left(heading).count('\n')) + 2;
    const qsizetype headingEnd = bytes.indexOf('\r', heading + 2);
    const struct {
        const char *name;
        QByteArray file;
        int line; // of the warning; 0: none
        const char *says;
    } cases[] = {
        {"cut inside the layer heading", bytes.left(heading + 18), headingLine,
         "the layer heading of profile DEMO260001 ends early"},
        {"cut between two names of the heading", bytes.left(heading + 14), headingLine,
         "the layer heading of profile DEMO260001 ends early"},
        {"cut before the layer heading", bytes.left(heading), 3,
         "the profile DEMO260001 has no layer heading"},
        {"a whole heading and no layer", bytes.left(headingEnd + 2), 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readSoilBytes(c.file, "CUT.SOL");
        ASSERT_EQ(r.document.profiles.size(), 1u);
        EXPECT_TRUE(r.document.profiles[0].layers.empty());
        if (c.line == 0) {
            EXPECT_TRUE(r.warnings.isEmpty()) << warningsOf(r);
            EXPECT_TRUE(r.notRead.isEmpty());
            continue;
        }
        ASSERT_EQ(r.warnings.size(), 1) << warningsOf(r);
        const platform::Notice &w = r.warnings[0];
        EXPECT_EQ(w.where.file, QString("CUT.SOL"));
        EXPECT_EQ(w.where.line, c.line);
        EXPECT_TRUE(w.text.startsWith(QString("CUT.SOL, line %1: %2").arg(c.line).arg(c.says)))
            << w.text.toStdString();
        ASSERT_EQ(r.notRead.size(), 1);
        EXPECT_TRUE(r.notRead[0].startsWith(QString("line %1: ").arg(c.line)));
    }
    EXPECT_TRUE(readSoilBytes(bytes, "ONE.SOL").warnings.isEmpty());
}

// Every number column of the file, with a field that is no number: the value is left missing
// (-99), the field is named with file, line, column and name, and the rest of the file reads
// as it did.
TEST(SoilFileReader, AFieldThatIsNoNumberIsNamedAndLeftMissing)
{
    using namespace soilfile::layout;
    QByteArray clean = fileBytes(fixture("one_profile.SOL"));
    // A chemical line too, for the chemical columns (line 15).
    clean.replace("!Written",
                  QByteArray(kChemicalHeader.data(), qsizetype(kChemicalHeader.size())) +
                      "\r\n    15   6.5   -99    12   -99   -99   -99   -99   -99   -99"
                      "   -99   -99   -99   -99   -99   -99   4.1\r\n!Written");
    const Document cleanDocument = readSoilBytes(clean).document;
    ASSERT_EQ(cleanDocument.profiles.size(), 1u);
    ASSERT_TRUE(cleanDocument.profiles[0].layers[0].hasChemical());

    struct Column {
        std::string name;
        int line, first, last;
        std::function<Number &(Profile &)> value;
    };
    std::vector<Column> columns = {
        {"SLDP", 3, kDepthReadStart, kDepthReadStart + kDepthReadWidth - 1,
         [](Profile &p) -> Number & { return p.depth; }},
        {"LAT", 5, kLatReadStart, kLatEnd, [](Profile &p) -> Number & { return p.lat; }},
        {"LONG", 5, kLongStart, kLongStart + kLongWidth,
         [](Profile &p) -> Number & { return p.lon; }},
        {"SLB", 10, kSlbField.readStart, kSlbField.readEnd,
         [](Profile &p) -> Number & { return p.layers[1].slb; }},
    };
    Number Profile::*surface[] = {&Profile::salb, &Profile::slu1, &Profile::sldr,
                                  &Profile::slro, &Profile::slnf, &Profile::slpf};
    int n = 0;
    for (const Field &f : kSurfaceFields)
        if (f.kind == Kind::Number) {
            Number Profile::*member = surface[n++];
            columns.push_back({std::string(f.name), 7, f.readStart, f.readEnd,
                               [member](Profile &p) -> Number & { return p.*member; }});
        }
    for (const Field &f : kLayerFields) {
        const std::string name(f.name);
        columns.push_back({name, 11, f.readStart, f.readEnd,
                           [name](Profile &p) -> Number & { return *p.layers[2].value(name); }});
    }
    for (const Field &f : kChemicalFields) {
        const std::string name(f.name);
        columns.push_back({name, 15, f.readStart, f.readEnd,
                           [name](Profile &p) -> Number & { return *p.layers[0].value(name); }});
    }
    ASSERT_EQ(columns.size(), 3u + 1u + 6u + 15u + 16u);

    for (const char *bad : {"abc", "1.5x", "1 5", "--1"}) {
        for (const Column &c : columns) {
            SCOPED_TRACE(c.name + " holding \"" + bad + "\"");
            QList<QByteArray> lines = clean.split('\n');
            QByteArray &line = lines[c.line - 1];
            const int width = c.last - c.first + 1;
            ASSERT_GE(line.size(), c.last);
            line.replace(c.first - 1, width, QByteArray(bad).rightJustified(width, ' '));
            const ReadResult r = readSoilBytes(lines.join('\n'), "FAULTS.SOL");

            Document expected = cleanDocument;
            c.value(expected.profiles[0]) = -99.0;
            EXPECT_TRUE(r.document.profiles == expected.profiles);
            ASSERT_EQ(r.warnings.size(), 1) << warningsOf(r);
            const platform::Notice &w = r.warnings[0];
            EXPECT_EQ(w.where.file, "FAULTS.SOL");
            EXPECT_EQ(w.where.line, c.line);
            EXPECT_EQ(w.where.column, c.first);
            EXPECT_EQ(w.text.toStdString(),
                      QStringLiteral("FAULTS.SOL:\nline %1, column %2 (%3): \"%4\" is not a "
                                     "number; the value is left missing.")
                          .arg(c.line)
                          .arg(c.first)
                          .arg(QString::fromStdString(c.name), QString(bad))
                          .toStdString());
        }
    }
}

// A layer or chemical line that ends before a value its heading names: the values it lacks are
// missing and the first of them is named with the file, the line and the column after the
// line's end. A heading that names fewer columns asks for fewer values.
TEST(SoilFileReader, ALineEndingBeforeAValueItsHeadingNamesIsNamed)
{
    QByteArray clean = fileBytes(fixture("one_profile.SOL"));
    // Values in the last columns of the 60 cm layer (line 11), so that losing them shows.
    clean.replace("  7.1   -99   -99   -99", "  7.1   4.5  12.5   1.5");
    clean.replace("!Written", QByteArray(layout::kChemicalHeader.data(),
                                         qsizetype(layout::kChemicalHeader.size())) +
                                  "\r\n    15   6.5   -99    12   -99   -99   -99   -99   -99   -99"
                                  "   -99   -99   -99   -99   -99   -99   4.1\r\n!Written");
    const Document cleanDocument = readSoilBytes(clean).document;
    ASSERT_EQ(cleanDocument.profiles.size(), 1u);
    ASSERT_EQ(*cleanDocument.profiles[0].layers[2].value("SADC"), 1.5);

    struct Case {
        const char *name;
        int line;   // the line cut
        int keep;   // the bytes of it kept
        int column; // where the fault is named
        const char *field;
        std::vector<std::pair<int, const char *>> missing; // layer index, field
    };
    const Case cases[] = {
        {"layer line without its last value", 11, 96, 97, "SADC", {{2, "SADC"}}},
        {"layer line ending after SLHW",
         11,
         84,
         85,
         "SLHB",
         {{2, "SLHB"}, {2, "SCEC"}, {2, "SADC"}}},
        {"chemical line without its last value", 15, 96, 97, "SLCA", {{0, "SLCA"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> lines = clean.split('\n');
        lines[c.line - 1] = lines[c.line - 1].left(c.keep) + "\r";
        const ReadResult r = readSoilBytes(lines.join('\n'), "SHORTROW.SOL");
        Document expected = cleanDocument;
        for (const auto &[layer, field] : c.missing)
            *expected.profiles[0].layers[size_t(layer)].value(field) = -99.0;
        EXPECT_TRUE(r.document.profiles == expected.profiles);
        ASSERT_EQ(r.warnings.size(), 1) << warningsOf(r);
        const platform::Notice &w = r.warnings[0];
        EXPECT_EQ(w.where.file, "SHORTROW.SOL");
        EXPECT_EQ(w.where.line, c.line);
        EXPECT_EQ(w.where.column, c.column);
        EXPECT_EQ(w.text.toStdString(),
                  QStringLiteral("SHORTROW.SOL:\nline %1, column %2 (%3): the row holds fewer "
                                 "values than its header names; the value is left missing.")
                      .arg(c.line)
                      .arg(c.column)
                      .arg(QString::fromLatin1(c.field))
                      .toStdString());
    }

    // A layer heading that stops at SCEC names no SADC: its lines lack nothing.
    QList<QByteArray> lines = fileBytes(fixture("one_profile.SOL")).split('\n');
    for (int i = 7; i <= 12; ++i)
        lines[i] = lines[i].left(96) + "\r";
    const ReadResult narrow = readSoilBytes(lines.join('\n'), "NARROW.SOL");
    EXPECT_TRUE(narrow.warnings.isEmpty()) << warningsOf(narrow);
    EXPECT_EQ(narrow.document.profiles.at(0).layers.size(), 5u);
}

TEST(SoilFileReader, LineEndsAndShortLines)
{
    const QByteArray crlf = fileBytes(fixture("worked_example.SOL"));
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    QByteArray noFinal = crlf;
    noFinal.chop(2);
    for (const QByteArray &variant : {lf, cr, noFinal})
        EXPECT_EQ(rewrite(variant).toStdString(), crlf.toStdString());

    // A profile line among the last lines: no site or surface line; blanks take their values.
    const ReadResult r = readSoilBytes("*SOILS\r\n*SHORT00001\r\n");
    ASSERT_EQ(r.document.profiles.size(), 1u);
    const Profile &p = r.document.profiles[0];
    EXPECT_EQ(p.description, QString("SHORT00001")); // no description: the identifier
    EXPECT_EQ(p.slu1, 6.0);
    EXPECT_EQ(p.salb, -99.0);
    EXPECT_EQ(p.scom, QString("-99"));
    EXPECT_EQ(r.warnings.size(), 1);
}

TEST(SoilFileWriter, RefusesWhatCannotFitItsColumns)
{
    QByteArray bytes = fileBytes(testsupport::demoFolder() + QStringLiteral("/Soil/DE.SOL"));
    bytes.replace("   6.8   -99   -99", "   6.8   -99123456");
    const ReadResult r = readSoilBytes(bytes);
    EXPECT_EQ(*r.document.profiles[0].layers[0].value("SCEC"), 123456.0);
    QByteArray out;
    const platform::Status s = writeSoilBytes(r.document, out);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.message.contains("DEMO260001")) << s.message.toStdString();
    EXPECT_TRUE(s.message.contains("layer 1")) << s.message.toStdString();
    EXPECT_TRUE(s.message.contains("SCEC")) << s.message.toStdString();
    EXPECT_TRUE(out.isEmpty());

    Document twice = r.document;
    twice.profiles[0].layers[0].value("SCEC")->reset();
    twice.profiles.push_back(twice.profiles[0]);
    twice.profiles[1].id = "demo260001";
    EXPECT_FALSE(writeSoilBytes(twice, out).ok);
}

// Depths the writer's five columns round alike would read back as one layer: the file is
// refused, naming the profile and both layers, where it would have lost one for good.
TEST(SoilFileWriter, RefusesLayersWhoseDepthsAreWrittenAlike)
{
    const QByteArray header = "*SOILS\r\n*TINY000001\r\n@SITE\r\n -99\r\n@ SCOM\r\n   -99\r\n"
                              "@  SLB  SLMH\r\n";
    for (const char *small : {"  1E-7", "  5D-9", "  4E-5"}) {
        SCOPED_TRACE(small);
        // The layers read as two (depths as the file holds them) ...
        const ReadResult r =
            readSoilBytes(header + QByteArray(small) + "\r\n     0\r\n    15\r\n", "TINY.SOL");
        EXPECT_TRUE(r.warnings.isEmpty()) << warningsOf(r);
        ASSERT_EQ(r.document.profiles.at(0).layers.size(), 3u);
        // ... but would be written as two layers at depth 0.
        QByteArray out = "old";
        const platform::Status s = writeSoilBytes(r.document, out);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(out, QByteArray("old"));
        EXPECT_TRUE(s.message.startsWith("Profile TINY000001, layers 1 and 2: the depths "))
            << s.message.toStdString();
        EXPECT_TRUE(s.message.contains("are both written as 0")) << s.message.toStdString();
    }
    // Two layers without a depth are written "-99" twice alike.
    Document d;
    d.profiles.push_back(Profile{});
    d.profiles[0].id = "TINY000002";
    d.profiles[0].layers.resize(2);
    QByteArray out;
    EXPECT_FALSE(writeSoilBytes(d, out).ok);
    // Depths that stay apart when written are written.
    d.profiles[0].layers[0].slb = 0.004;
    d.profiles[0].layers[1].slb = 0.006;
    ASSERT_TRUE(writeSoilBytes(d, out).ok);
    EXPECT_TRUE(out.contains("\r\n  .004 ") && out.contains("\r\n  .006 ")) << out.toStdString();
}

TEST(SoilFileWriter, AtomicWriteLeavesTheOldFileOnRefusal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("AB.SOL");
    Document d;
    d.profiles.push_back(Profile{});
    d.profiles[0].id = "ABCD000001";
    ASSERT_TRUE(writeSoilFile(path, d).ok);
    const QByteArray first = fileBytes(path);
    d.profiles[0].lat = 1e12;
    const platform::Status s = writeSoilFile(path, d);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.file, path);
    EXPECT_EQ(fileBytes(path), first);
}

TEST(SoilNumbers, RoundingRules)
{
    // Half to even on the shortest decimal text; "#0.00" halves away from zero.
    EXPECT_EQ(platform::roundHalfEven(0.1125, 3), 0.112);
    EXPECT_EQ(platform::roundHalfEven(0.1135, 3), 0.114);
    EXPECT_EQ(platform::roundHalfEven(2.5, 0), 2.0);
    EXPECT_EQ(platform::roundHalfEven(3.5, 0), 4.0);
    EXPECT_EQ(platform::roundHalfEven(-2.5, 0), -2.0);
    EXPECT_EQ(platform::roundHalfEven(9.9996, 3), 10.0);
    EXPECT_EQ(platform::roundHalfEven(0.14199999999999999, 3), 0.142);
    EXPECT_EQ(platform::roundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_EQ(platform::roundHalfAwayFromZero(1.005, 2), 1.01);
    EXPECT_EQ(platform::roundHalfAwayFromZero(-2.5, 0), -3.0);
}

TEST(SoilNumbers, ReadingFieldText)
{
    struct Case {
        const char *text;
        double value;
    };
    const Case cases[] = {{"  1 5", 15},  {"-.5", -0.5},  {"12abc", 12}, {"abc", 0},
                          {"1.5E2", 150}, {"1.5D2", 150}, {"", 0},       {" +3.25 ", 3.25},
                          {"1e999", 0},   {"7.", 7}};
    for (const Case &c : cases)
        EXPECT_EQ(readNumber(c.text), c.value) << c.text;
}
