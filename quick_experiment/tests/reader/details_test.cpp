// The experiment details model: the box checks, the crop and cultivar choice, the station and
// soil choice, and the water and nitrogen steps, on the writer's fixture experiment.
#include "quick_experiment/core/details/details.h"

#include "platform/testsupport/comma_locale.h"
#include "quick_experiment/tests/writer/quick_fixture.h"

#include <QLocale>

#include <QSqlQuery>

using namespace halvo;

namespace
{

// Each check returns an empty string to accept a text and a message to refuse it, so a true in the
// table means accepted. "101" is one above the water limit of 100 but fine as nitrogen, and "1001"
// is one above the nitrogen limit of 1000 yet a valid experiment number. The number box takes four
// digits: "-123" has four characters and is still refused, and an empty text passes the two
// amounts but not the number.
TEST(DetailsChecks, BoxesAsTheirLabelsSay)
{
    struct Case {
        const char *text;
        bool water, nitrogen, number;
    };
    const Case cases[] = {
        {"", true, true, false},     {"100", true, true, false},   {"101", false, true, false},
        {"1000", false, true, true}, {"1001", false, false, true}, {"12a", false, false, false},
        {"-1", false, false, false}, {"2601", false, false, true}, {"-123", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(details::waterCheck(t).isEmpty(), c.water);
        EXPECT_EQ(details::nitrogenCheck(t).isEmpty(), c.nitrogen);
        EXPECT_EQ(details::numberCheck(t).isEmpty(), c.number);
    }
    // The messages are compared exactly: the water message has no full stop, the other two do.
    EXPECT_EQ(details::waterCheck("101"), QStringLiteral("Invalid entry"));
    EXPECT_EQ(details::nitrogenCheck("1001"), QStringLiteral("Invalid entry."));
    EXPECT_EQ(details::numberCheck("123"), QStringLiteral("Invalid number."));
}

// Typed numbers read with '.' as the decimal point under any locale: a German user's "1.500" is
// one and a half (not 1500), and "1,5" is refused rather than guessed.
TEST(DetailsChecks, TypedNumbersIgnoreTheLocale)
{
    testsupport::CommaDecimalLocale comma;
    // A default-constructed QLocale copies the current default, which line by line below is
    // replaced by German and then put back. The checks in between are EXPECT, which carry on after
    // a failure; an ASSERT there could return early and leave German set for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    // An empty text has no number here, although the water and nitrogen checks accept it, so those
    // checks treat an empty box separately from one that cannot be read. Blanks around a number
    // are ignored, as " 60 " shows.
    const Case cases[] = {
        {"1.500", 1.5},
        {"12.345", 12.345},
        {" 60 ", 60.0},
        {"-99", -99.0},
        {"+2.5", 2.5},
        {"1,5", std::nullopt},
        {"1.500,5", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(details::boxNumber(QString::fromLatin1(c.text)), c.value);
    }
    // 12.345 kg N is accepted as twelve and a third kilograms, not refused as 12345.
    EXPECT_TRUE(details::nitrogenCheck(QStringLiteral("12.345")).isEmpty());
    // Both 1.5 and 15 would lie under the limit of 100, so this refusal can only come from the
    // comma.
    EXPECT_FALSE(details::waterCheck(QStringLiteral("1,5")).isEmpty());
    QLocale::setDefault(before);
    // Without a comma locale on the machine the test still passes on its QLocale part, and the log
    // tells why the other part did not apply.
    if (!comma.active())
        GTEST_LOG_(INFO) << "comma locale not made: " << comma.reason();
}

class Details : public QuickExperiment
{
protected:
    void SetUp() override
    {
        QuickExperiment::SetUp();
        insert("CodeLookup", {"Type", "Code", "Description"},
               {"Crop and Weed Species", "MZ", "Maize"});
        // The list text has no blanks before the bracket, while the loaded box shows three; the
        // tests below rely on that difference.
        insert("CropCodesLookup", {"Crop", "Name", "Code", "Description", "Code_Description"},
               {"MZ", "MAIZE", "KV0001", "Demo hybrid 500", "Demo hybrid 500(KV0001)"});
        insert("CropCodesLookup", {"Crop", "Name", "Code", "Description", "Code_Description"},
               {"MZ", "MAIZE", "KV0002", "Late hybrid", "Late hybrid(KV0002)"});
        insert("WeatherLookup", {"Code", "Description", "Station"},
               {"DEMO", "Demo Valley", "DEMO"});
        insert("TotalWeatherLookup", {"Code", "Description", "Type"},
               {"DEMO2601", "Demo Valley", "Daily"});
        insert("SoilLookup", {"SoilCode", "Depth", "SoilDesc"}, {"DEMO270001", "120", "Ridge"});
    }
    // Gives the first column of the first row, or an invalid QVariant when the statement fails or
    // finds no row; that converts to 0 or to an empty text.
    QVariant value(const QString &sql)
    {
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
};

TEST_F(Details, LoadShowsTheExperiment)
{
    state.water = 0; // a stored 0 loads as 100
    state.nitrogen = 40;
    // The model works on the fixture's own state, so the flags and amounts it sets can be read
    // from state directly.
    details::ExperimentDetails d(db(), state);
    const details::Boxes b = d.load();
    EXPECT_EQ(b.institute + b.site + b.number, QStringLiteral("DEMO2603"));
    EXPECT_EQ(b.crop, QStringLiteral("MAIZE"));
    EXPECT_EQ(b.cultivar, QStringLiteral("Demo hybrid 500   (KV0001)"));
    EXPECT_EQ(b.stationName, QStringLiteral("Demo Valley"));
    EXPECT_EQ(b.soilName, QStringLiteral("Ridge"));
    EXPECT_EQ(b.water, QStringLiteral("100"));
    EXPECT_EQ(b.nitrogen, QStringLiteral("40"));
    EXPECT_TRUE(state.flags.cultivar);
    EXPECT_TRUE(state.flags.initialConditions);
    // The list opens with an empty entry, followed by the weather file whose code begins with the
    // station's, DEMO.
    EXPECT_EQ(d.weatherFileCodes(), (QStringList{QString(), QStringLiteral("DEMO2601")}));
    EXPECT_EQ(d.caption(QStringLiteral("Experiment Details ")),
              QStringLiteral("Experiment Details - HALVO/DEMO2603.MZX(Experimental File)"));
}

// The stored cultivar is shown by its trimmed description, three blanks and its code in
// brackets, or "No description" alone; the stored row and its level stay whether or not the
// list holds that text.
TEST_F(Details, StoredCultivarShownByDescriptionAndCode)
{
    const struct {
        const char *description, *listText, *shown;
    } cases[] = {
        {"Demo hybrid 500     ", "Demo hybrid 500(KV0001)", "Demo hybrid 500   (KV0001)"},
        {"No description", "No description(KV0001)", "No description"},
        {"Demo hybrid 500", "Demo hybrid 500   (KV0001)", "Demo hybrid 500   (KV0001)"},
    };
    // Read before any load, as the stored name the first two cases must leave alone. The case
    // whose list text equals the shown text skips that comparison and comes last, so the others
    // start from the untouched row.
    const QString cname = value("SELECT CNAME FROM Cultivars").toString();
    for (const auto &c : cases) {
        QSqlQuery q(db());
        // The database is not reset between cases; each pass overwrites both columns, so nothing
        // of the previous case remains in this row.
        q.prepare("UPDATE CropCodesLookup SET Description = ?, Code_Description = ? WHERE "
                  "Code = 'KV0001'");
        q.addBindValue(QString(c.description));
        q.addBindValue(QString(c.listText));
        ASSERT_TRUE(q.exec());
        details::ExperimentDetails d(db(), state);
        EXPECT_EQ(d.load().cultivar, QString(c.shown)) << c.description;
        EXPECT_TRUE(state.flags.cultivar) << c.description;
        EXPECT_EQ(value("SELECT VARNO FROM Cultivars").toString(), QStringLiteral("KV0001"));
        EXPECT_EQ(value("SELECT LNCU FROM Treatments").toInt(), 1);
        if (QString(c.listText) != c.shown) { // the row is not the list's: kept as stored
            EXPECT_EQ(value("SELECT CNAME FROM Cultivars").toString(), cname) << c.description;
        }
    }
}

TEST_F(Details, CropAndCultivarChoice)
{
    details::ExperimentDetails d(db(), state);
    d.load();
    // Seven identification characters: the crop is refused and emptied.
    d.setNumber(QStringLiteral("260"));
    EXPECT_EQ(d.cropChanged(QStringLiteral("MAIZE")),
              QStringLiteral("Please Specify Experiment Identifier."));
    EXPECT_TRUE(d.boxes().crop.isEmpty());
    // The fourth digit makes the identifier eight characters again, and the number reaches
    // ExpDetails at once, without a separate save.
    d.setNumber(QStringLiteral("2603"));
    EXPECT_EQ(value("SELECT EXPTNO FROM ExpDetails").toString(), QStringLiteral("2603"));

    // Another cultivar edits the one row; one character counts as none.
    d.cultivarChanged(QStringLiteral("Late hybrid(KV0002)"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Cultivars").toInt(), 1);
    EXPECT_EQ(value("SELECT VARNO FROM Cultivars").toString(), QStringLiteral("KV0002"));
    EXPECT_EQ(value("SELECT PRCROP FROM InitialConditions").toString(), QStringLiteral("MZ"));
    // Removing the cultivar changes three things together: the row goes, the first treatment's
    // level drops to 0 and the flag clears. Otherwise the treatment would name a level that has no
    // row.
    d.cultivarChanged(QStringLiteral(" "));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Cultivars").toInt(), 0);
    EXPECT_EQ(value("SELECT LNCU FROM Treatments ORDER BY rowid LIMIT 1").toInt(), 0);
    EXPECT_FALSE(state.flags.cultivar);
    // With the row gone, this choice has to create one again, where the earlier change only edited
    // it.
    d.cultivarChanged(QStringLiteral("Demo hybrid 500(KV0001)"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Cultivars").toInt(), 1);
    EXPECT_TRUE(state.flags.cultivar);
}

TEST_F(Details, StationSoilWaterAndNitrogen)
{
    details::ExperimentDetails d(db(), state);
    d.load();
    d.stationCodeChanged(QStringLiteral("-99"));
    EXPECT_EQ(d.weatherFileCodes(), (QStringList{QString(), QStringLiteral("0000")}));
    // Choosing by name returns the station's code, and it is the code that goes into Fields.
    EXPECT_EQ(d.stationNameChanged(QStringLiteral("Demo Valley")), QStringLiteral("DEMO"));
    EXPECT_EQ(value("SELECT WSTA FROM Fields").toString(), QStringLiteral("DEMO"));

    // Soil "-99": no layers; valid values are kept, refused ones leave the last valid value.
    d.soilIdChanged(QStringLiteral("-99"));
    EXPECT_FALSE(state.flags.initialConditions);
    d.waterChanged(QStringLiteral("100"));
    EXPECT_EQ(state.water, 100);
    // 100 is the last accepted value, so 101 leaves state.water at 100.
    d.waterChanged(QStringLiteral("101"));
    EXPECT_EQ(state.water, 100);
    d.nitrogenChanged(QStringLiteral("1000"));
    EXPECT_EQ(state.nitrogen, 1000);
    d.nitrogenChanged(QStringLiteral("1001"));
    EXPECT_EQ(state.nitrogen, 1000);
    // The typed text is kept even when refused, so nitrogenText reads "1001" while nitrogen stays
    // at 1000; the two need not agree.
    EXPECT_EQ(state.nitrogenText, QStringLiteral("1001"));

    // A soil the soil file lacks: its layers cannot be calculated.
    EXPECT_EQ(
        d.soilIdChanged(QStringLiteral("DEMO270001")),
        QStringLiteral("Soil layers cannot be calculated for this soil. Select another soil."));
    // The message concerns the layers alone: the soil's code is still stored in the field and the
    // initial conditions flag comes back on, while SoilData stays empty.
    EXPECT_TRUE(state.flags.initialConditions);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SoilData").toInt(), 0);
    EXPECT_EQ(value("SELECT SLNO FROM Fields").toString(), QStringLiteral("DEMO270001"));
}

TEST_F(Details, GeneralInformationKeepsOneRow)
{
    // No load() is called here: the general information is read and stored without it.
    details::ExperimentDetails d(db(), state);
    EXPECT_EQ(d.generalInfo().people, QStringLiteral("KAVEL45 demo team"));
    ASSERT_TRUE(
        d.storeGeneralInfo({QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("S")}));
    // The fixture already has a row, so a count of 1 shows that storing replaces it rather than
    // adding a second.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GeneralInfo").toInt(), 1);
    EXPECT_EQ(d.generalInfo(), (details::GeneralInfo{"P", "A", "S"}));
}

} // namespace
