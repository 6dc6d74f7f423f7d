/*
 * Fills the lookup tables of the quick-experiment database from the suite's reference files: the
 * profile, weather files, DETAIL.CDE, cultivar files and the soil file. fillAll runs the steps in
 * an order they depend on: the profile step stores the KAVELPRO rows and sets GenotypeFolder and
 * SoilFolder, the code table then supplies the crop names, and the cultivar list is built from the
 * finished crop table. Database errors, cancelling and missing key files come back as a failed
 * Status that ends the build, while a single bad entry or unreadable data file is reported through
 * the sink and passed over. CurrentLookupFile is set before each file is read, so after a failure
 * it still names the file being worked on.
 */
#include "quick_experiment/core/lookups/lookups.h"

#include "common/reference_files/reference_files.h"
#include "formats/profile/profile_file.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/files.h"
#include "platform/rounding.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <set>

namespace halvo::lookups
{

using platform::Notice;
using platform::Status;

namespace
{

// Used for message text; files are opened by the path as it was found.
QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// An empty string is bound as SQL NULL. Reading it back with toString() gives an empty string
// again, which is how CreateCropCodesLookup recognises a crop without a cultivar file.
QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

using platform::db::engineText;
using platform::db::Statement;

// Removes every apostrophe, also those inside a word: "Farmer's choice" becomes "Farmers choice".
QString withoutApostrophes(QString s)
{
    return s.remove(QLatin1Char('\''));
}

// Cancelling travels as an ordinary failure whose message is kCancelled, so it leaves the build
// through the same early returns as an error.
Status cancelledStatus()
{
    return Status::failure(QString::fromLatin1(kCancelled));
}

} // namespace

// True for one or more of the digits 0 to 9 and nothing else: "0780" passes, while "-1", "1.5", "7
// 8" and the empty string do not.
bool readsAsNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Judges the name alone, taking its last four characters as the extension. A stem of eight needs a
// non-digit among the first four and digits in the last four, so "ABCD7801.wth" passes and
// "12347801.wth" does not. A stem of four needs one non-digit: "AB12.wth" passes, "1234.wth" does
// not. Other lengths are refused, which lets addWeatherFolder rely on a stem of four or eight
// characters.
bool isStationWeatherFile(const QString &fileName)
{
    if (fileName.size() < 4)
        return false;
    const QString stem = fileName.left(fileName.size() - 4);
    if (stem.size() == 8)
        return !readsAsNumber(stem.left(4)) && readsAsNumber(stem.right(4));
    if (stem.size() == 4)
        return !readsAsNumber(stem);
    return false;
}

Lookups::Lookups(const QSqlDatabase &db, Context context) : m_db(db), m_context(std::move(context))
{
}

// Reports something that was passed over while the build goes on. Without a sink the text is
// dropped, so nothing that must stop the build may be reported this way alone.
void Lookups::warn(const QString &text, const Status &where)
{
    if (m_context.sink)
        m_context.sink->notify(Notice::warning(text, {}, where));
}

// Asked once per weather file, per crop and per soil profile, so a cancel takes effect between two
// items and not inside one.
bool Lookups::isCancelled() const
{
    return platform::cancelled(m_context.feedback);
}

// The order of the calls matters: CreateCropLookup needs the KAVELPRO rows and GenotypeFolder from
// LocateAvailableData and the names from FillCodeLookup, and CreateCropCodesLookup needs the
// finished CropLookup. No step empties its table first or opens a transaction, so both rest with
// the caller.
Status Lookups::fillAll()
{
    // Cleared here as well as in FillSoilLookup, so that a failure before the soil step cannot
    // leave the soils of an earlier fill in place.
    SoilDocument = {};
    if (Status s = LocateAvailableData(); !s)
        return s;
    if (m_context.feedback)
        m_context.feedback->progress(40);
    if (Status s = FillCodeLookup(); !s)
        return s;
    if (m_context.feedback)
        m_context.feedback->progress(50);
    if (Status s = CreateCropLookup(); !s)
        return s;
    if (m_context.feedback)
        m_context.feedback->progress(60);
    return CreateCropCodesLookup();
}

// ---- suite profile and weather stations ------------------------------------------------------

Status Lookups::LocateAvailableData()
{
    QString profile =
        platform::findFileCaseInsensitive(m_context.suiteFolder, platform::profileFileName());
    // When the profile is not found, the expected path is used instead, so that the failed read
    // below can name the file it wanted.
    if (profile.isEmpty())
        profile = QDir(m_context.suiteFolder).filePath(platform::profileFileName());
    CurrentLookupFile = profile;
    std::vector<suiteprofile::ProfileEntry> entries;
    if (Status s = suiteprofile::readProfileEntries(profile, entries); !s)
        return Status::failure(QStringLiteral("Cannot find file ") + nativePath(profile), profile);

    {
        Statement insert(m_db, QStringLiteral("INSERT INTO KAVELPRO (Code, Path) VALUES (?, ?)"));
        for (const suiteprofile::ProfileEntry &e : entries) {
            // An entry without a value is not stored, so CreateCropLookup, which reads KAVELPRO
            // back, does not see it either.
            if (e.path.isEmpty()) {
                warn(QStringLiteral("The entry %1 of %2 has no value and is passed over.")
                         .arg(e.code, nativePath(profile)),
                     Status::failure(QStringLiteral("no value"), profile));
                continue;
            }
            if (!insert.run({textOrNull(e.code), e.path}))
                return Status::failure(insert.error(), profile);
        }
    }

    // A later entry with the same code replaces the earlier; each WED entry scans its folder.
    for (const suiteprofile::ProfileEntry &e : entries) {
        // Already reported in the loop above.
        if (e.path.isEmpty())
            continue;
        // Three characters decide the kind of entry, so WED and WED2 would both scan a folder. For
        // CRD and SLD the last entry in the profile sets the folder.
        const QString code = e.code.left(3);
        if (code == QLatin1String("WED")) {
            if (Status s =
                    addWeatherFolder(suiteprofile::profileEntryFolder(e.path, m_context.driveRoot));
                !s)
                return s;
        } else if (code == QLatin1String("CRD")) {
            GenotypeFolder = suiteprofile::profileEntryFolder(e.path, m_context.driveRoot);
        } else if (code == QLatin1String("SLD")) {
            SoilFolder = suiteprofile::profileEntryFolder(e.path, m_context.driveRoot);
        }
    }

    // One row per distinct code; the first in ascending code order wins, as the unique index
    // refused the later ones.
    for (const auto &[source, type] :
         {std::pair{"WeatherLookup", "Observed"}, std::pair{"GENWeatherLookup", "Climate"},
          std::pair{"GENrealWeatherLookup", "Generated"}}) {
        // A table name cannot be bound as a parameter, so it is quoted into the text. Ordering by
        // rowid after Code makes the first stored row win among equal codes.
        QSqlQuery rows(m_db);
        if (!rows.exec(QStringLiteral("SELECT Code, Description FROM %1 ORDER BY Code, rowid")
                           .arg(platform::db::quoteIdentifier(QString::fromLatin1(source)))))
            return Status::failure(engineText(rows.lastError()));
        // OR IGNORE drops a code that is already present. As the sources are taken in the order of
        // the loop, an Observed row keeps its place over a Climate or Generated row with the same
        // code.
        Statement insert(m_db, QStringLiteral("INSERT OR IGNORE INTO TotalWeatherLookup "
                                              "(Code, Description, Type) VALUES (?, ?, ?)"));
        while (rows.next())
            if (!insert.run({rows.value(0), rows.value(1), QString::fromLatin1(type)}))
                return Status::failure(insert.error());
    }
    if (m_context.feedback)
        m_context.feedback->progress(30);
    return FillSoilLookup();
}

// Works in two passes: one row for each readable station file, then one row for each station under
// its four-character code. ABCD7801.wth and ABCD7901.wth with the same description give the codes
// ABCD7801 and ABCD7901, and then a single ABCD.
Status Lookups::addWeatherFolder(const QString &folder)
{
    Statement insert(m_db, QStringLiteral("INSERT INTO WeatherLookup (Code, Description, "
                                          "Station) VALUES (?, ?, ?)"));
    const QStringList files = platform::listFilesCaseInsensitive(folder, {QStringLiteral("*.wth")});
    // The progress step uses integer division: with 200 files, i = 50 gives 20 + 500 / 200 = 22
    // and i = 150 gives 27. As i stays below the count, 30 is not reached here;
    // LocateAvailableData reports it once all folders are done.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        if (isCancelled())
            return cancelledStatus();
        // The weather scan is the long part of a build: its files take progress 20 to 30.
        if (m_context.feedback && i % 50 == 0)
            m_context.feedback->progress(20 + int(10 * i / files.size()));
        const QString name = QFileInfo(path).fileName();
        if (!isStationWeatherFile(name))
            continue;
        CurrentLookupFile = path;
        reffiles::WeatherFileRow row;
        // One unreadable weather file costs its own row and a warning, not the whole build.
        if (Status s = reffiles::readWeatherFileRow(path, row); !s) {
            warn(QStringLiteral("Cannot open file ") + name + QLatin1Char(' ') + s.message, s);
            continue;
        }
        const QString stem = name.left(name.size() - 4);
        // The stem stands in only when the file gives no description at all; one that is present
        // but empty is kept as it is.
        const QString description = row.description ? row.description->left(50) : stem;
        if (!insert.run({stem, description, stem.left(4)}))
            return Status::failure(
                QStringLiteral("Error with weather information. ") + insert.error(), path);
    }
    // A row per distinct station and description, with the station as its code.
    QSqlQuery pairs(m_db);
    if (!pairs.exec(QStringLiteral("SELECT DISTINCT Station, Description FROM WeatherLookup "
                                   "ORDER BY Station, Description")))
        return Status::failure(engineText(pairs.lastError()));
    // The pairs are collected before anything is inserted, because the new rows go into the very
    // table the query reads and could otherwise turn up in its own result.
    std::vector<std::pair<QVariant, QVariant>> stations;
    while (pairs.next())
        stations.emplace_back(pairs.value(0), pairs.value(1));
    // The station fills both Code and Station, which sets these rows apart from the
    // eight-character codes of single files.
    for (const auto &[station, description] : stations)
        if (!insert.run({station, description, station}))
            return Status::failure(QStringLiteral("Error with weather information. ") +
                                   insert.error());
    return {};
}

// ---- code table -------------------------------------------------------------------------------

Status Lookups::FillCodeLookup()
{
    QString path =
        platform::findFileCaseInsensitive(m_context.suiteFolder, QStringLiteral("DETAIL.CDE"));
    if (path.isEmpty())
        path = QDir(m_context.suiteFolder).filePath(QStringLiteral("DETAIL.CDE"));
    CurrentLookupFile = path;
    std::vector<std::string> lines;
    if (Status s = platform::readTextLines(path, lines); !s)
        return Status::failure(QStringLiteral(" Cannot open file ") + nativePath(path) +
                                   QLatin1Char(' ') + s.message,
                               path);
    std::vector<reffiles::CodeRow> rows;
    // The parser's own file and line are passed on, so the failure points at the offending line
    // and not just at the file.
    if (Status s = reffiles::parseDetailCodes(lines, path, rows); !s)
        return Status::failure(QStringLiteral(" Error in file ") + nativePath(path) +
                                   QLatin1Char(' ') + s.message,
                               s.file, s.line);
    Statement insert(m_db, QStringLiteral("INSERT INTO CodeLookup (Type, Code, Description) "
                                          "VALUES (?, ?, ?)"));
    for (const reffiles::CodeRow &r : rows) {
        // An overlong code is left out, whereas type and description are cut to length below: a
        // shortened code could coincide with another one, while a shortened description merely
        // loses text.
        if (r.code.size() > 5) {
            warn(QStringLiteral("The code %1 of %2 is longer than five characters and is "
                                "passed over.")
                     .arg(r.code, nativePath(path)),
                 Status::failure(QStringLiteral("code too long"), path));
            continue;
        }
        // Apostrophes and outer blanks go before the cut, so they do not use up any of the 50
        // characters.
        if (!insert.run({textOrNull(r.type.left(25)), textOrNull(r.code),
                         textOrNull(withoutApostrophes(r.description).trimmed().left(50))}))
            return Status::failure(
                QStringLiteral(" Error with 'Detail' information.  ") + insert.error(), path);
    }
    return {};
}

// ---- crops ------------------------------------------------------------------------------------

Status Lookups::CreateCropLookup()
{
    const QStringList cultivarFiles =
        GenotypeFolder.isEmpty()
            ? QStringList()
            : platform::listFilesCaseInsensitive(GenotypeFolder, {QStringLiteral("*.cul")});
    // Unlike missing soils, missing cultivar files end the build. An unset GenotypeFolder comes
    // here too, since it counts as an empty listing.
    if (cultivarFiles.isEmpty())
        return Status::failure(QStringLiteral("Cannot find any crop files '*.cul.'   "
                                              "CreateCropLookup."),
                               GenotypeFolder);

    // Profile entries by code, in stored order.
    std::vector<std::pair<QString, QString>> entries;
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT Code, Path FROM KAVELPRO ORDER BY rowid")))
            return Status::failure(engineText(q.lastError()));
        while (q.next())
            entries.emplace_back(q.value(0).toString(), q.value(1).toString());
    }
    // Finds the model entry of a crop, whose code is M plus the crop code: for MZ it is MMZ. The
    // comparison is case-sensitive and the first stored match wins; nullopt means that the profile
    // names no such model.
    auto modelPath = [&](const QString &cropCode) -> std::optional<QString> {
        for (const auto &[code, path] : entries)
            if (code == QLatin1Char('M') + cropCode)
                return path.trimmed();
        return std::nullopt;
    };

    Statement insert(m_db, QStringLiteral("INSERT INTO CropLookup (CODE, KAVEL_Folder, "
                                          "CultivarFile, Location) VALUES (?, ?, ?, ?)"));
    QSet<QString> codes;
    for (const auto &[code, path] : entries) {
        // A crop's directory entry is its two-letter code followed by D, such as MZD for MZ.
        if (!code.endsWith(QLatin1Char('D')))
            continue;
        const QString crop = code.left(2).toUpper();
        // A directory entry is a crop only when the profile names the crop's model.
        const std::optional<QString> model = modelPath(crop);
        // This also sorts out entries that end in D for another reason: WED would be crop WE, and
        // it falls away unless the profile has an MWE entry.
        if (!model)
            continue;
        // Tested after the model check, so a repeated entry that is no crop does no harm. Codes
        // are compared upper-cased, and a repeat ends the build, which keeps CropLookup at one row
        // per crop from this loop.
        if (codes.contains(crop))
            return Status::failure(
                QStringLiteral("Please correct the file KAVELPRO.V45. Repeated codes are not "
                               "permitted in the file. Please chenge or remove one code ' ") +
                crop + QStringLiteral("D'."));
        codes.insert(crop);

        // Keeps the last part of the path as the folder name: "C:/Suite/Maize" gives MAIZE.
        // Without a separator lastIndexOf returns -1 and the whole text is kept; a path that ends
        // in a separator leaves nothing and is stored as NULL.
        QString folderPath = path;
        folderPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QString folder =
            withoutApostrophes(folderPath.mid(folderPath.lastIndexOf(QLatin1Char('\\')) + 1))
                .toUpper()
                .trimmed();

        QString cultivarFile;
        QString location;
        // The model entry ends with the model's module ("Rovanta045 MZKAV045"): its own cultivar
        // file wins over another file of the crop with the same version digits (a calibration
        // program's MZSIM045.CUL), which the listing order alone would pick.
        bool moduleFile = false;
        for (const QString &file : cultivarFiles) {
            const QString name = QFileInfo(file).fileName();
            // Cultivar files belong to a crop by their first two letters, in any case.
            if (name.left(2).toUpper() != crop)
                continue;
            qsizetype blank = -1;
            for (qsizetype i = 3; i < model->size(); ++i)
                if (model->at(i) == QLatin1Char(' ')) {
                    blank = i;
                    break;
                }
            // Without a blank the model entry names no module. That holds for every file alike, so
            // the search stops and the crop is stored without cultivar file and location.
            if (blank < 0)
                break;
            // Only the text from the blank on is searched for digits, so a version in the
            // program's own name does not count. "Rovanta045 MZKAV045" leaves " MZKAV045", whose
            // digits give 045.
            const QString modelText = model->mid(blank);
            QString digits;
            for (QChar c : modelText)
                if (c.isDigit())
                    digits += c;
            if (digits.isEmpty())
                continue;
            const QString version = digits.left(3);
            // Twelve characters are five of name, three of version and four of extension: in
            // MZKAV045.CUL the 045 starts at index 5. The version must first occur there.
            if (name.size() == 12 && name.indexOf(version) == 5) {
                const QString module = modelText.trimmed().section(QLatin1Char(' '), -1);
                const bool ofModule =
                    QFileInfo(name).completeBaseName().compare(module, Qt::CaseInsensitive) == 0;
                // Once the module's own file is held, no other file replaces it: MZSIM045.CUL
                // after MZKAV045.CUL is skipped, and in the reverse order MZKAV045.CUL takes over.
                // If the module has no file of its own, the last match in the listing stays.
                if (moduleFile && !ofModule)
                    continue;
                moduleFile = ofModule;
                cultivarFile = name.trimmed();
                location = modelText.trimmed();
            }
        }
        // The row is stored even when no cultivar file matched. The crop then remains in
        // CropLookup, but CreateCropCodesLookup lists no cultivars for it.
        if (!insert.run({crop, textOrNull(folder), textOrNull(cultivarFile), textOrNull(location)}))
            return Status::failure(QStringLiteral("Error in Crop section. ") + crop +
                                   QLatin1Char(' ') + insert.error() +
                                   QStringLiteral(" CreateCropLookup."));
    }
    return InsertCropNames();
}

// Gives the crops their names from the code table and then removes those left without one, so it
// must run after every crop row is in place. Codes are compared upper-cased, as CreateCropLookup
// stores them. When a code occurs more than once, the later row overwrites the name.
Status Lookups::InsertCropNames()
{
    QSqlQuery names(m_db);
    if (!names.exec(QStringLiteral("SELECT Code, Description FROM CodeLookup WHERE Type = "
                                   "'Crop and Weed Species' ORDER BY rowid")))
        return Status::failure(engineText(names.lastError()) +
                               QStringLiteral(" in InsertCropNames."));
    Statement name(m_db, QStringLiteral("UPDATE CropLookup SET Name = ? WHERE CODE = ?"));
    while (names.next()) {
        const QString code = names.value(0).toString().trimmed().toUpper();
        const QString cropName = withoutApostrophes(names.value(1).toString()).toUpper().trimmed();
        // Skipping an empty name leaves the column NULL, so the delete below treats the crop as
        // unnamed.
        if (code.isEmpty() || cropName.isEmpty())
            continue;
        if (!name.run({cropName, code}))
            return Status::failure(name.error() + QStringLiteral(" in InsertCropNames."));
    }
    // Has to follow the whole loop, since until then a NULL name may only mean that its row has
    // not come up yet.
    if (Status s = platform::db::exec(m_db, QStringLiteral("DELETE FROM CropLookup WHERE Name "
                                                           "IS NULL"));
        !s)
        return Status::failure(s.message + QStringLiteral(" in InsertCropNames."));
    return {};
}

// Lists the cultivars of each crop that has a cultivar file. A crop whose file is not found is
// passed over silently, one whose file cannot be read with a warning; both stay in CropLookup.
Status Lookups::CreateCropCodesLookup()
{
    struct Crop {
        QString code, name, file;
    };
    std::vector<Crop> crops;
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT CODE, Name, CultivarFile FROM CropLookup ORDER BY "
                                   "rowid")))
            return Status::failure(QStringLiteral("Error in Crop/codes. ") +
                                   engineText(q.lastError()));
        while (q.next())
            crops.push_back(
                {q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString()});
    }
    Statement insert(m_db, QStringLiteral("INSERT INTO CropCodesLookup (Crop, Name, Code, "
                                          "Description, Code_Description) VALUES (?, ?, ?, ?, ?)"));
    for (const Crop &crop : crops) {
        if (isCancelled())
            return cancelledStatus();
        if (crop.file.isEmpty() || !platform::isPlainFileName(crop.file))
            continue;
        const QString path = platform::findFileCaseInsensitive(GenotypeFolder, crop.file);
        if (path.isEmpty())
            continue;
        CurrentLookupFile = path;
        std::vector<std::string> lines;
        if (Status s = platform::readTextLines(path, lines); !s) {
            warn(QStringLiteral("Cannot open file ") + nativePath(path) + QLatin1Char(' ') +
                     s.message,
                 s);
            continue;
        }
        for (const reffiles::CultivarRow &row : reffiles::parseCultivarLines(lines)) {
            // A cultivar line without a number is still listed, under the code -99.
            const QString code = row.number.value_or(QStringLiteral("-99"));
            const QString description = row.description.left(20);
            // Description and code together: "Hybrid A" with number 990001 gives "Hybrid
            // A(990001)". The trim affects the outer ends only, so blanks after the description
            // stay in front of the bracket.
            const QString listText =
                (description + QLatin1Char('(') + code + QLatin1Char(')')).trimmed();
            if (!insert.run({crop.code, crop.name, code, description, listText}))
                return Status::failure(QStringLiteral("Error with Crop/codes ") + insert.error() +
                                           QStringLiteral(". File  ") + nativePath(path) +
                                           QStringLiteral(", line ") + code + QLatin1Char('.'),
                                       path);
        }
    }
    return {};
}

// ---- soils ------------------------------------------------------------------------------------

Status Lookups::FillSoilLookup()
{
    SoilDocument = {};
    // Having no soil folder, or no SOIL.SOL in it, counts as success with an empty SoilDocument;
    // the build goes on without soils.
    if (SoilFolder.isEmpty())
        return {};
    QString path;
    // Other .sol files in the folder are ignored, and the name matches in any case.
    for (const QString &file :
         platform::listFilesCaseInsensitive(SoilFolder, {QStringLiteral("*.sol")}))
        if (QFileInfo(file).fileName().toUpper() == QLatin1String("SOIL.SOL"))
            path = file;
    if (path.isEmpty())
        return {};
    CurrentLookupFile = path;

    soilfile::ReadResult read;
    // Repeats until a file can be read or no other path is offered. chooseSoilFile receives the
    // path that failed and has to return an empty or blank text to give up; with no such callback
    // the first failure already ends the loop.
    while (true) {
        const Status status = soilfile::readSoilFile(path, read);
        if (status)
            break;
        const QString chosen =
            m_context.chooseSoilFile ? m_context.chooseSoilFile(path).trimmed() : QString();
        if (chosen.isEmpty()) {
            warn(QStringLiteral("Cannot open file ") + nativePath(path) + QLatin1Char(' ') +
                     status.message + QStringLiteral(" No soil is listed."),
                 status);
            // Giving up is not a failure: the warning has been sent, SoilDocument stays empty and
            // the later steps still run.
            return {};
        }
        path = chosen;
        CurrentLookupFile = path;
    }
    // Lines the library could not place, and repeated profiles, which it reads once.
    for (const platform::Notice &n : read.warnings)
        if (m_context.sink)
            m_context.sink->notify(n);

    Statement insert(m_db, QStringLiteral("INSERT INTO SoilLookup (SoilCode, Depth, SoilDesc) "
                                          "VALUES (?, ?, ?)"));
    QSet<QString> seen;
    for (const soilfile::Profile &p : read.document.profiles) {
        if (isCancelled())
            return cancelledStatus();
        // Soil IDs are compared upper-cased, so "ab01" after "AB01" is a repeat and the first one
        // stays. Profiles without an ID are exempt from the test and each gets a row with a NULL
        // code.
        if (!p.id.isEmpty()) {
            if (seen.contains(p.id.toUpper())) {
                warn(QStringLiteral("Soil ID is not unique. Soil '") + p.id +
                         QStringLiteral("' is read once."),
                     Status::failure(QStringLiteral("repeated soil"), path, p.line));
                continue;
            }
            seen.insert(p.id.toUpper());
        }
        // The depth as the file's five columns show it.
        const QString depth = p.depth ? QString::fromStdString(platform::numberText(*p.depth))
                                            .rightJustified(5, QLatin1Char(' '))
                                      : QString();
        // Trimmed before the test, so a description of blanks alone also gives way to the soil ID.
        // The cut to 30 characters comes last and applies to either text.
        QString description = p.description.value_or(QString()).trimmed();
        if (description.isEmpty())
            description = p.id;
        if (!insert.run({textOrNull(p.id), textOrNull(depth), textOrNull(description.left(30))}))
            return Status::failure(QStringLiteral("Error in Soil Information. ") + insert.error() +
                                       QStringLiteral(" Error in line ") + p.id + QLatin1Char('.'),
                                   path, p.line);
    }
    // Handed over only after every row has been stored, so a cancel or a failed insert leaves
    // SoilDocument empty instead of holding soils the table lacks. The move comes after the loop
    // because p refers into read.document.
    SoilDocument = std::move(read.document);
    return {};
}

} // namespace halvo::lookups
