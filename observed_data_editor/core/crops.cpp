/*
 * Builds the list of offered crops from the acronym file and the settings store, finds a code in
 * that list, and looks up a crop's data folder in the profile file.
 */
#include "observed_data_editor/core/crops.h"

#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "tool_common/core/host_services.h"

namespace fentro::crops
{

platform::Status loadCropList(const QString &suiteFolder, const platform::SettingsStore &store,
                              std::vector<Crop> &crops)
{
    // Cleared first, so a failed load cannot leave the previous crops behind.
    crops.clear();
    std::vector<toolcommon::CropAcronym> acronyms;
    const platform::Status status = toolcommon::LoadCropAcronyms(suiteFolder, acronyms);
    if (!status) {
        // The message names the file as it is spelled on disk, or the expected path when no such
        // file is found.
        QString path = platform::findFileCaseInsensitive(suiteFolder, QStringLiteral("Detail.cde"));
        if (path.isEmpty())
            path = suiteFolder + QStringLiteral("/Detail.cde");
        return platform::Status::failure(
            QStringLiteral("There was an error accessing %1.").arg(path), path);
    }
    for (const toolcommon::CropAcronym &a : acronyms) {
        // Counts the crops kept, so skipped ones do not use up the limit.
        if (static_cast<int>(crops.size()) >= MaxCrops)
            break;
        const QString name = a.name.trimmed();
        // A crop whose section has no State is one the suite does not offer.
        if (store.readInteger(name, QStringLiteral("State"), -1) != 0)
            continue;
        crops.push_back({a.code.trimmed().toUpper(), name});
    }
    return platform::Status::success();
}

int indexOfCode(const std::vector<Crop> &crops, const QString &code)
{
    // Blanks around the code and its case are ignored, so " mz " finds "MZ"; among duplicates the
    // first wins.
    for (size_t i = 0; i < crops.size(); ++i)
        if (crops[i].code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

platform::Status cropFolder(const QString &profilePath, const QString &cropCode,
                            const QString &driveRoot, QString &folder)
{
    QString stored;
    // The key is the code plus D: "mz" looks up "MZD".
    const platform::Status status =
        suiteprofile::GetArguments(profilePath, cropCode.toUpper() + QLatin1Char('D'), stored);
    folder = stored.trimmed().isEmpty() ? QString()
                                        : platform::nativeFromStored(stored.trimmed(), driveRoot);
    return status;
}

} // namespace fentro::crops
