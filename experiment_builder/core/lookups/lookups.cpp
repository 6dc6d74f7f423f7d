#include "experiment_builder/core/lookups/lookups.h"
#include "common/experiment_tables/db/temp_database.h"

#include "common/reference_files/reference_files.h"
#include "formats/profile/profile_file.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <set>

namespace ostrel::lookups
{

using platform::Status;
using platform::db::Transaction;

namespace
{

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Lookup text fields take no empty text; a value that is absent is stored as Null.
QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}
QVariant textOrNull(const std::optional<QString> &s)
{
    return s && !s->isEmpty() ? QVariant(*s) : QVariant();
}

using exptables::refusalText;
using platform::db::Statement;

Notice plain(const QString &text, const Status &where = {})
{
    return {platform::Severity::Plain, {}, text, where};
}

} // namespace

const std::vector<WeatherKind> &weatherKinds()
{
    static const std::vector<WeatherKind> kinds = {
        {"Observed", "WTH", ".wth"},
        {"Generated", "WTG", ".wtg"},
        {"Climate", "CLI", ".cli"},
    };
    return kinds;
}

ReferenceLookups::ReferenceLookups(const QSqlDatabase &db, QString suiteFolder, QString driveRoot)
    : m_db(db), m_suite(std::move(suiteFolder)), m_driveRoot(std::move(driveRoot))
{
}

QString ReferenceLookups::profileFolder(const QString &code) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT Path FROM KAVELPRO WHERE Code = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(code);
    if (!q.exec() || !q.next())
        return {};
    // A found entry without a folder still counts as found: the folder is then the drive root.
    const QString folder = suiteprofile::profileEntryFolder(q.value(0).toString(), m_driveRoot);
    return folder.isEmpty() ? m_driveRoot : folder;
}

// ---- the whole fill -------------------------------------------------------------------------

bool ReferenceLookups::cancelRequested(Outcome &out) const
{
    if (!platform::cancelled(m_feedback))
        return false;
    out.cancelled = true;
    return true;
}

Outcome ReferenceLookups::Fill_All_Lookups(platform::Feedback *feedback)
{
    auto progress = [&](int p) {
        if (feedback)
            feedback->progress(p);
    };
    m_feedback = feedback;
    const auto forget = qScopeGuard([this] { m_feedback = nullptr; });
    Outcome all;
    Transaction fill(m_db);
    if (!fill.isActive()) {
        all.fatal(plain(fill.error() + QStringLiteral(" in Fill_All_Lookups.")));
        return all;
    }
    // A builder whose lookup the program cannot do without ends the fill; undoing everything
    // leaves KAVELPRO empty, which makes the next start build the database again.
    auto step = [&](Outcome o, int percent) {
        all.append(o);
        if (!all.endProgram && !cancelRequested(all) && percent > 0)
            progress(percent);
        return !all.endProgram && !all.cancelled;
    };
    if (!step(CreateSIMLookUp(), 0) || !step(LocateAvailableData(), 10) ||
        !step(FillSoilLookup(), 0) || !step(Create_SoilLookup_DistinctNames(), 15) ||
        !step(FillCodeLookup(), 20) || !step(FillCodeStageLookup(), 25) ||
        !step(CreateCropLookup(), 30) || !step(FillCropCodesLookup(), 0)) {
        fill.rollback();
        return all;
    }
    if (Status s = fill.commit(); !s)
        all.fatal(plain(s.message + QStringLiteral(" in Fill_All_Lookups.")));
    return all;
}

Outcome ReferenceLookups::refillOptionAndSoilLookups()
{
    Outcome all;
    all.append(CreateSIMLookUp());
    if (all.endProgram)
        return all;
    all.append(FillSoilLookup());
    if (all.endProgram)
        return all;
    all.append(Create_SoilLookup_DistinctNames());
    return all;
}

// ---- suite profile and weather stations -----------------------------------------------------

Outcome ReferenceLookups::LocateAvailableData()
{
    Outcome out;
    const QString profilePath =
        platform::findFileCaseInsensitive(m_suite, QStringLiteral("KAVELPRO.V45"));
    if (profilePath.isEmpty()) {
        const QString expected = QDir(m_suite).filePath(platform::profileFileName());
        out.fatal({platform::Severity::Critical, QStringLiteral("Error"),
                   QStringLiteral("File ") + native(expected) + QStringLiteral(" was not found."),
                   Status::failure(QStringLiteral("not found"), expected)});
        return out;
    }
    std::vector<suiteprofile::ProfileEntry> entries;
    if (Status s = suiteprofile::readProfileEntries(profilePath, entries); !s) {
        out.fatal({platform::Severity::Critical, QStringLiteral("Error"), s.describe(), s});
        return out;
    }

    Transaction tx(m_db);
    auto failed = [&](const QString &error) {
        out.add(plain(error + QStringLiteral(" in LocateAvailableData.")));
        return out;
    };
    {
        Statement insert(m_db, QStringLiteral("INSERT INTO KAVELPRO (Code, Path) VALUES (?, ?)"));
        for (const suiteprofile::ProfileEntry &e : entries)
            if (!insert.run({textOrNull(e.code), textOrNull(e.path)}))
                return failed(insert.error());
    }

    if (!std::any_of(entries.begin(), entries.end(), [](const suiteprofile::ProfileEntry &e) {
            return e.code.compare("WED", Qt::CaseInsensitive) == 0;
        })) {
        out.fatal(plain(QStringLiteral("Cannot locate Weather files.")));
        return out;
    }
    WeatherFolder = profileFolder(QStringLiteral("WED"));

    // One row per weather file, then one per station and description. Short (8.3) names only:
    // longer ones are not station files.
    struct Pair {
        QString station;
        std::optional<QString> description;
        bool operator<(const Pair &o) const
        {
            return std::tie(station, description) < std::tie(o.station, o.description);
        }
    };
    std::vector<Pair> stations;
    std::set<Pair> seen;
    struct KindRow {
        QString code;
        std::optional<QString> description;
        const char *mark;
    };
    std::vector<KindRow> totalRows;
    {
        Statement insert(
            m_db, QStringLiteral(
                      "INSERT INTO WeatherLookup (Code, Description, Station) VALUES (?, ?, ?)"));
        for (const QString &path :
             platform::listFilesCaseInsensitive(WeatherFolder, {QStringLiteral("*.wth")})) {
            if (cancelRequested(out))
                return out;
            if (QFileInfo(path).fileName().size() > 12)
                continue;
            reffiles::WeatherFileRow row;
            if (Status s = reffiles::readWeatherFileRow(path, row); !s) {
                // One bad file does not hide the stations of the others.
                out.add(plain(s.describe() +
                                  QStringLiteral(" The file is left out of the weather list."),
                              s));
                continue;
            }
            if (!insert.run(
                    {textOrNull(row.code), textOrNull(row.description), textOrNull(row.station)}))
                return failed(insert.error());
            totalRows.push_back({row.code, row.description, "Observed"});
            if (row.station && !row.station->isEmpty()) {
                Pair p{*row.station, row.description};
                if (seen.insert(p).second)
                    stations.push_back(p);
            }
        }
        for (const Pair &p : stations) {
            if (!insert.run({p.station, textOrNull(p.description), p.station}))
                return failed(insert.error());
            totalRows.push_back({p.station, p.description, "Observed"});
        }
    }

    if (!std::any_of(entries.begin(), entries.end(), [](const suiteprofile::ProfileEntry &e) {
            return e.code.compare("CRD", Qt::CaseInsensitive) == 0;
        })) {
        out.fatal(plain(QStringLiteral("Cannot locate Genotype files.")));
        return out;
    }
    GenotypeFolder = profileFolder(QStringLiteral("CRD"));

    // Generated and climate files of the weather folder, for databases that can mark them.
    const QStringList columns =
        platform::db::tableColumns(m_db, QStringLiteral("TotalWeatherLookup"));
    for (const WeatherKind &kind : weatherKinds()) {
        const QString mark = QString::fromLatin1(kind.mark);
        if (mark == QLatin1String("Observed") || !columns.contains(mark, Qt::CaseInsensitive))
            continue;
        for (const QString &path : platform::listFilesCaseInsensitive(
                 WeatherFolder, {QStringLiteral("*") + QString::fromLatin1(kind.fileSuffix)})) {
            if (cancelRequested(out))
                return out;
            if (QFileInfo(path).fileName().size() > 12)
                continue;
            reffiles::WeatherFileRow row;
            if (Status s = reffiles::readWeatherFileRow(path, row); !s) {
                out.add(plain(s.describe() +
                                  QStringLiteral(" The file is left out of the weather list."),
                              s));
                continue;
            }
            totalRows.push_back({row.code, row.description, kind.mark});
        }
    }

    {
        std::map<QString, std::unique_ptr<Statement>> inserts;
        for (const KindRow &r : totalRows) {
            auto &st = inserts[QString::fromLatin1(r.mark)];
            if (!st)
                st = std::make_unique<Statement>(
                    m_db,
                    QStringLiteral(
                        "INSERT INTO TotalWeatherLookup (Code, Description, %1) VALUES (?, ?, 'X')")
                        .arg(platform::db::quoteIdentifier(QString::fromLatin1(r.mark))));
            if (!st->run({textOrNull(r.code), textOrNull(r.description)}))
                return failed(st->error());
        }
    }
    if (Status s = tx.commit(); !s)
        return failed(s.message);
    return out;
}

// ---- simulation options ---------------------------------------------------------------------

Outcome ReferenceLookups::CreateSIMLookUp()
{
    Outcome out;
    const QString path = platform::pathInFolder(m_suite, QStringLiteral("Simulation.cde"));
    auto failed = [&](const QString &error) {
        out.add(plain(error + QStringLiteral(" in CreateSIMLookUp/frmMain. File ") + native(path)));
        return out;
    };
    Transaction tx(m_db);
    platform::db::exec(m_db, QStringLiteral("DROP TABLE IF EXISTS SimLookUp"));
    if (Status s = platform::db::exec(
            m_db,
            QStringLiteral(
                "CREATE TABLE SimLookUp (Code TEXT COLLATE NOCASE CHECK (length(Code) <= 255), "
                "Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255), "
                "Type INTEGER CHECK (Type BETWEEN -32768 AND 32767))"));
        !s)
        return failed(s.message);
    if (!QFileInfo::exists(path)) {
        out.fatal({platform::Severity::Critical, QString(),
                   QStringLiteral("Cannot find file ") + native(path),
                   Status::failure(QStringLiteral("not found"), path)});
        return out;
    }
    std::vector<std::string> lines;
    if (Status s = platform::readTextLines(path, lines); !s)
        return failed(s.message);
    Statement insert(
        m_db, QStringLiteral("INSERT INTO SimLookUp (Code, Description, Type) VALUES (?, ?, ?)"));
    for (const reffiles::SimOptionRow &row : reffiles::parseSimulationCodes(lines))
        if (!insert.run({row.code, row.description, row.type}))
            return failed(insert.error());
    if (Status s = tx.commit(); !s)
        return failed(s.message);
    return out;
}

// ---- soils ----------------------------------------------------------------------------------

Outcome ReferenceLookups::FillSoilLookup()
{
    Outcome out;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM KAVELPRO WHERE Code = 'SLD'"));
    if (!q.exec() || !q.next()) {
        out.fatal(plain(QStringLiteral("Cannot locate Soil files.")));
        return out;
    }
    SoilFolder = profileFolder(QStringLiteral("SLD"));

    const std::vector<reffiles::SoilFileEntry> files = reffiles::listSoilFiles(SoilFolder);
    std::vector<std::string> kept;
    std::vector<reffiles::SoilProfileRow> profiles;
    for (const reffiles::SoilFileEntry &f : files) {
        if (cancelRequested(out))
            return out;
        // The message says whether the file could not be opened or not be read once open.
        auto unreadable = [&](const char *stage, const QString &why) {
            out.fatal({platform::Severity::Warning, QString(),
                       QString::fromLatin1(stage) + native(f.path) + why,
                       Status::failure(why, f.path)});
            return out;
        };
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            return unreadable("Cannot open file ", file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return unreadable("Invalid information in file  ", file.errorString());
        reffiles::parseSoilFile(platform::splitLines(bytes), f.number, QFileInfo(f.path).fileName(),
                                kept, profiles);
    }

    Transaction tx(m_db);
    Statement insert(
        m_db, QStringLiteral("INSERT INTO SoilLookup (Code, Depth, Description, SoilFileNumber, "
                             "SoilFile) VALUES (?, ?, ?, ?, ?)"));
    QHash<QString, const reffiles::SoilProfileRow *> seen;
    for (const reffiles::SoilProfileRow &p : profiles) {
        if (!p.code)
            continue;
        // A second profile with the same identifier is left out: the first stays. It is said
        // when it is another soil (its depth or description differ); the same profile copied
        // into a second file loses nothing.
        if (const auto first = seen.constFind(p.code->toUpper()); first != seen.cend()) {
            if ((*first)->depth == p.depth && (*first)->description == p.description)
                continue;
            QString path;
            for (const reffiles::SoilFileEntry &f : files)
                if (f.number == p.fileNumber)
                    path = f.path;
            out.add({platform::Severity::Warning, QString(),
                     QStringLiteral("Soil ID is not unique. Soil '") + *p.code +
                         QStringLiteral("' is read once."),
                     Status::failure(QStringLiteral("repeated soil"), path, p.line)});
            continue;
        }
        seen.insert(p.code->toUpper(), &p);
        insert.run({*p.code, textOrNull(p.depth), textOrNull(p.description), p.fileNumber,
                    textOrNull(p.fileName)});
    }
    if (Status s = tx.commit(); !s) {
        out.fatal({platform::Severity::Warning, QString(),
                   QStringLiteral("Invalid information in file  ") + native(SoilFolder) +
                       QStringLiteral(" ") + s.message,
                   s});
        return out;
    }
    if (!files.empty())
        SoilFileLines = std::move(kept);
    return out;
}

Outcome ReferenceLookups::Create_SoilLookup_DistinctNames()
{
    Outcome out;
    auto failed = [&](const QString &error) {
        out.add(plain(error + QStringLiteral(" in Create_SoilLookup_DistinctNames.")));
        return out;
    };
    struct Row {
        QVariant description, number, file;
    };
    std::vector<Row> rows;
    {
        // Distinct descriptions within a file, each with the file of its first row, in the
        // order they first appear.
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral(
                "SELECT t.Description, t.SoilFileNumber, t.SoilFile FROM SoilLookup t JOIN "
                "(SELECT MIN(rowid) AS first FROM SoilLookup GROUP BY Description, SoilFileNumber) "
                "g "
                "ON t.rowid = g.first ORDER BY g.first")))
            return failed(refusalText(q.lastError()));
        while (q.next())
            rows.push_back({q.value(0), q.value(1), q.value(2)});
    }
    if (rows.empty())
        return out;
    Transaction tx(m_db);
    if (Status s = platform::db::exec(m_db, QStringLiteral("DELETE FROM SoilLookup_DistinctNames"));
        !s)
        return failed(s.message);
    Statement insert(
        m_db, QStringLiteral("INSERT INTO SoilLookup_DistinctNames (Description, SoilFileNumber, "
                             "SoilFile) VALUES (?, ?, ?)"));
    for (const Row &r : rows)
        if (!insert.run({r.description, r.number, r.file}))
            return failed(insert.error());
    // The field editor tells equal descriptions of different files apart by the file name.
    for (const char *table : {"SoilLookup_DistinctNames", "SoilLookup"})
        if (Status s = platform::db::exec(
                m_db, QStringLiteral(
                          "UPDATE %1 SET Description = Description || ' (' || SoilFile || ') '")
                          .arg(QString::fromLatin1(table)));
            !s)
            return failed(s.message);
    if (Status s = tx.commit(); !s)
        return failed(s.message);
    return out;
}

// ---- experiment codes -----------------------------------------------------------------------

Outcome ReferenceLookups::FillCodeLookup()
{
    Outcome out;
    const QString path = platform::pathInFolder(m_suite, QStringLiteral("Detail.cde"));
    auto fatal = [&](const QString &text, const Status &where) {
        out.fatal(plain(text, where));
        return out;
    };
    std::vector<std::string> lines;
    if (Status s = platform::readTextLines(path, lines); !s)
        return fatal(QStringLiteral("Cannot open the file.") + native(path) + QStringLiteral(". ") +
                         s.message,
                     s);
    std::vector<reffiles::CodeRow> rows;
    if (Status s = reffiles::parseDetailCodes(lines, path, rows); !s)
        return fatal(s.message, s);
    Transaction tx(m_db);
    Statement insert(
        m_db, QStringLiteral("INSERT INTO CodeLookup (Type, Code, Description) VALUES (?, ?, ?)"));
    for (const reffiles::CodeRow &r : rows)
        if (!insert.run({r.type, r.code, r.description}))
            return fatal(QStringLiteral("The file contains invalid data.") + native(path) +
                             QStringLiteral(". ") + insert.error(),
                         Status::failure(insert.error(), path));
    if (Status s = tx.commit(); !s)
        return fatal(QStringLiteral("The file contains invalid data.") + native(path) +
                         QStringLiteral(". ") + s.message,
                     s);
    return out;
}

// ---- growth stages --------------------------------------------------------------------------

Outcome ReferenceLookups::FillCodeStageLookup()
{
    Outcome out;
    const QString path = platform::pathInFolder(m_suite, QStringLiteral("GRSTAGE.CDE"));
    std::vector<std::string> lines;
    if (Status s = platform::readTextLines(path, lines); !s) {
        out.add(plain(QStringLiteral("Cannot open the file.") + native(path) +
                          QStringLiteral(". ") + s.message,
                      s));
        return out;
    }
    std::vector<reffiles::StageRow> rows;
    if (Status s = reffiles::parseGrowthStages(lines, path, rows); !s) {
        out.add(plain(s.message, s));
        return out;
    }
    Transaction tx(m_db);
    Statement insert(m_db,
                     QStringLiteral("INSERT INTO CodeStageLookup (Name, Code, Label, Description) "
                                    "VALUES (?, ?, ?, ?)"));
    for (const reffiles::StageRow &r : rows) {
        if (!insert.run({r.name, textOrNull(r.code), textOrNull(r.label), r.description})) {
            out.add(plain(QStringLiteral("The file contains invalid data.") + native(path) +
                          QStringLiteral(". ") + insert.error()));
            return out;
        }
    }
    if (Status s = tx.commit(); !s)
        out.add(plain(s.message));
    return out;
}

// ---- crops and cultivars --------------------------------------------------------------------

namespace
{

// The cultivar file a crop's model entry names: the crop code, the model name from its third
// character, ".CUL".
QString cultivarFileOf(const QString &crop, const QString &modelEntry)
{
    const QString p = modelEntry.trimmed();
    if (p.endsWith(QLatin1String("EXE I")))
        return crop + p.right(14).mid(2, 6) + QStringLiteral(".CUL");
    const qsizetype blank = p.lastIndexOf(QLatin1Char(' ')); // 0-based
    if (blank < 0 || blank + 1 <= 4)
        return {};
    const QString model = p.mid(blank + 1);
    if (model.size() <= 3)
        return {};
    return crop + model.mid(2) + QStringLiteral(".CUL");
}

} // namespace

Outcome ReferenceLookups::CreateCropLookup()
{
    // Every failure is passed over: a crop that cannot be listed is simply not offered.
    Outcome out;
    struct Crop {
        QString code, name;
    };
    std::vector<Crop> crops;
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral(
            "SELECT Code, Description FROM CodeLookup WHERE Type = ? ORDER BY Code"));
        q.addBindValue(QStringLiteral("Crop and Weed Species"));
        if (!q.exec())
            return out;
        while (q.next())
            crops.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    }
    QSqlQuery entry(m_db);
    entry.prepare(
        QStringLiteral("SELECT Path FROM KAVELPRO WHERE Code = ? ORDER BY rowid LIMIT 1"));
    auto profilePath = [&](const QString &code) -> std::optional<QString> {
        entry.bindValue(0, code);
        if (!entry.exec() || !entry.next())
            return std::nullopt;
        return entry.value(0).toString().trimmed();
    };

    Transaction tx(m_db);
    Statement insert(
        m_db, QStringLiteral("INSERT INTO CropLookup (CODE, Name, KAVEL_Folder, CultivarFile) "
                             "VALUES (?, ?, ?, ?)"));
    for (const Crop &c : crops) {
        const auto model = profilePath(QStringLiteral("M") + c.code);
        if (!model)
            continue;
        const QString cultivarFile = cultivarFileOf(c.code, *model);
        if (cultivarFile.isEmpty())
            continue;
        QString folder;
        if (const auto data = profilePath(c.code + QStringLiteral("D"))) {
            const qsizetype slash = data->lastIndexOf(QLatin1Char('\\'));
            folder = slash < 0 ? QString() : data->mid(slash + 1).trimmed();
        }
        const QVariant folderValue =
            folder.isEmpty() || folder.size() > 20 ? QVariant() : QVariant(folder);
        insert.run({c.code, textOrNull(c.name.left(60)), folderValue, cultivarFile});
    }
    platform::db::exec(m_db,
                       QStringLiteral("DELETE FROM CropLookup WHERE Name IS NULL OR Name = ''"));
    tx.commit();
    return out;
}

Outcome ReferenceLookups::FillCropCodesLookup()
{
    Outcome out;
    std::vector<std::pair<QString, QString>> crops;
    {
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("SELECT CODE, CultivarFile FROM CropLookup ORDER BY rowid")))
            while (q.next())
                crops.emplace_back(q.value(0).toString().trimmed(), q.value(1).toString());
    }
    Transaction tx(m_db);
    Statement insert(
        m_db,
        QStringLiteral("INSERT INTO CropCodesLookup (CODE, CROP, Description) VALUES (?, ?, ?)"));
    for (const auto &[crop, fileName] : crops) {
        if (cancelRequested(out))
            return out;
        // The name comes from the profile; it must stay inside the genotype folder.
        if (GenotypeFolder.isEmpty() || !platform::isPlainFileName(fileName))
            continue;
        const QString path = platform::findFileCaseInsensitive(GenotypeFolder, fileName);
        std::vector<std::string> lines;
        if (path.isEmpty() || !platform::readTextLines(path, lines).ok)
            continue;
        for (const reffiles::CultivarRow &r : reffiles::parseCultivarLines(lines))
            if (r.number) // a second cultivar with the same number is refused: the first stays
                insert.run({crop, *r.number, r.description});
    }
    insert.run({QStringLiteral("FA"), QStringLiteral("IB0001"), QStringLiteral("FALLOW")});
    tx.commit();
    return out;
}

} // namespace ostrel::lookups
