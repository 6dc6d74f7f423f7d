// Every section of an experiment, two levels each, written with the writer, read back into an
// emptied database with the real simulation-controls readers, and written again.
//
// The tables must come back equal under these normalisations, and no others:
//  - a missing value and the missing-value mark are the same: Null == -99 == "-99" == "";
//  - numbers compare by value at single precision (the tables hold 4-byte reals);
//  - texts compare without surrounding blanks (codes read as written keep the blanks of their
//    columns: "ABCD" comes back as "ABCD    ", a simulation code "-99" as "  -99");
//  - rows compare as a set: the writer orders layers by depth, applications by date.
#include "common/experiment_tables/expfile/writer.h"
#include "common/experiment_tables/expread/experiment_reader.h"
#include "common/experiment_tables/tests/common/missing_value.h"
#include "common/experiment_tables/tests/common/temp_db.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace exptables;
using namespace expfile;
using CS = expfile::CommentSection;

namespace
{

// Two levels of every section; values within what each column of the file carries (decimals
// the writer keeps, codes that fit their columns).
void fillEverySection(ebtest::TempDb &t)
{
    // These parts spell ABCD9601 and MZ, in line with the name ABCD9601.MZX under which the
    // fixture writes and reads the file.
    t.insert("ExpDetails", {"INSTE", "SITEE", "EXPTNO", "CODE", "ENAME"},
             {"AB", "CD", "9601", "MZ", "NITROGEN BY IRRIGATION"});
    // The address holds a line feed, so it covers two lines in one value and has to come back as
    // one value, not cut after the first line.
    t.insert("GeneralInfo", {"PEOPLE", "ADDRESS", "SITE"},
             {"Field team", "Main road 1\nTown", "North farm"});
    t.insert("PlotInfo",
             {"PAREA", "PRNO", "PLEN", "PLDR", "PLSP", "PLAY", "HAREA", "HRNO", "HLEN", "HARM"},
             {12.2, 4, 5, 90, 2, "1", 6.5, 2, 3.5, "Hand"});
    // The column names are kept in a list because both rows use them. Names and values are matched
    // by position, so a column added here needs a value in the same place of each row.
    const QStringList trt{"TRTNO", "ROTNO", "ROTOPT", "CRPNO", "TITLET", "LNCU",
                          "LNFLD", "LNSA",  "LNIC",   "LNPLT", "LNIR",   "LNFER",
                          "LNRES", "LNCHE", "LNTIL",  "LNENV", "LNHAR",  "LNSIM"};
    t.insert("Treatments", trt, {1, 1, 1, 0, "Rainfed", 1, 1, 1, 1, 1, N, 1, 1, 1, 1, 1, 1, 1});
    t.insert("Treatments", trt, {2, 1, 1, 0, "Irrigated", 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    // The two levels differ in code and name, so a mix-up of levels shows in the comparison. The
    // same holds for the sections below.
    t.insert("Cultivars", {"LNCU", "CODE", "VARNO", "CNAME"}, {1, "MZ", "AB0001", "Local white"});
    t.insert("Cultivars", {"LNCU", "CODE", "VARNO", "CNAME"}, {2, "MZ", "AB0002", "Early"});
    const QStringList fld{"LNFLD", "FLDNAM", "WSTA", "SLOPE", "FLOB",   "DFDRN", "FLDD", "SFDRN",
                          "FLST",  "SLTX",   "SLDP", "SLNO",  "FLNAME", "XCRD",  "YCRD", "ELEV",
                          "AREA",  "SLEN",   "FLWR", "SLAS",  "FLHST",  "FHDUR"};
    // SIL is shorter than the five columns of a texture code, so it can come back with blanks
    // after it; the trimming in normalisedRows makes the two equal.
    t.insert("Fields", fld,
             {1,
              "ABCD0001",
              "ABCD",
              2.0,
              0,
              "DR000",
              0,
              0.5,
              "00000",
              "SIL",
              180,
              "ABCD010001",
              "North field",
              -97.41,
              35.23,
              10,
              1,
              100,
              1,
              20,
              "FH101",
              5});
    // A texture code of five characters fills its columns.
    t.insert("Fields", fld,
             {2,
              "ABCD0002",
              "ABCE",
              1.5,
              5,
              "DR001",
              10,
              2,
              "00001",
              "SICLA",
              150,
              "ABCD010002",
              "South field",
              -5.5,
              -12.34567,
              -1234.567,
              2.5,
              N,
              N,
              N,
              N,
              N});
    t.insert("SoilAnalysis", {"LNSA", "SADAT", "SMHB", "SMPX", "SMKE", "SANAME"},
             {1, "96100", "SA001", "SA002", "SA003", "Spring sample"});
    t.insert("SoilAnalysis", {"LNSA", "SADAT", "SMHB", "SMPX", "SMKE", "SANAME"},
             {2, "96200", "SA001", N, "SA003", "Autumn sample"});
    const QStringList sl{"LNSA",  "SABL",  "SADM", "SAOC", "SANI",
                         "SAPHW", "SAPHB", "SAPX", "SAKE", "SASC"};
    // Level 1 has two layers and level 2 has one. Layers carry no number of their own, just the
    // level and a depth, so a layer filed under the wrong level changes two things at once: one
    // level gains a row and the other loses it.
    t.insert("SoilLayers", sl, {1, 15, 1.4, 0.75, 0.08, 6.5, N, 12.5, N, N});
    t.insert("SoilLayers", sl, {1, 30, 1.5, 0.6, 0.06, 6.5, 6.2, 10, 1.5, 0.25});
    t.insert("SoilLayers", sl, {2, 20, 1.3, 1.25, 0.1, 7, N, N, N, 99.5});
    const QStringList ic{"LNIC", "PRCROP", "IDAYIC", "WRESR", "WRESND", "EFINOC", "EFNFIX",
                         "ICWD", "ICRES",  "ICREN",  "ICREP", "ICRIP",  "ICRID",  "ICNAME"};
    t.insert("InitialConditions", ic,
             {1, "MZ", "96090", 100, N, 1, 1, N, 1000, 0.8, N, 100, 15, "Initial"});
    t.insert("InitialConditions", ic,
             {2, "WH", "96095", 50, 2, N, N, 150, N, N, N, N, N, "After wheat"});
    const QStringList icl{"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"};
    // The layers again differ in number between the levels. The 0 given for INO3 in level 2 is a
    // real value and has to stay apart from a missing one, since the comparison turns -99 into an
    // empty text but leaves 0 as it is.
    t.insert("ICLayers", icl, {1, 5, 0.25, 0.5, 1.2});
    t.insert("ICLayers", icl, {1, 15, 0.2, N, 1});
    t.insert("ICLayers", icl, {2, 10, 0.125, 2.5, 0});
    const QStringList pl{"LNPLT", "YRPLT",  "IEMRG",  "PLANTS", "PLTPOP", "PLME",
                         "PLDS",  "ROWSPC", "AZIR",   "SDEPTH", "SDWTPL", "SDAGE",
                         "ATEMP", "PLPH",   "SPRLAP", "PLNAME"};
    t.insert("Planting", pl,
             {1, "96110", N, 7.5, 7.5, "S", "R", 75, N, 5, N, N, N, 0.5, N, "Sown"});
    // The negative ATEMP of -5 is an ordinary value. Only -99 counts as missing, so a reader that
    // dropped negative numbers would fail here.
    t.insert(
        "Planting", pl,
        {2, "96120", "96127", 5, 4.8, "T", "H", 60, 45, 3, 20, 30, -5, 2, 1.5, "Transplanted"});
    const QStringList ir{"LNIR",  "EFFIRX", "DSOILX", "THETCX", "IEPTX",
                         "IOFFX", "IAMEX",  "AIRAMX", "IRNAME"};
    t.insert("Irrigation", ir, {1, 0.75, 30, 50, 100, "GS000", "IR001", 10, "Weekly"});
    t.insert("Irrigation", ir, {2, 1, N, N, N, N, N, N, "By hand"});
    const QStringList ia{"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"};
    // Level 1 has two applications and level 2 has one, all held in a table apart from the level's
    // own settings. The reader has to attach each to its level through LNIR.
    t.insert("IrrigApplications", ia, {1, "96120", "IR001", 25, N});
    t.insert("IrrigApplications", ia, {1, "96127", "IR001", 12.5, 50});
    t.insert("IrrigApplications", ia, {2, "96130", "IR004", 30, N});
    const QStringList fe{"LNFER", "FDAY",  "IFTYPE", "FERCOD", "DFERT", "ANFER",
                         "APFER", "AKFER", "ACFER",  "AOFER",  "FOCOD"};
    t.insert("Fertilization", fe, {1, "96110", "FE001", "AP001", 10, 25, N, N, N, N, N});
    t.insert("Fertilization", fe, {1, "96140", "FE001", "AP002", 5, 40, 10, N, N, N, N});
    // FDAY is a text, and here it holds 30 instead of a five-digit date. It has to come back as
    // 30: filling it up with zeros, as the reader does for the four-digit date 2061 in the
    // hand-written file below, would make the rows differ.
    t.insert("Fertilization", fe, {2, "30", "FE005", "AP001", 0, 60, 20, 15, 3, 2, "OR001"});
    // The name belongs to the level and not to an application: level 1 has two fertilizer rows but
    // one name row. A reader that stored a name for each application would add a row and fail the
    // comparison.
    t.insert("FerLevelNames", {"LNFER", "FERNAME"}, {1, "Urea split"});
    t.insert("FerLevelNames", {"LNFER", "FERNAME"}, {2, "Compound"});
    const QStringList re{"LNRES", "RESDAY", "RESCOD", "RESIDUE", "RESN",
                         "RESP",  "RESK",   "RINP",   "DEPRES",  "RMET"};
    t.insert("Residue", re, {1, "96100", "RE001", 1000, 1.5, 0.25, N, 100, 15, "AP001"});
    t.insert("Residue", re, {2, "96101", "RE002", 2500, 0.8, N, 1.25, 50, 10, N});
    t.insert("ResLevelNames", {"LNRES", "RENAME"}, {1, "Straw"});
    t.insert("ResLevelNames", {"LNRES", "RENAME"}, {2, "Manure"});
    const QStringList ch{"LNCHE", "CDATE", "CHCOD", "CHAMT", "CHMET", "CHDEP", "CHT"};
    t.insert("Chemicals", ch, {1, "96112", "CH001", 0.25, "AP001", 0, "HE001"});
    t.insert("Chemicals", ch, {2, "96150", "CH002", 1.5, "AP002", 5, N});
    t.insert("ChemLevelNames", {"LNCHE", "CHNAME"}, {1, "Pre-emergence"});
    t.insert("ChemLevelNames", {"LNCHE", "CHNAME"}, {2, "Insecticide"});
    // Here it is level 2 that has several rows, so over the whole set both the first and the last
    // level of a section get tested with more than one operation.
    t.insert("Tillage", {"LNTIL", "TDATE", "TIMPL", "TDEP"}, {1, "96100", "TI001", 20});
    t.insert("Tillage", {"LNTIL", "TDATE", "TIMPL", "TDEP"}, {2, "96090", "TI002", 10});
    t.insert("Tillage", {"LNTIL", "TDATE", "TIMPL", "TDEP"}, {2, "96105", "TI003", 5});
    t.insert("TillLevelNames", {"LNTIL", "TNAME"}, {1, "Ploughing"});
    t.insert("TillLevelNames", {"LNTIL", "TNAME"}, {2, "Harrowing"});
    const QStringList en{"LNENV",  "WMDATE", "DAYFAC", "DAYADJ", "RADFAC", "RADADJ",
                         "TXFAC",  "TXADJ",  "TMFAC",  "TMADJ",  "PRCFAC", "PRCADJ",
                         "CO2FAC", "CO2ADJ", "DPTFAC", "DPTADJ", "WNDFAC", "WNDADJ"};
    // Each adjustment is a letter and a number that share one short window in the file, as R 550
    // and M1.20 do in the hand-written text below. Values such as 550 and 0.8 therefore test both
    // how many digits fit and how the pair is split.
    t.insert(
        "EnvironMod", en,
        {1, "96100", "A", 0, "M", 1.5, "A", 2, "S", 1.5, "M", 0.8, "R", 550, "A", 0, "M", 1.2});
    t.insert(
        "EnvironMod", en,
        {2, "96150", "S", 1, "A", 2.5, "R", 30, "R", 15, "M", 1.2, "A", 100, "S", 1.5, "A", 0.5});
    t.insert("EnvLevelNames", {"LNENV", "ENVNAME"}, {1, "Warmer"});
    t.insert("EnvLevelNames", {"LNENV", "ENVNAME"}, {2, "Fixed temperatures"});
    const QStringList ha{"LNHAR", "HDATE", "HSTG", "HCOM", "HSIZ", "HPC", "HBPC"};
    t.insert("Harvest", ha, {1, "96250", "GS000", "P01", "A", 100, 0});
    t.insert("Harvest", ha, {2, "96260", "GS001", "C", "S", 80, 25.5});
    t.insert("HarLevelNames", {"LNHAR", "HNAME"}, {1, "Final"});
    t.insert("HarLevelNames", {"LNHAR", "HNAME"}, {2, "Early"});
    // Both simulation levels fill the same tables. Where the flag one picks a value, the levels
    // differ, so settings taken from the wrong level are noticed; values written once are the same
    // in both.
    for (int level : {1, 2}) {
        const bool one = level == 1;
        // Level 1 gives an empty Crop_Model and level 2 gives MZCER. The empty one may come back
        // as null, because the comparison treats the two alike.
        t.insert("SimulationControl",
                 {"LNSIM", "TITCOM", "NYRS", "NREPSQ", "ISIMI", "YRSIM", "RSEED", "TITSIM",
                  "Crop_Model"},
                 {level, "GE", one ? 1 : 3, 1, one ? "S" : "P", one ? "96090" : "96100",
                  one ? 2150 : 1234, one ? "Rainfed" : "Irrigated and fertilized",
                  one ? "" : "MZCER"});
        t.insert("SimulationControlOptions",
                 {"LNSIM", "TITOPT", "ISWWAT", "ISWNIT", "ISWSYM", "ISWPHO", "ISWPOT", "ISWDIS",
                  "ISCHEM", "ISTILL", "ISCO2"},
                 {level, "OP", "Y", one ? "N" : "Y", "Y", "N", "N", one ? "N" : "Y", "N", "N",
                  one ? "W" : "M"});
        t.insert("SimulationControlMethods",
                 {"LNSIM", "TITMET", "MEWTH", "MESIC", "MELI", "MEEVP", "MEINF", "MEPHO", "HYDRO",
                  "NSWIT", "MESOM", "MESEV", "MESOL"},
                 {level, "ME", "M", "M", "E", one ? "R" : "F", "S", "C", "R", one ? 1 : 0, "G", "S",
                  one ? "2" : "1"});
        t.insert("SimulationControlManagement",
                 {"LNSIM", "TITMAT", "IPLTI", "IIRRI", "IFERI", "IRESI", "IHARI"},
                 {level, "MA", "R", one ? "N" : "A", "R", "N", one ? "M" : "R"});
        t.insert(
            "SimulationControlOutputs",
            {"LNSIM", "TITOUT", "IOX", "IDETO", "IDETS", "FROP", "IDETG", "IDETC", "IDETW", "IDETN",
             "IDETP", "IDETD", "VBOSE", "CHOUT", "OPOUT"},
            {level, "OU", "N", "Y", "Y", one ? 7 : 1, "Y", "N", "Y", "Y", "Y", "N", "Y", "N", "Y"});
        t.insert(
            "AutoManagementPlanting",
            {"LNSIM", "TITPLA", "PWDINF", "PWDINL", "SWPLTL", "SWPLTH", "SWPLTD", "PTX", "PTTN"},
            {level, "PL", "96100", "96150", 40, 100, 30, one ? 40 : 35, 10});
        t.insert("AutoManagementIrrigation",
                 {"LNSIM", "TITIRR", "DSOIL", "THETAC", "IEPT", "IOFF", "IAME", "AIRAMT", "EFFIRR"},
                 {level, "IR", 30, 50, 100, "GS000", "IR001", 10, one ? 1 : 0.75});
        t.insert("AutoManagementNitrogen",
                 {"LNSIM", "TITNIT", "DSOILN", "SOILNC", "SOILNX", "NCODE", "NEND"},
                 {level, "NI", 30, 50, one ? 25 : 40, "FE001", "GS000"});
        t.insert("AutoManagementResidues", {"LNSIM", "TITRES", "RIP", "NRESDL", "DRESMG"},
                 {level, "RE", 100, 1, 20});
        // For level 1 HLATE is the text -99, which can come back with blanks before it.
        // normalisedRows trims first and then clears the mark, so both forms end up empty, while
        // the 96300 of level 2 is compared as it stands.
        t.insert("AutoManagementHarvest", {"LNSIM", "TITHAR", "HDLAY", "HLATE", "HPP", "HRP"},
                 {level, "HA", 0, one ? "-99" : "96300", 100, 0});
    }
}

// The result is built anew on each call, so the test can write one copy and compare the read texts
// with another that nothing has touched.
SectionComments everyComment()
{
    SectionComments c;
    c[CS::General] = "General comment";
    // Reading takes one exclamation mark off each comment line, as the hand-written file below
    // shows, where "!! general" reads as "! general". The mark kept in this second line is
    // therefore part of the text, and the line stands in the file with two.
    c[CS::Treatments] = "Two treatments\r\n! second line";
    c[CS::Cultivars] = "Cultivars";
    c[CS::Fields] = "Fields";
    c[CS::SoilAnalysis] = "Soil";
    c[CS::InitialConditions] = "Initial";
    // A comment of a single character is the shortest that is not empty, and it must not be taken
    // for a bare mark.
    c[CS::Planting] = "P";
    // The second line has no blank after its mark, so the missing blank has to survive as well.
    c[CS::Irrigation] = "a\r\n!b";
    c[CS::Fertilizers] = "Fertilizers";
    c[CS::Residues] = "Residues";
    c[CS::Chemicals] = "Chemicals";
    // The marks in the middle of the text are not at the start of a line, so no mark may be taken
    // from them.
    c[CS::Tillage] = "Not !! shortened";
    c[CS::Environment] = "Environment";
    c[CS::Harvest] = "Harvest";
    c[CS::SimulationControls] = "Simulation comment";
    return c;
}

// The comparisons go through this list, so a table filled above but not named here would be
// written and read without anyone looking at the result. At present it names each table that
// fillEverySection fills.
const char *const kTables[] = {
    "ExpDetails",
    "GeneralInfo",
    "PlotInfo",
    "Treatments",
    "Cultivars",
    "Fields",
    "SoilAnalysis",
    "SoilLayers",
    "InitialConditions",
    "ICLayers",
    "Planting",
    "Irrigation",
    "IrrigApplications",
    "Fertilization",
    "FerLevelNames",
    "Residue",
    "ResLevelNames",
    "Chemicals",
    "ChemLevelNames",
    "Tillage",
    "TillLevelNames",
    "EnvironMod",
    "EnvLevelNames",
    "Harvest",
    "HarLevelNames",
    "SimulationControl",
    "SimulationControlOptions",
    "SimulationControlMethods",
    "SimulationControlManagement",
    "SimulationControlOutputs",
    "AutoManagementPlanting",
    "AutoManagementIrrigation",
    "AutoManagementNitrogen",
    "AutoManagementResidues",
    "AutoManagementHarvest",
};

// A table's rows as sorted texts, under the normalisations of the file comment.
std::vector<std::string> normalisedRows(const QSqlDatabase &db, const QString &table)
{
    // Several databases are open at the same time in these tests, so the query is tied to the one
    // passed in and not to a default connection.
    QSqlQuery q(db);
    // The check is not fatal because a fatal one cannot be used in a function that returns a
    // value. A query that fails is recorded as a failure here and then gives an empty list.
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
        << q.lastError().text().toStdString();
    std::vector<std::string> rows;
    while (q.next()) {
        std::string row;
        // The field names come from the record, so the helper works for any table without a list
        // of its columns.
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = q.value(i);
            QString text;
            // A null leaves the text empty, which is also what an empty text and the mark -99 end
            // up as below.
            if (!v.isNull()) {
                const int id = v.metaType().id();
                // Whole and floating-point numbers go through the same conversion, so 5 and 5.0
                // both give 5. Seven digits hide the noise of single precision: 12.2 is stored as
                // roughly 12.1999998 and still prints as 12.2, while -12.34567 keeps all its
                // digits.
                if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double)
                    text = QString::number(static_cast<double>(static_cast<float>(v.toDouble())),
                                           'g', 7);
                else
                    text = v.toString();
                // The trimming has to come before the test for the mark, otherwise "  -99" would
                // not be recognised as missing.
                text = text.trimmed();
                if (text == QLatin1String("-99"))
                    text.clear();
            }
            // Each value is written with its column name, for example SAPHB=|, so a failure shows
            // which column differs, and a value that moved to the next column cannot give the same
            // text.
            row += r.fieldName(i).toStdString() + "=" + text.toStdString() + "|";
        }
        rows.push_back(row);
    }
    // Sorting removes the order of rows from the comparison, but duplicates remain: a row that was
    // stored twice makes the list longer and fails.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The test framework builds a new fixture for each test, so neither the folder nor the collected
// messages carry over from one test to the next. Within a test both are shared by all its writes
// and reads.
class FullRoundTrip : public ::testing::Test
{
protected:
    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    // Notices pile up over all reads of a test, which is why the tests can look at them once, even
    // after several reads.
    platform::CollectingSink messages;

    // Each call writes to the same path, so a later write replaces the file of the one before.
    // Tests that compare two writes therefore use the contents in the returned results and not the
    // files.
    WriteResult write(const QSqlDatabase &db, const SectionComments &comments, const QString &notes)
    {
        WriteInputs in;
        in.comments = comments;
        in.notes = notes;
        const WriteResult r = WriteFile(db, dir.filePath(QStringLiteral("ABCD9601.MZX")), in);
        // The check does not stop the caller, which still gets the result. A caller that depends
        // on the file has to check the status itself.
        EXPECT_TRUE(r.status.ok) << r.status.describe().toStdString();
        return r;
    }
    // Reads whichever file was put at the shared path last into the given database. The notes and
    // comments do not go into tables but into the state, so the caller has to keep both to be able
    // to write the file again.
    platform::Status read(const QSqlDatabase &db, ReadState &state)
    {
        // The state is prepared before the reader is built on it, so this step has to stay in
        // front.
        state.prepareForRead();
        // The adapter is declared before the reader, which takes it as an argument, and so it also
        // outlives the reader. The function passed to it returns each code unchanged, so no
        // translation of codes comes into the comparison.
        SimControlsAdapter sim(
            db, dir.filePath(QStringLiteral("program")), ExperimentFileType::Experimental,
            [](const QString &code) { return code; }, messages);
        ExperimentReader reader(db, state, messages, sim);
        const platform::Status st = reader.ReadFile(dir.filePath(QStringLiteral("ABCD9601.MZX")));
        // The tests compare comments with the exact texts that were written, and those do not
        // begin with a line break. Without this step a break in front of a comment would count as
        // a difference and would also be written out again.
        dropLeadingLineBreaks(state.comments);
        return st;
    }
};

// Three checks build on each other: the tables match the source, the comments and notes match what
// was written, and a second write made from nothing but the read data gives the same contents. The
// last one also covers what the normalised comparison of tables lets pass, such as a change in the
// form of a value that alters the file.
TEST_F(FullRoundTrip, EverySectionComesBackAndWritesTheSameBytes)
{
    ebtest::TempDb source;
    fillEverySection(source);
    // The empty line and the line with the single character X are places where a reader could end
    // the notes too early or drop a line.
    const QString notes =
        QStringLiteral("First line of the notes\r\n\r\nAfter an empty line\r\nX\r\nLast line");
    const WriteResult first = write(source.db(), everyComment(), notes);

    // A second, separate database makes sure that the rows compared below can only come from the
    // file.
    ebtest::TempDb back;
    ReadState state;
    const platform::Status st = read(back.db(), state);
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    // The file was written from well-formed data, so any notice at all is a failure, even when the
    // read itself succeeded.
    for (const platform::Notice &m : messages.notices)
        ADD_FAILURE() << "message: " << m.fullText().toStdString();

    for (const char *table : kTables) {
        const QString t = QString::fromLatin1(table);
        EXPECT_EQ(normalisedRows(back.db(), t), normalisedRows(source.db(), t)) << table;
    }
    // The number printed on a failure is the position of the section in the comments. The texts
    // are converted to standard strings so that the failure message shows them in readable form.
    for (size_t i = 0; i < state.comments.text.size(); ++i)
        EXPECT_EQ(state.comments.text[i].toStdString(), everyComment().text[i].toStdString()) << i;
    EXPECT_EQ(state.ExperimentNotes, notes);

    // Only what was read goes in: the new database and the comments and notes of the state.
    // Nothing from the source can cover up a loss.
    const WriteResult second = write(back.db(), state.comments, state.ExperimentNotes);
    // Compared line by line, so a difference names its line.
    EXPECT_EQ(second.contents.split('\n'), first.contents.split('\n'));
}

// Written by hand, every section, with the habits of hand-edited files: ".75" and "0.75",
// "-99.0", four-digit dates, "!!" comments, a lone "!", blank lines, old operation codes, tabs
// and runs of blanks in the notes.
const std::vector<std::string> kMessyEverySection = {
    "*EXP.DETAILS: ABCD9601MZ Messy by hand",
    "!! written by hand",
    "!",
    "",
    "*GENERAL",
    "@PEOPLE",
    "A. Person",
    "@ADDRESS",
    "Somewhere 2",
    "@SITE",
    "Hill farm",
    "@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM.........",
    "  12.20     4   5.0 -99.0   -99   -99  6.50     2 -99.0 Hand",
    "@NOTES",
    "Notes  with\tdouble  blanks",
    "second line",
    "!! general",
    "",
    "*TREATMENTS                        -------------FACTOR LEVELS------------",
    "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
    " 1 1 0 0 Rainfed                    1  1  1  1  1  0  1  1  1  1  1  1  1",
    " 2 1 0 0 Irrigated                  2  2  2  2  2  2  2  2  2  2  2  2  2",
    "!!two treatments",
    "*CULTIVARS",
    "@C CR INGENO CNAME",
    " 1 MZ AB0001 EARLY WHITE",
    " 2 MZ AB0002 late yellow",
    "",
    "*FIELDS",
    "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME",
    " 1 ABCD0001 ABCD       0.0   -99 DR000     0  0.50 00000 SIL  180.0  ABCD010001 North",
    " 2 ABCD0002 ABCE       1.5 -99.0   -99    10     2   -99SICLA    95  -99        South",
    "@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS FLHST FHDUR",
    " 1         -97.410           35.23      10.0               1.0   -99   -99   -99 FH101     5",
    " 2           -5.50           -0.25        -5                .5",
    "!! fields",
    "*SOIL ANALYSIS",
    "@A SADAT  SMHB  SMPX  SMKE  SANAME",
    " 1  2100 SA001 SA002 -99.0  Spring",
    "@A  SABL  SADM  SAOC  SANI SAPHW SAPHB  SAPX  SAKE  SASC",
    " 1    15  1.40  0.75  .080   6.5 -99.0  12.5   -99   -99",
    " 1    30   1.5    .6   .06   6.5   -99    10",
    "@A SADAT  SMHB  SMPX  SMKE  SANAME",
    " 2 96200 SA001   -99 SA003  Autumn",
    "@A  SABL  SADM  SAOC  SANI SAPHW SAPHB  SAPX  SAKE  SASC",
    " 2    20   1.3  1.25  0.10   7.0   -99   -99   -99  99.5",
    "*INITIAL CONDITIONS",
    "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME",
    " 1    MZ  6090   100 -99.0     1     1   -99  1000   0.8   -99   100    15 Initial",
    "@C  ICBL  SH2O  SNH4  SNO3",
    " 1     5  0.25   0.5  1.20",
    " 1    15    .2   -99     1",
    "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME",
    " 2    WH 96095    50     2   -99   -99   150   -99   -99   -99   -99   -99 After wheat",
    "@C  ICBL  SH2O  SNH4  SNO3",
    " 2    10  .125   2.5     0",
    "*PLANTING DETAILS",
    "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL        "
    "                PLNAME",
    " 1  2061 -99.0  7.20   .75     S     R    61     0     7   -99   -99   -99   -99   -99",
    "!! planting note",
    " 2 96120 96127   5.0   4.8     T     H    60    45     3    20    30    -5     2   1.5        "
    "                Transplanted",
    "*IRRIGATION AND WATER MANAGEMENT",
    "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
    " 1  0.75    30    50   100 GS000 IR001    10 Weekly",
    "@I IDATE  IROP IRVAL",
    " 1  6120 IR001  25.0",
    " 1 96127 IR001  12.5",
    "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
    " 2  1.00   -99   -99   -99   -99   -99 -99.0 By hand",
    "@I IDATE  IROP IRVAL  IIRV",
    " 2 96130 IB004    30  50.0",
    "*FERTILIZERS (INORGANIC)",
    "@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME",
    " 1    30 FE001 AP001  0.75  30.0   -99   -99   -99   -99   -99 Split",
    " 1    60 FE001 AP001     5    10   -99   -99   -99   -99   -99",
    " 2 96110 FE005 AP002    10  60.0    20    15     3     2 OR001 Compound",
    "*RESIDUES AND ORGANIC FERTILIZER",
    "@R RDATE  RCOD  RAMT  RESN  RESP  RESK  RINP  RDEP  RMET RENAME",
    " 1  6100 RE001  1000  1.50  0.25   -99   100    15 AP001 Straw",
    " 2 96101 RE002  2500   .80 -99.0  1.25    50    10   -99 Manure",
    "*CHEMICAL APPLICATIONS",
    "@C CDATE CHCOD CHAMT  CHME CHDEP   CHT..CHNAME",
    " 1  6112 CH001  0.25 AP001     0 HE001  Pre-emergence",
    " 2 96150 CH002  1.50 AP002     5   -99  Insecticide",
    "*TILLAGE AND ROTATIONS",
    "@T TDATE TIMPL  TDEP TNAME",
    " 1  6100 TI001  20.0 Ploughing",
    " 2 96090 TI002    10 Harrowing",
    " 2 96105 TI003     5",
    "!! tillage",
    "*ENVIRONMENT MODIFICATIONS",
    "@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENVNAME  ",
    " 1  6100 A   0 M 1.5 A 2.0 S 1.5 M0.80 R 550 A   0 M 1.2 Warmer",
    " 2 96150 S   1 A 2.5 R  30 R  15 M1.20 A 100 S 1.5 A  .5 Fixed",
    "*HARVEST DETAILS",
    "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME",
    " 1  6250 GS000   P01     A   100     0 Final",
    " 2 96260 GS001   -99   -99  80.0 25.50 Early",
    "",
    "*SIMULATION CONTROLS",
    "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL",
    " 1 GE              1     1     S 96090  2150 Rainfed",
    "@N OPTIONS     WATER NITRO SYMBI PHOSP POTAS DISES  CHEM  TILL   CO2",
    " 1 OP              Y     N     Y     N     N     N     N     N     W",
    "@N METHODS     WTHER INCON LIGHT EVAPO INFIL PHOTO HYDRO NSWIT MESOM MESEV MESOL",
    " 1 ME              M     M     E     R     S     C     R     1     G     S     2",
    "!! methods comment",
    "@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS",
    " 1 MA              R     N     R     N     M",
    "@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT WAOUT NIOUT MIOUT DIOUT VBOSE CHOUT OPOUT",
    " 1 OU              N     Y     Y     7     Y     N     Y     Y     Y     N     Y     N     Y",
    "",
    "@  AUTOMATIC MANAGEMENT",
    "@N PLANTING    PFRST PLAST PH2OL PH2OU PH2OD PSTMX PSTMN",
    " 1 PL          96100 96150    40   100    30  40.0    10",
    "@N IRRIGATION  IMDEP ITHRL ITHRU IROFF IMETH IRAMT IREFF",
    " 1 IR             30    50   100 GS000 IR001    10  1.00",
    "@N NITROGEN    NMDEP NMTHR NAMNT NCODE NAOFF",
    " 1 NI             30    50    25 FE001 GS000",
    "@N RESIDUES    RIPCN RTIME RIDEP",
    " 1 RE            100     1    20",
    "@N HARVEST     HFRST HLAST HPCNP HPCNR",
    " 1 HA              0   -99   100     0",
    "",
    "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL",
    " 2 GE              3     1     S  61001234.0 Irrigated                 MZCER",
    "@N OPTIONS     WATER NITRO SYMBI PHOSP POTAS DISES  CHEM  TILL   CO2",
    " 2 OP              Y     Y     Y     N     N     N     N     N     M",
    "@N METHODS     WTHER INCON LIGHT EVAPO INFIL PHOTO HYDRO NSWIT MESOM MESEV MESOL",
    " 2 ME              M     M     E     R     S     C     R     1     G     S     2",
    "@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS",
    " 2 MA              R     R     R     N     M",
    "@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT WAOUT NIOUT MIOUT DIOUT VBOSE CHOUT OPOUT",
    " 2 OU              N     Y     Y     1     Y     N     Y     Y     Y     N     Y     N     Y",
    "",
    "@  AUTOMATIC MANAGEMENT",
    "@N PLANTING    PFRST PLAST PH2OL PH2OU PH2OD PSTMX PSTMN",
    " 2 PL          96100 96150    40   100    30  40.0    10",
    "@N IRRIGATION  IMDEP ITHRL ITHRU IROFF IMETH IRAMT IREFF",
    " 2 IR             30    50   100 GS000 IR001    10  0.75",
    "@N NITROGEN    NMDEP NMTHR NAMNT NCODE NAOFF",
    " 2 NI             30    50    25 FE001 GS000",
    "@N RESIDUES    RIPCN RTIME RIDEP",
    " 2 RE            100     1    20",
    "@N HARVEST     HFRST HLAST HPCNP HPCNR",
    " 2 HA              0   -99   100     0",
    "",
    "\x1a",
};

// Equality with the first input cannot be asked for, since a hand-edited file is not laid out as
// the writer does it. The test reads and writes until the form settles: messy text to first
// database, first write, second database, second write, third database. The two writes have to
// agree.
TEST_F(FullRoundTrip, MessyFileOfEverySectionReachesAFixedPoint)
{
    // This has to be the same name that the read method of the fixture opens.
    const QString path = dir.filePath(QStringLiteral("ABCD9601.MZX"));
    // A failed check inside the lambda leaves just the lambda and not the test. The file is closed
    // when f goes out of scope, so its contents are on disk before the read starts.
    auto put = [&path](const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QByteArray messy;
    // Every line gets a carriage return and a line feed, the last one included, which holds
    // nothing but a control character. The read has to succeed with that line present and without
    // a notice about it.
    for (const std::string &l : kMessyEverySection)
        messy += QByteArray::fromStdString(l) + "\r\n";
    put(messy);

    ebtest::TempDb firstDb;
    ReadState firstState;
    ASSERT_TRUE(read(firstDb.db(), firstState).ok);
    // The habits were understood as what they mean.
    auto value = [](const QSqlDatabase &db, const char *sql) {
        // Gives the first column of the first row. A query that fails or finds no row is reported
        // with its text and yields an invalid value, so the calls below need conditions that pick
        // out the row they mean.
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QString::fromLatin1(sql)) && q.next()) << sql;
        return q.value(0);
    };
    // The date stands as 2061 in the file and is filled up to five digits with a zero in front.
    EXPECT_EQ(value(firstDb.db(), "SELECT YRPLT FROM Planting WHERE LNPLT = 1").toString(),
              "02061");
    // The mark is written -99.0 in a date column and still has to count as missing instead of
    // being stored as a text.
    EXPECT_TRUE(value(firstDb.db(), "SELECT IEMRG FROM Planting WHERE LNPLT = 1").isNull());
    // The file has .75 here and 0.75 for SAOC in the next check, and both must give the same
    // number. An exact comparison works because 0.75 has no rounding error at single precision.
    EXPECT_DOUBLE_EQ(value(firstDb.db(), "SELECT PLTPOP FROM Planting WHERE LNPLT = 1").toDouble(),
                     0.75);
    // A depth of 15 occurs once in the soil layers of this file, so the depth alone is enough to
    // find the row.
    EXPECT_DOUBLE_EQ(value(firstDb.db(), "SELECT SAOC FROM SoilLayers WHERE SABL = 15").toDouble(),
                     0.75);
    EXPECT_TRUE(value(firstDb.db(), "SELECT SAPHB FROM SoilLayers WHERE SABL = 15").isNull());
    EXPECT_EQ(value(firstDb.db(), "SELECT SADAT FROM SoilAnalysis WHERE LNSA = 1").toString(),
              "02100");
    // Level 1 has two applications. Ordering by rowid takes the one stored first, whose date is
    // written 6120 in the file; the other is 96127 and would show nothing about the added zero.
    EXPECT_EQ(value(firstDb.db(), "SELECT IDLAPL FROM IrrigApplications ORDER BY rowid").toString(),
              "06120");
    // The file gives the old code IB004 for this application, and the reader stores IR004 in its
    // place.
    EXPECT_EQ(value(firstDb.db(), "SELECT IRRCOD FROM IrrigApplications WHERE LNIR = 2").toString(),
              "IR004");
    // One row for each simulation level shows that both blocks were read, although in the general
    // line of level 2 the date 6100 and the seed 1234.0 stand together as 61001234.0 with no blank
    // between them.
    EXPECT_EQ(value(firstDb.db(), "SELECT COUNT(*) FROM SimulationControlOptions").toInt(), 2);
    // Notes keep their blanks as typed; the tab becomes a blank.
    EXPECT_EQ(firstState.ExperimentNotes, "Notes  with double  blanks\r\nsecond line");
    // The lone "!" is an empty comment line and stays where it stood.
    EXPECT_EQ(firstState.comments[CS::General], "! written by hand\r\n\r\n! general");
    // The comment stands between the methods and management lines of level 1, and it is kept under
    // the section as a whole.
    EXPECT_EQ(firstState.comments[CS::SimulationControls], "! methods comment");

    // One read-write brings the file to its written form (a fertilizer depth of 0.75 becomes
    // the whole number the column carries); from there on nothing changes.
    const WriteResult first = write(firstDb.db(), firstState.comments, firstState.ExperimentNotes);
    // The write above replaced the messy file, so this read sees the writer's own form for the
    // first time.
    ebtest::TempDb secondDb;
    ReadState secondState;
    ASSERT_TRUE(read(secondDb.db(), secondState).ok);
    const WriteResult second =
        write(secondDb.db(), secondState.comments, secondState.ExperimentNotes);
    // The first write may still have rounded values that came from the messy text. The second
    // starts from values that have already been through the file, so from here on any difference
    // is a change that would repeat with each save.
    EXPECT_EQ(second.contents.split('\n'), first.contents.split('\n'));
    ebtest::TempDb thirdDb;
    ReadState thirdState;
    ASSERT_TRUE(read(thirdDb.db(), thirdState).ok);
    // The third database is compared with the second and not with the first, because the first
    // still holds values such as the fertilizer depth of 0.75 that the file cannot carry.
    for (const char *table : kTables) {
        const QString t = QString::fromLatin1(table);
        EXPECT_EQ(normalisedRows(thirdDb.db(), t), normalisedRows(secondDb.db(), t)) << table;
    }
    EXPECT_EQ(thirdState.comments.text, secondState.comments.text);
    // Comments and notes are texts that no column cuts or rounds, so they must equal even those of
    // the first read.
    EXPECT_EQ(thirdState.comments.text, firstState.comments.text);
    EXPECT_EQ(thirdState.ExperimentNotes, firstState.ExperimentNotes);
    // The sink has collected the notices of all three reads, so this also requires that none of
    // the habits in the messy text raises one.
    for (const platform::Notice &m : messages.notices)
        ADD_FAILURE() << "message: " << m.fullText().toStdString();
}

// Texts the file's columns and markers could take apart: a long harvest method, and notes lines
// that look like section lines, headers or comments, or hold a single character at the end.
// Each is written, read back equal, and written again to the same bytes, with and without
// general comments after the notes.
TEST_F(FullRoundTrip, HarvestMethodAndNotesComeBackAsTyped)
{
    // Each case pairs a harvest method with notes, and the two are checked independently. The
    // methods run from four characters to fifteen, some with a blank inside. The notes include
    // lines made of a lone *, @ or !, in the middle and at the end, and empty lines between
    // others.
    const struct {
        const char *harm;
        const char *notes;
    } cases[] = {
        {"Hand", "Ordinary notes\r\nSecond line"},
        {"Combi", "*Starred line\r\n@NOTES\r\n@ PAREA PRNO\r\n!Not a comment\r\nplain"},
        {"Combin", " !Indented bang\r\n *Indented star\r\nplain\r\n!"},
        {"By hand", "First line\r\nX"},
        {"Combine harvest", "First line\r\n\r\nY\r\n\r\n Z"},
        {"Hand", "X"},
        {"Hand", "First line\r\n*"},
        {"Hand", "Middle\r\n*\r\n@\r\nLast line"},
    };
    // Eight cases, each with and without comments, make sixteen round trips. The comments matter
    // because without them the notes are the last thing in their section, and with them the reader
    // has to find where the notes end.
    for (const bool withComments : {false, true}) {
        for (const auto &c : cases) {
            // The checks below are the same for every case, so the trace adds the method and the
            // notes to each failure to tell which case it belongs to.
            SCOPED_TRACE(std::string(c.harm) + " / " + c.notes +
                         (withComments ? " / comments" : ""));
            SectionComments comments;
            if (withComments)
                comments[CS::General] = QStringLiteral("General comment\r\n!second");
            // New databases for each case keep the rows of an earlier one out of the comparison.
            ebtest::TempDb source;
            // Only the plot table is filled, so this also tests a file whose other sections have
            // no rows to write. It is the only table compared further down.
            source.insert("PlotInfo", {"PAREA", "HARM"}, {12.5, QString::fromLatin1(c.harm)});
            const QString notes = QString::fromLatin1(c.notes);
            const WriteResult first = write(source.db(), comments, notes);
            // All cases share one path. If a write failed and the test went on, the read below
            // could pick up the file of the case before, so the test stops here.
            ASSERT_TRUE(first.status.ok);

            ebtest::TempDb back;
            ReadState state;
            ASSERT_TRUE(read(back.db(), state).ok);
            EXPECT_EQ(normalisedRows(back.db(), "PlotInfo"),
                      normalisedRows(source.db(), "PlotInfo"));
            // The notes are compared exactly, without the trimming that table values get: the
            // blank before " *Indented star" has to survive.
            EXPECT_EQ(state.ExperimentNotes, notes);
            // Without comments both sides are empty, so this also shows that no line of the notes,
            // such as "!Not a comment", was taken for a comment.
            EXPECT_EQ(state.comments[CS::General], comments[CS::General]);

            // The second write uses the state of the read, so a line that moved between notes and
            // comments would show up in the contents too.
            const WriteResult second = write(back.db(), state.comments, state.ExperimentNotes);
            EXPECT_EQ(second.contents.split('\n'), first.contents.split('\n'));
        }
    }
    // This runs after all sixteen reads and outside the trace, so a failure here shows the notice
    // but not the case it came from.
    for (const platform::Notice &m : messages.notices)
        ADD_FAILURE() << "message: " << m.fullText().toStdString();
}

} // namespace
