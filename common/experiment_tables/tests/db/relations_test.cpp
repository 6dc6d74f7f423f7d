#include "common/experiment_tables/tests/db/temp_db_fixture.h"

using platform::db::RefusalKind;

namespace
{

// Treatment 1 uses field 1, cultivar 1 and fertilizer level 2, whose two applications hang
// below it; treatment 2 uses field 2 only.
const char *const kExperiment[] = {
    "INSERT INTO Fields (LNFLD, FLDNAM) VALUES (1, 'UFGA0001'), (2, 'UFGA0002')",
    "INSERT INTO Cultivars (LNCU, CODE, VARNO) VALUES (1, 'MZ', 'IB0001')",
    "INSERT INTO FerLevelNames (LNFER, FERNAME) VALUES (2, 'Split')",
    "INSERT INTO Fertilization (LNFER, FDAY, ANFER) VALUES (2, '0', 40), (2, '30', 60)",
    "INSERT INTO FerManagement (LNFER, IFERI) VALUES (2, 'D')",
    "INSERT INTO Treatments (TRTNO, ROTNO, TITLET, LNFLD, LNCU, LNFER) "
    "VALUES (1, 1, 'Split N', 1, 1, 2), (2, 1, 'No N', 2, NULL, NULL)",
};

} // namespace

class RelationsTest : public TempDbTest
{
protected:
    void SetUp() override
    {
        TempDbTest::SetUp();
        for (const char *sql : kExperiment)
            ok(QString::fromLatin1(sql));
        const exptables::RelationsResult r = exptables::SetRelations(db);
        ASSERT_TRUE(r.status.ok) << r.status.message.toStdString();
        ASSERT_TRUE(r.orphans.isEmpty()) << platform::db::describeOrphans(r.orphans).toStdString();
    }
};

TEST_F(RelationsTest, RenumberingALevelCarriesIntoTreatmentsAndApplications)
{
    ok(QStringLiteral("UPDATE FerLevelNames SET LNFER = 5 WHERE LNFER = 2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT LNFER FROM Treatments ORDER BY rowid")),
              (QStringList{"5", "null"}));
    EXPECT_EQ(values(QStringLiteral("SELECT LNFER FROM Fertilization ORDER BY rowid")),
              (QVariantList{5, 5}));
    // The management table is not related and keeps the old number.
    EXPECT_EQ(values(QStringLiteral("SELECT LNFER FROM FerManagement")), QVariantList{2});
}

TEST_F(RelationsTest, LevelInUseCannotBeDeletedAndLevelZeroDoesNotExist)
{
    EXPECT_EQ(run(QStringLiteral("DELETE FROM Fields WHERE LNFLD = 1")).kind,
              RefusalKind::Relation);
    EXPECT_EQ(run(QStringLiteral("DELETE FROM FerLevelNames WHERE LNFER = 2")).kind,
              RefusalKind::Relation);
    ok(QStringLiteral("UPDATE Treatments SET LNFLD = 2 WHERE TRTNO = 1"));
    ok(QStringLiteral("DELETE FROM Fields WHERE LNFLD = 1"));
    // Applications first, then their level.
    ok(QStringLiteral("UPDATE Treatments SET LNFER = NULL"));
    ok(QStringLiteral("DELETE FROM Fertilization WHERE LNFER = 2"));
    ok(QStringLiteral("DELETE FROM FerLevelNames WHERE LNFER = 2"));

    // A factor a treatment does not use is Null; 0 names a level that does not exist.
    const char *const factors[] = {"LNCU",  "LNFLD", "LNSA",  "LNIC",  "LNPLT", "LNIR", "LNFER",
                                   "LNRES", "LNCHE", "LNTIL", "LNENV", "LNHAR", "LNSIM"};
    for (const char *f : factors) {
        SCOPED_TRACE(f);
        const QString sql = QStringLiteral("UPDATE Treatments SET %1 = ? WHERE TRTNO = 2")
                                .arg(QString::fromLatin1(f));
        EXPECT_EQ(run(sql, {QVariant()}).kind, RefusalKind::None);
        EXPECT_EQ(run(sql, {0}).kind, RefusalKind::Relation);
    }
    EXPECT_EQ(run(QStringLiteral("INSERT INTO SoilLayers (LNSA, SABL) VALUES (0, 10)")).kind,
              RefusalKind::Relation);
    EXPECT_EQ(run(QStringLiteral("INSERT INTO SimulationControlOptions (LNSIM) VALUES (3)")).kind,
              RefusalKind::Relation);
}

TEST_F(RelationsTest, SwitchingIsIdempotentAndReportsOrphans)
{
    // Off: the tables take rows in any order, as a file is read into them.
    ASSERT_TRUE(exptables::DeleteRelations(db).ok);
    ASSERT_TRUE(exptables::DeleteRelations(db).ok);
    EXPECT_FALSE(exptables::relationsEnforced(db));
    ok(QStringLiteral("INSERT INTO Treatments (TRTNO, ROTNO, LNCU) VALUES (3, 1, 7)"));

    exptables::RelationsResult r = exptables::SetRelations(db);
    ASSERT_TRUE(r.status.ok);
    ASSERT_EQ(r.orphans.size(), 1);
    EXPECT_EQ(r.orphans[0].table, QStringLiteral("Treatments"));
    EXPECT_EQ(r.orphans[0].column, QStringLiteral("LNCU"));
    EXPECT_EQ(r.orphans[0].key.toInt(), 7);
    EXPECT_EQ(r.orphans[0].relation, QStringLiteral("CuTreatment"));
    // Every other relation holds from now on.
    EXPECT_EQ(
        run(QStringLiteral("INSERT INTO Treatments (TRTNO, ROTNO, LNFLD) VALUES (4, 1, 9)")).kind,
        RefusalKind::Relation);

    // Again: the same report, nothing else changes.
    r = exptables::SetRelations(db);
    EXPECT_TRUE(r.status.ok);
    EXPECT_EQ(r.orphans.size(), 1);
    EXPECT_TRUE(exptables::relationsEnforced(db));
}

TEST_F(TempDbTest, DeleteRelationsOnANewDatabaseAndItsFailureMessage)
{
    EXPECT_TRUE(exptables::DeleteRelations(db).ok);
    EXPECT_TRUE(exptables::SetRelations(db).status.ok);
    // Inside an unfinished change the switch cannot happen; the message names the real file.
    platform::db::Transaction tx(db);
    const platform::Status st = exptables::DeleteRelations(db);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message, exptables::internalDatabaseProblemMessage(path));
    EXPECT_TRUE(st.message.contains(QStringLiteral("OSTRELTEMP2.db")));
    EXPECT_TRUE(st.message.startsWith(
        QStringLiteral("There is a problem with internal database. Please delete file ")));
}

TEST_F(TempDbTest, TheThirtyOneRelationsAreDeclared)
{
    const platform::db::Schema &schema = exptables::tempDatabaseSchema();
    ASSERT_EQ(schema.relations.size(), 31);
    int declared = 0;
    for (const platform::db::Table &t : schema.tables)
        declared += values(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('%1') "
                                          "WHERE on_update = 'CASCADE' AND on_delete = 'NO ACTION'")
                               .arg(t.name))
                        .value(0)
                        .toInt();
    EXPECT_EQ(declared, 31);
    // Thirteen from Treatments, one per factor.
    EXPECT_EQ(values(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('Treatments')")),
              QVariantList{13});
}

namespace
{

struct RelationCase {
    const char *name;
    const char *primary;
    const char *foreign;
    const char *key;
};

// The relations as the experiment builder has always named them, written out here by hand so
// that a relation tied to the wrong table or key in the schema shows up.
const RelationCase kRelations[] = {
    {"FieldTreatment", "Fields", "Treatments", "LNFLD"},
    {"ICTreatment", "InitialConditions", "Treatments", "LNIC"},
    {"IC_Layers", "InitialConditions", "ICLayers", "LNIC"},
    {"CuTreatment", "Cultivars", "Treatments", "LNCU"},
    {"PLTTreatment", "Planting", "Treatments", "LNPLT"},
    {"IRR_Applications", "Irrigation", "IrrigApplications", "LNIR"},
    {"IRTreatment", "Irrigation", "Treatments", "LNIR"},
    {"ChemTreatment", "ChemLevelNames", "Treatments", "LNCHE"},
    {"ENVTreatment", "EnvLevelNames", "Treatments", "LNENV"},
    {"FERTreatment", "FerLevelNames", "Treatments", "LNFER"},
    {"HARTreatment", "HarLevelNames", "Treatments", "LNHAR"},
    {"RESTreatment", "ResLevelNames", "Treatments", "LNRES"},
    {"SATreatment", "SoilAnalysis", "Treatments", "LNSA"},
    {"TILTreatment", "TillLevelNames", "Treatments", "LNTIL"},
    {"SimTreatment", "SimulationControl", "Treatments", "LNSIM"},
    {"Chem_Applications", "ChemLevelNames", "Chemicals", "LNCHE"},
    {"ENV_Applications", "EnvLevelNames", "EnvironMod", "LNENV"},
    {"FER_Applications", "FerLevelNames", "Fertilization", "LNFER"},
    {"HAR_Applications", "HarLevelNames", "Harvest", "LNHAR"},
    {"RES_Applications", "ResLevelNames", "Residue", "LNRES"},
    {"SA_Applications", "SoilAnalysis", "SoilLayers", "LNSA"},
    {"Till_Applications", "TillLevelNames", "Tillage", "LNTIL"},
    {"Sim1", "SimulationControl", "SimulationControlManagement", "LNSIM"},
    {"Sim2", "SimulationControl", "SimulationControlMethods", "LNSIM"},
    {"Sim3", "SimulationControl", "SimulationControlOptions", "LNSIM"},
    {"Sim4", "SimulationControl", "SimulationControlOutputs", "LNSIM"},
    {"Sim5", "SimulationControl", "AutoManagementHarvest", "LNSIM"},
    {"Sim6", "SimulationControl", "AutoManagementIrrigation", "LNSIM"},
    {"Sim7", "SimulationControl", "AutoManagementNitrogen", "LNSIM"},
    {"Sim8", "SimulationControl", "AutoManagementPlanting", "LNSIM"},
    {"Sim9", "SimulationControl", "AutoManagementResidues", "LNSIM"},
};

} // namespace

// Each relation, on its own: a row can only name a level that exists, renumbering the level
// carries into the row, and the level cannot go while the row uses it. Then, with the
// relations off, one row per relation naming a missing level is reported under the
// relation's name by SetRelations.
TEST_F(TempDbTest, EveryRelationTiesItsLevelTableToItsRows)
{
    ASSERT_TRUE(exptables::SetRelations(db).status.ok);
    for (const RelationCase &c : kRelations) {
        SCOPED_TRACE(c.name);
        const QString primary = QString::fromLatin1(c.primary);
        const QString foreign = QString::fromLatin1(c.foreign);
        const QString key = QString::fromLatin1(c.key);
        platform::db::Transaction tx(db); // rolled back: the cases do not meet
        ok(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(primary, key));
        ok(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(foreign, key));
        EXPECT_EQ(run(QStringLiteral("INSERT INTO %1 (%2) VALUES (2)").arg(foreign, key)).kind,
                  RefusalKind::Relation);
        ok(QStringLiteral("UPDATE %1 SET %2 = 3").arg(primary, key));
        EXPECT_EQ(values(QStringLiteral("SELECT %2 FROM %1").arg(foreign, key)), QVariantList{3});
        EXPECT_EQ(run(QStringLiteral("DELETE FROM %1").arg(primary)).kind, RefusalKind::Relation);
    }

    ASSERT_TRUE(exptables::DeleteRelations(db).ok);
    QStringList expected;
    for (const RelationCase &c : kRelations) {
        ok(QStringLiteral("INSERT INTO %1 (%2) VALUES (7)")
               .arg(QString::fromLatin1(c.foreign), QString::fromLatin1(c.key)));
        expected << QStringLiteral("%1 %2.%3 -> %4")
                        .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.foreign),
                             QString::fromLatin1(c.key), QString::fromLatin1(c.primary));
    }
    const exptables::RelationsResult r = exptables::SetRelations(db);
    ASSERT_TRUE(r.status.ok);
    QStringList reported;
    for (const platform::db::Orphan &o : r.orphans)
        reported
            << QStringLiteral("%1 %2.%3 -> %4").arg(o.relation, o.table, o.column, o.primaryTable);
    expected.sort();
    reported.sort();
    EXPECT_EQ(reported, expected);
}
