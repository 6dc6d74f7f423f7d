// The soil builder's database: its build, the reading sequence and the writer through the
// tables, the look-ups, the depth and texture pass, and the missing-value calculation.
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/database/soil_schema.h"
#include "soil_builder/core/estimate/missing_values.h"
#include "soil_builder/core/startup/start_values.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using druma::soildb::SoilData;

namespace
{

// The file is opened without the text flag, so carriage returns and line feeds come back as
// stored. Comparisons of written files with their source therefore cover the line ends too.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// WriteOnly empties a file that already exists, and the bytes reach the disk when f is destroyed
// at the end. ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives the first field of each result row in result order, with the values bound to the question
// marks in turn. A failed statement is reported but yields an empty list, so callers that take [0]
// rely on the query giving a row, as COUNT(*) does.
QVariantList column(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql));
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    QVariantList out;
    while (q.next())
        out << q.value(0);
    return out;
}

// Every row of a table as text, nulls and -99 alike shown as "-99", SLU1 null as 6.
QStringList tableRows(const QSqlDatabase &db, const QString &table, const QString &order)
{
    // Two tables compare as equal when their cells print the same text in the same order, so the
    // order given should settle the place of every row.
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order)));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            QVariant v = q.value(i);
            // A null prints as "-99", just as a stored number -99 or a stored text "-99" does. A
            // row inserted with NULL can so be compared with the same row after a trip through a
            // file. SLU1 gets 6 instead, the default that Identifier gives it.
            if (v.isNull())
                v = q.record().fieldName(i) == QLatin1String("SLU1") ? QVariant(6.0)
                                                                     : QVariant(-99.0);
            cells << v.toString();
        }
        rows << cells.join('|');
    }
    return rows;
}

// Gives each test its own copy of the demo program folder, a newly built database in a SoilData
// and a sink that collects the notices. Tests change rows and files freely, as nothing is shared
// between them.
class SoilDataTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so the tests can take the
    // copied folder and the database as present.
    void SetUp() override
    {
        ASSERT_TRUE(
            testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program.path()));
        data.ProgramFolder = program.path();
        const platform::Status s = data.createSoilDatabase();
        ASSERT_TRUE(s.ok) << s.describe().toStdString();
    }
    // A file of one profile (the demo's first), so a test can count its layers and compare
    // the profile written alone with the whole file.
    QString demoSoil() const
    {
        return testsupport::sourcePath("formats/soil/tests/data/one_profile.SOL");
    }
    // Asked for again at each use, so that a test which rebuilds the database midway works on the
    // connection as it is after the rebuild.
    QSqlDatabase db() const { return data.db(); }

    // Members are built in this order and destroyed in reverse: the sink exists before data takes
    // its address, and data is gone before the temporary folder is removed.
    QTemporaryDir program;
    platform::CollectingSink sink;
    SoilData data{&sink};
};

} // namespace

TEST_F(SoilDataTest, DatabaseIsBuiltAfreshWithItsElevenTables)
{
    // The query sorts sqlite_master by rowid, so this list states the order in which the tables
    // are made as well as their names. A table added to the schema has to be entered at its place.
    const QStringList expected = {"HydrologyLookUp", "ColorLookUp",    "Permeability",
                                  "Identifier",      "SoilLayers",     "KAVELPRO",
                                  "IdentifierTemp",  "SoilLayersTemp", "SoilLayersAdd",
                                  "Notes",           "SoilComment"};
    const auto tables = [&] {
        QStringList t;
        for (const QVariant &v :
             column(db(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
            t << v.toString();
        return t;
    };
    EXPECT_EQ(tables(), expected);
    EXPECT_EQ(druma::soildb::layerColumns().size(), 36);
    ASSERT_TRUE(data.readSoilFileIntoTables(demoSoil()).ok);
    // These two calls come on top of the eleven tables and are there to give the rebuild below
    // something extra to remove. The count of 5 is the number of layers in the demo profile.
    ASSERT_TRUE(data.createBackUpTable().ok);
    ASSERT_TRUE(data.createSlopeInfo().ok);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayersTemp2")[0].toInt(), 5);
    // The next start deletes the old file with its rows and extra tables.
    ASSERT_TRUE(data.createSoilDatabase().ok);
    EXPECT_EQ(tables(), expected);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM Identifier")[0].toInt(), 0);
}

// Rules that the database itself enforces on direct inserts. An identifier that differs only in
// case counts as a duplicate, in Identifier and, together with an equal depth, in SoilLayers.
// Empty text is accepted in Notes but refused in SoilComment and for the path in KAVELPRO. SLU1
// falls back to 6 in Identifier, while IdentifierTemp leaves it null.
TEST_F(SoilDataTest, FieldRulesOfTheSchema)
{
    QSqlQuery q(db());
    EXPECT_TRUE(q.exec("INSERT INTO Identifier (ID_SOIL) VALUES ('ABCD000001')"));
    EXPECT_EQ(column(db(), "SELECT SLU1 FROM Identifier")[0].toDouble(), 6.0);
    EXPECT_TRUE(q.exec("INSERT INTO IdentifierTemp (ID_SOIL) VALUES ('ABCD000001')"));
    EXPECT_TRUE(column(db(), "SELECT SLU1 FROM IdentifierTemp")[0].isNull());
    EXPECT_FALSE(q.exec("INSERT INTO Identifier (ID_SOIL) VALUES ('abcd000001')"));   // case
    EXPECT_FALSE(q.exec("INSERT INTO Identifier (ID_SOIL) VALUES ('ABCDE0000001')")); // 11+
    EXPECT_TRUE(q.exec("INSERT INTO Notes (ID_Number, ID_SOIL, Notes) VALUES (1, 'X', '')"));
    EXPECT_FALSE(q.exec("INSERT INTO SoilComment (Comment) VALUES ('')"));
    EXPECT_FALSE(q.exec("INSERT INTO KAVELPRO (Code, Path) VALUES ('SLD', '')"));
    EXPECT_TRUE(q.exec("INSERT INTO SoilLayers (ID_SOIL, SLB) VALUES ('ABCD000001', 15)"));
    EXPECT_FALSE(q.exec("INSERT INTO SoilLayers (ID_SOIL, SLB) VALUES ('abcd000001', 15)"));
}

TEST_F(SoilDataTest, FilesWrittenFromTheTablesEqualTheirSource)
{
    const QString files[] = {testsupport::demoFolder() + "/Soil/DE.SOL", demoSoil(),
                             testsupport::sourcePath("formats/soil/tests/data/every_kind.SOL")};
    for (const QString &source : files) {
        SCOPED_TRACE(source.toStdString());
        const QString copy = program.filePath("copy.SOL");
        // QFile::copy does not overwrite, so the copy left by the previous source has to go first
        // or the second round would fail.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(source, copy));
        const platform::Status read = data.readSoilFileIntoTables(copy);
        ASSERT_TRUE(read.ok) << read.describe().toStdString();
        // The sink is not cleared between rounds, so a notice from any of the sources read so far
        // fails here.
        EXPECT_TRUE(sink.notices.isEmpty());
        const QString out = program.filePath("out.SOL");
        ASSERT_TRUE(data.writeOutputFile(out).ok);
        // The depth and texture pass recomputes SLDP and SLTX; the fixtures hold the values
        // their layers give.
        EXPECT_EQ(bytesOf(out).toStdString(), bytesOf(source).toStdString());
    }
}

TEST_F(SoilDataTest, ATableModelWrittenAndReadBackGivesEqualTables)
{
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec("INSERT INTO SoilComment (Comment) VALUES ('*SOILS: model')"));
    // The row holds values that a file could easily lose: braces in the description, a latitude of
    // 0, a fraction without a leading zero and a null SLU1.
    ASSERT_TRUE(q.exec("INSERT INTO Identifier (ID_SOIL, SLSOURCE, SLTX, SLDP, SLDESCRIP, SITE, "
                       "COUNTRY, LAT, LONG, SCOM, SALB, SLU1) VALUES ('MODL000001', 'ME', "
                       "'SIL', 30, 'Braces {kept}', 'Here', 'There', 0, 12.5, 'BN', .13, NULL)"));
    ASSERT_TRUE(q.exec("INSERT INTO SoilLayers (ID_SOIL, SLB, SLMH, SLLL, SLCL, SLSI, SCEC, SLPX) "
                       "VALUES ('MODL000001', 30, 'Ap', .1, 20, 60, NULL, 3.5)"));
    // The layer at 10 cm goes in after the one at 30 cm, so the insertion order is not the depth
    // order; the snapshots below sort by SLB to be independent of it.
    ASSERT_TRUE(q.exec("INSERT INTO SoilLayers (ID_SOIL, SLB, SLLL, SLCL, SLSI) VALUES "
                       "('MODL000001', 10, .09, 20, 60)"));
    ASSERT_TRUE(q.exec("INSERT INTO Notes (ID_Number, ID_SOIL, Notes) VALUES (2, 'MODL000001', "
                       "'profile note'), (1, 'TTT', 'file note')"));
    // The rows were inserted by SQL, not by a read, so the list of profiles that the writer goes
    // through has to be filled by hand.
    data.ProfileIDs = {"MODL000001"};
    // Writing sets SLDP and SLTX anew from the layers. Running the pass before the snapshots gives
    // them the values the file will hold; here 20 % clay with 60 % silt gives SIL, and the deepest
    // layer gives 30.
    ASSERT_TRUE(data.changeDepthAndTexture().ok);
    const QStringList identifier = tableRows(db(), "Identifier", "ID_SOIL");
    const QStringList layers = tableRows(db(), "SoilLayers", "ID_SOIL, SLB");
    const QStringList notes =
        column(db(), "SELECT Notes FROM Notes ORDER BY ID_Number").first().toString().split(',');
    const QString file = program.filePath("MO.SOL");
    ASSERT_TRUE(data.writeOutputFile(file).ok);
    // Only the caption shows round brackets. The Identifier row read back must equal the snapshot
    // taken before writing, so the braces themselves have to survive in the file.
    EXPECT_EQ(data.LastProfileCaption, "Braces (kept) (MODL000001)");
    ASSERT_TRUE(data.readSoilFileIntoTables(file).ok);
    EXPECT_EQ(tableRows(db(), "Identifier", "ID_SOIL"), identifier);
    EXPECT_EQ(tableRows(db(), "SoilLayers", "ID_SOIL, SLB"), layers);
    // The note under TTT belongs to the file and not to a profile. It was inserted second but has
    // number 1, and it must come back as number 1, ahead of the profile's note.
    EXPECT_EQ(column(db(), "SELECT ID_SOIL || ':' || Notes FROM Notes ORDER BY ID_Number"),
              QVariantList({"TTT:file note", "MODL000001:profile note"}));
    EXPECT_EQ(data.ProfileIDs, QStringList({"MODL000001"}));
    EXPECT_EQ(column(db(), "SELECT SLTX FROM Identifier"), QVariantList({"SIL"}));
    EXPECT_EQ(column(db(), "SELECT SLDP FROM Identifier"), QVariantList({30.0}));
}

TEST_F(SoilDataTest, WriterSelectionAndRefusals)
{
    ASSERT_TRUE(data.readSoilFileIntoTables(demoSoil()).ok);
    const QString out = program.filePath("one.SOL");
    // With this set the writer takes CurrentProfileID; the cases after it switch back to the
    // ProfileIDs list.
    data.OnlyCurrentProfile = true;
    data.CurrentProfileID = "DEMO260001";
    ASSERT_TRUE(data.writeOutputFile(out).ok);
    EXPECT_EQ(bytesOf(out), bytesOf(demoSoil()));
    EXPECT_EQ(data.LastProfileCaption, "Demo Valley silt loam (DEMO260001)");

    data.OnlyCurrentProfile = false;
    data.ProfileIDs = {"DEMO260001", "NOSUCHSOIL", ""}; // unlisted and empty entries: no lines
    ASSERT_TRUE(data.writeOutputFile(out).ok);
    EXPECT_EQ(bytesOf(out), bytesOf(demoSoil()));

    // Identifiers compare without regard to case, so this list names one profile twice, and the
    // writer refuses it instead of writing the profile two times.
    data.ProfileIDs = {"DEMO260001", "demo260001"};
    EXPECT_FALSE(data.writeOutputFile(out).ok);
    QSqlQuery q(db());
    data.ProfileIDs = {"DEMO260001"};
    // Six digits do not fit the SCEC column of the file. The layer at 60 cm is the third by depth,
    // which is why the notice has to name layer 3.
    ASSERT_TRUE(q.exec("UPDATE SoilLayers SET SCEC = 123456 WHERE SLB = 60"));
    // Empties the sink so that the count of one below covers this refusal alone and not what
    // earlier calls reported.
    sink.notices.clear();
    const platform::Status s = data.writeOutputFile(out);
    EXPECT_FALSE(s.ok);
    ASSERT_EQ(sink.notices.size(), 1);
    EXPECT_TRUE(sink.notices[0].text.endsWith(" in WriteOutputFile."));
    EXPECT_TRUE(sink.notices[0].text.contains("layer 3, column SCEC"));
    // The file still holds the bytes of the last successful write, so a refused write must not
    // open the target and leave it cut short.
    EXPECT_EQ(bytesOf(out), bytesOf(demoSoil())); // the file is as it was
}

TEST_F(SoilDataTest, ReadingSequenceReportsAndRefuses)
{
    EXPECT_FALSE(data.readSoilFileIntoTables(program.filePath("NONE.SOL")).ok);
    ASSERT_EQ(sink.notices.size(), 1);
    EXPECT_EQ(sink.notices[0].text, "Cannot find file " + program.filePath("NONE.SOL"));
    EXPECT_EQ(sink.notices[0].title, "Error Warning!");
    EXPECT_FALSE(data.FileReadOK);

    // A duplicate profile is skipped whole and reported with its line.
    QByteArray bytes = bytesOf(demoSoil());
    // Runs from the profile's first line to the end of the file, so appending it gives a second,
    // identical profile without repeating the file's heading.
    const QByteArray profile = bytes.mid(bytes.indexOf("*DEMO"));
    writeBytes(program.filePath("DU.SOL"), bytes + profile);
    sink.notices.clear();
    ASSERT_TRUE(data.readSoilFileIntoTables(program.filePath("DU.SOL")).ok);
    ASSERT_EQ(sink.notices.size(), 1);
    EXPECT_EQ(sink.notices[0].where.line, 15);
    EXPECT_EQ(data.ProfileIDs, QStringList({"DEMO260001"}));
    // Five layers and one note are the counts of a single profile: the layers and the note of the
    // skipped copy must not be added to those of the first.
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayers")[0].toInt(), 5);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM Notes")[0].toInt(), 1);
}

TEST_F(SoilDataTest, ARowTheDatabaseRefusesSpoilsNoLaterRead)
{
    // The statements are kept between reads: one the database refused once serves the next
    // file all the same.
    QSqlQuery q(db());
    // The second round starts with the tables filled by the good read of the first, so it also
    // shows that a refused read does not leave the rows of the file before it.
    for (int round = 0; round < 2; ++round) {
        // The trigger lets the layers above 60 cm pass and aborts at the third of five. The count
        // of 0 below therefore needs the rows already accepted to be taken back as well.
        ASSERT_TRUE(q.exec("CREATE TRIGGER refuse BEFORE INSERT ON SoilLayers WHEN NEW.SLB = 60 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const platform::Status refused = data.readSoilFileIntoTables(demoSoil());
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.file, demoSoil());
        EXPECT_EQ(refused.line, 11); // the layer at 60 cm
        EXPECT_TRUE(refused.message.contains("refused")) << refused.message.toStdString();
        EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayers")[0].toInt(), 0);
        // Has to go before the next read, which would be refused too, and before the next round,
        // where creating a trigger of the same name would fail.
        ASSERT_TRUE(q.exec("DROP TRIGGER refuse"));
        ASSERT_TRUE(data.readSoilFileIntoTables(demoSoil()).ok);
        EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayers")[0].toInt(), 5);
        const QString out = program.filePath("again.SOL");
        ASSERT_TRUE(data.writeOutputFile(out).ok);
        EXPECT_EQ(bytesOf(out), bytesOf(demoSoil()));
    }
}

TEST_F(SoilDataTest, BytesInMemoryReadAsTheirFileReads)
{
    QByteArray bytes = bytesOf(demoSoil());
    writeBytes(program.filePath("DU.SOL"), bytes + bytes.mid(bytes.indexOf("*DEMO")));
    const QByteArray twice = bytesOf(program.filePath("DU.SOL"));
    QStringList fromFile, fromBytes;
    // Both ways of reading fill the same tables one after the other; each round keeps its rows as
    // text before the next read replaces them.
    for (QStringList *rows : {&fromFile, &fromBytes}) {
        sink.notices.clear();
        const platform::Status read =
            rows == &fromFile ? data.readSoilFileIntoTables(program.filePath("DU.SOL"))
                              : data.readSoilBytesIntoTables(twice, program.filePath("DU.SOL"));
        ASSERT_TRUE(read.ok) << read.describe().toStdString();
        // The second profile is reported where the file holds it.
        ASSERT_EQ(sink.notices.size(), 1);
        EXPECT_EQ(sink.notices[0].where.file, program.filePath("DU.SOL"));
        EXPECT_EQ(sink.notices[0].where.line, 15);
        *rows << tableRows(db(), "Identifier", "rowid") << tableRows(db(), "SoilLayers", "rowid")
              << tableRows(db(), "Notes", "rowid");
    }
    EXPECT_EQ(fromBytes, fromFile);
    const QString out = program.filePath("out.SOL");
    ASSERT_TRUE(data.writeOutputFile(out).ok);
    EXPECT_EQ(bytesOf(out), bytesOf(demoSoil()));
}

TEST_F(SoilDataTest, EmptyingFindsWorkingTablesMadeSinceItsLastLook)
{
    ASSERT_TRUE(data.readSoilFileIntoTables(demoSoil()).ok);
    // Made by the program after a read had looked for the working tables.
    ASSERT_TRUE(data.createBackUpTable().ok);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayersTemp2")[0].toInt(), 5);
    // Empties the working tables but keeps them: the counts that follow still find
    // SoilLayersTemp2, now without rows.
    data.cleanDatabase();
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayersTemp2")[0].toInt(), 0);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM Identifier")[0].toInt(), 0);
    // Dropped and made again with rows by another connection to the file.
    {
        // The block ends the second connection and its query before data reads again. The query is
        // declared later and so is destroyed first, before the connection it uses.
        platform::db::Connection other;
        ASSERT_TRUE(
            other.open(data.connection().path(), platform::db::Connection::Mode::OpenExisting).ok);
        QSqlQuery q(other.database());
        ASSERT_TRUE(q.exec("DROP TABLE IdentifierTemp2"));
        // The new table has the old name but a single column. The read that follows must still
        // empty it, so emptying cannot lean on what was known of the table that was dropped.
        ASSERT_TRUE(q.exec("CREATE TABLE IdentifierTemp2 (ID_SOIL TEXT)"));
        ASSERT_TRUE(q.exec("INSERT INTO IdentifierTemp2 VALUES ('A'), ('B')"));
    }
    ASSERT_TRUE(data.readSoilFileIntoTables(demoSoil()).ok);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM IdentifierTemp2")[0].toInt(), 0);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayers")[0].toInt(), 5);
}

TEST_F(SoilDataTest, DepthAndTextureFromTheLayers)
{
    ASSERT_TRUE(data.readSoilFileIntoTables(demoSoil()).ok);
    QSqlQuery q(db());
    // A profile without layers: the pass must give it the missing value, the text -99 for the
    // class and the number -99 for the depth.
    ASSERT_TRUE(q.exec("INSERT INTO Identifier (ID_SOIL) VALUES ('EMPT000001')"));
    // Changes only the shallowest layer. With 40 % clay and 40 % silt it becomes a silty clay,
    // SIC, and the profile's class follows it, while the depth stays at the deepest layer's 150.
    ASSERT_TRUE(q.exec("UPDATE SoilLayers SET SLCL = 40, SLSI = 40 WHERE SLB = 15"));
    ASSERT_TRUE(data.changeDepthAndTexture().ok);
    EXPECT_EQ(column(db(), "SELECT SLTX FROM Identifier ORDER BY rowid"),
              QVariantList({"SIC", "-99"}));
    EXPECT_EQ(column(db(), "SELECT SLDP FROM Identifier ORDER BY rowid"),
              QVariantList({150.0, -99.0}));
}

// A read stores each profile with the depth and texture class that the pass over the tables'
// layers gives it: running that pass after the read changes nothing. The layers are out of
// order in the file (the class is the shallowest layer's, the depth the deepest's), one layer
// has no depth (it counts as the first), and one profile has no layers.
TEST_F(SoilDataTest, AReadGivesTheDepthAndTextureOfTheLayerPass)
{
    const QByteArray demo = bytesOf(demoSoil());
    // The offset of the first layer line. What lies between "*DEMO" and this point, the profile's
    // own lines and the layer heading, is reused as the top of each profile below.
    const int header = int(demo.indexOf("    15    Ap"));
    const int notes = int(demo.indexOf("!Written"));
    const QByteArray profile = demo.mid(demo.indexOf("*DEMO"), header - demo.indexOf("*DEMO"));
    // The pieces come without their line feed, so each one gets it back when the file is put
    // together. Index 0 is the layer at 15 cm and index 4 the one at 150 cm.
    const QList<QByteArray> layers = demo.mid(header, notes - header).split('\n');
    QByteArray deepestFirst = layers[4];
    // Twelve characters replace twelve, so the columns after them keep their places in the fixed
    // layout. The same holds for the six blanks that wipe out the depth below.
    deepestFirst.replace(54, 12, "    45    45"); // clay and silt of a silty clay
    QByteArray noDepth = deepestFirst;
    noDepth.replace(0, 6, "      ");
    QByteArray file = demo.left(demo.indexOf("*DEMO"));
    // The silty clay at 150 cm comes first in the file and the silt loam at 15 cm second. Taking
    // the class from the first line or the depth from the last one would give a wrong result.
    file += profile + deepestFirst + "\n" + layers[0] + "\n" + layers[1] + "\n" + layers[2] + "\n";
    QByteArray second = profile;
    second.replace("DEMO260001", "DEMO260002");
    // The layer without a depth stands between two that have one, so it can count as the first
    // only by its missing depth and not by its place in the file.
    file += second + layers[0] + "\n" + noDepth + "\n" + layers[3] + "\n";
    // Cut before the layer heading, so this profile has no layer section at all. The three
    // profiles then hold 4, 3 and 0 layers, the 7 counted below.
    QByteArray third = profile.left(profile.indexOf("@  SLB"));
    third.replace("DEMO260001", "DEMO260003");
    file += third;
    writeBytes(program.filePath("ORDER.SOL"), file);

    ASSERT_TRUE(data.readSoilFileIntoTables(program.filePath("ORDER.SOL")).ok);
    ASSERT_EQ(data.ProfileIDs, QStringList({"DEMO260001", "DEMO260002", "DEMO260003"}));
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayers")[0].toInt(), 7);
    const QStringList read = tableRows(db(), "Identifier", "rowid");
    // By hand: the 15 cm layer (18 % clay, 58 % silt) is a silt loam, 150 cm the deepest.
    EXPECT_EQ(column(db(), "SELECT SLTX FROM Identifier WHERE ID_SOIL = 'DEMO260001'")[0], "SIL");
    EXPECT_EQ(column(db(), "SELECT SLDP FROM Identifier WHERE ID_SOIL = 'DEMO260001'")[0], 150.0);
    EXPECT_EQ(column(db(), "SELECT SLTX FROM Identifier WHERE ID_SOIL = 'DEMO260003'")[0], "-99");
    ASSERT_TRUE(data.changeDepthAndTexture().ok);
    EXPECT_EQ(tableRows(db(), "Identifier", "rowid"), read);
}

// The backup tables hold copies of every row, and compare their identifiers as the tables do,
// without regard to case.
TEST_F(SoilDataTest, BackupTablesCopyEveryRow)
{
    ASSERT_TRUE(data.readSoilFileIntoTables(demoSoil()).ok);
    ASSERT_TRUE(data.createBackUpTable().ok);
    EXPECT_EQ(tableRows(db(), "IdentifierTemp2", "rowid"), tableRows(db(), "Identifier", "rowid"));
    EXPECT_EQ(tableRows(db(), "SoilLayersTemp2", "rowid"), tableRows(db(), "SoilLayers", "rowid"));
    // The identifier is asked for in small letters; a copy of the table that lost the column's
    // comparison rule would find no rows here.
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM SoilLayersTemp2 WHERE ID_SOIL = 'demo260001'")[0]
                  .toInt(),
              5);
}

TEST_F(SoilDataTest, LookUpsFromSoilDataAndTheSuiteProfile)
{
    // The fill calls take no file of their own: they work on what the last myReadFile loaded, so
    // the read has to come first.
    ASSERT_TRUE(data.myReadFile(program.filePath("Soil_Data.txt")));
    ASSERT_TRUE(data.fillHydrologyColorPermeability().ok);
    EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM HydrologyLookUp")[0].toInt(), 4);
    EXPECT_EQ(
        column(db(), "SELECT \"Moderately Low\" FROM HydrologyLookUp WHERE SlopeNumber = 1")[0]
            .toInt(),
        73);
    EXPECT_EQ(column(db(), "SELECT Color FROM ColorLookUp ORDER BY rowid")[0].toString(), "Brown");
    // The albedo is searched within a narrow range, which does not depend on .13 being stored as
    // exactly the same floating-point number.
    EXPECT_EQ(column(db(), "SELECT ColorCode FROM ColorLookUp WHERE Albedo > .129 AND Albedo "
                           "< .131 ORDER BY rowid")[0]
                  .toString(),
              "BN");
    EXPECT_EQ(column(db(), "SELECT SLDR FROM Permeability ORDER BY rowid")[3].toDouble(), 0.5);

    // The line layouts' edge cases: sections without "*" lines, a short colour line.
    struct Case {
        const char *file;
        int hydrology, colours, permeability;
    };
    // A line beginning with "*" ends the hydrology section and the next one ends the colours.
    // Without any, both lines after the title are hydrology rows, even the short one. In the third
    // case the first two sections are empty, and a further "*" line starts nothing new but is a
    // permeability row, hence 2.
    const Case cases[] = {
        {"title\r\nA                 61 72 81 84 2\r\nB                 1\r\n", 2, 0, 0},
        {"title\r\nA                 61 72 81 84 2\r\n*\r\nGrey              .1\r\n", 1, 1, 0},
        {"t\r\n*\r\n*\r\nSlow                .2\r\n*THIRD\r\n", 0, 0, 2},
    };
    for (const Case &c : cases) {
        // A new database for each case makes the counts start from zero. The last one stays in
        // place for the check after the loop.
        ASSERT_TRUE(data.createSoilDatabase().ok);
        writeBytes(program.filePath("case.txt"), c.file);
        ASSERT_TRUE(data.myReadFile(program.filePath("case.txt")));
        ASSERT_TRUE(data.fillHydrologyColorPermeability().ok) << c.file;
        EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM HydrologyLookUp")[0].toInt(), c.hydrology);
        EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM ColorLookUp")[0].toInt(), c.colours);
        EXPECT_EQ(column(db(), "SELECT COUNT(*) FROM Permeability")[0].toInt(), c.permeability);
    }
    EXPECT_EQ(column(db(), "SELECT Class FROM Permeability ORDER BY rowid")[1].toString(),
              "*THIRD");

    // A look-up value that is no number is named with its line and column and stored Null,
    // never 0; the rows read all the same.
    ASSERT_TRUE(data.createSoilDatabase().ok);
    sink.notices.clear();
    writeBytes(program.filePath("bad.txt"), "title\r\n!note\r\nA                 61 x2 81 84 2\r\n*"
                                            "\r\nGrey              .1a\r\n");
    ASSERT_TRUE(data.myReadFile(program.filePath("bad.txt")));
    ASSERT_TRUE(data.fillHydrologyColorPermeability().ok);
    EXPECT_EQ(column(db(), "SELECT \"Moderately Low\" IS NULL FROM HydrologyLookUp"),
              QVariantList({1}));
    // The value after the bad one keeps its own column; a value that cannot be read must not shift
    // the rest of the row.
    EXPECT_EQ(column(db(), "SELECT Highest FROM HydrologyLookUp"), QVariantList({84}));
    EXPECT_EQ(column(db(), "SELECT Albedo IS NULL FROM ColorLookUp"), QVariantList({1}));
    ASSERT_EQ(sink.notices.size(), 1);
    EXPECT_EQ(sink.notices[0].text,
              program.filePath("bad.txt") +
                  ":\nline 3, column 22: \"x2\" is not a number; the value is left missing."
                  "\nline 5, column 19: \".1a\" is not a number; the value is left missing.");

    // Suite profile: every entry after the first kept line; SLD gives the soil folder.
    testsupport::TempSuite suite{"KAVELPRO.v45"};
    // Lets the drive in the suite profile's paths stand for the temporary suite, so that
    // soilPath() ends in its Soil folder. The table itself keeps the path as written, with the
    // blank after the colon.
    data.DriveRoot = suite.driveRoot();
    ASSERT_TRUE(data.myReadFile(suite.file("KAVELPRO.v45")));
    ASSERT_TRUE(data.fillKAVELPRO().ok);
    EXPECT_EQ(column(db(), "SELECT Path FROM KAVELPRO WHERE Code = 'wed'")[0].toString(),
              "C: \\KAVEL45\\Weather");
    EXPECT_EQ(QDir(data.soilPath()).canonicalPath(), QDir(suite.file("Soil")).canonicalPath());
    // A soil folder that is set wins over the one from the suite profile.
    data.SoilFolder = "/data/soils";
    EXPECT_EQ(data.soilPath(), "/data/soils");
}

TEST(StartValues, CommandLineItems)
{
    using druma::startup::parseCommandLine;
    auto v = parseCommandLine({});
    EXPECT_FALSE(v.CommandLineStart);
    // The arguments are joined before they are split at the commas, so a comma may be an argument
    // by itself, and blanks around each item are dropped.
    v = parseCommandLine({"  C:\\KAVEL45 ", ",", " New  "});
    EXPECT_TRUE(v.CommandLineStart);
    EXPECT_EQ(v.SuiteFolder, "C:\\KAVEL45");
    EXPECT_EQ(v.SoilFolder, "New");
    EXPECT_TRUE(v.StartFileName.isEmpty());
    // The four items in their order: suite folder, soil folder, file and profile.
    v = parseCommandLine({"/s,/s/Soil,SOIL.SOL,ZZSE940015"});
    EXPECT_EQ(v.StartProfileId, "ZZSE940015");
    EXPECT_EQ(v.StartFileName, "SOIL.SOL");
    // The trailing comma makes an empty second item. It counts as not given, and the start is
    // still one from the command line.
    v = parseCommandLine({"C:\\KAVEL45,"});
    EXPECT_TRUE(v.CommandLineStart);
    EXPECT_TRUE(v.SoilFolder.isEmpty());
    v = parseCommandLine({"a,b,c,d,e,f"});
    EXPECT_FALSE(v.CommandLineStart);
    EXPECT_TRUE(v.tooManyItems);
    // Blanks alone are no request, but the line is kept exactly as it was passed.
    v = parseCommandLine({"   "});
    EXPECT_FALSE(v.CommandLineStart);
    EXPECT_EQ(v.commandLine, "   ");
    EXPECT_TRUE(druma::startup::isNew("nEW"));

    QTemporaryDir dir;
    ASSERT_TRUE(druma::startup::writeCommandRecord(dir.path(), "").ok);
    EXPECT_EQ(bytesOf(dir.filePath("CommandDruma.txt")), "\r\n");
}

// ---- the missing-value calculation -------------------------------------------------------

namespace
{

// One soil layer as the tests state it: its depth, then clay, silt and stones in percent. The
// carbon is a QVariant so that a layer can go without it, which decides the path of the
// calculation.
struct LayerValues {
    double slb, clay, silt, stones;
    QVariant carbon;
};

class CalculationTest : public SoilDataTest
{
protected:
    // Inserts the layers with -99 in the columns to be calculated, has the sand worked out and
    // fills the grid of minimum bulk densities. CurrentProfileID is set before calculateSLSA()
    // because that call works on the current profile. The grid is filled last, so a test that
    // wants a special cell must set it after this call.
    void addProfile(const QList<LayerValues> &layers)
    {
        QSqlQuery q(db());
        for (const LayerValues &l : layers) {
            q.prepare("INSERT INTO SoilLayers (ID_SOIL, SLB, SLCL, SLSI, SLCF, SLOC, SLLL, SDUL, "
                      "SSAT, SBDM, SSKS, SRGF) VALUES ('CALC000001', ?, ?, ?, ?, ?, -99, -99, "
                      "-99, -99, -99, -99)");
            for (const QVariant &v : {QVariant(l.slb), QVariant(l.clay), QVariant(l.silt),
                                      QVariant(l.stones), l.carbon})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
        }
        data.CurrentProfileID = "CALC000001";
        ASSERT_TRUE(data.calculateSLSA().ok);
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j)
                data.BDMinGrid.setCell(i, j, 1.5);
    }
    QVariantList values(const char *columns, double slb)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT %1 FROM SoilLayers WHERE SLB = ?").arg(columns));
        q.addBindValue(slb);
        EXPECT_TRUE(q.exec());
        EXPECT_TRUE(q.next());
        QVariantList out;
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i).toDouble();
        return out;
    }
    druma::estimate::CalculationResult calculate()
    {
        return druma::estimate::calculateMissingValues(db(), data.CurrentProfileID, data.BDMinGrid,
                                                       data.BulkDensityFailed);
    }
};

} // namespace

TEST_F(CalculationTest, OrganicMatterPath)
{
    // OM = 1.16 / 0.58 = 2; SBDM = 100 / (98 / 1.5 + 2 / 0.224) = 1.3466 -> 1.35;
    // PD = 100 / (98 / 2.65 + 2 / 1.4) = 2.6035, P = 1 - 1.35 / 2.6035 = 0.48148;
    // LL = 0.1576 x 0.9 = .142, DUL = 0.3094 x 0.9 = .278, SAT = 0.95 P x 0.9 = .412;
    // loam: SSKS 1.32.
    addProfile({{30, 20, 40, 10, 1.16}});
    // The factor 0.9 in the figures above is what the 10 % of stones leave: 1 - 10 / 100.
    const auto r = calculate();
    EXPECT_TRUE(r.rawls);
    EXPECT_EQ(r.ending, druma::estimate::CalculationResult::Ending::Done);
    EXPECT_EQ(values("SOM, SBDM, SLLL, SDUL, SSAT, SSKS", 30),
              QVariantList({2.0, 1.35, 0.142, 0.278, 0.412, 1.32}));
    EXPECT_TRUE(r.messages.isEmpty());
}

TEST_F(CalculationTest, SaxtonPathWhenALayerLacksCarbon)
{
    // OM 0.66: SBDM = 100 / (99.34 / 1.5 + 0.66 / 0.224) = 1.4456 -> 1.45; LL .125 x .9 =
    // .1125 -> .112 (half to even); DUL .263 x .9 = .2367 -> .237; PD = 2.63448,
    // SAT = 0.95 x (1 - 1.45 / 2.63448) x 0.9 = .384.
    addProfile({{30, 20, 40, 10, 1.16}, {60, 20, 40, 10, QVariant()}});
    const auto r = calculate();
    // One layer without carbon moves the whole profile to the other path: the layer at 30 cm has
    // 1.16 but is calculated with the organic matter of 0.66 as well.
    EXPECT_FALSE(r.rawls);
    EXPECT_EQ(values("SOM, SBDM, SLLL, SDUL, SSAT", 30),
              QVariantList({0.66, 1.45, 0.112, 0.237, 0.384}));
    EXPECT_EQ(values("SOM", 60), QVariantList({0.66}));
}

TEST_F(CalculationTest, RootGrowthByDepth)
{
    // Middle depths 20 (top), 10, 22.5, 45, 75: exp(-0.02 d) = 1, 1, .638, .407, .223.
    addProfile({{5, 20, 40, 0, 1.0},
                {15, 20, 40, 0, 1.0},
                {30, 20, 40, 0, 1.0},
                {60, 20, 40, 0, 1.0},
                {90, 20, 40, 0, 1.0}});
    calculate();
    // The second layer's middle depth of 10 would give exp(-0.2) = .819, yet 1 is expected: near
    // the surface the factor stays at 1, and the formula shows first in the layer with the middle
    // at 22.5.
    EXPECT_EQ(column(db(), "SELECT SRGF FROM SoilLayers ORDER BY SLB"),
              QVariantList({1.0, 1.0, 0.638, 0.407, 0.223}));
}

TEST_F(CalculationTest, ReportsAndHighlights)
{
    using Ending = druma::estimate::CalculationResult::Ending;
    // Sand 97, clay 2 lies outside both validity ranges: warning and its row highlighted.
    addProfile({{30, 20, 40, 0, 1.0}, {60, 2, 1, 0, 1.0}});
    auto r = calculate();
    EXPECT_EQ(r.messages, QList<int>({1140}));
    // The row counts from 0, so 1 is the second layer, the one at 60 cm with sand 100 - 2 - 1 =
    // 97.
    EXPECT_EQ(r.highlightRow, 1);

    // A missing minimum bulk density: the failure, then 1139, the layer's row highlighted,
    // layers before it calculated, the layer itself unchanged.
    ASSERT_TRUE(data.createSoilDatabase().ok);
    addProfile({{30, 20, 40, 0, 1.0}, {60, 20, 40, 0, 1.0}});
    // The grid goes in steps of 5 %: sand 40 is row 8 and clay 20 is column 4. A density of 0
    // there makes the mixing formula divide by zero.
    data.BDMinGrid.setCell(8, 4, 0); // sand 40, clay 20
    QSqlQuery q(db());
    // Both layers have the same texture and would meet the empty cell. A bulk density given for
    // the first lets it pass, so that the failure falls on the second.
    ASSERT_TRUE(q.exec("UPDATE SoilLayers SET SBDM = 1.3 WHERE SLB = 30"));
    r = calculate();
    EXPECT_EQ(r.ending, Ending::BulkDensity);
    EXPECT_EQ(r.failures, QStringList({"Division by zero"}));
    EXPECT_EQ(r.messages, QList<int>({1139}));
    EXPECT_EQ(r.highlightRow, 1);
    EXPECT_FALSE(data.BulkDensityFailed);
    EXPECT_EQ(values("SBDM", 30), QVariantList({1.3}));
    EXPECT_EQ(values("SBDM, SLLL", 60), QVariantList({-99.0, -99.0}));

    // The same without carbon ends as an invalid entry; nothing reaches the table.
    ASSERT_TRUE(q.exec("UPDATE SoilLayers SET SLOC = NULL"));
    r = calculate();
    EXPECT_EQ(r.ending, Ending::InvalidEntry);
    EXPECT_EQ(values("SBDM", 60), QVariantList({-99.0}));

    // A layer without sand stops before anything is written.
    ASSERT_TRUE(q.exec("UPDATE SoilLayers SET SLSA = NULL WHERE SLB = 60"));
    r = calculate();
    EXPECT_EQ(r.ending, Ending::NoSand);
    EXPECT_EQ(r.messages, QList<int>({1138}));
}

// Sand is the remainder to 100. Clay 20 and silt 30 give 50; 60 and 40 give 0, which is a valid
// result. A missing clay leaves the sand missing and the silt as it is. With 70 and 40 the sum is
// 110, so all three become missing.
TEST_F(CalculationTest, SandFromClayAndSilt)
{
    QSqlQuery q(db());
    // clay, silt -> sand, clay, silt
    const double cases[][5] = {{20, 30, 50, 20, 30},
                               {-99, 30, -99, -99, 30},
                               {70, 40, -99, -99, -99},
                               {60, 40, 0, 60, 40}};
    // Raised before each use, so the cases lie at 20, 30, 40 and 50 cm. The second loop starts
    // from 10 again to meet the same depths in the same order.
    int depth = 10;
    for (const auto &c : cases) {
        q.prepare(
            "INSERT INTO SoilLayers (ID_SOIL, SLB, SLCL, SLSI) VALUES ('SAND000001', ?, ?, ?)");
        q.addBindValue(depth += 10);
        q.addBindValue(c[0]);
        q.addBindValue(c[1]);
        ASSERT_TRUE(q.exec());
    }
    data.CurrentProfileID = "sand000001"; // identifiers compare ignoring case
    ASSERT_TRUE(data.calculateSLSA().ok);
    depth = 10;
    for (const auto &c : cases)
        EXPECT_EQ(values("SLSA, SLCL, SLSI", depth += 10), QVariantList({c[2], c[3], c[4]}));
}

TEST(StartValues, StartMessageSwitch)
{
    QTemporaryDir folder;
    // Truncating replaces the text of the case before, and the file is closed when the lambda
    // ends, so the bytes are on disk before the option is read.
    const auto write = [&](const QByteArray &bytes) {
        QFile f(folder.filePath("DontOpenOption.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Only a first line beginning with "1" shows the message.
    const std::pair<const char *, bool> cases[] = {{"1\r\n", false}, {"1x", false}, {"\r\n1", true},
                                                   {"0\r\n", true},  {"a", true},   {" 1", true}};
    // Only the first character of the first line counts: "1x" shows the message, while " 1" and a
    // "1" on the second line do not. None of these texts is a failure.
    for (const auto &[bytes, dontShow] : cases) {
        write(bytes);
        const druma::startup::DontOpenOption o = druma::startup::readDontOpenOption(folder.path());
        EXPECT_EQ(o.dontShow, dontShow) << bytes;
        EXPECT_TRUE(o.failure.isEmpty()) << bytes;
    }
    // An empty file has no first line at all and is reported as a failure, unlike one whose first
    // line is empty. Like the missing file below, it leaves the message off.
    write("");
    EXPECT_TRUE(druma::startup::readDontOpenOption(folder.path()).dontShow);
    EXPECT_FALSE(druma::startup::readDontOpenOption(folder.path()).failure.isEmpty());
    QFile::remove(folder.filePath("DontOpenOption.txt"));
    const auto missing = druma::startup::readDontOpenOption(folder.path());
    EXPECT_TRUE(missing.dontShow);
    EXPECT_FALSE(missing.failure.isEmpty());
    // Switched off: exactly "0" and a line end.
    ASSERT_TRUE(druma::startup::writeShowStartMessage(folder.path(), false).ok);
    // The file was removed above, so the writer had to create it anew; it is read here as raw
    // bytes to check the line end as well.
    QFile f(folder.filePath("DontOpenOption.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n"));
}
