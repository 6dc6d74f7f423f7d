#pragma once
// The experiment builder's lookup tables, filled from the suite profile, the code tables and
// the suite's weather, soil and cultivar files. One object per program run keeps the folders
// and soil lines the fills find, for the routines that read them later.
#include "experiment_builder/core/lookups/outcome.h"
#include "platform/feedback.h"
#include <QSqlDatabase>
#include <QString>
#include <string>
#include <vector>

namespace ostrel::lookups
{

class ReferenceLookups
{
public:
    // suiteFolder holds the profile and the code tables; driveRoot stands for the drive the
    // program runs from, which replaces the drive of every profile folder entry.
    ReferenceLookups(const QSqlDatabase &db, QString suiteFolder, QString driveRoot);

    // Fills every lookup table of a newly created temporary database, in a fixed order, with
    // progress 10, 15, 20, 25 and 30. When a lookup the program cannot work without fails, the
    // whole fill is undone (so the next start builds the database again) and endProgram is set.
    // The fill polls feedback's cancel between builders and between the files they read; a
    // cancel undoes the whole fill the same way and sets cancelled.
    Outcome Fill_All_Lookups(platform::Feedback *feedback = nullptr);
    // The refill of a reused database after its experiment and soil tables were emptied:
    // CreateSIMLookUp, FillSoilLookup, Create_SoilLookup_DistinctNames.
    Outcome refillOptionAndSoilLookups();

    // Each builder is one transaction: it completes or leaves its tables as they were.
    Outcome LocateAvailableData(); // KAVELPRO, WeatherLookup, TotalWeatherLookup
    Outcome CreateSIMLookUp();     // SimLookUp, made anew
    Outcome FillSoilLookup();      // SoilLookup, SoilFolder, SoilFileLines
    Outcome Create_SoilLookup_DistinctNames();
    Outcome FillCodeLookup();      // CodeLookup from Detail.cde
    Outcome FillCodeStageLookup(); // CodeStageLookup from GRSTAGE.CDE
    Outcome CreateCropLookup();    // CropLookup from CodeLookup and KAVELPRO
    Outcome FillCropCodesLookup(); // CropCodesLookup from the cultivar files

    // Folders found by the fills (native paths). The file commands empty GenotypeFolder and
    // SoilFolder.
    QString WeatherFolder;
    QString GenotypeFolder;
    QString SoilFolder;
    // Every kept line of the soil files read by the last FillSoilLookup that found any.
    std::vector<std::string> SoilFileLines;
    int SoilFileLineCount() const { return static_cast<int>(SoilFileLines.size()); }

    const QString &suiteFolder() const { return m_suite; }
    const QString &driveRoot() const { return m_driveRoot; }
    // The connection the fills use from now on: long commands fill on a worker thread's own
    // connection and hand the object back to the window's afterwards.
    void setDatabase(const QSqlDatabase &db) { m_db = db; }

private:
    QString profileFolder(const QString &code) const;
    // True (and out marked cancelled) when the running fill was cancelled.
    bool cancelRequested(Outcome &out) const;
    const platform::Feedback *m_feedback = nullptr; // the running fill's, else none
    QSqlDatabase m_db;
    QString m_suite;
    QString m_driveRoot;
};

// Weather files of other kinds than observed: generated daily weather and climate files, marked
// in TotalWeatherLookup in a column named after the kind when the database has one.
struct WeatherKind {
    const char *mark;       // "Observed", "Generated", "Climate"
    const char *extension;  // in messages: "WTH", "WTG", "CLI"
    const char *fileSuffix; // ".wth", ".wtg", ".cli"
};
const std::vector<WeatherKind> &weatherKinds();

} // namespace ostrel::lookups
