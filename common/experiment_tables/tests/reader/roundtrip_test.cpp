// Read, write, read again: a messy hand-written file reaches a fixed point after one read-write.
#include "common/experiment_tables/tests/reader/reader_fixture.h"

#include "common/experiment_tables/expfile/writer.h"

namespace
{

// Hand-written, with the habits of files edited by hand: short numbers (".75" and "0.75"),
// "-99.0", a four-character date, missing sections, "!!" comments.
const std::vector<std::string> messy = {
    kIdLine,
    "!! note before general",
    "*TREATMENTS                        -------------FACTOR LEVELS------------",
    "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
    " 1 1 0 0 Rainfed                    1  1  0  0  1  0  1  0  0  0  0  1  0",
    " 2 1 0 0 Irrigated                  1  1  0  0  1  0  1  0  0  0  0  1  0",
    "*CULTIVARS",
    "@C CR INGENO CNAME",
    " 1 MZ AB0001 EARLY WHITE",
    "*PLANTING DETAILS",
    "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL",
    " 1  2061 -99.0  7.20   .75     S     R    61     0     7   -99   -99   -99   -99   -99",
    "!! planting note",
    "*FERTILIZERS (INORGANIC)",
    "@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME",
    " 1    30 FE001 AP001  0.75  30.0   -99   -99   -99   -99   -99 Split",
    " 1    60 FE001 AP001     5    10   -99   -99   -99   -99   -99",
    "*HARVEST DETAILS",
    "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME",
    " 1 82300 GS000   -99   -99   100     0 HARVEST",
};

} // namespace

// The hand-written text is never compared with the output, since the first write may change its
// form. The comparison starts from the first written file: reading it and writing again must
// change neither tables nor bytes.
TEST_F(ReaderTest, MessyFileReachesAFixedPointAfterOneReadWrite)
{
    // The planting line carries most of the odd forms: " 2061" must end up as the date "02061",
    // "-99.0" as null and ".75" as 0.75.
    ASSERT_TRUE(read(messy).ok);
    // Each query has a fixed order, so two snapshots differ only when the stored values do.
    auto snapshot = [this] {
        std::vector<std::vector<QVariantList>> tables;
        for (const char *sql :
             {"SELECT * FROM Treatments ORDER BY TRTNO", "SELECT * FROM Cultivars ORDER BY LNCU",
              "SELECT * FROM Planting ORDER BY LNPLT", "SELECT * FROM Fertilization ORDER BY rowid",
              "SELECT * FROM FerLevelNames ORDER BY LNFER", "SELECT * FROM Harvest ORDER BY rowid",
              "SELECT * FROM HarLevelNames ORDER BY LNHAR"})
            tables.push_back(rows(QString::fromLatin1(sql)));
        return tables;
    };
    auto writeBack = [this](const QString &name) {
        exptables::WriteInputs inputs;
        exptables::SectionComments comments = state.comments;
        // Comments collected by a read begin with a line break, "\r\nt1" for example. It is
        // removed from a copy, so the state keeps its own text.
        exptables::dropLeadingLineBreaks(comments);
        inputs.comments = comments;
        inputs.notes = state.ExperimentNotes;
        const QString target = dir.filePath(name);
        const exptables::WriteResult written = exptables::WriteFile(db, target, inputs);
        EXPECT_TRUE(written.status.ok) << written.status.describe().toStdString();
        return written.contents;
    };
    // The tables are cleaned first so that rows of the previous read do not mix with the new ones.
    // An ASSERT in here leaves only the lambda, not the test.
    auto readBack = [this](const QByteArray &bytes) {
        ASSERT_TRUE(exptables::CleanDataBase_Partially(db).ok);
        ASSERT_TRUE(readBytes(bytes.toStdString()).ok);
    };

    const QByteArray first = writeBack(QStringLiteral("ABCD0701.MZX"));
    readBack(first);
    // Taken after reading the written file, not the hand-written one.
    const auto afterFirst = snapshot();
    // Written from the tables and comments that the read of first has just filled.
    const QByteArray second = writeBack(QStringLiteral("ABCD0701.MZX"));
    readBack(second);
    EXPECT_EQ(snapshot(), afterFirst);
    EXPECT_EQ(second, first); // written again, byte for byte the same
    // The messy forms were read as numbers and dates.
    EXPECT_EQ(rows(QStringLiteral("SELECT YRPLT, IEMRG, PLANTS, PLTPOP FROM Planting")),
              normalised({{"02061", QVariant(), 7.2, 0.75}}));
    // Either number of exclamation marks passes; what counts is that the note's text survives the
    // first write.
    EXPECT_TRUE(first.contains("!! planting note") || first.contains("! planting note"));
}
