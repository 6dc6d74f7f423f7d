/*
 * Loads the weather manager's state and preferences from a settings store and writes them back.
 * Reading starts from the defaults of ProgramState::forSuite and lays stored values over them, so
 * a key that is absent leaves a usable value. Key names come from shared tables and small helpers
 * used in both directions; a name changed on one side only would lose the stored value. Folder and
 * file paths are also moved to the current suite folder while reading, whereas writing stores them
 * as they stand.
 */
#include "weather_manager/core/wm_settings.h"

#include "platform/settings_store.h"
#include "platform/suite_folder.h"

#include <QDir>

namespace skyrel
{

namespace
{
// The order must match the address array in metConstant(), because one index selects both the key
// and the field.
const char *const MetNames[MetConstantCount] = {"Kl",         "Threshold",   "MinDT",
                                                "PressAtmos", "MissingCode", "Adj Coeff."};

// Pairs a stored key with the ProgramState member it fills. The member pointer lets one loop read
// or write the folders without naming each.
struct FolderValue {
    const char *name;
    QString ProgramState::*folder;
};
// Reading and writing both walk this table, so a new row is loaded and saved without further code.
// Renaming a key makes folders already stored under the old name fall back to the default.
const FolderValue Folders[] = {{"DB Directory", &ProgramState::DatabaseDir},
                               {"OBS Directory", &ProgramState::WeatherDir},
                               {"GEN Directory", &ProgramState::GeneratedWeatherDir},
                               {"SKZ3Cli Directory", &ProgramState::ClimateDir},
                               {"K3Wth Directory", &ProgramState::OldWeatherDir},
                               {"Import", &ProgramState::ImportDir},
                               {"Month", &ProgramState::MonthlyDir}};

QString numberText(double v)
{
    // Twelve significant digits, without trailing zeros and with a point as decimal sign in any
    // locale: 1500.0 gives "1500". Digits beyond the twelfth are lost on saving.
    return QString::number(v, 'g', 12);
}
} // namespace

QString managerSection(const QString &section)
{
    return QStringLiteral("Skyrel/") + section;
}

QString metConstantKey(int index)
{
    // Keys are padded with spaces to 11 characters, and the padding is part of the key: "Kl" gets
    // nine spaces, "MissingCode" none. Unpadded, the shorter names would be different keys.
    return QString::fromLatin1(MetNames[index]).leftJustified(11, QLatin1Char(' '));
}

// Returns a reference into met, so the caller can read or assign through it while met lives. The
// index is not checked and must lie in 0 to MetConstantCount - 1.
double &metConstant(MetConstants &met, int index)
{
    double *values[MetConstantCount] = {&met.Kl,         &met.Threshold,   &met.MinDT,
                                        &met.PressAtmos, &met.MissingCode, &met.AdjCoeff};
    return *values[index];
}

void ManagerSettings::addRecentStation(const QString &prmFile)
{
    // Removing first keeps the list free of duplicates and moves a reopened file to the front. The
    // comparison is exact, so another spelling of the same path counts as a separate entry.
    RecentStations.removeAll(prmFile);
    RecentStations.prepend(prmFile);
    while (RecentStations.size() > MaxRecentStations)
        RecentStations.removeLast();
}

ManagerSettings readManagerSettings(platform::SettingsStore &store, const QString &suiteFolder,
                                    const QString &programDir)
{
    ManagerSettings s;
    s.state = ProgramState::forSuite(suiteFolder, programDir);
    ProgramState &st = s.state;
    const QString dirs = managerSection(QStringLiteral("Directories"));
    // The manager keeps no suite folder beside its folders: one that lies in another suite
    // folder (a run for that suite under the same user) names the same place in this one.
    // The same holds for its kept files: the database, the skin and the database manager.
    const auto forThisSuite = [&suiteFolder](const QString &kept) {
        return platform::pathForSuite(kept, platform::suiteFolderOf(kept), suiteFolder);
    };
    // The member's present value serves as the fallback, so it must already hold its default when
    // the loop runs. The fallback goes through the same path cleaning and suite mapping as a
    // stored folder.
    for (const FolderValue &f : Folders)
        st.*f.folder = forThisSuite(
            QDir::cleanPath(store.readString(dirs, QString::fromLatin1(f.name), st.*f.folder)));
    // Only the first four characters are kept: "ABCDE" becomes "ABCD".
    st.StationCode = store.readString(dirs, QStringLiteral("Station")).left(4);
    const QString flags = managerSection(QStringLiteral("Flags"));
    for (int i = 0; i < OptionCount; ++i)
        st.OptionFlags[static_cast<size_t>(i)] = store.readBool(
            flags, QString::fromLatin1(optionValueName(i)), st.OptionFlags[static_cast<size_t>(i)]);
    const QString env = managerSection(QStringLiteral("Environment"));
    s.Language = store.readInteger(env, QStringLiteral("Language"), 0);
    st.DataFillMethod = store.readInteger(env, QStringLiteral("Data Fill"), 2);
    // Counts the present start in memory only; the store keeps the old number until the settings
    // are written. Reading twice before a write therefore counts once.
    s.ProgramStarts = store.readInteger(env, QStringLiteral("ProgramStarts"), 0) + 1;
    s.PlaySounds = store.readBool(env, QStringLiteral("PlaySounds"), true);
    s.OpenLastStation = store.readBool(env, QStringLiteral("Startup"), false);
    s.LoadFromSuiteProfile = store.readBool(env, QStringLiteral("LoadFromKAVEL"), true);
    s.SkinFileName = forThisSuite(store.readString(env, QStringLiteral("SkinName")));
    s.RandomSkin = store.readBool(env, QStringLiteral("RandomSkin"), false);
    s.GoogleEarthRange = store.readInteger(env, QStringLiteral("GoogleHt"), 20000);
    s.VistaOption = store.readBool(env, QStringLiteral("VISTA"), true);
    st.DatabaseFileName = forThisSuite(store.readString(env, QStringLiteral("Database")));
    st.MaxImportValue = store.readFloat(env, QStringLiteral("MaxImportVal"), 1500.0);
    s.DatabaseManagerPath = forThisSuite(store.readString(env, QStringLiteral("DBManager")));
    const QString met = managerSection(QStringLiteral("Meterology"));
    for (int i = 0; i < MetConstantCount; ++i)
        metConstant(st.Met, i) = store.readFloat(met, metConstantKey(i), metConstant(st.Met, i));
    // Stops one short of LimitCount, as the loop in writeManagerSettings does, so the last entry
    // keeps its default and is never stored.
    for (int i = 0; i < LimitCount - 1; ++i) {
        ImportLimit &l = st.ImportLimitTable[static_cast<size_t>(i)];
        const QString section = managerSection(QStringLiteral("Limits\\") + l.name);
        l.VarMin = store.readFloat(section, QStringLiteral("VarMin"), l.VarMin);
        l.VarMax = store.readFloat(section, QStringLiteral("VarMax"), l.VarMax);
        l.VarDelt = store.readFloat(section, QStringLiteral("VarDelt"), l.VarDelt);
    }
    // A list is a count stored under the section's own name, then entries keyed from 1. Blank or
    // absent entries are skipped, so a count of 3 with an empty second entry gives two items; a
    // count of zero or less gives an empty list.
    auto readList = [&](const QString &name) {
        QStringList list;
        const QString section = managerSection(name);
        const int n = store.readInteger(section, name, 0);
        for (int i = 1; i <= n; ++i) {
            const QString v = store.readString(section, QString::number(i), QStringLiteral(" "));
            if (!v.trimmed().isEmpty())
                list << v;
        }
        return list;
    };
    // The newest stations stand first, so cutting from the end drops the oldest.
    s.RecentStations = readList(QStringLiteral("MRUCount2")).mid(0, MaxRecentStations);
    s.RecentRawFiles = readList(QStringLiteral("MRUCount"));
    s.ContactEMail = store.readString(QStringLiteral("Profile"), QStringLiteral("EMail"));
    st.TextEditor = store.readString(QStringLiteral("Editors"), QStringLiteral("Text"));
    return s;
}

void writeManagerSettings(platform::SettingsStore &store, const ManagerSettings &s)
{
    const ProgramState &st = s.state;
    const QString dirs = managerSection(QStringLiteral("Directories"));
    for (const FolderValue &f : Folders)
        store.writeString(dirs, QString::fromLatin1(f.name), st.*f.folder);
    store.writeString(dirs, QStringLiteral("Station"), st.StationCode);
    const QString flags = managerSection(QStringLiteral("Flags"));
    for (int i = 0; i < OptionCount; ++i)
        store.writeBool(flags, QString::fromLatin1(optionValueName(i)),
                        st.OptionFlags[static_cast<size_t>(i)]);
    const QString met = managerSection(QStringLiteral("Meterology"));
    // metConstant() needs a modifiable object and s is const, hence the copy.
    MetConstants constants = st.Met;
    for (int i = 0; i < MetConstantCount; ++i)
        store.writeString(met, metConstantKey(i), numberText(metConstant(constants, i)));
    const QString env = managerSection(QStringLiteral("Environment"));
    store.writeInteger(env, QStringLiteral("Language"), s.Language);
    store.writeInteger(env, QStringLiteral("Data Fill"), st.DataFillMethod);
    store.writeString(env, QStringLiteral("EMail"), s.ContactEMail);
    store.writeInteger(env, QStringLiteral("ProgramStarts"), s.ProgramStarts);
    store.writeBool(env, QStringLiteral("PlaySounds"), s.PlaySounds);
    store.writeBool(env, QStringLiteral("Startup"), s.OpenLastStation);
    store.writeBool(env, QStringLiteral("LoadFromKAVEL"), s.LoadFromSuiteProfile);
    store.writeString(env, QStringLiteral("SkinName"), s.SkinFileName);
    store.writeBool(env, QStringLiteral("RandomSkin"), s.RandomSkin);
    store.writeInteger(env, QStringLiteral("GoogleHt"), s.GoogleEarthRange);
    store.writeString(env, QStringLiteral("Database"), st.DatabaseFileName);
    store.writeBool(env, QStringLiteral("VISTA"), s.VistaOption);
    store.writeString(env, QStringLiteral("MaxImportVal"), numberText(st.MaxImportValue));
    for (int i = 0; i < LimitCount - 1; ++i) {
        const ImportLimit &l = st.ImportLimitTable[static_cast<size_t>(i)];
        const QString section = managerSection(QStringLiteral("Limits\\") + l.name);
        store.writeString(section, QStringLiteral("VarDesc"), l.description);
        store.writeString(section, QStringLiteral("VarMin"), numberText(l.VarMin));
        store.writeString(section, QStringLiteral("VarMax"), numberText(l.VarMax));
        store.writeString(section, QStringLiteral("VarDelt"), numberText(l.VarDelt));
    }
    // Two files are stored as count 2 and keys "1" and "2". When a list gets shorter, higher keys
    // from an earlier save may remain, but the smaller count keeps readList from reaching them.
    auto writeList = [&](const QString &name, const QStringList &list) {
        const QString section = managerSection(name);
        store.writeInteger(section, name, static_cast<int>(list.size()));
        for (int i = 0; i < list.size(); ++i)
            store.writeString(section, QString::number(i + 1), list[i]);
    };
    writeList(QStringLiteral("MRUCount"), s.RecentRawFiles);
    writeList(QStringLiteral("MRUCount2"), s.RecentStations);
    // Comes after the last write so that it covers all the values above.
    store.sync();
}

} // namespace skyrel
