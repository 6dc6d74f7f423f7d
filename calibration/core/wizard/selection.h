#pragma once
// The wizards' choice of crop, cultivar and treatments: the crop list (crops whose settings
// section has "State" 0), the cultivars found in a crop's experiment files, the treatments that
// grow one of them, and the batch files already in the work folder.
#include "platform/notice.h"
#include "platform/settings_store.h"
#include "platform/status.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace calibration::wizard
{

struct CropEntry {
    QString name;          // the shown name, at most 13 characters
    QString maskText;      // "*.mzx [Maize]": its first five characters are the experiment mask
    QString programCode;   // "MMZ"
    QString directoryCode; // "MZD"
    QString cropCode() const { return maskText.mid(2, 2).toUpper(); } // "MZ"
    QString mask() const { return maskText.left(5); }                 // "*.mzx"
    QString batchExtension() const { return cropCode() + QLatin1Char('C'); }
};

// The listed crops in DETAIL.CDE order: a crop counts when the section named by its code-table
// name (columns 10-25 without surrounding blanks) has "State" 0; its shown name is "CropName"
// (default the code-table name) and its mask "XFile" (default "*.<code>X").
platform::Status loadWizardCrops(const QString &suiteFolder, const platform::SettingsStore &store,
                                 std::vector<CropEntry> &crops);

// Adds the cultivars of the crop's experiment files in folder: the text of columns 7-36 of each
// cultivar line of the crop, once per identifier (columns 7-12, ignoring case). Files that
// cannot be read, and malformed lines, are reported and passed over.
void loadVarieties(const QString &folder, const CropEntry &crop, QStringList &cultivars,
                   platform::Notices &problems);

struct TreatmentChoice {
    int number = 0;
    QString name;         // the treatment name field
    QString text() const; // "[1] Rainfed, no N"
};
struct ExperimentChoice {
    QString path; // full path of the experiment file
    std::vector<TreatmentChoice> treatments;
};

// The crop's experiment files in folder that list the cultivar (its first six characters, any
// case), each with the treatments whose cultivar level is that cultivar's level. A file whose
// cultivar no treatment grows is kept with no treatments.
std::vector<ExperimentChoice> loadTreatments(const QString &folder, const CropEntry &crop,
                                             const QString &cultivarText,
                                             platform::Notices &problems);

// Names of the work folder's batch files of the crop ("*.MZC", any case), sorted.
QStringList existingBatchFiles(const QString &workFolder, const CropEntry &crop);

} // namespace calibration::wizard
