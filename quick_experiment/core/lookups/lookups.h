#pragma once
// The quick-experiment program's look-up tables, filled from the suite profile, the code table,
// the daily weather files, the cultivar files and SOIL.SOL through the suite's shared readers.
// The tables exist already (halvo::db creates all of them); each builder only fills. A failure
// that leaves the look-ups unusable is returned; a file or row that is only passed over is
// reported to the sink as a warning.
#include "formats/soil/soil_file.h"
#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace halvo::lookups
{

// Returned (as the status message) when the feedback's cancel flag stopped a builder.
inline constexpr const char *kCancelled = "Cancelled.";

struct Context {
    QString suiteFolder; // holds KAVELPRO.v45 and DETAIL.CDE
    QString driveRoot;   // stands for the drive of every profile folder entry
    // Asked when SOIL.SOL exists but cannot be read: a path to read instead, or empty.
    std::function<QString(const QString &unreadablePath)> chooseSoilFile;
    platform::Feedback *feedback = nullptr;
    platform::NoticeSink *sink = nullptr;
};

class Lookups
{
public:
    Lookups(const QSqlDatabase &db, Context context);

    // The four builders in the order the database creation runs them.
    platform::Status fillAll();

    platform::Status LocateAvailableData(); // KAVELPRO, weather look-ups, then FillSoilLookup
    platform::Status FillSoilLookup();
    platform::Status FillCodeLookup();
    platform::Status CreateCropLookup(); // runs InsertCropNames at its end
    platform::Status InsertCropNames();
    platform::Status CreateCropCodesLookup();

    // The file a builder read last, for messages.
    QString CurrentLookupFile;
    // Folders named by the profile's CRD and SLD entries (native paths).
    QString GenotypeFolder;
    QString SoilFolder;
    // SOIL.SOL as read by the suite's soil-file library, for the soil-layer fill of the details
    // window; cleared at every rebuild.
    soilfile::Document SoilDocument;

private:
    void warn(const QString &text, const platform::Status &where = {});
    bool isCancelled() const;
    platform::Status addWeatherFolder(const QString &folder);

    QSqlDatabase m_db;
    Context m_context;
};

// True when every character of text is a decimal digit (and there is one).
bool readsAsNumber(const QString &text);
// Whether a daily weather file name stands for a station's file: an eight-character stem whose
// first four characters are not a number and whose last four are, or a four-character stem
// that is not a number.
bool isStationWeatherFile(const QString &fileName);

} // namespace halvo::lookups
