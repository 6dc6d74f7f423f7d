// The identification the file commands store and the path they save under.
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/frame/identification.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace exptables;
using namespace ostrel::frame;

TEST(Identification, TargetPathFromTheCodes)
{
    // The Identification values stand in the order institute, site, experiment number, name, crop
    // code. The file name joins the first three, so UF, GA and 2601 give UFGA2601.
    struct Case {
        const char *name;
        Identification id;
        FileType type;
        QString current;
        QString expected;
    } cases[] = {
        {"opened file keeps its folder, upper-cases the name",
         {"uf", "ga", "2601", "", "mz"},
         FileType::Experimental,
         "/data/Maize/old.mzx",
         "/data/Maize/UFGA2601.MZX"},
        {"new file goes to the crop folder",
         {"UF", "GA", "2601", "", "MZ"},
         FileType::Experimental,
         "",
         "/suite/Maize/UFGA2601.MZX"},
        {"sequence",
         {"UF", "GA", "2601", "", ""},
         FileType::Sequence,
         "/s/A.SQX",
         "/s/UFGA2601.SQX"},
        {"seasonal",
         {"UF", "GA", "2601", "", ""},
         FileType::Seasonal,
         "/s/A.SNX",
         "/s/UFGA2601.SNX"},
        {"spatial", {"UF", "GA", "2601", "", ""}, FileType::Spatial, "/s/A.GSX", "/s/UFGA2601.GSX"},
        {"no crop, no path", {"UF", "GA", "2601", "", ""}, FileType::Experimental, "/s/A.MZX", ""},
        {"short number", {"UF", "GA", "261", "", "MZ"}, FileType::Experimental, "/s/A.MZX", ""},
        {"a separator in a code composes no path",
         {"U/", "GA", "2601", "", "MZ"},
         FileType::Experimental,
         "/s/A.MZX",
         ""},
        {"dots compose no path",
         {"UF", "..", "2601", "", "MZ"},
         FileType::Experimental,
         "/s/A.MZX",
         ""},
    };
    // Experimental files end in the crop code plus X, such as MZX, while the other types have
    // fixed endings and need no crop. The crop folder is used only when there is no current file.
    // An empty result means the codes make no valid file name.
    for (const Case &c : cases)
        EXPECT_EQ(composeTargetPath(c.id, c.type, c.current, "/suite/Maize"), c.expected) << c.name;
}

TEST(Identification, MissingValuesInOrder)
{
    Identification id;
    // Only the first missing value is reported. With everything empty that is the crop for an
    // experimental file, but the institute for a sequence, which asks for no crop.
    EXPECT_EQ(missingIdentificationMessage(id, FileType::Experimental), kSpecifyCrop);
    EXPECT_EQ(missingIdentificationMessage(id, FileType::Sequence), kSpecifyInstitute);
    id.cropCode = "MZ";
    id.SITEE = "GA";
    // The site is already filled in, yet the institute is still the one asked for.
    EXPECT_EQ(missingIdentificationMessage(id, FileType::Experimental), kSpecifyInstitute);
    id.INSTE = "UF";
    EXPECT_EQ(missingIdentificationMessage(id, FileType::Experimental), kSpecifyExperiment);
    id.EXPTNO = "2601";
    // A result of 0 means nothing is missing.
    EXPECT_EQ(missingIdentificationMessage(id, FileType::Experimental), 0);
}

TEST(Identification, StoredCodeAndNameLength)
{
    ebtest::TempDb t;
    Identification id{"UF", "GA", "2601", QString(75, 'n'), "MZ"};
    ASSERT_TRUE(storeIdentification(t.db(), id, FileType::Experimental).ok);
    // The second store must overwrite the code of the first: a seasonal file keeps "sn" whatever
    // its crop code is. The name of 75 characters is cut to 70.
    ASSERT_TRUE(storeIdentification(t.db(), id, FileType::Seasonal).ok);
    QSqlQuery q(t.db());
    ASSERT_TRUE(q.exec("SELECT INSTE, CODE, length(ENAME) FROM ExpDetails"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QString("sn"));
    EXPECT_EQ(q.value(2).toInt(), 70);
    EXPECT_FALSE(q.next()); // the one row is edited, not a second added
    // The seasonal store replaced the crop in CODE, so it is written again before loading. The
    // table holds it in lower case and loading returns it in upper case.
    ASSERT_TRUE(storeIdentification(t.db(), id, FileType::Experimental).ok);
    EXPECT_EQ(loadIdentification(t.db(), FileType::Experimental).cropCode, QString("MZ"));
    ASSERT_TRUE(q.exec("SELECT CODE FROM ExpDetails"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString("mz"));
}
