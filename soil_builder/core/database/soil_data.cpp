#include "soil_builder/core/database/soil_data.h"

#include "formats/profile/profile_file.h"
#include "formats/soil/numbers.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/query.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"
#include "soil_builder/core/database/soil_schema.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace druma::soildb
{

using platform::Notice;
using platform::Status;
using platform::db::KeptTransaction;
using soilfile::Document;
using soilfile::Layer;
using soilfile::Number;
using soilfile::Profile;
using soilfile::Text;

platform::db::PreparedStatement *StatementCache::get(const QSqlDatabase &db, const QString &sql,
                                                     QString &error)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second.get();
    // On the engine's handle: a Qt query's bound-value list, cached row and record per run were
    // most of the cost of reading and writing a soil file.
    auto statement = std::make_unique<platform::db::PreparedStatement>(db, sql);
    if (!statement->isValid()) {
        error = statement->error();
        return nullptr;
    }
    return m_statements.emplace(sql, std::move(statement)).first->second.get();
}

void StatementCache::drop(const QString &sql)
{
    m_statements.erase(sql);
}

// One kept statement run for many rows; reset when done, so it holds no read open.
class Prepared
{
public:
    Prepared(StatementCache &cache, const QSqlDatabase &db, const QString &sql)
        : m_cache(cache), m_sql(sql), m_query(cache.get(db, sql, m_error))
    {
    }
    ~Prepared()
    {
        if (m_query)
            m_query->finish();
    }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    Status run(const QVariantList &values)
    {
        if (!m_query)
            return Status::failure(m_error);
        if (!m_query->exec(values)) {
            // A refused row can leave the statement unusable: the next call prepares it afresh.
            m_error = m_query->error();
            m_query = nullptr;
            m_cache.drop(m_sql);
            return Status::failure(m_error);
        }
        return {};
    }
    // Only after a successful run.
    platform::db::PreparedStatement &query() { return *m_query; }

private:
    StatementCache &m_cache;
    const QString m_sql;
    QString m_error;
    platform::db::PreparedStatement *m_query = nullptr;
};

namespace
{

Number number(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

Text text(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QString storedDescription(QString d)
{
    return d.replace(QLatin1Char('('), QLatin1Char('{'))
        .replace(QLatin1Char(')'), QLatin1Char('}'));
}

QString writtenDescription(QString d)
{
    return d.replace(QLatin1Char('{'), QLatin1Char('('))
        .replace(QLatin1Char('}'), QLatin1Char(')'));
}

// One statement run once (a table dropped or made); the database's refusal as a status.
Status runOnce(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return Status::failure(q.lastError().text());
    return {};
}

QString trimmedColumns(const std::string &line, int first, int last)
{
    return QString::fromLatin1(soilfile::textColumns(line, first, last).c_str());
}

// The Identifier columns the writer reads, in the order it reads them.
constexpr const char *kIdentifierRead[] = {"ID_SOIL", "SLSOURCE", "SLTX", "SLDP", "SLDESCRIP",
                                           "SITE",    "COUNTRY",  "LAT",  "LONG", "SCSFAMILY",
                                           "SCOM",    "SALB",     "SLU1", "SLDR", "SLRO",
                                           "SLNF",    "SLPF",     "SMHB", "SMPX", "SMKE"};

const QStringList kWorkingTables = {"Identifier",      "IdentifierTemp2", "IdentifierTemp",
                                    "SoilLayers",      "SoilLayersAdd",   "SoilLayersTemp",
                                    "SoilLayersTemp2", "Notes",           "SoilComment"};

} // namespace

SoilData::SoilData(platform::NoticeSink *sink) : m_sink(sink) {}

void SoilData::notify(const Notice &notice)
{
    if (m_sink)
        m_sink->notify(notice);
}

void SoilData::fail(const Status &status, const QString &procedureText)
{
    notify(Notice::warning(status.message + procedureText, QString(), status));
}

Status SoilData::run(const QString &sql, const QVariantList &values)
{
    Prepared statement(m_statements, db(), sql);
    return statement.run(values);
}

Status SoilData::createSoilDatabase()
{
    // The kept statements belong to the connection that is closed now.
    m_statements.clear();
    m_transactions.clear();
    m_workingTablesVersion = -1;
    return soildb::createSoilDatabase(m_connection, ProgramFolder);
}

bool SoilData::myReadFile(const QString &path)
{
    if (!loadFile(path))
        return false;
    FileLines.clear();
    FileLineNumbers.clear();
    int lineNumber = 0;
    for (std::string &line : platform::splitLines(m_lastBytes)) {
        ++lineNumber;
        // Trimmed where it lies, not copied.
        line.resize(platform::rightTrimmedView(line).size());
        if (line.empty() || line[0] == '!' || line.find_first_not_of(' ') == std::string::npos)
            continue;
        FileLines.push_back(std::move(line));
        FileLineNumbers.push_back(lineNumber);
    }
    NumberReadlines = int(FileLines.size()) - 1;
    FileReadOK = true;
    return true;
}

bool SoilData::loadFile(const QString &path)
{
    FileLines.assign(2, std::string());
    FileLineNumbers.clear();
    FileReadOK = false;
    m_lastBytes.clear();
    m_parsedPath.clear();
    m_lastPath = path;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        notify(Notice::warning(QStringLiteral("Cannot find file ") + path, errorWarningTitle(),
                               Status::failure(QStringLiteral("Cannot find file"), path)));
        return false;
    }
    // Unbuffered: the file goes straight into one array of its size, where a buffered read
    // would first fill (and allocate) the device's own 16 KiB buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        (m_lastBytes = file.readAll(), file.error() != QFileDevice::NoError)) {
        notify(Notice::warning(file.errorString() + QStringLiteral(" 0 in myReadFile"), QString(),
                               Status::failure(file.errorString(), path)));
        m_lastBytes.clear();
        return false;
    }
    return true;
}

Status SoilData::fillHydrologyColorPermeability()
{
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    const QString hydrology = platform::db::insertStatement(
        "HydrologyLookUp",
        {"Lowest", "Moderately Low", "Moderately High", "Highest", "SlopeNumber"});
    const QString color =
        platform::db::insertStatement("ColorLookUp", {"Color", "Albedo", "ColorCode"});
    const QString permeability = platform::db::insertStatement("Permeability", {"Class", "SLDR"});
    // A field that is no number is named and left Null, never stored as 0.
    platform::rows::Report faults(m_lastPath);
    int i = 1;
    const auto real = [&](const std::string &line, int first, int last) {
        const std::string_view field = platform::fixed::columns(line, first, last);
        double value = 0;
        const platform::rows::Field kind = platform::rows::number(field, value);
        if (kind == platform::rows::Field::Bad)
            faults.add(size_t(i) < FileLineNumbers.size() ? FileLineNumbers[size_t(i)] : 0, first,
                       platform::rows::Fault::NotANumber, field, QString(), false);
        return kind == platform::rows::Field::Bad ? QVariant(QMetaType::fromType<double>())
                                                  : QVariant(value);
    };
    const auto whole = [&](const std::string &line, int first, int last) {
        const QVariant v = real(line, first, last);
        return v.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(qRound(v.toDouble()));
    };
    const int last = NumberReadlines;
    // A refused row fails the whole fill, which the start-up reports before it ends.
    const auto refused = [&](const Status &s) {
        Status where = Status::failure(s.message, m_lastPath, 0);
        fail(where, QStringLiteral(" in FillHydrologyColorPermeability"));
        return where;
    };
    for (; i <= last && FileLines[size_t(i)][0] != '*'; ++i) {
        const std::string &l = FileLines[size_t(i)];
        if (Status s = run(hydrology, {whole(l, 19, 20), whole(l, 22, 23), whole(l, 25, 26),
                                       whole(l, 28, 29), whole(l, 30, 31)});
            !s)
            return refused(s);
    }
    for (++i; i <= last && FileLines[size_t(i)][0] != '*'; ++i) {
        const std::string &l = FileLines[size_t(i)];
        if (Status s =
                run(color, {trimmedColumns(l, 1, 10), real(l, 19, 22), trimmedColumns(l, 24, 27)});
            !s)
            return refused(s);
    }
    for (++i; i <= last; ++i) {
        const std::string &l = FileLines[size_t(i)];
        if (Status s = run(permeability, {trimmedColumns(l, 1, 18), real(l, 19, 23)}); !s)
            return refused(s);
    }
    if (!faults.empty()) {
        const Status s = faults.status();
        notify(Notice::warning(s.message, errorWarningTitle(), s));
    }
    return tx.commit();
}

Status SoilData::fillKAVELPRO()
{
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    const QString insert = platform::db::insertStatement("KAVELPRO", {"Code", "Path"});
    // The kept lines hold every line of the profile that counts, the title line first.
    for (const suiteprofile::ProfileEntry &e : suiteprofile::profileEntriesFromLines(FileLines)) {
        if (Status s = run(insert, {e.code, e.path}); !s) {
            s.file = m_lastPath;
            fail(s, QStringLiteral(" in FillKAVELPRO"));
            return s;
        }
    }
    return tx.commit();
}

QString SoilData::soilPath()
{
    if (!SoilFolder.isEmpty())
        return SoilFolder;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT Path FROM KAVELPRO WHERE Code = ? ORDER BY rowid"));
    q.addBindValue(QStringLiteral("SLD"));
    if (!q.exec()) {
        fail(Status::failure(q.lastError().text()), QStringLiteral(" in SoilPath"));
        return QString();
    }
    if (!q.next())
        return QString();
    // "C: \KAVEL45\Soil": the drive, a blank, the folder from the root.
    QString stored = q.value(0).toString().trimmed();
    if (stored.size() > 3 && stored[1] == QLatin1Char(':') && stored[2] == QLatin1Char(' '))
        stored.remove(2, 1);
    return platform::nativeFromStored(stored, DriveRoot);
}

namespace
{

// The SoilLayers columns a read fills, in the order insertLayers binds them.
const QStringList &layerInsertColumns()
{
    static const QStringList columns = [] {
        QStringList c = {"ID_SOIL", "SLB", "SLMH"};
        for (const auto &f : soilfile::layout::kLayerFields)
            c << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        for (const auto &f : soilfile::layout::kChemicalFields)
            c << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        return c;
    }();
    return columns;
}

// A null text is Null, as the database always stored it; an empty one is an empty text.
void bindText(platform::db::BulkInserter &rows, int column, const Text &text)
{
    if (text && !text->isNull())
        rows.bindText(column, *text);
    else
        rows.bindNull(column);
}

} // namespace

Status SoilData::fillSoil(const QString &soilId, const std::vector<Layer> &layers)
{
    KeptTransaction tx(m_transactions, db());
    platform::db::BulkInserter insert(db(), QStringLiteral("SoilLayers"), layerInsertColumns());
    if (Status s = insertLayers(insert, soilId, layers); !s)
        return s;
    if (Status s = insert.finish(); !s)
        return s;
    return tx.commit();
}

Status SoilData::insertLayers(platform::db::BulkInserter &insert, const QString &soilId,
                              const std::vector<Layer> &layers, bool report)
{
    if (!insert.status())
        return insert.status();
    for (const Layer &l : layers) {
        int c = 0;
        insert.bindText(c++, soilId);
        insert.bindDouble(c++, l.slb);
        bindText(insert, c++, l.slmh);
        for (const Number &v : l.physical)
            insert.bindDouble(c++, v);
        for (const Number &v : l.chemical)
            insert.bindDouble(c++, v);
        if (!insert.insertRow()) {
            Status s = insert.status();
            s.file = m_lastPath;
            s.line = l.line;
            if (report)
                fail(s, QStringLiteral(" in FillSoil in ") + soilId);
            return s;
        }
    }
    return {};
}

namespace
{

const QStringList &profileInsertColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (const char *name : kIdentifierRead)
            c << QString::fromLatin1(name);
        return c;
    }();
    return columns;
}

// The profile's Identifier row, bound for insertRow().
void bindProfile(platform::db::BulkInserter &insert, const Profile &p)
{
    int c = 0;
    insert.bindText(c++, p.id);
    bindText(insert, c++, p.source);
    bindText(insert, c++, p.texture);
    insert.bindDouble(c++, p.depth);
    insert.bindText(c++, p.description ? storedDescription(*p.description) : p.id);
    bindText(insert, c++, p.site);
    bindText(insert, c++, p.country);
    insert.bindDouble(c++, p.lat);
    insert.bindDouble(c++, p.lon);
    bindText(insert, c++, p.family);
    bindText(insert, c++, p.scom);
    for (const Number *v : {&p.salb, &p.slu1, &p.sldr, &p.slro, &p.slnf, &p.slpf})
        insert.bindDouble(c++, *v);
    bindText(insert, c++, p.smhb);
    bindText(insert, c++, p.smpx);
    bindText(insert, c++, p.smke);
}

// The depth and texture class changeDepthAndTexture gives a profile, from its layers as the
// tables will order them (by depth, a layer without one first, layers of one depth in file
// order): the deepest layer's depth and the first layer's class; -99 for both without layers.
void setDepthAndTexture(Profile &p)
{
    const auto before = [](const Number &a, const Number &b) {
        return !a ? bool(b) : b && *a < *b;
    };
    const Layer *first = nullptr, *deepest = nullptr;
    for (const Layer &l : p.layers) {
        if (!first || before(l.slb, first->slb))
            first = &l;
        if (!deepest || !before(l.slb, deepest->slb))
            deepest = &l;
    }
    if (!first) {
        p.depth = -99.0;
        p.texture = QStringLiteral("-99");
        return;
    }
    const Number *siltValue = first->value("SLSI"), *clayValue = first->value("SLCL");
    const double silt = siltValue && *siltValue ? **siltValue : -99;
    const double clay = clayValue && *clayValue ? **clayValue : -99;
    const double sand = silt != -99 && clay != -99 ? 100 - silt - clay : -99;
    p.texture = estimate::storedTexture(sand, clay, silt);
    p.depth = deepest->slb;
}

// Rows stored by one statement when a whole file is read: the engine's cost per statement and
// per bound value was most of a large file's read.
constexpr int kRowsPerBatch = 256;

} // namespace

Status SoilData::storeTitle(const Text &title)
{
    if (!title)
        return {};
    const QSqlDatabase d = db();
    QString comment = *title;
    // Cut to its column; blanks the cut leaves at the end go too, as the next read of the
    // written title would drop them.
    comment = comment.size() < 200 ? comment.trimmed() : comment.left(200).trimmed();
    QVariant first;
    {
        Prepared q(m_statements, d,
                   QStringLiteral("SELECT rowid FROM SoilComment ORDER BY rowid LIMIT 1"));
        if (q.run({}) && q.query().next())
            first = q.query().value(0);
    }
    Status s = first.isValid()
                   ? run(QStringLiteral("UPDATE SoilComment SET Comment = ? WHERE rowid = ?"),
                         {comment, first})
                   : run(QStringLiteral("INSERT INTO SoilComment (Comment) VALUES (?)"), {comment});
    if (!s) {
        s.file = m_lastPath;
        s.line = 1;
    }
    return s;
}

void SoilData::keepWhatTheReadFound(const soilfile::ReadResult &read,
                                    std::vector<std::pair<QString, QStringList>> notes)
{
    for (const Notice &w : read.warnings)
        notify(w);
    m_notRead = read.notRead;
    m_notReadPath = m_lastPath;
    m_parsedFileNotes = read.document.fileNotes;
    m_parsedNotes = std::move(notes);
    m_parsedPath = m_lastPath;
}

Status SoilData::fillIdentifier()
{
    // Each profile goes to the tables as soon as it is read, its rows in batches, so that a large
    // file is held neither whole as profiles nor stored a row per statement. A row the tables
    // refuse cannot be named from inside its batch: the file is then read again the way that
    // names it, with the messages of a read that stores every row by itself.
    if (fillIdentifierInBatches())
        return {};
    return fillIdentifierRowByRow();
}

bool SoilData::fillIdentifierInBatches()
{
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    platform::db::BulkInserter insert(d, QStringLiteral("Identifier"), profileInsertColumns(),
                                      kRowsPerBatch);
    platform::db::BulkInserter layerInsert(d, QStringLiteral("SoilLayers"), layerInsertColumns(),
                                           kRowsPerBatch);
    if (!insert.status() || !layerInsert.status())
        return false;
    QStringList ids;
    std::vector<std::pair<QString, QStringList>> notes;
    bool refused = false;
    const soilfile::ReadResult read =
        soilfile::readSoilBytes(m_lastBytes, m_lastPath, [&](Profile &&p) {
            // Stored with the depth and texture the reading sequence's last step would set,
            // which then has nothing left to do.
            setDepthAndTexture(p);
            bindProfile(insert, p);
            if (!insert.insertRow() || !insertLayers(layerInsert, p.id, p.layers, false)) {
                refused = true;
                return false;
            }
            ids << p.id;
            notes.emplace_back(p.id, std::move(p.notes));
            return true;
        });
    if (refused || !layerInsert.finish() || !insert.finish() || !storeTitle(read.document.title) ||
        !tx.commit())
        return false;
    keepWhatTheReadFound(read, std::move(notes));
    ProfileIDs = ids;
    m_depthAndTextureSet = true;
    return true;
}

Status SoilData::fillIdentifierRowByRow()
{
    const soilfile::ReadResult read = soilfile::readSoilBytes(m_lastBytes, m_lastPath);
    std::vector<std::pair<QString, QStringList>> notes;
    for (const Profile &p : read.document.profiles)
        notes.emplace_back(p.id, p.notes);
    keepWhatTheReadFound(read, std::move(notes));
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    const Document &doc = read.document;
    if (Status s = storeTitle(doc.title); !s)
        return s;
    // The layers' savepoint nests in the profiles', so it is released first.
    platform::db::BulkInserter insert(d, QStringLiteral("Identifier"), profileInsertColumns());
    platform::db::BulkInserter layerInsert(d, QStringLiteral("SoilLayers"), layerInsertColumns());
    if (!insert.status())
        return insert.status();
    QStringList ids;
    ids.reserve(qsizetype(doc.profiles.size()));
    for (const Profile &p : doc.profiles) {
        bindProfile(insert, p);
        if (!insert.insertRow()) {
            Status s = insert.status();
            s.file = m_lastPath;
            s.line = p.line;
            s.message = QStringLiteral("Profile %1: %2").arg(p.id, s.message);
            notify(Notice::warning(s.message, QString(), s));
            return s;
        }
        if (Status s = insertLayers(layerInsert, p.id, p.layers); !s)
            return s;
        ids << p.id;
    }
    if (Status s = layerInsert.finish(); !s)
        return s;
    if (Status s = insert.finish(); !s)
        return s;
    if (Status s = tx.commit(); !s)
        return s;
    ProfileIDs = ids;
    return {};
}

Status SoilData::myReadFileNotes(const QString &path)
{
    Status s;
    // The reading sequence has just parsed this file; its notes come from that read.
    if (path.isEmpty() || path != m_parsedPath) {
        soilfile::ReadResult read;
        s = soilfile::readSoilFile(path, read);
        if (!s) {
            fail(s, QStringLiteral(" in myReadFileNOTES"));
            return s;
        }
        m_parsedFileNotes = read.document.fileNotes;
        m_parsedNotes.clear();
        for (const Profile &p : read.document.profiles)
            m_parsedNotes.emplace_back(p.id, p.notes);
        m_parsedPath = path;
    }
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    if (s = run(QStringLiteral("DELETE FROM Notes")); !s)
        return s;
    static const QString notesInsert =
        platform::db::insertStatement("Notes", {"ID_Number", "ID_SOIL", "Notes"});
    Prepared insert(m_statements, d, notesInsert);
    int counter = 1;
    const auto add = [&](const QString &owner, const QStringList &notes) {
        for (const QString &n : notes)
            if (Status r = insert.run({counter++, owner, n}); !r)
                return r;
        return Status();
    };
    if (s = add(fileNotesOwner(), m_parsedFileNotes); !s) {
        fail(s, QStringLiteral(" in myReadFileNOTES"));
        return s;
    }
    for (const auto &[id, notes] : m_parsedNotes)
        if (s = add(id, notes); !s) {
            fail(s, QStringLiteral(" in myReadFileNOTES"));
            return s;
        }
    return tx.commit();
}

namespace
{
// A key that compares as the engine's NOCASE does: ASCII letters without case, the rest as is.
QString nocaseKey(const QString &id)
{
    QString key = id;
    for (QChar &c : key)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}
} // namespace

Status SoilData::changeDepthAndTexture()
{
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    // Every profile's first and deepest layer from one pass over the layers in the order of
    // their key (profile, then depth), rather than one query per profile.
    struct Found {
        QString texture;
        QVariant depth;
    };
    QHash<QString, Found> found;
    {
        Prepared layers(m_statements, d,
                        QStringLiteral("SELECT ID_SOIL, SLSI, SLCL, SLB FROM SoilLayers "
                                       "ORDER BY ID_SOIL, SLB"));
        if (Status s = layers.run({}); !s)
            return s;
        platform::db::PreparedStatement &q = layers.query();
        QString current;
        Found *profile = nullptr;
        while (q.next()) {
            const QString key = nocaseKey(q.value(0).toString());
            if (!profile || key != current) {
                current = key;
                profile = &found[key];
                const double silt = q.value(1).isNull() ? -99 : q.value(1).toDouble();
                const double clay = q.value(2).isNull() ? -99 : q.value(2).toDouble();
                const double sand = silt != -99 && clay != -99 ? 100 - silt - clay : -99;
                profile->texture = estimate::storedTexture(sand, clay, silt);
            }
            profile->depth = q.value(3);
        }
    }
    QStringList all;
    {
        Prepared ids(m_statements, d,
                     QStringLiteral("SELECT ID_SOIL FROM Identifier ORDER BY rowid"));
        if (Status s = ids.run({}); !s)
            return s;
        while (ids.query().next())
            all << ids.query().value(0).toString();
    }
    Prepared update(m_statements, d,
                    QStringLiteral("UPDATE Identifier SET SLDP = ?, SLTX = ? WHERE ID_SOIL = ?"));
    for (const QString &id : all) {
        const auto f = found.constFind(nocaseKey(id));
        const QVariant depth = f == found.cend() ? QVariant(-99.0) : f->depth;
        const QString texture = f == found.cend() ? QStringLiteral("-99") : f->texture;
        if (Status s = update.run({depth, texture, id}); !s)
            return s;
    }
    return tx.commit();
}

Status SoilData::readSoilFileIntoTables(const QString &path)
{
    m_parsedPath.clear();
    cleanDatabase();
    ProfileIDs.clear();
    // The soil reader takes the file's bytes whole: the line array is not built for it.
    if (!loadFile(path))
        return Status::failure(QStringLiteral("Cannot find file"), path);
    return readLoadedBytesIntoTables();
}

bool SoilData::loadSoilFile(const QString &path)
{
    if (!loadFile(path))
        return false;
    FileLines.clear();
    FileLineNumbers.clear();
    NumberReadlines = -1;
    FileReadOK = true;
    return true;
}

Status SoilData::readLoadedFileIntoTables(const QString &path)
{
    if (path != m_lastPath || !FileReadOK)
        return readSoilFileIntoTables(path);
    m_parsedPath.clear();
    cleanDatabase();
    ProfileIDs.clear();
    return readLoadedBytesIntoTables();
}

Status SoilData::readSoilBytesIntoTables(const QByteArray &bytes, const QString &path)
{
    m_parsedPath.clear();
    cleanDatabase();
    ProfileIDs.clear();
    // What loading the file would have left.
    m_lastBytes = bytes;
    m_lastPath = path;
    return readLoadedBytesIntoTables();
}

Status SoilData::readLoadedBytesIntoTables()
{
    FileLines.clear();
    FileLineNumbers.clear();
    NumberReadlines = -1;
    FileReadOK = true;
    m_depthAndTextureSet = false;
    if (Status s = fillIdentifier(); !s)
        return s;
    if (Status s = myReadFileNotes(m_lastPath); !s)
        return s;
    // The tables were empty, so when the profiles came with their depth and texture every
    // profile has them.
    if (m_depthAndTextureSet)
        return {};
    return changeDepthAndTexture();
}

Status SoilData::documentFromTables(Document &document)
{
    const QSqlDatabase d = db();
    document = Document();
    {
        Prepared q(m_statements, d,
                   QStringLiteral("SELECT Comment FROM SoilComment ORDER BY rowid LIMIT 1"));
        if (Status s = q.run({}); !s)
            return s;
        if (q.query().next() && !q.query().value(0).isNull())
            document.title = q.query().value(0).toString();
    }
    // Every note at once, by owner: Notes has no index, and one pass beats a scan per profile.
    QHash<QString, QStringList> notes;
    {
        Prepared n(m_statements, d,
                   QStringLiteral("SELECT ID_SOIL, Notes FROM Notes ORDER BY ID_Number, rowid"));
        if (Status s = n.run({}); !s)
            return s;
        while (n.query().next())
            notes[n.query().value(0).toString().toUpper()] << n.query().value(1).toString();
    }
    const auto notesOf = [&](const QString &owner, QStringList &out) {
        out = notes.value(owner.toUpper());
        return Status();
    };
    if (Status s = notesOf(fileNotesOwner(), document.fileNotes); !s)
        return s;
    const QStringList ids = OnlyCurrentProfile ? QStringList{CurrentProfileID} : ProfileIDs;
    // The columns are named in the order they are read, so no result column is looked up by
    // its name.
    static const QString rowSql = [] {
        QStringList quoted;
        for (const char *c : kIdentifierRead)
            quoted << platform::db::quoteIdentifier(QString::fromLatin1(c));
        return QStringLiteral("SELECT %1 FROM Identifier WHERE ID_SOIL = ?")
            .arg(quoted.join(QLatin1Char(',')));
    }();
    static const QString layerSql = [] {
        QStringList quoted = {QStringLiteral("SLB"), QStringLiteral("SLMH")};
        for (const auto &f : soilfile::layout::kLayerFields)
            quoted << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        for (const auto &f : soilfile::layout::kChemicalFields)
            quoted << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        for (QString &c : quoted)
            c = platform::db::quoteIdentifier(c);
        return QStringLiteral("SELECT %1 FROM SoilLayers WHERE ID_SOIL = ? ORDER BY SLB")
            .arg(quoted.join(QLatin1Char(',')));
    }();
    Prepared rowQuery(m_statements, d, rowSql);
    Prepared layerQuery(m_statements, d, layerSql);
    // The caption of the last profile written, also when a read fails after it.
    struct Caption {
        SoilData &data;
        const Document &document;
        ~Caption()
        {
            if (!document.profiles.empty())
                data.LastProfileCaption = soilfile::profileCaption(document.profiles.back());
        }
    } caption{*this, document};
    for (const QString &id : ids) {
        if (id.isEmpty())
            continue;
        if (Status s = rowQuery.run({id}); !s)
            return s;
        platform::db::PreparedStatement &row = rowQuery.query();
        if (!row.next())
            continue;
        int k = 0;
        Profile p;
        p.id = row.value(k++).toString();
        p.source = text(row.value(k++));
        p.texture = text(row.value(k++));
        p.depth = number(row.value(k++));
        if (const Text desc = text(row.value(k++)))
            p.description = writtenDescription(*desc);
        p.site = text(row.value(k++));
        p.country = text(row.value(k++));
        p.lat = number(row.value(k++));
        p.lon = number(row.value(k++));
        p.family = text(row.value(k++));
        p.scom = text(row.value(k++));
        p.salb = number(row.value(k++));
        p.slu1 = number(row.value(k++));
        p.sldr = number(row.value(k++));
        p.slro = number(row.value(k++));
        p.slnf = number(row.value(k++));
        p.slpf = number(row.value(k++));
        p.smhb = text(row.value(k++));
        p.smpx = text(row.value(k++));
        p.smke = text(row.value(k++));
        if (Status s = layerQuery.run({p.id}); !s)
            return s;
        platform::db::PreparedStatement &layers = layerQuery.query();
        while (layers.next()) {
            Layer l;
            int c = 0;
            l.slb = number(layers.value(c++));
            l.slmh = text(layers.value(c++));
            for (Number &v : l.physical)
                v = number(layers.value(c++));
            for (Number &v : l.chemical)
                v = number(layers.value(c++));
            p.layers.push_back(std::move(l));
        }
        if (Status s = notesOf(p.id, p.notes); !s)
            return s;
        document.profiles.push_back(std::move(p));
    }
    return {};
}

Status SoilData::writeOutputFile(const QString &path)
{
    Document document;
    Status s = documentFromTables(document);
    if (s)
        s = soilfile::writeSoilFile(path, document);
    if (!s) {
        if (s.file.isEmpty())
            s.file = path;
        fail(s, QStringLiteral(" in WriteOutputFile."));
    }
    return s;
}

QString SoilData::savingDropsQuestion(const QString &path) const
{
    if (m_notRead.isEmpty() || path.isEmpty() ||
        QFileInfo(path).absoluteFilePath() != QFileInfo(m_notReadPath).absoluteFilePath())
        return {};
    // The first few name the kind of loss; the rest are counted.
    QStringList named;
    for (qsizetype i = 0; i < m_notRead.size() && i < 5; ++i) {
        QString item = m_notRead[i];
        while (item.endsWith(QLatin1Char('.')))
            item.chop(1);
        named << item;
    }
    if (m_notRead.size() > 5)
        named << QStringLiteral("%1 more").arg(m_notRead.size() - 5);
    return QStringLiteral("%1: Not everything in the file could be loaded (%2). Saving the file "
                          "drops what was not loaded. Do you want to save it?")
        .arg(path, named.join(QStringLiteral("; ")));
}

void SoilData::forgetLastFile()
{
    m_notRead = {};
    m_notReadPath = {};
    FileLines = {};
    FileLineNumbers = {};
    NumberReadlines = -1;
    FileReadOK = false;
    m_lastBytes = {};
    m_lastPath = {};
    m_parsedFileNotes = {};
    m_parsedNotes = {};
    m_parsedPath = {};
}

void SoilData::cleanDatabase()
{
    // The tables no longer hold the file read last: a save writes what they hold.
    m_notRead.clear();
    m_notReadPath.clear();
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    // The working tables there are, in one look at the schema rather than one per table; the
    // look-ups' names are not read.
    static const QString lookAtSchema = [] {
        QStringList names;
        for (const QString &table : kWorkingTables)
            names << QLatin1Char('\'') + table + QLatin1Char('\'');
        return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                              "COLLATE NOCASE IN (%1)")
            .arg(names.join(QLatin1Char(',')));
    }();
    static const QStringList deletes = [] {
        QStringList statements;
        for (const QString &table : kWorkingTables)
            statements << QStringLiteral("DELETE FROM ") + platform::db::quoteIdentifier(table);
        return statements;
    }();
    // Which of them there are is looked up again only after the schema changed: its version
    // moves with every table made or dropped, by this connection or another.
    qint64 version = -1;
    {
        Prepared schemaVersion(m_statements, d, QStringLiteral("PRAGMA schema_version"));
        if (schemaVersion.run({}) && schemaVersion.query().next())
            version = schemaVersion.query().value(0).toLongLong();
    }
    if (version < 0 || version != m_workingTablesVersion ||
        m_connection.path() != m_workingTablesPath) {
        m_workingTablesVersion = -1;
        m_presentWorkingTables = 0;
        Prepared tables(m_statements, d, lookAtSchema);
        if (tables.run({})) {
            while (tables.query().next()) {
                const QString name = tables.query().value(0).toString();
                for (qsizetype t = 0; t < kWorkingTables.size(); ++t)
                    if (name.compare(kWorkingTables[t], Qt::CaseInsensitive) == 0)
                        m_presentWorkingTables |= 1U << t;
            }
            m_workingTablesVersion = version;
            m_workingTablesPath = m_connection.path();
        }
    }
    // Which of them hold rows, in one statement: emptying an empty table still rewrites its
    // root page, and a file is read into empty tables more often than not. Without the answer
    // every table there is emptied.
    if (m_rowsQueryTables != m_presentWorkingTables) {
        QStringList holding;
        for (qsizetype t = 0; t < kWorkingTables.size(); ++t)
            if (m_presentWorkingTables & (1U << t))
                holding << QStringLiteral("EXISTS (SELECT 1 FROM %1)")
                               .arg(platform::db::quoteIdentifier(kWorkingTables[t]));
        m_rowsQuery = holding.isEmpty()
                          ? QString()
                          : QStringLiteral("SELECT ") + holding.join(QLatin1Char(','));
        m_rowsQueryTables = m_presentWorkingTables;
    }
    quint32 withRows = m_presentWorkingTables;
    if (!m_rowsQuery.isEmpty()) {
        Prepared holding(m_statements, d, m_rowsQuery);
        if (holding.run({}) && holding.query().next()) {
            withRows = 0;
            int column = 0;
            for (qsizetype t = 0; t < kWorkingTables.size(); ++t)
                if ((m_presentWorkingTables & (1U << t)) &&
                    holding.query().value(column++).toLongLong() != 0)
                    withRows |= 1U << t;
        }
    }
    for (qsizetype t = 0; t < kWorkingTables.size(); ++t)
        if ((withRows & (1U << t)) && !run(deletes[t]))
            m_workingTablesVersion = -1; // looked up again next time
    tx.commit();
}

Status SoilData::createBackUpTable()
{
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    const platform::db::Schema &schema = soilSchema();
    for (const auto &[source, backup] :
         {std::pair{QStringLiteral("Identifier"), QStringLiteral("IdentifierTemp2")},
          std::pair{QStringLiteral("SoilLayers"), QStringLiteral("SoilLayersTemp2")}}) {
        // The source's columns with their types and comparison, but without its rules: every
        // row is a copy of one the rules let in, and checking each value again was most of the
        // copy's cost. What goes back from the backup meets the source's rules once more.
        QStringList columns;
        for (const platform::db::Column &c : schema.table(source)->columns)
            columns << platform::db::quoteIdentifier(c.name) + QLatin1Char(' ') +
                           platform::db::sqlTypeName(c.type) +
                           (c.isText() ? QStringLiteral(" COLLATE NOCASE") : QString());
        runOnce(d, QStringLiteral("DROP TABLE IF EXISTS ") + platform::db::quoteIdentifier(backup));
        if (Status s = runOnce(d, QStringLiteral("CREATE TABLE ") +
                                      platform::db::quoteIdentifier(backup) + QStringLiteral(" (") +
                                      columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
            !s)
            return s;
        if (Status s = platform::db::copyRows(d, source, backup); !s)
            return s;
    }
    return tx.commit();
}

Status SoilData::createSlopeInfo()
{
    const QSqlDatabase d = db();
    runOnce(d, QStringLiteral("DROP TABLE IF EXISTS SLOPE_Info"));
    return runOnce(
        d,
        QStringLiteral("CREATE TABLE SLOPE_Info (Soil_ID TEXT COLLATE NOCASE, SLOPE TEXT COLLATE "
                       "NOCASE, Hydrology_Index INTEGER)"));
}

void SoilData::dropWorkingTables()
{
    const QSqlDatabase d = db();
    for (const char *table : {"SoilLayersTemp", "IdentifierTemp", "SoilLayersAdd",
                              "SoilLayersTemp2", "IdentifierTemp2", "Notes"})
        runOnce(d, QStringLiteral("DROP TABLE IF EXISTS ") + QString::fromLatin1(table));
}

Status SoilData::calculateSLSA()
{
    const QSqlDatabase d = db();
    KeptTransaction tx(m_transactions, d);
    const QString statements[] = {
        QStringLiteral("UPDATE SoilLayers SET SLSA = 100 - SLCL - SLSI WHERE ID_SOIL = ?"),
        QStringLiteral("UPDATE SoilLayers SET SLSA = -99, SLCL = -99, SLSI = -99 "
                       "WHERE SLSA < 0 AND ID_SOIL = ?"),
        QStringLiteral("UPDATE SoilLayers SET SLSA = -99 WHERE SLSA > 100 AND ID_SOIL = ?"),
    };
    for (const QString &sql : statements)
        if (Status s = run(sql, {CurrentProfileID}); !s) {
            fail(s, QStringLiteral(" in CalculateSLSA."));
            return s;
        }
    return tx.commit();
}

Status SoilData::readBDMinFile()
{
    const Status s =
        BDMinGrid.readBDMinFile(ProgramFolder + QStringLiteral("/") + estimate::bdMinFileName());
    if (!s)
        fail(s, QStringLiteral(" in ReadBDMinFile. "));
    return s;
}

} // namespace druma::soildb
