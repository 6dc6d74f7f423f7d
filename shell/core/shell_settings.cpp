/*
 * Loads the shell's settings from a key and value store into ProgramSettings and the crop table,
 * and writes them back under the same section and value names. The name tables at the top drive
 * both directions, so a setting's array index ties its stored name, its default and its field
 * together. Path settings pass through StoredPaths on reading, which moves them from the suite
 * folder they were saved for to the current one. Read_Registry builds its defaults from the suite
 * folder, program folder and profile path already in ProgramSettings, so these must be set first.
 * Write_Registry stores the suite folder along with the paths, ready for the next load.
 */
#include "shell/core/shell_settings.h"

#include "platform/files.h"
#include "platform/suite_folder.h"
#include "tool_common/core/file_search.h"
#include "tool_common/core/program_settings.h"
#include <QDir>
#include <QFileInfo>

namespace shell
{

namespace
{

// These names are the keys of settings already stored on users' machines; after a rename the old
// values are no longer found and the defaults come back.
const QString Profile = QStringLiteral("Profile");
// Holds the numbered recent entries only; their count is kept one level up, in Profile.
const QString MRU = QStringLiteral("Profile/MRU");
const QString Codes = QStringLiteral("Codes");
const QString Editors = QStringLiteral("Editors");
const QString MyProgs = QStringLiteral("MyProgs");

// One shell option: the name it is stored under, the text for the user, and the value it has when
// nothing is stored.
struct OptionInfo {
    const char *valueName;
    const char *text;
    bool defaultValue;
};
// Indexed by option number, as is ProgramSettings::ShellOptions, so a row inserted in the middle
// shifts the later ones. One row too few still compiles and leaves a last entry with null names
// and a false default.
constexpr OptionInfo kOptions[ShellOptionCount] = {
    {"Debug", "Debug mode", false},
    {"Prompt", "Prompt before overwrite of batch file", false},
    {"RandomIm", "Display random image at startup", true},
    {"EXP", "Generate experiment list at startup", false},
    {"WTH", "Generate weather list at startup", false},
    {"SOL", "Generate soil list at startup", false},
    {"ShowHints", "Show hints", true},
    {"Preview", "Show preview pane", true},
    {"ShowWarn", "Show warnings", true},
    {"WriteLog", "Write log file", true},
    {"FullExpand", "Full expand on click", false},
    {"LongFile", "Long File Date Time", false},
    {"UseVISTA", "Use VISTA effects", true},
    {"StoreData", "Store crop experiments in DataBase", true},
};

// Runs parallel to kCodeDefaults: index 1 is stored as "Phenology" and falls back to grstage.cde.
// Reorder both or neither.
constexpr const char *kCodeValues[CodeFileCount] = {
    "Data",   "Phenology", "Soil",       "Weather", "Details", "Coefficients",
    "Julian", "Pest",      "Simulation", "Outputs", "Economic"};
constexpr const char *kCodeDefaults[CodeFileCount] = {
    "data.cde",  "grstage.cde", "soil.cde",       "weather.cde", "detail.cde",  "gcoeff.cde",
    "jdate.cde", "pest.cde",    "simulation.cde", "output.cde",  "economic.cde"};
constexpr const char *kEditorValues[EditorProgramCount] = {"Experiment", "Soil", "Weather",
                                                           "Economics",  "Text", "ObservedData"};
// Shares the Editors section with kEditorValues and "DBManager", so a name may occur only once
// across all of them.
constexpr const char *kAnalysisValues[AnalysisProgramCount] = {"Graphics", "Seasonal", "Sequence",
                                                               "Sensitivity"};

QString str(const char *s)
{
    return QString::fromLatin1(s);
}

// A suite file's default: found ignoring case when it exists, so "data.cde" finds DATA.CDE.
QString suiteFile(const QString &suite, const QString &name)
{
    return platform::pathInFolder(suite, name);
}

// A suite program installed as Tools/<Program>/<Program>.
QString toolProgram(const QString &suite, const QString &program)
{
    // For the suite folder /kavel and the program Druma this gives /kavel/Tools/Druma/Druma.
    // cleanPath removes the double slash when the suite folder ends in one. Whether the program
    // exists is not checked.
    return QDir::cleanPath(suite + QStringLiteral("/Tools/") + program + QLatin1Char('/') +
                           program);
}

// A stored path value; values written on Windows ("C:\KAVEL45\...") are mapped here.
QString mappedPath(const QString &value)
{
    // A backslash anywhere, or a colon as second character, marks the Windows form, so
    // "C:/KAVEL45" counts too. The size test keeps value[1] in range for empty and one-character
    // values, which are returned as they are.
    const bool windowsForm =
        value.contains(QLatin1Char('\\')) || (value.size() >= 2 && value[1] == QLatin1Char(':'));
    if (!windowsForm)
        return value;
    return QDir::cleanPath(platform::nativeFromStored(value, platform::driveRoot()));
}

// The stored paths of the shell, kept with the suite folder they were kept for ("KAVEL"): one
// inside it names the same place in the suite folder the shell started in, so that another
// suite folder's run under the same user never sends this one to its files.
class StoredPaths
{
public:
    // The kept folder is read once, here, so the object has to be built before Write_Registry
    // replaces the "KAVEL" value; otherwise old paths would be compared with the new folder.
    StoredPaths(platform::SettingsStore &store, const QString &suite)
        : m_store(store), m_kept(mappedPath(store.readString(Profile, QStringLiteral("KAVEL")))),
          m_suite(suite)
    {
    }
    // A default takes the same route as a stored value, because readString returns one or the
    // other before the mapping.
    QString read(const QString &section, const QString &name, const QString &defaultValue) const
    {
        return platform::pathForSuite(mappedPath(m_store.readString(section, name, defaultValue)),
                                      m_kept, m_suite);
    }

private:
    // A reference, not a copy: the store must outlive this object.
    platform::SettingsStore &m_store;
    QString m_kept;
    QString m_suite;
};

} // namespace

// The index is not checked here or in the two functions below; callers must pass 0 to
// ShellOptionCount - 1.
QString shellOptionValueName(int option)
{
    return str(kOptions[option].valueName);
}
QString shellOptionText(int option)
{
    return str(kOptions[option].text);
}
bool shellOptionDefault(int option)
{
    return kOptions[option].defaultValue;
}

QString defaultDataURL()
{
    return QStringLiteral("https://www.mirta.example.org/kavel/data");
}
QString defaultMIRTAURL()
{
    return QStringLiteral("https://www.mirta.example.org");
}
QString defaultUpdateHost()
{
    return QStringLiteral("ftp.mirta.example.org");
}

// Puts a file at the front of the list, newest first. With a, b, c in the list, adding b gives b,
// a, c. Blank names are ignored, and the oldest entries fall off beyond MaxEntries.
void RecentBatchFiles::add(const QString &fileName)
{
    if (fileName.trimmed().isEmpty())
        return;
    // Removing first keeps each name in the list once. The comparison is exact, so names differing
    // in case are separate entries.
    m_entries.removeAll(fileName);
    m_entries.prepend(fileName);
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
}

void RecentBatchFiles::remove(const QString &fileName)
{
    m_entries.removeAll(fileName);
}

void ProgramSettings::setDefaultOptions()
{
    for (int i = 0; i < ShellOptionCount; ++i)
        ShellOptions[i] = kOptions[i].defaultValue;
}

// Row numbers start at 1 and CropStates at 0, so row 1 looks at CropStates[0]. A row outside the
// array, such as row 0, has no state and counts as enabled.
bool ProgramSettings::cropEnabled(int rowNumber) const
{
    const int position = rowNumber - 1;
    if (position < 0 || position >= CropStateCount)
        return true;
    return CropStates[position] != CropDisabled;
}

// Fills s and the crop rows from the store, using a default for each value that is missing. On
// entry s.ProfilePath holds the expected profile file, which serves both as the default and as the
// reset offer.
void Read_Registry(ProgramSettings &s, CropTable &table, platform::SettingsStore &store,
                   platform::NoticeSink &messages, bool secondBuild, QRandomGenerator *random)
{
    s.ResetRegistry = false;
    const StoredPaths paths(store, s.SuiteFolder);
    // Copied before the next line overwrites ProfilePath, since the question below still needs it.
    const QString expected = s.ProfilePath;
    s.ProfilePath = paths.read(Profile, QStringLiteral("Profile"), expected);
    s.ProgramStarts = store.readInteger(Profile, QStringLiteral("ProgramStarts"), 0);
    s.DataURL = store.readString(Profile, QStringLiteral("DataURL"), defaultDataURL());
    s.MIRTAURL = store.readString(Profile, QStringLiteral("MIRTAURL"), defaultMIRTAURL());
    s.EMailContact =
        store.readString(Profile, QStringLiteral("EMail"), toolcommon::defaultSupportEmail());
    // Widths below 50 are raised to 50: a stored 20 gives 50, and no stored value gives 160.
    s.TreeWidth = std::max(store.readInteger(Profile, QStringLiteral("TreeWidth"), 160), 50);
    s.RandomSkin = store.readInteger(Profile, QStringLiteral("RandomSkin"), 0) != 0;
    s.SkinName = paths.read(Profile, QStringLiteral("SkinName"), QString());
    s.StartImage = paths.read(Profile, QStringLiteral("StartImage"), QString());

    // Answering no keeps the path to the missing file, so the question returns on the next load if
    // the settings are saved like that.
    if (!QFileInfo::exists(s.ProfilePath)) {
        if (messages.ask(platform::Notice::question(
                QStringLiteral("The KAVEL profile file ") + s.ProfilePath +
                QStringLiteral(" in the settings does\rnot exist.  Reset to expected "
                               "file ") +
                expected + QStringLiteral("?"))))
            s.ProfilePath = expected;
    }

    // Default-constructed only to supply the fallback port, timeout, user, folder and list file.
    UpdateServerSettings defaults;
    s.UpdateServer.host = store.readString(Profile, QStringLiteral("FTPHOST"), defaultUpdateHost());
    s.UpdateServer.port = store.readInteger(Profile, QStringLiteral("FTPPort"), defaults.port);
    s.UpdateServer.timeout =
        store.readInteger(Profile, QStringLiteral("FTPTimeout"), defaults.timeout);
    s.UpdateServer.user = store.readString(Profile, QStringLiteral("FTPUSERID"), defaults.user);
    s.UpdateServer.folder = store.readString(Profile, QStringLiteral("FTPDIR"), defaults.folder);
    s.UpdateServer.listFile =
        store.readString(Profile, QStringLiteral("FTPFILENAME"), defaults.listFile);
    for (int i = 0; i < ShellOptionCount; ++i)
        s.ShellOptions[i] = store.readInteger(Profile, str(kOptions[i].valueName),
                                              kOptions[i].defaultValue ? 1 : 0) != 0;

    // Must follow the reads of RandomSkin and SkinName: the first decides whether to search, and
    // the second would overwrite a name set by the search.
    if (s.RandomSkin)
        toolcommon::FileSearch(QDir(s.ProgramFolder).filePath(QStringLiteral("Skins")),
                               toolcommon::skinMask(), s.SkinName, random);

    s.PanelHeight = store.readInteger(Profile, QStringLiteral("PanelHeight"), 120);

    s.RecentBatch.clear();
    const int mruCount = store.readInteger(Profile, QStringLiteral("MRUCount"), 0);
    // Counts down because add puts each entry in front: reading 3, 2, 1 leaves number 1 first, as
    // it was saved. A missing number reads as a blank, which add drops.
    for (int n = mruCount; n >= 1; --n)
        s.RecentBatch.add(store.readString(MRU, QString::number(n), QStringLiteral(" ")));

    const QString suite = s.SuiteFolder;
    for (int i = 0; i < CodeFileCount; ++i)
        s.CodeFiles[i] =
            paths.read(Codes, str(kCodeValues[i]), suiteFile(suite, str(kCodeDefaults[i])));
    s.DocumentFiles[DocCite] = paths.read(
        Codes, QStringLiteral("Cite"), suiteFile(suite, QStringLiteral("How to cite KAVEL.PDF")));
    s.DocumentFiles[DocLicense] = paths.read(
        Codes, QStringLiteral("License"),
        suiteFile(suite, secondBuild
                             ? QStringLiteral("KAVEL v4.5 License & Warranty Agreement.PDF")
                             : QStringLiteral("KAVEL v4.5 License and Warranty Agreement.PDF")));
    s.DocumentFiles[DocReadMe] =
        paths.read(Codes, QStringLiteral("ReadMe"),
                   suiteFile(suite, secondBuild ? QStringLiteral("ReadMev45.chm")
                                                : QStringLiteral("ReadMev45.PDF")));
    // The second build's "what is" document shares the read-me's value name.
    s.DocumentFiles[DocWhatIs] =
        secondBuild ? paths.read(Codes, QStringLiteral("ReadMe"),
                                 suiteFile(suite, QStringLiteral("What is KAVEL.pdf")))
                    : QString();

    // Same order as kEditorValues; Economics and Text, at 3 and 4, both start as the default text
    // editor.
    const QString editorDefaults[EditorProgramCount] = {
        toolProgram(suite, QStringLiteral("Ostrel")),
        toolProgram(suite, QStringLiteral("Druma")),
        toolProgram(suite, QStringLiteral("Skyrel")),
        toolcommon::defaultTextEditor(),
        toolcommon::defaultTextEditor(),
        toolProgram(suite, QStringLiteral("Fentro"))};
    for (int i = 0; i < EditorProgramCount; ++i)
        s.EditorPrograms[i] = paths.read(Editors, str(kEditorValues[i]), editorDefaults[i]);
    // Same order as kAnalysisValues.
    const QString analysisDefaults[AnalysisProgramCount] = {
        toolProgram(suite, QStringLiteral("Penvik")), toolProgram(suite, QStringLiteral("Lomeda")),
        toolProgram(suite, QStringLiteral("Zidador")),
        // The sensitivity program is installed in Tools/Sens, where its Accessories entry points.
        QDir::cleanPath(suite + QStringLiteral("/Tools/Sens/Castiv"))};
    for (int i = 0; i < AnalysisProgramCount; ++i)
        s.AnalysisPrograms[i] = paths.read(Editors, str(kAnalysisValues[i]), analysisDefaults[i]);
    s.DBManager = secondBuild ? paths.read(Editors, QStringLiteral("DBManager"),
                                           toolProgram(suite, QStringLiteral("DBManager")))
                              : QString();

    s.MyPrograms.clear();
    const int myCount = store.readInteger(MyProgs, QStringLiteral("MRUCount"), 0);
    for (int n = 1; n <= myCount; ++n) {
        const QString program = store.readString(MyProgs, QString::number(n), QStringLiteral(" "));
        if (!program.trimmed().isEmpty())
            s.MyPrograms << program;
    }
    // Follows the stored count, not the list: a count of 2 with two blank entries gives true with
    // an empty list.
    s.hasMyPrograms = myCount > 0;

    // Sections are named by the built-in crop name because the display name is itself a setting
    // stored inside the section. The table's current name and mask are the defaults, so missing
    // values leave a row unchanged.
    for (int p = 0; p <= LastCropSettingsPosition; ++p) {
        const QString section = table.builtInName(p);
        if (section.isEmpty())
            continue;
        s.CropStates[p] = store.readInteger(section, QStringLiteral("State"), CropEnabled);
        table.setDisplayName(
            p, store.readString(section, QStringLiteral("Crop"), table.atPosition(p).DisplayName));
        table.setFileMask(
            p, store.readString(section, QStringLiteral("XFile"), table.atPosition(p).FileMask));
    }
}

// Stores the settings in the layout Read_Registry expects. The suite folder goes in as "KAVEL"
// together with the paths, because StoredPaths takes it as the folder they belong to; saving one
// without the other would break the remapping.
void Write_Registry(const ProgramSettings &s, const CropTable &table, const SuiteProfile &profile,
                    platform::SettingsStore &store)
{
    // Paths are stored as spelled: file names on this system are case-sensitive.
    store.writeString(Profile, QStringLiteral("KAVEL"), s.SuiteFolder);
    store.writeString(Profile, QStringLiteral("Profile"), s.ProfilePath);
    store.writeInteger(Profile, QStringLiteral("ProgramStarts"), s.ProgramStarts);
    store.writeString(Profile, QStringLiteral("DataURL"), s.DataURL);
    store.writeString(Profile, QStringLiteral("MIRTAURL"), s.MIRTAURL);
    store.writeString(Profile, QStringLiteral("EMail"), s.EMailContact);
    store.writeString(Profile, QStringLiteral("StartImage"), s.StartImage);
    store.writeString(Profile, QStringLiteral("SkinName"), s.SkinName);
    store.writeInteger(Profile, QStringLiteral("RandomSkin"), s.RandomSkin ? 1 : 0);
    store.writeInteger(Profile, QStringLiteral("TreeWidth"), s.TreeWidth);
    for (int i = 0; i < ShellOptionCount; ++i)
        store.writeInteger(Profile, str(kOptions[i].valueName), s.ShellOptions[i] ? 1 : 0);
    // A height of zero or less is not stored, so the last usable height stays in the store.
    if (s.PanelHeight > 0)
        store.writeInteger(Profile, QStringLiteral("PanelHeight"), s.PanelHeight);
    store.writeString(Profile, QStringLiteral("FTPHOST"), s.UpdateServer.host);
    store.writeInteger(Profile, QStringLiteral("FTPPort"), s.UpdateServer.port);
    store.writeInteger(Profile, QStringLiteral("FTPTimeout"), s.UpdateServer.timeout);
    store.writeString(Profile, QStringLiteral("FTPUSERID"), s.UpdateServer.user);
    store.writeString(Profile, QStringLiteral("FTPDIR"), s.UpdateServer.folder);
    store.writeString(Profile, QStringLiteral("FTPFILENAME"), s.UpdateServer.listFile);
    const QStringList &recent = s.RecentBatch.entries();
    // After the list shrinks, higher-numbered entries may remain in the store, but the count keeps
    // them from being read.
    store.writeInteger(Profile, QStringLiteral("MRUCount"), static_cast<int>(recent.size()));
    for (int n = 0; n < recent.size(); ++n)
        store.writeString(MRU, QString::number(n + 1), recent[n]);

    for (int p = 0; p <= LastCropSettingsPosition; ++p) {
        const QString section = table.builtInName(p);
        if (section.isEmpty())
            continue;
        const CropRow &row = table.atPosition(p);
        // Positions in the table start at 0 and the profile's rows at 1, so position 0 takes
        // RowDataPath[1]. The value names come from the row's own codes, trimmed of padding.
        store.writeString(section, row.DirectoryCode.trimmed(), profile.RowDataPath[p + 1]);
        store.writeString(section, row.ProgramCode.trimmed(), profile.sharedModelCommand(p + 1));
        store.writeInteger(section, QStringLiteral("State"), s.CropStates[p]);
        store.writeString(section, QStringLiteral("Crop"), row.DisplayName);
        store.writeString(section, QStringLiteral("XFile"), row.FileMask);
    }

    // The count is rewritten after each program and ends as the list's length; numbering restarts
    // at 1, which closes gaps left by blanks skipped on loading. An empty list never enters the
    // loop and needs its zero written separately.
    if (s.hasMyPrograms) {
        int n = 0;
        for (const QString &program : s.MyPrograms) {
            ++n;
            store.writeString(MyProgs, QString::number(n), program);
            store.writeInteger(MyProgs, QStringLiteral("MRUCount"), n);
        }
        if (n == 0)
            store.writeInteger(MyProgs, QStringLiteral("MRUCount"), 0);
    } else {
        // Without the flag the count becomes zero, so programs stored earlier are ignored on the
        // next load.
        store.writeInteger(MyProgs, QStringLiteral("MRUCount"), 0);
    }

    for (int i = 0; i < CodeFileCount; ++i)
        store.writeString(Codes, str(kCodeValues[i]), s.CodeFiles[i]);
    for (int i = 0; i < EditorProgramCount; ++i)
        store.writeString(Editors, str(kEditorValues[i]), s.EditorPrograms[i]);
    for (int i = 0; i < AnalysisProgramCount; ++i)
        store.writeString(Editors, str(kAnalysisValues[i]), s.AnalysisPrograms[i]);
    store.sync();
}

// Empties the store but leaves any ProgramSettings in memory untouched, so a later Write_Registry
// puts its values back. A load straight afterwards finds only defaults.
void Clear_Registry(platform::SettingsStore &store)
{
    store.eraseAll();
    store.sync();
}

} // namespace shell
