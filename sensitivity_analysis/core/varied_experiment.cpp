/*
 * Builds the experiment in which each selected treatment is repeated once per factor level.
 * writeVariedExperiment runs checkRequest, reads the source into a scratch database, lets
 * rebuildTables replace the treatments and the factor's level table there, and renders the result
 * to bytes. Observed rows are then renumbered through sourceOfNew, which rebuildTables fills, so
 * that order is fixed. The target files are written last, from memory. The helpers handle a table
 * row as a list of column and value pairs, so columns they do not know are copied along unchanged.
 */
#include "sensitivity_analysis/core/varied_experiment.h"

#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/experiment_session.h"
#include "formats/cultivar/cultivar_file.h"
#include "formats/observed/observed_rows.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <map>
#include <set>

namespace castiv
{

namespace
{

using platform::Status;

// The varied experiment is read back into a temporary database of the experiment builder's kind,
// under the name the builder gives its own.
const char *const ScratchDbFileName = "OSTRELTEMP2.db";

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Canonical paths see through links and relative parts, but Qt returns an empty one for a file
// that does not exist. Two missing files would then compare equal, so unless both exist the
// cleaned absolute paths are compared as text.
bool samePath(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The factor's level table and the treatment column that points into it.
struct FactorTable {
    QString table, key;
};
// Several factors share a table because each varies another column of the same level row. None
// gives empty names, which would make broken SQL; checkRequest refuses that factor before
// rebuildTables runs.
FactorTable factorTable(VariedFactor f)
{
    switch (f) {
    case VariedFactor::Cultivar:
    case VariedFactor::Coefficient:
        return {QStringLiteral("Cultivars"), QStringLiteral("LNCU")};
    case VariedFactor::Soil:
    case VariedFactor::WeatherStation:
        return {QStringLiteral("Fields"), QStringLiteral("LNFLD")};
    case VariedFactor::PlantPopulation:
    case VariedFactor::PlantingDate:
    case VariedFactor::RowSpacing:
    case VariedFactor::PlantingDepth:
        return {QStringLiteral("Planting"), QStringLiteral("LNPLT")};
    case VariedFactor::None:
        break;
    }
    return {};
}

using Row = std::vector<std::pair<QString, QVariant>>;

// The status is set on failure and otherwise left as it came, so pass one that starts as a
// success. An empty result can mean a failed query or no matching rows; only the status tells them
// apart.
std::vector<Row> selectRows(const QSqlDatabase &db, const QString &sql, Status &status)
{
    std::vector<Row> rows;
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        status = Status::failure(q.lastError().text());
        return rows;
    }
    while (q.next()) {
        Row r;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.emplace_back(rec.fieldName(i), q.value(i));
        rows.push_back(std::move(r));
    }
    return rows;
}

// Finds a column whatever its case and appends it with a null value when it is missing. Even a
// read can therefore change the row, which is why callers work on copies. The reference can dangle
// once a later call appends a column, so use it at once.
QVariant &field(Row &row, const QString &name)
{
    for (auto &[n, v] : row)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    row.emplace_back(name, QVariant());
    return row.back().second;
}

// The values are bound to placeholders, so quotes in titles or names need no escaping. Table and
// column names cannot be bound and go into the SQL text; here they come from the code or from the
// queried table.
Status insertRow(const QSqlDatabase &db, const QString &table, const Row &row)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &[n, v] : row) {
        names << n;
        marks << QStringLiteral("?");
        values << v;
    }
    return platform::db::exec(
        db,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
}

// A field identifier not yet taken: the stem of the template's identifier and a number.
QString freshFieldId(const QString &templateId, std::set<QString> &taken)
{
    // With the template "KVAB0001" the stem is "KVAB"; if "KVAB0001" is taken the next try,
    // "KVAB0002", is returned. The set holds upper-case forms, so names that differ in case alone
    // count as equal, and each returned name is entered at once for the next call.
    const QString stem = templateId.left(4).isEmpty() ? QStringLiteral("XXXX") : templateId.left(4);
    for (int n = 1; n < 10000; ++n) {
        const QString id = stem + QString::number(n).rightJustified(4, QLatin1Char('0'));
        if (taken.insert(id.toUpper()).second)
            return id;
    }
    return templateId;
}

// Sets the varied value in a copy of the template level.
void setLevelValue(Row &row, VariedFactor f, const QString &text, const QString &cropCode, int n)
{
    const QString value = levelValue(f, text).trimmed();
    switch (f) {
    case VariedFactor::Cultivar:
        field(row, QStringLiteral("CODE")) = cropCode;
        // The level text stands as a cultivar line does (cultivarLevel).
        field(row, QStringLiteral("VARNO")) =
            text.mid(cultivarfile::culcol::IdFirst - 1,
                     cultivarfile::culcol::IdLast - cultivarfile::culcol::IdFirst + 1)
                .trimmed();
        field(row, QStringLiteral("CNAME")) =
            text.mid(cultivarfile::culcol::NameFirst - 1).trimmed();
        break;
    case VariedFactor::Coefficient:
        field(row, QStringLiteral("CODE")) = cropCode;
        // The number follows the position of the level, not its value: the first level gets
        // IB1000, the second IB1001.
        field(row, QStringLiteral("VARNO")) = QStringLiteral("IB%1").arg(1000 + n - 1);
        field(row, QStringLiteral("CNAME")) = text.trimmed();
        break;
    case VariedFactor::Soil:
        field(row, QStringLiteral("SLNO")) = value;
        break;
    case VariedFactor::WeatherStation:
        field(row, QStringLiteral("WSTA")) = value;
        break;
    case VariedFactor::PlantingDate:
        field(row, QStringLiteral("YRPLT")) = value;
        break;
    case VariedFactor::PlantPopulation:
        // Both population columns get the same number, so the copied row does not keep the
        // template's population in one of them. Text that is no number is stored as 0, here and
        // for the spacing and depth.
        field(row, QStringLiteral("PLANTS")) = platform::parseNumber(value).value_or(0);
        field(row, QStringLiteral("PLTPOP")) = platform::parseNumber(value).value_or(0);
        break;
    case VariedFactor::RowSpacing:
        field(row, QStringLiteral("ROWSPC")) = platform::parseNumber(value).value_or(0);
        break;
    case VariedFactor::PlantingDepth:
        field(row, QStringLiteral("SDEPTH")) = platform::parseNumber(value).value_or(0);
        break;
    case VariedFactor::None:
        break;
    }
}

QString treatmentTitle(int source, const QString &level)
{
    // The source number leads so that it survives the cut to 25 characters: treatment 3 with
    // "800.00 [TTAN]" gives "[3] 800.00 [TTAN]", and its prefix leaves 21 characters for the
    // level.
    return (QStringLiteral("[%1] ").arg(source) + level).left(25);
}

// Rebuilds the treatments and the factor's level table in the builder's database.
Status rebuildTables(const QSqlDatabase &db, const VariedRequest &r, VariedResult &out)
{
    Status st;
    const FactorTable ft = factorTable(r.factor);
    const std::vector<Row> all =
        selectRows(db, QStringLiteral("SELECT * FROM Treatments ORDER BY rowid"), st);
    if (!st)
        return st;
    // The source rows of each selected treatment, in the file's order.
    std::vector<std::vector<Row>> sources;
    // sources stays parallel to r.treatments: sources[k] holds the rows of r.treatments[k], which
    // the numbering below relies on. A treatment may have several rows, and all of them are kept.
    for (const SelectedTreatment &t : r.treatments) {
        std::vector<Row> rows;
        for (const Row &row : all) {
            Row copy = row;
            if (field(copy, QStringLiteral("TRTNO")).toInt() == t.number)
                rows.push_back(copy);
        }
        if (rows.empty())
            return Status::failure(QStringLiteral("Treatment %1 is not in the experiment %2.")
                                       .arg(t.number)
                                       .arg(native(out.sourcePath)));
        sources.push_back(std::move(rows));
    }
    // The template level of each source treatment; with one shared level the new levels are
    // 1..n, otherwise one block of n levels per source level.
    std::vector<int> sourceLevels;
    for (const auto &rows : sources) {
        // A copy, because field() may append to the row. Each level is listed once, in order of
        // first use: treatments on levels 2, 2 and 5 give {2, 5}. The position in this list later
        // becomes the block number.
        Row first = rows.front();
        const int level = field(first, ft.key).toInt();
        if (std::find(sourceLevels.begin(), sourceLevels.end(), level) == sourceLevels.end())
            sourceLevels.push_back(level);
    }
    // Cultivar levels can share one template because setLevelValue overwrites their code, number
    // and name. For fields and planting the other columns matter: treatments on two different
    // fields must each keep their own field data while one column varies, so each source level
    // gets its own block.
    const bool sharedTemplate = r.factor == VariedFactor::Cultivar ||
                                r.factor == VariedFactor::Coefficient || sourceLevels.size() == 1;
    std::map<int, Row> templates;
    for (int level : sourceLevels) {
        const std::vector<Row> found =
            selectRows(db,
                       QStringLiteral("SELECT * FROM %1 WHERE %2 = %3 ORDER BY rowid")
                           .arg(ft.table, ft.key)
                           .arg(level),
                       st);
        if (!st)
            return st;
        // A missing cultivar level is no error: field() adds the columns that setLevelValue fills
        // to an empty row. The other factors change one part of a level and need a real row for
        // the rest.
        if (found.empty() && r.factor != VariedFactor::Cultivar &&
            r.factor != VariedFactor::Coefficient)
            return Status::failure(QStringLiteral("The experiment %1 has no %2 level %3 to vary.")
                                       .arg(native(out.sourcePath), ft.table)
                                       .arg(level));
        templates[level] = found.empty() ? Row{} : found.front();
    }
    // Collected before the table is emptied, so the identifiers of the source's fields, the
    // template's own among them, count as taken.
    std::set<QString> takenFieldIds;
    if (ft.table == QLatin1String("Fields"))
        for (Row row : selectRows(db, QStringLiteral("SELECT FLDNAM FROM Fields"), st))
            takenFieldIds.insert(field(row, QStringLiteral("FLDNAM")).toString().toUpper());

    // From here on the source rows exist only in sources and templates, so every read of the two
    // tables has to come before this point.
    if (Status s = platform::db::exec(db, QStringLiteral("DELETE FROM Treatments")); !s)
        return s;
    if (Status s = platform::db::exec(db, QStringLiteral("DELETE FROM %1").arg(ft.table)); !s)
        return s;
    const int n = static_cast<int>(r.levels.size());
    // The new levels.
    for (size_t block = 0; block < (sharedTemplate ? 1 : sourceLevels.size()); ++block) {
        // With a shared template this is the level of the first selected treatment. The list has
        // at least one entry because checkRequest refuses a request without treatments.
        const Row &tpl = templates[sourceLevels[block]];
        for (int v = 1; v <= n; ++v) {
            Row level = tpl;
            // With 3 levels, block 0 gets numbers 1 to 3 and block 1 gets 4 to 6; level 2 of block
            // 1 is 1 * 3 + 2 = 5.
            const int number = static_cast<int>(block) * n + v;
            field(level, ft.key) = number;
            setLevelValue(level, r.factor, r.levels[v - 1], r.cropCode, v);
            if (ft.table == QLatin1String("Fields"))
                field(level, QStringLiteral("FLDNAM")) =
                    freshFieldId(field(level, QStringLiteral("FLDNAM")).toString(), takenFieldIds);
            if (Status s = insertRow(db, ft.table, level); !s)
                return s;
        }
    }
    // The new treatments: each source treatment once per level, numbered from 1.
    int i = 0;
    // Treatments 1 and 3 with two levels become 1 and 2 (from 1) and 3 and 4 (from 3), and
    // sourceOfNew ends as {1, 1, 3, 3}.
    for (size_t k = 0; k < sources.size(); ++k) {
        const int t = r.treatments[k].number;
        for (int v = 1; v <= n; ++v) {
            ++i;
            // All rows of a source treatment get the same new number, so a treatment of several
            // rows stays together.
            for (const Row &src : sources[k]) {
                Row row = src;
                const int sourceLevel = field(row, ft.key).toInt();
                const auto at = std::find(sourceLevels.begin(), sourceLevels.end(), sourceLevel);
                const int block = sharedTemplate ? 0 : static_cast<int>(at - sourceLevels.begin());
                field(row, QStringLiteral("TRTNO")) = i;
                field(row, QStringLiteral("TITLET")) = treatmentTitle(t, r.levels[v - 1]);
                // This must match the formula that numbered the new levels above, or the treatment
                // would point at another level.
                field(row, ft.key) = block * n + v;
                if (Status s = insertRow(db, QStringLiteral("Treatments"), row); !s)
                    return s;
            }
            // Added once per new treatment, not once per row, so entry i - 1 belongs to new
            // treatment i.
            out.sourceOfNew.push_back(t);
        }
    }
    out.treatmentCount = i;
    return {};
}

} // namespace

QString sourceExperimentPath(const VariedRequest &r)
{
    // writeVariedExperiment asks for this path before checkRequest has run, and front() of an
    // empty vector is undefined.
    if (r.treatments.empty())
        return {};
    return QDir(r.dataFolder).filePath(r.treatments.front().experiment);
}

QString temporaryCultivarPath(const VariedRequest &r)
{
    // Keeps the name of the cultivar file and takes the folder of the target: "/w/DEMO2601.MZX"
    // with "/s/Genotype/MZKAV045.CUL" gives "/w/MZKAV045.CUL".
    return QDir(QFileInfo(r.targetPath).absolutePath())
        .filePath(QFileInfo(r.cultivarFile).fileName());
}

Status checkRequest(const VariedRequest &r)
{
    if (r.factor == VariedFactor::None || r.levels.isEmpty())
        return Status::failure(QStringLiteral("No factor levels were selected."));
    if (r.treatments.empty())
        return Status::failure(QStringLiteral("No treatments were selected."));
    // The first experiment stands for the whole selection, which sourceExperimentPath relies on.
    // Reading it needs the test for an empty list above.
    const QString first = r.treatments.front().experiment;
    for (const SelectedTreatment &t : r.treatments)
        if (t.experiment.compare(first, Qt::CaseInsensitive) != 0)
            return Status::failure(
                QStringLiteral("The selected treatments come from several experiments (%1 and "
                               "%2). Select treatments of one experiment.")
                    .arg(first, t.experiment));
    if (r.levels.size() > MaxLevels)
        return Status::failure(
            QStringLiteral("No more than %1 levels can be written.").arg(MaxLevels));
    // The limit applies to the product too, since each pair becomes a treatment: at a limit of
    // 999, 3 treatments with 333 levels pass and 4 with 250, making 1000, are refused.
    if (static_cast<qsizetype>(r.treatments.size()) * r.levels.size() > MaxLevels)
        return Status::failure(
            QStringLiteral("%1 treatments with %2 levels make more than %3 treatments.")
                .arg(r.treatments.size())
                .arg(r.levels.size())
                .arg(MaxLevels));
    const QString source = sourceExperimentPath(r);
    if (samePath(source, r.targetPath))
        return Status::failure(
            QStringLiteral("The varied experiment %1 would replace its source experiment %2.")
                .arg(native(r.targetPath), native(source)));
    if (r.factor == VariedFactor::Coefficient) {
        if (r.cultivarFile.isEmpty() || !QFileInfo::exists(r.cultivarFile))
            return Status::failure(
                QStringLiteral("The cultivar file %1 was not found.").arg(native(r.cultivarFile)));
        // Both files have the same name, so they collide when the varied experiment is saved in
        // the folder of the cultivar file. Writing would then replace the crop's full cultivar
        // list.
        if (samePath(temporaryCultivarPath(r), r.cultivarFile))
            return Status::failure(
                QStringLiteral("The temporary cultivar file %1 would replace the cultivar file "
                               "of the genotype folder. Save the varied experiment in another "
                               "folder.")
                    .arg(native(temporaryCultivarPath(r))));
    }
    return {};
}

VariedResult writeVariedExperiment(const VariedRequest &r, platform::Feedback *feedback)
{
    VariedResult out;
    out.sourcePath = sourceExperimentPath(r);
    // Each step stores its status in the result and returns at once on failure, so the caller gets
    // the message of the first step that failed.
    if (out.status = checkRequest(r); !out.status)
        return out;
    if (!QFileInfo::exists(out.sourcePath)) {
        out.status = Status::failure(
            QStringLiteral("The experiment %1 was not found.").arg(native(out.sourcePath)));
        return out;
    }
    // Everything is made in memory first: nothing is written unless all of it succeeds.
    std::vector<std::string> cultivarLines;
    if (r.factor == VariedFactor::Coefficient) {
        std::vector<std::string> source;
        if (out.status = platform::readTextLines(r.cultivarFile, source); !out.status)
            return out;
        cultivarfile::TemporaryCultivars t =
            cultivarfile::temporaryCultivarLines(source, r.coefficient, r.templateId, r.levels);
        if (!t.status) {
            out.status = Status::failure(t.status.message, native(r.cultivarFile));
            return out;
        }
        cultivarLines = std::move(t.lines);
    }
    QByteArray contents;
    {
        // The folder is declared before the connection, so it is destroyed after it. Windows
        // cannot delete a database file that is still open, so keep this order. contents lives
        // outside the block because it outlasts both.
        QTemporaryDir work;
        if (!work.isValid()) {
            out.status = Status::failure(QStringLiteral("Cannot create a temporary folder."));
            return out;
        }
        platform::db::Connection connection;
        if (out.status =
                exptables::CreateDataBaseX(connection, work.filePath(ScratchDbFileName), feedback);
            !out.status)
            return out;
        const QSqlDatabase db = connection.database();
        exptables::ExperimentSession session(db, r.builderFolder);
        platform::CollectingSink sink;
        out.status = session.read(out.sourcePath, sink);
        // Copied before the status is tested, so the notices reach the caller even when the read
        // failed.
        out.notices = sink.notices;
        if (!out.status)
            return out;
        if (out.status = exptables::DeleteRelations(db); !out.status)
            return out;
        {
            platform::db::Transaction tx(db);
            if (out.status = rebuildTables(db, r, out); !out.status)
                return out;
            // Committed before render, so the writer works on the finished tables.
            if (out.status = tx.commit(); !out.status)
                return out;
        }
        const exptables::WriteResult rendered = session.render(r.targetPath);
        if (!rendered.status) {
            out.status = rendered.status;
            return out;
        }
        contents = rendered.contents;
    }
    // The observed copies are made in memory too, so a bad A or T file stops the writing.
    struct ObservedCopy {
        QString path;
        std::vector<std::string> lines;
    };
    std::vector<ObservedCopy> copies;
    if (r.copyObservedData) {
        for (QChar kind : {QLatin1Char('A'), QLatin1Char('T')}) {
            const QString from = observed::observedFilePath(out.sourcePath, kind);
            // Either observed file may be missing; that is no error and there is simply no copy of
            // it.
            if (!QFileInfo::exists(from))
                continue;
            observed::ObservedRows rows;
            if (out.status = observed::readObservedRows(from, rows); !out.status)
                return out;
            copies.push_back({observed::observedFilePath(r.targetPath, kind),
                              observed::renumbered(rows, out.sourceOfNew)});
        }
    }
    if (feedback)
        feedback->progress(90);
    // The experiment goes first, then the cultivar file, then the observed copies. A failure stops
    // the rest but does not remove what is already written; observedCopies lists just the copies
    // that succeeded.
    if (out.status = platform::writeFileAtomically(r.targetPath, contents); !out.status)
        return out;
    if (r.factor == VariedFactor::Coefficient) {
        out.temporaryCultivarFile = temporaryCultivarPath(r);
        if (out.status = platform::writeTextLines(out.temporaryCultivarFile, cultivarLines);
            !out.status)
            return out;
    }
    for (const ObservedCopy &copy : copies) {
        if (out.status = observed::writeObservedRows(copy.path, copy.lines); !out.status)
            return out;
        out.observedCopies << copy.path;
    }
    if (feedback)
        feedback->progress(100);
    return out;
}

} // namespace castiv
