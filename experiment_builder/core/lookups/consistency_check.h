#pragma once
// The experiment consistency check: dates of the first applications against the simulation
// management options, planting against the simulation start, weather files of the fields'
// stations and the years they cover. Findings go to a numbered list and to "Errors.txt".
#include "experiment_builder/core/lookups/outcome.h"
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace ostrel::lookups
{

class ConsistencyCheck
{
public:
    // appFolder receives "Errors.txt"; weatherFolder holds the stations' multi-year files.
    ConsistencyCheck(const QSqlDatabase &db, QString appFolder, QString weatherFolder);

    enum class Result {
        NoTreatments,  // "No treatments in this file."
        MissingLevels, // a treatment lacks its simulation-control or field level
        NoErrors,      // "No errors has been found."; no file written
        ErrorsWritten, // Errors.txt written: show it in the file view, captioned "View Errors"
        WriteFailed,   // Errors.txt could not be written
    };
    // Runs the whole check. The boxes to show, in order, are in notices().
    Result DebugFile();

    void CheckApplications_Management();
    void CheckPlanting_date();
    void CheckWeatherFileExistence();
    // Adds the years of weather of a station (of the kind "Observed", "Generated" or "Climate")
    // for a field level to the Years table.
    void FindFieldYears_byLevel(int level, const QString &kind, const QString &station);
    void CheckAllYears();

    const QStringList &DebugErrors() const { return m_errors; }
    int DebugErrorCount() const { return static_cast<int>(m_errors.size()); }
    const Outcome &notices() const { return m_notices; }
    QString errorsFilePath() const;

private:
    void addEntry(const QVariant &trtno, const QString &section, const QString &message);
    void stepFailed(const QString &description, const char *step);
    QSqlDatabase m_db;
    QString m_appFolder;
    QString m_weatherFolder;
    QStringList m_errors;
    Outcome m_notices;
};

} // namespace ostrel::lookups
