/*
 * Loads and saves the tool's settings, offers them for editing, and works out which crops are
 * available and where their model and data lie. The settings come first: their suite folder is
 * what loadCrops takes to find the crop list, and their profile path is what cropPaths reads.
 * Functions that can fail return a status and hand their results back through reference
 * parameters.
 */
#include "sensitivity_analysis/core/castiv_settings.h"

#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "tool_common/core/host_services.h"

#include <QDir>

namespace castiv
{

platform::Status readSettings(Settings &s, platform::SettingsStore &store,
                              const std::function<bool(const QString &)> &ask)
{
    // The shared settings must be read first, because the suite folder they hold is the base of
    // both default paths below.
    toolcommon::Read_Registry(toolName(), s.common, store);
    // An empty skin name falls back to the one in the shared "Profile" section.
    if (s.common.SkinName.isEmpty())
        s.common.SkinName = store.readString(QStringLiteral("Profile"), QStringLiteral("SkinName"));
    const QString suite = s.common.SuiteFolder;
    s.workFolder = toolcommon::readSuitePath(toolName(), QStringLiteral("WorkDir"),
                                             QDir(suite).filePath(QStringLiteral("SensWork")),
                                             s.common, store);
    s.graphProgram = toolcommon::readSuitePath(
        toolName(), QStringLiteral("Penvik"),
        QDir(suite).filePath(QStringLiteral("Tools/Penvik/Penvik")), s.common, store);
    // mkdir makes only the last folder of the path, so a missing parent also ends in this failure.
    // By then the settings have been filled in, but the profile question below is not reached.
    if (!QFileInfo(s.workFolder).isDir() && !QDir().mkdir(s.workFolder))
        return platform::Status::failure(QStringLiteral("Cannot create ") +
                                         QDir::toNativeSeparators(s.workFolder));
    // An empty callback counts as false here, so a caller that passes none keeps the missing path
    // and no question is put.
    if (!QFileInfo::exists(s.common.ProfilePath) && ask) {
        const QString expected = platform::pathInFolder(suite, platform::profileFileName());
        if (ask(QStringLiteral("The KAVEL profile file ") + s.common.ProfilePath +
                QStringLiteral(" in the registry does\nnot exist.  Reset to expected file ") +
                expected + QLatin1Char('?')))
            s.common.ProfilePath = expected;
    }
    return {};
}

void writeSettings(const Settings &s, platform::SettingsStore &store)
{
    toolcommon::Write_Registry(toolName(), s.common, store);
    store.writeString(toolName(), QStringLiteral("WorkDir"), s.workFolder);
    store.writeString(toolName(), QStringLiteral("Penvik"), s.graphProgram);
}

toolcommon::SetupBindings setupBindings(Settings &s)
{
    // Getter and setter both refer to the field itself, not to a copy. An edit therefore reaches
    // the settings at once, and the Settings object must outlive the bindings.
    auto bind = [](const char *label, QString &value) {
        return toolcommon::SetupBinding{QString::fromLatin1(label), [&value] { return value; },
                                        [&value](const QString &v) { value = v; }};
    };
    toolcommon::SetupBindings b;
    b.directories = {bind("KAVELPRO Directory", s.common.SuiteFolder),
                     bind("Working Directory", s.workFolder)};
    b.files = {bind("KAVELPRO File", s.common.ProfilePath),
               bind("Text Editor", s.common.TextEditor), bind("Penvik", s.graphProgram)};
    b.settings = {bind("EMail Contact", s.common.EMailContact)};
    return b;
}

platform::Status loadCrops(const QString &suiteFolder, const platform::SettingsStore &store,
                           std::vector<Crop> &crops)
{
    // Cleared before the acronyms are read, so a failure leaves an empty list and not the previous
    // crops.
    crops.clear();
    std::vector<toolcommon::CropAcronym> acronyms;
    if (platform::Status st = toolcommon::LoadCropAcronyms(suiteFolder, acronyms); !st)
        return st;
    for (const toolcommon::CropAcronym &a : acronyms) {
        QString section = a.name;
        section.remove(QLatin1Char(' '));
        // The default of -1 leaves out a crop whose section or "State" value is absent, just like
        // one with a non-zero state.
        if (store.readInteger(section, QStringLiteral("State"), -1) != 0)
            continue;
        crops.push_back({a.code, a.name, a.name.left(13)});
    }
    return {};
}

platform::Status cropPaths(const QString &profilePath, const Crop &crop, const QString &driveRoot,
                           CropPaths &paths)
{
    std::vector<std::string> lines;
    // When the profile cannot be read, the function returns before it touches paths, which keeps
    // its former contents.
    if (platform::Status st = suiteprofile::readProfileLines(profilePath, lines); !st)
        return st;
    // The loop runs on after a match, so the last line with the code wins.
    auto last = [&](const QString &code, bool program) {
        QString value;
        for (const std::string &line : lines)
            if (QString::fromStdString(suiteprofile::profileCode(line)) == code)
                value =
                    program ? suiteprofile::programText(line) : suiteprofile::directoryText(line);
        // Returned before any mapping, so an absent code stays an empty text.
        if (value.isEmpty())
            return value;
        if (!program)
            return platform::nativeFromStored(value, driveRoot);
        // The program's path is mapped; its arguments stay as they are.
        const qsizetype blank = value.indexOf(QLatin1Char(' '));
        // Splits at the first blank: "X.EXE B Q" gives "X.EXE" to be mapped, and " B Q" is
        // appended again with its leading blank.
        const QString exe = blank < 0 ? value : value.left(blank);
        return platform::nativeFromStored(exe, driveRoot) +
               (blank < 0 ? QString() : value.mid(blank));
    };
    // For crop code "MZ" the command is looked up under "MMZ" and the data folder under "MZD". The
    // three codes below are the same for every crop.
    paths.modelCommand = last(crop.programCode(), true);
    paths.dataFolder = last(crop.directoryCode(), false);
    paths.genotypeFolder = last(QStringLiteral("CRD"), false);
    paths.soilFolder = last(QStringLiteral("SLD"), false);
    paths.weatherFolder = last(QStringLiteral("WED"), false);
    return {};
}

} // namespace castiv
