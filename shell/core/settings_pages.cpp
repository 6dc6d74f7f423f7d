#include "shell/core/settings_pages.h"

#include "num_str.h"
#include "platform/cp1252.h"
#include "platform/text_io.h"

#include <QFileInfo>

namespace shell
{

namespace
{

QString moduleOf(const QString &commandLine)
{
    return QString::fromStdString(
               weather::ExtractWords(2, 1, platform::toCp1252(commandLine).toStdString()))
        .trimmed()
        .toUpper();
}

} // namespace

QString commandLineForModel(const QString &commandLine, const QString &modelCode)
{
    if (modelCode.trimmed().isEmpty() || commandLine.contains(modelCode, Qt::CaseInsensitive))
        return commandLine;
    const QString part = moduleOf(commandLine).left(5);
    if (part.isEmpty())
        return commandLine;
    QString result = commandLine;
    result.replace(part, modelCode, Qt::CaseInsensitive);
    return result;
}

const std::array<ProfileDataKind, 9> &profileDataKinds()
{
    static const std::array<ProfileDataKind, 9> kinds = {{
        {SoilData, Rows::Soil - 1},
        {DailyWeather, Rows::DailyWeather - 1},
        {ClimateData, Rows::Climate - 1},
        {GeneratedWeather, Rows::GeneratedWeather - 1},
        {MonthlyData, Rows::MonthlyWeather - 1},
        {EconomicData, Rows::PricePri - 1},
        {PestData, Rows::Pests - 1},
        {CultivarData, Rows::Species - 1},
        {StandardData, Rows::StandardData - 1},
    }};
    return kinds;
}

platform::Status updateProfileDataFolders(SuiteProfile &profile, const CropTable &table,
                                          const DataFolders &folders)
{
    struct Change {
        QString code;
        QString value; // the folder in the profile's own form
    };
    std::vector<Change> changes;
    const QString root = profile.driveRoot();
    for (const ProfileDataKind &kind : profileDataKinds()) {
        const QString folder = folders[kind.folder].trimmed();
        if (folder.isEmpty())
            continue;
        const QString stored = storedPath(folder, root);
        profile.RowDataPath[kind.position + 1] = stored;
        changes.push_back({table.atPosition(kind.position).DirectoryCode.toUpper(), stored});
    }
    if (changes.empty())
        return platform::Status::success();

    std::vector<std::string> lines;
    platform::Status st = platform::readTextLines(profile.ProfilePath, lines);
    if (!st.ok)
        return st;
    for (const Change &change : changes) {
        for (std::string &line : lines) {
            if (line.size() < 3)
                continue;
            const QString code = QString::fromLatin1(line.substr(0, 3));
            if (code.toUpper() != change.code)
                continue;
            line =
                platform::toCp1252(SuiteProfile::directoryEntry(code, change.value)).toStdString();
        }
    }
    return platform::writeTextLines(profile.ProfilePath, lines);
}

} // namespace shell
