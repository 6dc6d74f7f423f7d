/*
 * Fills the settings block from the store, writes the tool's own section back, and looks up the
 * economic data folder named in the suite profile. The folder the program runs from is
 * authoritative: kept paths are moved from the suite folder recorded with them to the current one.
 * Read_Registry has to run first, because readSuitePath relies on SuiteFolder,
 * readEconomicDefaults on ProfilePath, and Write_Registry would otherwise store an unfilled block.
 */
#include "tool_common/core/program_settings.h"

#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "tool_common/core/file_search.h"
#include <QDir>
#include <QFileInfo>

namespace toolcommon
{

QString defaultSupportEmail()
{
    return QStringLiteral("kavel.support@mirta.example.org");
}
QString defaultSupportFirstName()
{
    return QStringLiteral("Support team");
}
QString defaultTextEditor()
{
    return QStringLiteral("xdg-open");
}

namespace
{

QString nativePath(const QString &stored)
{
    // Empty stays empty so that "nothing kept" can still be told from a folder; Read_Registry
    // tests for this before it falls back to the tool's own kept folder.
    if (stored.isEmpty())
        return stored;
    return QDir::cleanPath(platform::nativeFromStored(stored, platform::driveRoot()));
}

QString keptSuiteFolder(const QString &toolName, platform::SettingsStore &store)
{
    return nativePath(store.readString(toolName, QStringLiteral("KAVELPath")));
}

} // namespace

QString readSuitePath(const QString &toolName, const QString &name, const QString &defaultValue,
                      const ProgramSettings &settings, platform::SettingsStore &store)
{
    // The kept folder is read from the store on each call, so this must run before Write_Registry
    // replaces KAVELPath. With /old kept and /new running, /old/work becomes /new/work; after the
    // write the kept folder is /new as well, and /old/work would stay as it is.
    return platform::pathForSuite(store.readString(toolName, name, defaultValue),
                                  keptSuiteFolder(toolName, store), settings.SuiteFolder);
}

void Read_Registry(const QString &toolName, ProgramSettings &settings,
                   platform::SettingsStore &store, QRandomGenerator *random)
{
    // The folder the program started in decides its folders: a suite folder kept by an earlier
    // run (perhaps for another suite under the same user) only tells what the paths kept with
    // it were kept for.
    const QString suite = platform::suiteFolder();
    settings.SuiteFolder = suite;
    settings.ProgramStarts = store.readInteger(toolName, QStringLiteral("ProgramStarts"), 0);
    settings.SkinName = store.readString(toolName, QStringLiteral("SkinName"));
    // Any non-zero number counts as true, although Write_Registry stores only 0 or 1.
    settings.RandomSkin = store.readInteger(toolName, QStringLiteral("RandomSkin"), 0) != 0;

    settings.EMailContact =
        store.readString(QStringLiteral("Profile"), QStringLiteral("EMail"), defaultSupportEmail());
    // Built from SuiteFolder, so it must come after that assignment. The default then takes the
    // same route as a kept path.
    const QString profileDefault =
        platform::pathInFolder(settings.SuiteFolder, platform::profileFileName());
    // The shell keeps the profile with its own suite folder ("KAVEL"); a value without one was
    // kept for the tool's.
    QString profileSuite =
        nativePath(store.readString(QStringLiteral("Profile"), QStringLiteral("KAVEL")));
    if (profileSuite.isEmpty())
        profileSuite = keptSuiteFolder(toolName, store);
    settings.ProfilePath = platform::pathForSuite(
        nativePath(
            store.readString(QStringLiteral("Profile"), QStringLiteral("Profile"), profileDefault)),
        profileSuite, suite);
    settings.TextEditor =
        store.readString(QStringLiteral("Editors"), QStringLiteral("Text"), defaultTextEditor());

    // The draw needs a named, existing skin because the folder searched is that skin's own.
    // SkinName itself is handed to the search, so a drawn skin takes its place and is what a later
    // Write_Registry stores.
    if (settings.RandomSkin && !settings.SkinName.isEmpty() &&
        QFileInfo::exists(settings.SkinName)) {
        FileSearch(QFileInfo(settings.SkinName).absolutePath(), skinMask(), settings.SkinName,
                   random);
    }
}

void Write_Registry(const QString &toolName, const ProgramSettings &settings,
                    platform::SettingsStore &store)
{
    // Linux file names are case-sensitive, so the folder is stored as it is spelled.
    store.writeString(toolName, QStringLiteral("KAVELPath"), settings.SuiteFolder);
    store.writeString(toolName, QStringLiteral("EMail"), settings.EMailContact);
    store.writeInteger(toolName, QStringLiteral("ProgramStarts"), settings.ProgramStarts);
    store.writeString(toolName, QStringLiteral("SkinName"), settings.SkinName);
    store.writeInteger(toolName, QStringLiteral("RandomSkin"), settings.RandomSkin ? 1 : 0);
    store.sync();
}

platform::Status readEconomicDefaults(ProgramSettings &settings, const QString &driveRoot,
                                      const QString &defaultFileName)
{
    // Cleared before the checks, so no early return leaves the price file of an earlier profile in
    // place.
    settings.DefaultPriceFile.clear();
    if (!QFileInfo::exists(settings.ProfilePath))
        return platform::Status::failure(QStringLiteral("Cannot find file ") +
                                             settings.ProfilePath + QStringLiteral("."),
                                         settings.ProfilePath);
    QString value;
    const platform::Status st =
        suiteprofile::GetArguments(settings.ProfilePath, QStringLiteral("ECD"), value);
    if (!st.ok)
        return st;
    if (!value.trimmed().isEmpty()) {
        settings.EconomicFolder =
            QDir::cleanPath(platform::nativeFromStored(value.trimmed(), driveRoot));
        const QString price =
            platform::findFileCaseInsensitive(settings.EconomicFolder, defaultFileName);
        // A folder without the price file is no error: EconomicFolder is set, DefaultPriceFile
        // stays empty and the status is still success.
        if (!price.isEmpty())
            settings.DefaultPriceFile = price;
    }
    return platform::Status::success();
}

} // namespace toolcommon
