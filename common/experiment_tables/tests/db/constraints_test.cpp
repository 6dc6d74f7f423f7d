/*
 * Checks which rows the temporary database stores and which it refuses, by running inserts and
 * comparing the kind of refusal that comes back with the expected one. A refusal is a plain result
 * here, so an insert that is turned down can be the passing outcome. One test runs hand-written
 * cases at the edges of keys, ranges and types, one recreates a table and tries its rule again,
 * and one walks the schema itself, so a table added there is covered without being named. The
 * first and last undo their writes through a transaction per case or per table.
 */
#include "common/experiment_tables/tests/db/temp_db_fixture.h"

using platform::db::RefusalKind;

namespace
{

// One insert to try: `before` prepares the rows it may collide with, then `statement` runs with
// `values` bound to its placeholders, and `expected` is the outcome, with None meaning the row is
// stored. `before` must point at a text even when there is nothing to prepare, because the loop
// reads its first character.
struct StoreCase {
    const char *name;
    const char *before; // statement run first (may be empty)
    const char *statement;
    QVariantList values;
    RefusalKind expected;
    const char *message; // nullptr: any message
};

// The text expected for the refused ranges of ICLayers and SoilLayers. It is compared whole, so a
// change of wording in the schema must be made here too.
const char *const kInvalid = "Invalid entry.";

} // namespace

// Each case runs inside a transaction that is rolled back, so they do not meet.
TEST_F(TempDbTest, FieldRulesOfTheSectionAndLookupTables)
{
    // Many cases come in pairs that pin a rule from both sides. Treatment 1 with rotation 1 is
    // followed by rotation 2, which is stored, and by rotation 1 again, which is refused, so the
    // key is the pair and not the number alone. SWINIT takes 0 and 0.9 but not 0.95 or -1, while
    // -99 and Null are stored although they lie outside the range. Field identifiers collide even
    // when only the letter case differs. A level of 40000 is refused because a signed 16-bit
    // number ends at 32767, yet a water amount of 70000 is stored.
    const StoreCase cases[] = {
        // Unique and repeating level indexes.
        {"second cultivar level 1",
         "INSERT INTO Cultivars (LNCU) VALUES (1)",
         "INSERT INTO Cultivars (LNCU) VALUES (?)",
         {1},
         RefusalKind::DuplicateKey,
         nullptr},
        {"second fertilizer row of level 1",
         "INSERT INTO Fertilization (LNFER) VALUES (1)",
         "INSERT INTO Fertilization (LNFER) VALUES (?)",
         {1},
         RefusalKind::None,
         nullptr},
        {"field identifier shared by two levels",
         "INSERT INTO Fields (LNFLD, FLDNAM) VALUES (1, 'UFGA0001')",
         "INSERT INTO Fields (LNFLD, FLDNAM) VALUES (2, ?)",
         {"ufga0001"},
         RefusalKind::DuplicateKey,
         nullptr},
        {"treatment number again with another rotation",
         "INSERT INTO Treatments (TRTNO, ROTNO) VALUES (1, 1)",
         "INSERT INTO Treatments (TRTNO, ROTNO) VALUES (1, ?)",
         {2},
         RefusalKind::None,
         nullptr},
        {"treatment number and rotation again",
         "INSERT INTO Treatments (TRTNO, ROTNO) VALUES (1, 1)",
         "INSERT INTO Treatments (TRTNO, ROTNO) VALUES (1, ?)",
         {1},
         RefusalKind::DuplicateKey,
         nullptr},
        {"second general line of a simulation level",
         "INSERT INTO SimulationControl (LNSIM) VALUES (1)",
         "INSERT INTO SimulationControl (LNSIM) VALUES (?)",
         {1},
         RefusalKind::DuplicateKey,
         nullptr},
        {"second options line of a simulation level",
         "INSERT INTO SimulationControlOptions (LNSIM) VALUES (1)",
         "INSERT INTO SimulationControlOptions (LNSIM) VALUES (?)",
         {1},
         RefusalKind::None,
         nullptr},
        {"second management row of an irrigation level",
         "INSERT INTO IrrManagement (LNIR, IIRRI) VALUES (1, 'R')",
         "INSERT INTO IrrManagement (LNIR, IIRRI) VALUES (?, 'D')",
         {1},
         RefusalKind::DuplicateKey,
         nullptr},
        {"soil profile read twice",
         "INSERT INTO SoilLookup (Code) VALUES ('IBMZ910014')",
         "INSERT INTO SoilLookup (Code) VALUES (?)",
         {"IBMZ910014"},
         RefusalKind::DuplicateKey,
         nullptr},
        {"crop code twice",
         "INSERT INTO CropLookup (CODE) VALUES ('MZ')",
         "INSERT INTO CropLookup (CODE) VALUES (?)",
         {"MZ"},
         RefusalKind::DuplicateKey,
         nullptr},
        {"cultivar of a crop twice",
         "INSERT INTO CropCodesLookup (CODE, CROP) VALUES ('MZ', 'IB0001')",
         "INSERT INTO CropCodesLookup (CODE, CROP) VALUES ('MZ', ?)",
         {"IB0001"},
         RefusalKind::DuplicateKey,
         nullptr},
        {"same cultivar under another crop",
         "INSERT INTO CropCodesLookup (CODE, CROP) VALUES ('MZ', 'IB0001')",
         "INSERT INTO CropCodesLookup (CODE, CROP) VALUES ('FA', ?)",
         {"IB0001"},
         RefusalKind::None,
         nullptr},

        // Validation rules of the initial-conditions layers.
        {"SWINIT 0.9",
         "",
         "INSERT INTO ICLayers (SWINIT) VALUES (?)",
         {0.9},
         RefusalKind::None,
         nullptr},
        {"SWINIT 0",
         "",
         "INSERT INTO ICLayers (SWINIT) VALUES (?)",
         {0},
         RefusalKind::None,
         nullptr},
        {"SWINIT 0.95",
         "",
         "INSERT INTO ICLayers (SWINIT) VALUES (?)",
         {0.95},
         RefusalKind::ValidationRule,
         kInvalid},
        {"SWINIT -1",
         "",
         "INSERT INTO ICLayers (SWINIT) VALUES (?)",
         {-1},
         RefusalKind::ValidationRule,
         kInvalid},
        {"SWINIT -99",
         "",
         "INSERT INTO ICLayers (SWINIT) VALUES (?)",
         {-99},
         RefusalKind::None,
         nullptr},
        {"SWINIT null",
         "",
         "INSERT INTO ICLayers (SWINIT) VALUES (?)",
         {QVariant()},
         RefusalKind::None,
         nullptr},
        {"INH4 99999",
         "",
         "INSERT INTO ICLayers (INH4) VALUES (?)",
         {99999},
         RefusalKind::ValidationRule,
         kInvalid},
        {"INH4 99998.5",
         "",
         "INSERT INTO ICLayers (INH4) VALUES (?)",
         {99998.5},
         RefusalKind::None,
         nullptr},
        {"INO3 below zero",
         "",
         "INSERT INTO ICLayers (INO3) VALUES (?)",
         {-0.5},
         RefusalKind::ValidationRule,
         kInvalid},
        {"DLAYRI 10000",
         "",
         "INSERT INTO ICLayers (DLAYRI) VALUES (?)",
         {10000},
         RefusalKind::ValidationRule,
         kInvalid},

        // Soil-analysis layers: both ends of each range are inside.
        {"SABL 9999",
         "",
         "INSERT INTO SoilLayers (SABL) VALUES (?)",
         {9999},
         RefusalKind::None,
         nullptr},
        {"SADM 999.5",
         "",
         "INSERT INTO SoilLayers (SADM) VALUES (?)",
         {999.5},
         RefusalKind::ValidationRule,
         kInvalid},
        {"SAOC 99",
         "",
         "INSERT INTO SoilLayers (SAOC) VALUES (?)",
         {99},
         RefusalKind::None,
         nullptr},
        {"SANI 100",
         "",
         "INSERT INTO SoilLayers (SANI) VALUES (?)",
         {100},
         RefusalKind::ValidationRule,
         kInvalid},
        {"SASC 100",
         "",
         "INSERT INTO SoilLayers (SASC) VALUES (?)",
         {100},
         RefusalKind::None,
         nullptr},
        {"SAKE -98",
         "",
         "INSERT INTO SoilLayers (SAKE) VALUES (?)",
         {-98},
         RefusalKind::ValidationRule,
         kInvalid},

        // SLDP has no message of its own: the engine's message names the rule.
        {"SLDP 10000",
         "",
         "INSERT INTO Fields (SLDP) VALUES (?)",
         {10000},
         RefusalKind::ValidationRule,
         "The value of Fields.SLDP breaks its validation rule: BETWEEN 0 and 9999 or -99."},
        {"SLDP -99", "", "INSERT INTO Fields (SLDP) VALUES (?)", {-99}, RefusalKind::None, nullptr},

        // Zero-length text: refused in Treatments, IC_Water_Nitrogen, ICSoil and the lookups.
        {"empty TITLET",
         "",
         "INSERT INTO Treatments (TITLET) VALUES (?)",
         {""},
         RefusalKind::ZeroLength,
         nullptr},
        {"empty FLNAME",
         "",
         "INSERT INTO Fields (FLNAME) VALUES (?)",
         {""},
         RefusalKind::None,
         nullptr},
        {"empty SLNO of ICSoil",
         "",
         "INSERT INTO ICSoil (SLNO) VALUES (?)",
         {""},
         RefusalKind::ZeroLength,
         nullptr},
        {"empty IIRRI",
         "",
         "INSERT INTO IrrManagement (IIRRI) VALUES (?)",
         {""},
         RefusalKind::None,
         nullptr},
        {"empty lookup description",
         "",
         "INSERT INTO CodeLookup (Description) VALUES (?)",
         {""},
         RefusalKind::ZeroLength,
         nullptr},
        {"null lookup description",
         "",
         "INSERT INTO CodeLookup (Description) VALUES (?)",
         {QVariant()},
         RefusalKind::None,
         nullptr},

        // Values that do not fit their column.
        {"six characters in Text(5)",
         "",
         "INSERT INTO Planting (YRPLT) VALUES (?)",
         {"821101"},
         RefusalKind::TooLong,
         "The text is too long for Planting.YRPLT (at most 5 characters)."},
        {"level beyond 16 bits",
         "",
         "INSERT INTO Planting (LNPLT) VALUES (?)",
         {40000},
         RefusalKind::WrongType,
         nullptr},
        {"Long water amount",
         "",
         "INSERT INTO IC_Water_Nitrogen (Water) VALUES (?)",
         {70000},
         RefusalKind::None,
         nullptr},
        {"text in a quantity",
         "",
         "INSERT INTO Planting (PLTPOP) VALUES (?)",
         {"7.x"},
         RefusalKind::WrongType,
         nullptr},
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the prepared row and the tried row go together.
        // Without it the second case that prepares treatment 1 with rotation 1 would find that row
        // already there, and its preparation would break the key.
        platform::db::Transaction tx(db);
        if (*c.before)
            ok(QString::fromLatin1(c.before));
        const platform::db::Refusal r = run(QString::fromLatin1(c.statement), c.values);
        // Compared as numbers so that a failure prints both kinds, with the database's message
        // beside them. The check does not stop the test, so one wrong rule does not hide the
        // results of the later cases.
        EXPECT_EQ(int(r.kind), int(c.expected)) << r.message.toStdString();
        // A case without a message pins the kind only, which leaves the wording of that refusal
        // free to change.
        if (c.message) {
            EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        }
    }
}

// Recreating a table has to bring back its definition and not its rows. The row stored first makes
// the later count of 0 meaningful, since a table that was empty from the start would give 0 even
// if nothing had been recreated.
TEST_F(TempDbTest, IcSoilRecreatedKeepsItsColumnAndRule)
{
    ok(QStringLiteral("INSERT INTO ICSoil (SLNO) VALUES ('IBMZ910014')"));
    // Stops the test on failure, because the checks below would then describe the old table.
    ASSERT_TRUE(
        platform::db::recreateTable(db, exptables::tempDatabaseSchema(), QStringLiteral("ICSoil"))
            .ok);
    // The whole list is compared, so an extra column fails as well as a lost one.
    EXPECT_EQ(platform::db::tableColumns(db, QStringLiteral("ICSoil")),
              QStringList{QStringLiteral("SLNO")});
    EXPECT_EQ(platform::db::rowCount(db, QStringLiteral("ICSoil")), 0);
    // The column list cannot show whether the rule against zero-length text came back; only an
    // insert that breaks it can.
    EXPECT_EQ(run(QStringLiteral("INSERT INTO ICSoil (SLNO) VALUES ('')")).kind,
              RefusalKind::ZeroLength);
}

// Across every table: no column is required or has a default (a row of nothing but Nulls is
// stored as such), and a zero-length text is refused exactly in the lookup tables,
// IC_Water_Nitrogen, Treatments and the two tables made by a plain CREATE TABLE.
TEST_F(TempDbTest, NullEverywhereAndZeroLengthTextOnlyWhereAllowed)
{
    // Tables left out of this list are expected to store zero-length text, so a new table that
    // refuses it must be added here. The names are matched with letter case, exactly as the schema
    // spells them.
    const QStringList refusingEmpty{"SoilLookup",
                                    "SoilLookup_DistinctNames",
                                    "KAVELPRO",
                                    "WeatherLookup",
                                    "TotalWeatherLookup",
                                    "CodeLookup",
                                    "CropLookup",
                                    "CropCodesLookup",
                                    "CodeStageLookup",
                                    "IC_Water_Nitrogen",
                                    "Treatments",
                                    "FieldYears",
                                    "ICSoil"};
    // Runs on across all tables, so it must stay outside the loop.
    int textColumns = 0;
    for (const platform::db::Table &t : exptables::tempDatabaseSchema().tables) {
        SCOPED_TRACE(t.name.toStdString());
        // Covers the row of Nulls and all the column inserts of one table. Accepted rows pile up
        // in the table until the pass ends, and an insert that is refused must leave the
        // transaction open for the next column.
        platform::db::Transaction tx(db); // rolled back
        const QString table = platform::db::quoteIdentifier(t.name);
        // Names no column, so a required column without a default would make this insert fail, and
        // a column with a default would hold a value that the count below finds.
        ok(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        QStringList notNull;
        for (const platform::db::Column &c : t.columns)
            notNull << platform::db::quoteIdentifier(c.name) + QStringLiteral(" IS NOT NULL");
        // The conditions are joined by OR, so one filled column is enough to count the row; for
        // ICSoil the condition is just SLNO IS NOT NULL. This must come before the column inserts
        // below, whose stored rows hold a value and would be counted.
        EXPECT_EQ(values(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                             .arg(table, notNull.join(QStringLiteral(" OR ")))),
                  QVariantList{0});

        for (const platform::db::Column &c : t.columns) {
            if (c.type != platform::db::ColumnType::Text)
                continue;
            // Counted after the type check, so numeric columns stay out of the total compared at
            // the end.
            ++textColumns;
            SCOPED_TRACE(c.name.toStdString());
            // Sets one column and leaves the others Null. Rows of earlier columns do not get in
            // the way of a unique key, because SQLite treats Nulls in a unique index as different
            // from each other.
            const platform::db::Refusal r =
                run(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                        .arg(table, platform::db::quoteIdentifier(c.name)),
                    {QString(QLatin1String(""))});
            // The expectation depends on the table, not on the column: SLNO of ICSoil must be
            // refused as zero-length, while FLNAME of Fields must be stored. Another kind of
            // refusal, such as a duplicate key, fails in both cases.
            EXPECT_EQ(int(r.kind),
                      int(refusingEmpty.contains(t.name) ? platform::db::RefusalKind::ZeroLength
                                                         : platform::db::RefusalKind::None))
                << r.message.toStdString();
        }
    }
    // Counted by hand from the column lists, so a column that lost its text type shows up.
    EXPECT_EQ(textColumns, 164);
}
