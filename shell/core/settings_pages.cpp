#include "shell/core/settings_pages.h"

#include "formats/profile/profile_file.h"
#include "formats/weather/num_str.h"
#include "platform/cp1252.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QFileInfo>

namespace shell
{

namespace
{

QString wordOf(const QString &text, int word)
{
    return QString::fromStdString(
               weather::ExtractWords(word, 1, platform::toCp1252(text).toStdString()))
        .trimmed()
        .toUpper();
}

QString moduleOf(const QString &commandLine)
{
    return wordOf(commandLine, 2);
}

} // namespace

QString commandLineForModel(const QString &commandLine, const QString &modelCode)
{
    // A native program path holding a blank is shown quoted: it is one word, and the model
    // code never rewrites a path.
    QString program;
    QString rest = commandLine;
    if (commandLine.startsWith(QLatin1Char('"'))) {
        const int close = commandLine.indexOf(QLatin1Char('"'), 1);
        if (close > 0) {
            program = commandLine.left(close + 1);
            rest = commandLine.mid(close + 1);
        }
    }
    if (modelCode.trimmed().isEmpty() || rest.contains(modelCode, Qt::CaseInsensitive))
        return commandLine;
    const QString part = (program.isEmpty() ? moduleOf(rest) : wordOf(rest, 1)).left(5);
    if (part.isEmpty())
        return commandLine;
    rest.replace(part, modelCode, Qt::CaseInsensitive);
    return program + rest;
}

namespace
{

// Replaces every occurrence of the first five characters of module (ignoring case) in text.
QString withModelCode(const QString &text, const QString &module, const QString &modelCode)
{
    const QString part = module.left(5);
    if (part.isEmpty())
        return text; // nothing to replace: an empty pattern would insert the code everywhere
    QString result = text;
    result.replace(part, modelCode, Qt::CaseInsensitive);
    return result;
}

} // namespace

QString chooseCropModel(SuiteProfile &profile, const QString &programCode, int rowNumber,
                        const QString &modelCode)
{
    if (modelCode.trimmed().isEmpty() || programCode.trimmed().isEmpty())
        return {};
    if (rowNumber >= 1 && rowNumber <= CropTableSize)
        profile.ProfileModelCommand.try_emplace(
            rowNumber, profile.RowModelCommand[static_cast<size_t>(rowNumber)]);
    const std::string code = platform::toCp1252(programCode.trimmed()).toStdString();
    for (std::string &line : profile.ProfileLines) {
        if (line.size() < code.size() || line.compare(0, code.size(), code) != 0)
            continue;
        const QString text = platform::fromCp1252(line);
        // "MMZ C: \KAVEL45 Rovanta045 MZKAV045": the module is the fifth word. An entry written
        // natively ("MMZ /data/suite Rovanta045 MZKAV045") has no drive word, so its module is
        // the fourth.
        const bool drive = wordOf(text, 2).endsWith(QLatin1Char(':'));
        const QString module = wordOf(text, drive ? 5 : 4);
        line = platform::toCp1252(withModelCode(text, module, modelCode)).toStdString();
    }
    if (rowNumber < 1 || rowNumber > CropTableSize)
        return {};
    QString &command = profile.RowModelCommand[static_cast<size_t>(rowNumber)];
    const int words = weather::WordCount(platform::toCp1252(command).toStdString());
    if (words == 1 || words == 2) {
        command = withModelCode(command, wordOf(command, 2), modelCode);
        return {};
    }
    if (words == 4)
        return {};
    return QStringLiteral("The argument count was not supported.");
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
            const QString code = QString::fromLatin1(suiteprofile::profileCode(line));
            if (code.toUpper() != change.code)
                continue;
            line =
                platform::toCp1252(SuiteProfile::directoryEntry(code, change.value)).toStdString();
        }
    }
    return platform::writeTextLines(profile.ProfilePath, lines);
}

} // namespace shell
