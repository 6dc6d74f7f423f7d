/*
 * Builds the starting point that tests of the writer share: a database with the schema's tables,
 * one maize experiment in them, and the in-memory state that goes with those rows. SetUp opens the
 * connection on a path taken from the temporary suite, creates the tables, enters the crop look-up
 * and then calls fill, which enters the experiment and sets the state. The rows refer to each
 * other through level numbers, and the state repeats some of their texts, so a change to one value
 * often needs its counterpart changed too. Derived fixtures call this SetUp first and add their
 * own rows after it.
 */
#pragma once
// A quick experiment in a freshly built database on a temporary demo suite: the experiment the
// shipped example file holds (DEMO2603MZ), entered row by row.
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/file_writer/state.h"

#include "platform/db/tests/db_fixture.h"
#include "platform/testsupport/temp_suite.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// PrintTo has to stay inside Qt's namespace, because googletest finds it by argument-dependent
// lookup on QString, also where Qt is built with a namespace of its own.
QT_END_NAMESPACE

class QuickExperiment : public ::testing::Test
{
protected:
    // Each step needs the one before it: no table without an open connection, no row without a
    // table. A failed ASSERT leaves this function at once, so the rows are not tried on a database
    // that did not open.
    void SetUp() override
    {
        ASSERT_TRUE(connection.open(halvo::db::TempDbPath(suite.path()),
                                    platform::db::Connection::Mode::CreateIfMissing, true));
        // The tables without the look-up builders: the writer reads no look-up but the crop's.
        ASSERT_TRUE(platform::db::createSchema(db(), halvo::db::schema()));
        // The code and name here are the ones fill puts into the experiment and the state, and the
        // cultivar file is the one the suite holds under Genotype.
        insert("CropLookup", {"CODE", "Name", "KAVEL_Folder", "CultivarFile", "Location"},
               {"MZ", "MAIZE", "MAIZE", "MZKAV045.CUL", "Rovanta045 MZKAV045"});
        // A second crop with the cultivar file and location left unset, so the look-up holds more
        // than the experiment's own crop.
        insert("CropLookup", {"CODE", "Name", "KAVEL_Folder"}, {"RI", "RICE", "RICE"});
        fill();
    }
    // The handle is returned by value, but copies of a QSqlDatabase refer to the same connection,
    // so rows entered through one are seen through another.
    QSqlDatabase db() const { return connection.database(); }
    // Columns and values pair up by position, so both lists must keep the same length and order.
    void insert(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        dbtest::insertRow(db(), table, columns, values);
    }
    // The file is opened without text translation, so a test can compare the "\r\n" line ends as
    // they are stored. A file that cannot be opened gives "<missing>", which keeps it apart from
    // an empty one.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    void fill()
    {
        // An invalid variant marks a value as not given. A 0.0 in the rows below is a given value
        // and not the same thing.
        const QVariant none;
        insert("ExpDetails", {"INSTE", "SITEE", "EXPTNO", "CODE", "ENAME"},
               {"DE", "MO", "2603", "MZ", "DEMO QUICK MAIZE"});
        insert("GeneralInfo", {"PEOPLE", "ADDRESS", "SITE"},
               {"KAVEL45 demo team", "", "Demo Valley research farm"});
        // The LN columns name rows of the other tables by level: LNCU 1 is the Cultivars row with
        // LNCU 1, and LNFER 1 the Fertilization row whose column is called LNFERT. A 0 names no
        // level, and no row is entered below for those sections. LNSIM 1 picks the first of the
        // two simulation control levels.
        insert("Treatments",
               {"TRTNO", "ROTNO", "ROTOPT", "CRPNO", "TITLET", "LNCU", "LNFLD", "LNSA", "LNIC",
                "LNPLT", "LNIR", "LNFER", "LNRES", "LNCHE", "LNTIL", "LNENV", "LNHAR", "LNSIM"},
               {1, 1, 0, 0, "old", 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1});
        insert("Cultivars", {"LNCU", "CODE", "VARNO", "CNAME"},
               {1, "MZ", "KV0001", "Demo hybrid 500"});
        // SLDP, 120, equals the deepest layer bottom entered into SoilData below. The last three
        // columns are the ones not given.
        insert("Fields", {"LNFLD", "FLDNAM", "WSTA", "SLOPE", "FLOB", "DFDRN",  "FLDD",
                          "SFDRN", "FLST",   "SLTX", "SLDP",  "SLNO", "FLNAME", "XCRD",
                          "YCRD",  "ELEV",   "AREA", "SLEN",  "FLWR", "SLAS"},
               {1,
                "DEMO0001",
                "DEMO",
                "0",
                0.0,
                "DR000",
                0.0,
                0.0,
                "00000",
                "SL",
                120.0,
                "DEMO270001",
                "Demo Ridge field",
                -4.3,
                40.6,
                640.0,
                1.0,
                none,
                none,
                none});
        // Only the header of the initial conditions is entered, with no ICLayers rows: the layers
        // have to come from the SoilData rows and the water and nitrogen values in the state.
        insert("InitialConditions",
               {"LNIC", "PRCROP", "IDAYIC", "WRESR", "WRESND", "EFINOC", "EFNFIX", "ICWD", "ICRES",
                "ICREN", "ICREP", "ICRIP", "ICRID", "ICNAME"},
               {1, "MZ", "26110", none, none, 1.0, 1.0, none, none, none, none, none, none,
                "Maize stubble"});
        // SLB is the depth of a layer's bottom, not its thickness: 15, 30, 60 and 120 make layers
        // 15, 15, 30 and 60 thick. The rows carry no soil code or level, so they stand for the one
        // soil in use.
        for (const QVariantList &layer :
             {QVariantList{15.0, .07, .18, 1.5}, QVariantList{30.0, .07, .18, 1.52},
              QVariantList{60.0, .08, .19, 1.55}, QVariantList{120.0, .08, .18, 1.58}})
            insert("SoilData", {"SLB", "SLLL", "SDUL", "SBDM"}, layer);
        // Dates such as 26120 are a two-digit year and a day of the year: day 120 of 2026 is 30
        // April, as PLNAME says. "-99" is the mark for a missing value, here the emergence date.
        insert("Planting",
               {"LNPLT", "YRPLT", "IEMRG", "PLANTS", "PLTPOP", "PLME", "PLDS", "ROWSPC", "AZIR",
                "SDEPTH", "PLNAME"},
               {1.0, "26120", "-99", 7.0, 7.0, "S", "R", 75.0, 0.0, 5.0, "End of April"});
        insert("Irrigation", {"LNIR", "EFFIRX", "IRNAME"}, {1, 1.0, "One application"});
        // The date is held twice and both forms must agree: day 166 of 2026 is 15 June. TheOrder
        // repeats the day as a number.
        insert("IrrigApplications", {"LNIR", "IDLAPL", "DATE", "IRRCOD", "AMT", "TheOrder"},
               {1, "26166", "2026-06-15", "IR001", 30.0, 26166.0});
        // The fertilizer goes on at planting, so FDAY equals YRPLT above, 26120, and DATE gives
        // the same day as 2026-04-30.
        insert("Fertilization",
               {"LNFERT", "FDAY", "DATE", "IFTYPE", "FERCOD", "DFERT", "ANFER", "APFER", "AKFER",
                "ACFER", "AOFER", "FOCOD", "FERNAME", "TheOrder"},
               {1, "26120", "2026-04-30", "FE005", "AP002", 10.0, 50.0, none, none, none, none,
                none, "At planting", 26120.0});
        insert("Harvest", {"LNHAR", "HDATE", "HSTG", "HCOM", "HSIZ", "HPC", "HBPC", "HNAME"},
               {1, "-99", "GS000", none, none, 100.0, 0.0, "At maturity"});
        // Level 1 is the experiment's own control and level 2 the potential yield run. They differ
        // in title, in the water and nitrogen switches, and in irrigation and fertilizer
        // management, which level 2 turns off with "N". The other values are the same for both.
        // The treatment names level 1 only.
        for (int level : {1, 2}) {
            const bool potential = level == 2;
            // The simulation starts on day 110, the day of the initial conditions and ten days
            // before planting on day 120.
            insert("SimulationControl",
                   {"LNSIM", "TITCOM", "NYRS", "NREPSQ", "ISIMI", "YRSIM", "RSEED", "TITSIM"},
                   {level, "GE", 1, 1, "S", "26110", 2150.0,
                    potential ? "Yield Potential" : "DEMO QUICK MAIZE"});
            insert("SimulationControlOptions",
                   {"LNSIM", "TITOPT", "ISWWAT", "ISWNIT", "ISWSYM", "ISWPHO", "ISWPOT", "ISWDIS",
                    "ISCHEM", "ISTILL"},
                   {level, "OP", potential ? "N" : "Y", potential ? "N" : "Y", "N", "N", "N", "N",
                    "N", "N"});
            insert("SimulationControlMethods",
                   {"LNSIM", "TITMET", "MEWTH", "MESIC", "MELI", "MEEVP", "MEINF", "MEPHO", "HYDRO",
                    "NSWIT", "MESOM"},
                   {level, "ME", "M", "M", "E", "R", "S", "C", "R", 1, "G"});
            insert("SimulationControlManagement",
                   {"LNSIM", "TITMAT", "IPLTI", "IIRRI", "IFERI", "IRESI", "IHARI"},
                   {level, "MA", "R", potential ? "N" : "R", potential ? "N" : "R", "N", "M"});
            insert("SimulationControlOutputs",
                   {"LNSIM", "TITOUT", "IOX", "IDETO", "IDETS", "FROP", "IDETG", "IDETC", "IDETW",
                    "IDETN", "IDETP", "IDETD", "IDETL", "CHOUT", "OPOUT"},
                   {level, "OU", "N", "Y", "Y", 1, "Y", "N", "N", "N", "N", "N", "N", "N", "N"});
            // The automatic planting window, days 110 to 160, includes the planting day 120.
            insert("AutoManagementPlanting",
                   {"LNSIM", "TITPLA", "PWDINF", "PWDINL", "SWPLTL", "SWPLTH", "SWPLTD", "PTX",
                    "PTTN"},
                   {level, "PL", "26110", "26160", 40.0, 100.0, 30.0, 40.0, 10.0});
            insert(
                "AutoManagementIrrigation",
                {"LNSIM", "TITIRR", "DSOIL", "THETAC", "IEPT", "IOFF", "IAME", "AIRAMT", "EFFIRR"},
                {level, "IR", 30.0, 50.0, 100.0, "GS000", "IR001", 10.0, 1.0});
            insert("AutoManagementNitrogen",
                   {"LNSIM", "TITNIT", "DSOILN", "SOILNC", "SOILNX", "NCODE", "NEND"},
                   {level, "NI", 30.0, 50.0, 25.0, "FE001", "GS000"});
            insert("AutoManagementResidues", {"LNSIM", "TITRES", "RIP", "NRESDL", "DRESMG"},
                   {level, "RE", 100.0, 1.0, 20.0});
            insert("AutoManagementHarvest", {"LNSIM", "TITHAR", "HDLAY", "HLATE", "HPP", "HRP"},
                   {level, "HA", 0.0, "26365", 100.0, 0.0});
        }
        // The flags are filled by position, so their order matters; the seventh is the only one
        // that is off.
        state.flags = {true, true, true, true, true, true, false, true};
        // The state keeps each box as text and as a number. Nothing here derives one from the
        // other, so "60" and 60, and "25" and 25, must be changed together.
        state.waterText = "60";
        state.nitrogenText = "25";
        state.water = 60;
        state.nitrogen = 25;
        // The crop name and code repeat the first CropLookup row, and the code also stands in
        // ExpDetails and Cultivars. The experiment name below equals ENAME and the title of
        // simulation level 1.
        state.cropName = "MAIZE";
        state.cropCode = "MZ";
        state.experimentName = "DEMO QUICK MAIZE";
    }

    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, then the suite its database path is taken from. The list has no Halvo
    // work folder, so a test that saves there creates it, and DEMO2603.MZX is not among the maize
    // files.
    testsupport::TempSuite suite{"DETAIL.CDE",
                                 "Database/",
                                 "Documentation/KAVEL References/",
                                 "Documentation/KAVELv35/",
                                 "Documentation/KAVELv45/",
                                 "Documentation/Model References/",
                                 "Documentation/Model References/Crop model/",
                                 "Documentation/Model References/Crop model/Phenology/",
                                 "Documentation/Systems References/",
                                 "Documentation/Update/",
                                 "Economic/",
                                 "GRSTAGE.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX",
                                 "Pest/",
                                 "Seasonal/",
                                 "Sequence/",
                                 "Simulation.cde",
                                 "Skins/",
                                 "Soil/DE.SOL",
                                 "Soil/SOIL.SOL",
                                 "Spatial/",
                                 "StdData/",
                                 "Sunflower/",
                                 "Tools/Cultivar/",
                                 "Tools/Druma/",
                                 "Tools/Fentro/",
                                 "Tools/GLUE/",
                                 "Tools/Halvo/Default_File.txt",
                                 "Tools/Morvit/",
                                 "Tools/Olbrek/Demo/",
                                 "Tools/Ostrel/Simulate.def",
                                 "Tools/Ostrel/Simulate_Seasonal.def",
                                 "Tools/Ostrel/Simulate_Sequence.def",
                                 "Tools/Sens/",
                                 "Tools/Skyrel/Sounds/",
                                 "Tools/Skyrel/data/",
                                 "Weather/Climate/",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH",
                                 "Weather/Generated/",
                                 "Weather/History/",
                                 "Weather/History/Integrated/",
                                 "Weather/Monthly/",
                                 "Weather/Spectral/"};
    platform::db::Connection connection;
    // Belongs to the rows in the database and is passed with them to the writer and the reader.
    // After a test opens another file, the values set in fill can no longer be counted on.
    halvo::writer::QuickState state;
};
