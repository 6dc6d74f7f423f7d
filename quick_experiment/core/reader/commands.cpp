// Open, New and Save's read-back: the tables emptied, the default experiment and the file read,
// the read experiment completed and cut to what the program edits, each as one transaction so
// that a file that cannot be read leaves the experiment that was open.
#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/file_writer/save.h"
#include "quick_experiment/core/reader/management_sections.h"
#include "quick_experiment/core/reader/read_support.h"

#include "platform/db/database.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <map>

namespace halvo::reader
{

namespace
{

using platform::Status;

// Callers here read a null result as "no such row", for instance the look-up of a code in
// ChangePlantingMethod.
QVariant firstBoundValue(const QSqlDatabase &db, const QString &sql,
                         const QVariantList &values = {})
{
    return db::firstKeptValue(db, sql, values);
}

// The rows of Treatments; -1 when they cannot be counted.
qint64 treatmentRows(const QSqlDatabase &db)
{
    // A count that cannot be read becomes -1 rather than 0, and OpenExperiment's test for <= 0
    // then handles it like an experiment without treatments.
    const QVariant count = firstBoundValue(db, QStringLiteral("SELECT count(*) FROM Treatments"));
    return count.isNull() ? -1 : count.toLongLong();
}

// Null, blank, "-99" and the column's own placeholder all count as no code given, and blanks
// around the text are ignored. With the placeholder "999", " 999 " and "-99" give false while "S"
// gives true.
bool hasCodeValue(const QVariant &v, const char *placeholder)
{
    const QString t = v.toString().trimmed();
    return !v.isNull() && !t.isEmpty() && t != QLatin1String("-99") &&
           t != QLatin1String(placeholder);
}

// The notes the default experiment adds stay out of the experiment: Open empties them, New has
// read the same lines as the experiment, and a read-back would add them once more at each Save.
Status readDefaultsKeepingNotes(const QSqlDatabase &db, writer::QuickState &state,
                                const QString &programFolder, ReadReport &report)
{
    // Only `notes` is put back, and before the status is returned, so the notes are the
    // experiment's own even when the read failed.
    const writer::SectionNotes notes = state.notes;
    const Status s = ReadDefFile(db, state, defaultFilePath(programFolder), report);
    state.notes = notes;
    return s;
}

// A new experiment's simulation starts on its planting date; initial conditions taken before that
// day would be refused by Save, and no window offers either date, so they are taken on the
// simulation's first day.
Status startInitialConditionsWithTheSimulation(const QSqlDatabase &db)
{
    const QString start =
        firstBoundValue(db, QStringLiteral("SELECT YRSIM FROM SimulationControl ORDER BY rowid "
                                           "LIMIT 1"))
            .toString()
            .trimmed();
    // Both look-ups take the row with the lowest rowid, the same row the UPDATE below picks with
    // MIN(rowid).
    const QVariant taken = firstBoundValue(
        db, QStringLiteral("SELECT IDAYIC FROM InitialConditions ORDER BY rowid LIMIT 1"));
    const dates::FileDate startDate = dates::ConvertFileXDate(start);
    const dates::FileDate takenDate = dates::ConvertFileXDate(taken.toString());
    // Nothing changes when either text is no date, as with empty tables, or when the conditions
    // are taken on or after the start. Conditions taken five days before the start are moved,
    // those taken on the start day stay.
    if (!startDate.isDate() || !takenDate.isDate() || takenDate.date >= startDate.date)
        return {};
    // IDAYIC takes the start as SimulationControl holds it and DATE its shown form. The two are
    // written together so that the editors' date and the stored one cannot disagree.
    return platform::db::exec(
        db,
        QStringLiteral("UPDATE InitialConditions SET IDAYIC = ?, DATE = ? WHERE rowid = "
                       "(SELECT MIN(rowid) FROM InitialConditions)"),
        {start, detail::readDate(start).shortText});
}

struct FactorTable {
    const char *table;
    const char *levelColumn;
    int key; // index into the treatment's level keys
};
// The position in this list matters: reduceToFirstTreatment uses one index for the EXISTS columns,
// the prepared texts and this table. ICLayers and IrrigApplications hold details of a level, so
// they share key 3 with InitialConditions and key 5 with Irrigation. Key 12, the simulation level,
// is absent because OpenExperiment reads that level separately.
constexpr FactorTable kFactorTables[] = {
    {"Cultivars", "LNCU", 0}, {"Fields", "LNFLD", 1},           {"InitialConditions", "LNIC", 3},
    {"Planting", "LNPLT", 4}, {"Irrigation", "LNIR", 5},        {"Fertilization", "LNFERT", 6},
    {"Residue", "LNRES", 7},  {"EnvironMod", "LNENV", 10},      {"Harvest", "LNHAR", 11},
    {"ICLayers", "LNIC", 3},  {"IrrigApplications", "LNIR", 5},
};

// The switch says what the window shows, by the rule every save writes it with.
Status setHarvestSwitch(const QSqlDatabase &db)
{
    // There is no WHERE, so every row present gets the value and rows stored later do not. That is
    // why the commands call this again after reading a simulation level.
    return db::runKept(db, QStringLiteral("UPDATE SimulationControlManagement SET IHARI = ?"),
                       {writer::harvestSwitch(db)});
}

// Keeps the first treatment, with every level it names renumbered 1.
Status reduceToFirstTreatment(const QSqlDatabase &db, writer::QuickState &state,
                              CommandResult &result)
{
    // The columns are rowid, title and then the level keys in the order of kTreatmentLevelKeys, so
    // level k is read from column 2 + k below. The text is built once, at the first call.
    static const QString select = [] {
        QStringList keys;
        for (const char *k : writer::kTreatmentLevelKeys)
            keys << QString::fromLatin1(k);
        return QStringLiteral("SELECT rowid, TITLET, ") + keys.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM Treatments ORDER BY rowid");
    }();
    QString error;
    db::KeptStatement *kept = db::keptStatement(db, select, error);
    // A failed statement is run a second time through QSqlQuery only to get its error text. Should
    // that second run succeed, the first error is still returned.
    if (!kept || !kept->statement.exec()) {
        // Refused as Qt's query words it.
        QSqlQuery rows(db);
        if (!rows.exec(select))
            return Status::failure(rows.lastError().text());
        return Status::failure(kept ? kept->statement.error() : error);
    }
    std::vector<std::array<int, 13>> treatments;
    QStringList titles;
    qint64 firstRow = 0;
    platform::db::PreparedStatement &rows = kept->statement;
    while (rows.next()) {
        // The rowid of the first treatment is remembered because the renumbering below updates
        // that row alone.
        if (treatments.empty())
            firstRow = rows.value(0).toLongLong();
        titles << rows.value(1).toString();
        std::array<int, 13> levels{};
        for (int k = 0; k < 13; ++k)
            levels[static_cast<size_t>(k)] = rows.value(2 + k).toInt();
        treatments.push_back(levels);
    }
    // Ends the read of Treatments before the same table is updated.
    rows.finish();
    result.treatmentCount = static_cast<int>(treatments.size());
    // front() needs at least one treatment. OpenExperiment ensures it by returning NoTreatments
    // before it calls this method.
    const std::array<int, 13> first = treatments.front();
    // The levels are kept as the file numbers them. OpenExperiment takes entry 12 from here
    // afterwards to find the simulation level in the file, when the row in Treatments already says
    // 1.
    state.firstTreatmentLevels = first;

    if (!inWorkFolder(state) && result.treatmentCount > 1)
        result.report.messages.push_back(
            {Message::Icon::Warning, treatmentCountNotice(result.treatmentCount)});
    // Save writes the first treatment and its "Yield Potential" twin; any other is left behind.
    const bool twinOnly =
        treatments.size() == 2 && titles[1].trimmed() == QLatin1String("Yield Potential") &&
        std::equal(treatments[1].begin(), treatments[1].begin() + 12, first.begin());
    // The twin is compared on levels 0 to 11 only, so a "Yield Potential" treatment with a
    // simulation level of its own still counts as the twin. A third treatment, or one other
    // differing level, makes all treatments after the first be reported.
    if (treatments.size() > 1 && !twinOnly) {
        // Named, so the question before an overwrite says what goes.
        QStringList others;
        // The number shown is the position in rowid order, counted from 1: the entry at t = 1 is
        // listed as 2 followed by its title in quotes.
        for (qsizetype t = 1; t < titles.size(); ++t)
            others << QStringLiteral("%1 \"%2\"").arg(t + 1).arg(titles[t].trimmed());
        result.report.addContent(QStringLiteral("other treatments (") +
                                 others.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }

    // One statement for every treatment: the levels are values.
    static const QString renumberFirst = [] {
        QStringList sets;
        for (int k = 0; k < 13; ++k)
            sets << QString::fromLatin1(writer::kTreatmentLevelKeys[static_cast<size_t>(k)]) +
                        QStringLiteral(" = ?");
        return QStringLiteral("UPDATE Treatments SET ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE rowid = ?");
    }();
    // Values are bound in the order of the SET list, thirteen levels and then the rowid. A level
    // of 0 means the treatment names none and stays 0, any other becomes 1: first levels 3, 2, 0,
    // 4 are stored as 1, 1, 0, 1. The simulation level is written as 1 whatever it was.
    QVariantList levelsOfFirst;
    for (int k = 0; k < 12; ++k)
        levelsOfFirst << (first[static_cast<size_t>(k)] == 0 ? 0 : 1);
    levelsOfFirst << 1 << firstRow;
    if (Status s = db::runKept(db, renumberFirst, levelsOfFirst); !s)
        return s;

    // Which factor tables hold rows, asked in one statement.
    static const QString holding = [] {
        QStringList each;
        for (const FactorTable &f : kFactorTables)
            each << QStringLiteral("EXISTS (SELECT 1 FROM ") +
                        platform::db::quoteIdentifier(QString::fromLatin1(f.table)) +
                        QLatin1Char(')');
        return QStringLiteral("SELECT ") + each.join(QStringLiteral(", "));
    }();
    std::map<QString, bool> held;
    QString holdingError;
    db::KeptStatement *check = db::keptStatement(db, holding, holdingError);
    const bool asked = check && check->statement.exec() && check->statement.next();
    // Column i of the combined statement answers for table i. If that statement could not be
    // prepared or run, each table is asked on its own instead.
    for (size_t i = 0; i < std::size(kFactorTables); ++i) {
        const QString table = QString::fromLatin1(kFactorTables[i].table);
        held[table] = asked ? check->statement.value(static_cast<int>(i)).toLongLong() != 0
                            : db::holdsRows(db, table);
    }
    // Finished only after the loop above has taken its values, and before rows are deleted from
    // the tables it looked at.
    if (check)
        check->statement.finish();
    // Each table's count and deletion of every row, or of the rows of other levels, made once.
    struct LevelStatements {
        QString countAll, countOthers, deleteAll, deleteOthers;
    };
    // Built in the order of kFactorTables, since the loop below picks the texts by the same index.
    // The level is bound as a value, so one prepared statement serves every file.
    static const std::vector<LevelStatements> levelStatements = [] {
        std::vector<LevelStatements> each;
        for (const FactorTable &f : kFactorTables) {
            const QString table = QString::fromLatin1(f.table);
            const QString where = QStringLiteral(" WHERE ") + QString::fromLatin1(f.levelColumn) +
                                  QStringLiteral(" <> ?");
            each.push_back({QStringLiteral("SELECT COUNT(*) FROM ") + table,
                            QStringLiteral("SELECT COUNT(*) FROM ") + table + where,
                            QStringLiteral("DELETE FROM ") + table,
                            QStringLiteral("DELETE FROM ") + table + where});
        }
        return each;
    }();
    for (size_t i = 0; i < std::size(kFactorTables); ++i) {
        const FactorTable &f = kFactorTables[i];
        const QString table = QString::fromLatin1(f.table);
        if (!held[table])
            continue;
        const int level = first[static_cast<size_t>(f.key)];
        // Level 0 means the treatment uses nothing from the table, so all its rows go. Residue is
        // the exception: at level 0 it still takes the other path, which deletes the rows whose
        // level is not 0. With irrigation level 2 and rows at levels 1 and 2, the rows of level 1
        // are deleted and those of level 2 stay until they are renumbered.
        const bool all = level == 0 && table != QLatin1String("Residue");
        const LevelStatements &sql = levelStatements[i];
        const QVariantList values = all ? QVariantList{} : QVariantList{level};
        // Counted before the deletion, because afterwards there is nothing left to tell the user
        // about. Rows removed from Residue are not reported.
        if (firstBoundValue(db, all ? sql.countAll : sql.countOthers, values).toInt() > 0 &&
            table != QLatin1String("Residue"))
            result.report.addContent(QStringLiteral("other levels"));
        if (Status s = db::runKept(db, all ? sql.deleteAll : sql.deleteOthers, values); !s)
            return s;
    }
    writer::FactorFlags &flags = state.flags;
    // The UPDATE has no WHERE and gives every row of the table level 1. It must therefore follow
    // the deletions above: run earlier, it would merge the rows of different levels into one.
    const auto renumber = [&](const char *table, const char *column, bool when, bool *flag) {
        if (!when)
            return Status{};
        // The flag is raised only when the step applies. OpenExperiment has reset all flags
        // beforehand, so a factor the treatment does not name stays off.
        if (flag)
            *flag = true;
        return db::runKept(db, QStringLiteral("UPDATE %1 SET %2 = 1")
                                   .arg(QString::fromLatin1(table), QString::fromLatin1(column)));
    };
    // Cultivars has two steps because two conditions apply: the rows are renumbered if the table
    // held any before the deletions, while the flag depends on the treatment naming a cultivar
    // level. Fields passes no flag, since the field flag is set while the field lines are mapped.
    // The layer and application tables follow their own contents; updating one that was emptied
    // above changes nothing.
    const struct {
        const char *table, *column;
        bool when;
        bool *flag;
    } steps[] = {
        {"Cultivars", "LNCU", held["Cultivars"], nullptr},
        {"Cultivars", "LNCU", first[0] != 0, &flags.cultivar},
        {"Fields", "LNFLD", first[1] != 0, nullptr},
        {"InitialConditions", "LNIC", first[3] != 0, &flags.initialConditions},
        {"Planting", "LNPLT", first[4] != 0, &flags.planting},
        {"Irrigation", "LNIR", first[5] != 0, &flags.irrigation},
        {"Fertilization", "LNFERT", first[6] != 0, &flags.fertilizer},
        {"EnvironMod", "LNENV", first[10] != 0, &flags.environment},
        {"Harvest", "LNHAR", first[11] != 0, &flags.harvest},
        {"ICLayers", "LNIC", held["ICLayers"], nullptr},
        {"IrrigApplications", "LNIR", held["IrrigApplications"], nullptr},
    };
    for (const auto &step : steps)
        if (Status s = renumber(step.table, step.column, step.when, step.flag); !s)
            return s;
    return setHarvestSwitch(db);
}

Status cannotOpen(const QString &path, const Status &cause)
{
    // A cause that already begins with the "cannot open" text is passed on unchanged, so the
    // wording and path are not put in front twice. Otherwise the path is added and the cause's
    // line number is kept.
    if (cause.message.startsWith(QString::fromLatin1(text::kCannotOpen)))
        return cause;
    return Status::failure(QString::fromLatin1(text::kCannotOpen) + QDir::toNativeSeparators(path) +
                               QStringLiteral(" .") + cause.message,
                           QDir::toNativeSeparators(path), cause.line);
}

} // namespace

QString ReadReport::droppedLinesNotice() const
{
    // Empty text means that no line was dropped, so a caller can tell from the result whether
    // there is a notice to show.
    if (droppedLines.isEmpty())
        return {};
    return QString::fromLatin1(text::kLinesNotRead) + QLatin1Char('\n') +
           droppedLines.join(QLatin1Char('\n'));
}

// The three commands call this while their own transaction is open, and OpenExperiment also calls
// it after a rollback, so its Transaction has to work both nested and alone. An error returns
// before commit.
Status CleanDataBase(const QSqlDatabase &db)
{
    // The order here is shared by `deletions`, the EXISTS columns of `held` and the `holding`
    // vector. All three are derived from this list, so a table added here is covered everywhere.
    static const char *const tables[] = {
        "AutoManagementHarvest",
        "AutoManagementIrrigation",
        "AutoManagementNitrogen",
        "AutoManagementPlanting",
        "AutoManagementResidues",
        "Cultivars",
        "EnvLevelNames",
        "Fertilization",
        "Fields",
        "GeneralInfo",
        "ExpDetails",
        "EnvironMod",
        "FerLevelsNames",
        "HarLevelNames",
        "Harvest",
        "ICLayers",
        "InitialConditions",
        "IrrigApplications",
        "Irrigation",
        "ListFile",
        "Planting",
        "PLOTINFO",
        "Residue",
        "ResLevelNames",
        "SimulationControl",
        "SimulationControlManagement",
        "SimulationControlMethods",
        "SimulationControlOptions",
        "SimulationControlOutputs",
        "Treatments",
        "SoilData",
    };
    // The same statements at every Open, New and Save: each is prepared once.
    static const QStringList deletions = [] {
        QStringList all;
        for (const char *t : tables)
            all << QStringLiteral("DELETE FROM ") +
                       platform::db::quoteIdentifier(QString::fromLatin1(t));
        return all;
    }();
    // Which tables hold rows, in one statement: emptying a table that is empty already still
    // rewrites its first page, and most of them are at each command.
    static const QString held = [] {
        QStringList each;
        for (const char *t : tables)
            each << QStringLiteral("EXISTS (SELECT 1 FROM ") +
                        platform::db::quoteIdentifier(QString::fromLatin1(t)) + QLatin1Char(')');
        return QStringLiteral("SELECT ") + each.join(QStringLiteral(", "));
    }();
    platform::db::Transaction tx(db);
    // Starts as true for every table: if the check cannot be prepared or run, all of them are
    // emptied. The check only saves work and never decides whether old rows may stay.
    std::vector<bool> holding(deletions.size(), true);
    QString error;
    if (db::KeptStatement *check = db::keptStatement(db, held, error)) {
        if (check->statement.exec() && check->statement.next())
            for (size_t i = 0; i < holding.size(); ++i)
                holding[i] = check->statement.value(static_cast<int>(i)).toLongLong() != 0;
        // The check reads every table in the list, so it is ended before the deletions start.
        check->statement.finish();
    }
    for (qsizetype i = 0; i < deletions.size(); ++i) {
        if (!holding[static_cast<size_t>(i)])
            continue;
        // Refused as the database layer words it: the engine's own text.
        if (Status s = db::runKept(db, deletions[i]); !s)
            return s;
    }
    return tx.commit();
}

// Completes what mapFields left null on purpose. It needs the defaults from ReadDefFile and the
// stored rows of the file, so it runs after both reads.
void AddMissingFieldData(const QSqlDatabase &db, const writer::QuickState &state)
{
    QVariantList values;
    for (const char *name : {"XCRD", "YCRD", "ELEV", "AREA", "SLEN", "FLWR", "SLAS"}) {
        const QVariant v = state.defaults.field.value(QString::fromLatin1(name));
        // A default that is missing or empty is bound as null, which leaves the column null
        // instead of turning it into 0.
        values << (v.isValid() && !v.toString().isEmpty() ? QVariant(v.toDouble()) : QVariant());
    }
    // COALESCE lets the file's value win and looks only at null. With a default ELEV of 12, a
    // missing elevation becomes 12 while an elevation of 0 from the file stays 0.
    db::runKept(db,
                QStringLiteral("UPDATE Fields SET XCRD = COALESCE(XCRD, ?), YCRD = "
                               "COALESCE(YCRD, ?), ELEV = COALESCE(ELEV, ?), AREA = "
                               "COALESCE(AREA, ?), SLEN = COALESCE(SLEN, ?), FLWR = "
                               "COALESCE(FLWR, ?), SLAS = COALESCE(SLAS, ?)"),
                values);
}

// Replaces planting codes that the code list does not know by fixed ones, "S" for PLME and "R" for
// PLDS. Blank values and placeholders are left as they are.
void ChangePlantingMethod(const QSqlDatabase &db)
{
    QString error;
    db::KeptStatement *rows = db::keptStatement(
        db, QStringLiteral("SELECT rowid, PLME, PLDS FROM Planting ORDER BY rowid"), error);
    if (!rows || !rows->statement.exec())
        return;
    // The code is trimmed and compared without regard to case. A look-up that finds nothing means
    // not listed, so with an empty CodeLookup every real code is replaced.
    const auto listed = [&](const QString &type, const QVariant &code) {
        return !firstBoundValue(db,
                                QStringLiteral("SELECT 1 FROM CodeLookup WHERE Type = ? AND "
                                               "UPPER(Code) = UPPER(?) LIMIT 1"),
                                {type, code.toString().trimmed()})
                    .isNull();
    };
    // Runs while the outer SELECT is still being stepped. It changes one row by its rowid and
    // touches neither the rowid nor the order the loop walks in.
    const auto set = [&](const char *sql, const QVariant &id) {
        db::KeptStatement *update = db::keptStatement(db, QString::fromLatin1(sql), error);
        if (update) {
            update->statement.exec({id});
            update->statement.finish();
        }
    };
    platform::db::PreparedStatement &row = rows->statement;
    while (row.next()) {
        const QVariant id = row.value(0);
        // The two columns are judged separately: an unknown PLME does not affect a listed PLDS in
        // the same row.
        if (hasCodeValue(row.value(1), "999") &&
            !listed(QStringLiteral("Planting Material/Method"), row.value(1)))
            set("UPDATE Planting SET PLME = 'S' WHERE rowid = ?", id);
        if (hasCodeValue(row.value(2), "888") &&
            !listed(QStringLiteral("Plant Distribution"), row.value(2)))
            set("UPDATE Planting SET PLDS = 'R' WHERE rowid = ?", id);
    }
    row.finish();
}

QString defaultFilePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QString::fromLatin1(kDefaultFileName));
}

// For the suite folder /s and the file /s/Halvo/a/x, the path in the suite becomes Halvo/a/x and
// the work folder Halvo. A file directly in /s has a path but no work folder name.
void deriveFolderState(writer::QuickState &state, const QString &suiteFolder, const QString &path)
{
    state.workFolderName.clear();
    state.pathInSuiteFolder.clear();
    const QString relative =
        QDir(QDir::cleanPath(suiteFolder)).relativeFilePath(QDir::cleanPath(path));
    // A file outside the suite folder gives a path that climbs with "..", or an absolute one when
    // it lies on another Windows drive. Both texts then stay empty, as cleared above, so nothing
    // remains from the file open before.
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return;
    state.pathInSuiteFolder = QDir::toNativeSeparators(relative);
    // The search uses `relative`, in which Qt separates folders with '/'. The native form stored
    // above may use backslashes.
    const int slash = relative.indexOf(QLatin1Char('/'));
    if (slash > 0)
        state.workFolderName = relative.left(slash);
}

// The case of the folder name is ignored, and an empty name, from a file outside the suite folder,
// does not match. OpenExperiment uses the answer to leave out the notice about several treatments.
bool inWorkFolder(const writer::QuickState &state)
{
    return state.workFolderName.compare(QLatin1String("Halvo"), Qt::CaseInsensitive) == 0;
}

void clearNotes(writer::QuickState &state)
{
    state.notes.clear();
    state.notesText.clear();
}

// Resets the state only and leaves the tables and the stored defaults alone. A caller that closes
// an experiment has to empty the tables itself, as OpenExperiment does with CleanDataBase.
void closeExperiment(writer::QuickState &state)
{
    clearNotes(state);
    state.workFolderName.clear();
    state.pathInSuiteFolder.clear();
    state.openedFile.clear();
    state.droppedContent.clear();
    state.filePlantingDate.clear();
    state.toldUnknownSoils.clear();
    state.flags = {};
    state.newFile = false;
}

QString treatmentCountNotice(int count)
{
    return QString::fromLatin1(text::kThereAre) + QLatin1Char(' ') + QString::number(count) +
           QLatin1Char(' ') + QString::fromLatin1(text::kTreatmentsInTheFile) + QLatin1Char(' ') +
           QString::fromLatin1(text::kByUsing);
}

namespace
{

// One command on the experiment: one transaction, and the state as it was; a failure puts
// both back and names the file.
class Command
{
public:
    // The snapshot is taken here, so a command must be constructed before its method changes
    // anything in `state`. A change made earlier would survive a rollback.
    Command(const QSqlDatabase &db, writer::QuickState &state, QString path)
        : m_db(db), m_tx(db), m_state(state), m_before(state), m_path(std::move(path))
    {
    }
    // Handed out by reference so that the readers fill the report directly. rollback does not
    // touch it, so messages collected before a failure still reach the caller.
    CommandResult &result() { return m_result; }
    void rollback()
    {
        // Tables and state go back together. Undoing just one would leave flags, notes and the
        // file path describing an experiment other than the one in the tables.
        m_tx.rollback();
        m_state = m_before;
    }
    CommandResult failed(const Status &s)
    {
        rollback();
        m_result.outcome = CommandResult::Outcome::Failed;
        m_result.status = cannotOpen(m_path, s);
        return m_result;
    }
    Status commit() { return m_tx.commit(); }
    // The command went through: the treatments read, the experiment open.
    CommandResult opened()
    {
        // Counts the rows as they now stand in the table. OpenExperiment does not come through
        // here, because its count is the one reduceToFirstTreatment found in the file.
        m_result.treatmentCount = static_cast<int>(treatmentRows(m_db));
        m_result.outcome = CommandResult::Outcome::Opened;
        return m_result;
    }

private:
    QSqlDatabase m_db;
    platform::db::Transaction m_tx;
    // Refers to the caller's state, which must outlive the command.
    writer::QuickState &m_state;
    const writer::QuickState m_before;
    QString m_path;
    CommandResult m_result;
};

} // namespace

// The order is fixed: empty tables, defaults, the file, completion, reduction to one treatment,
// then the simulation level that treatment named. Each step uses what the one before stored. A
// failure restores the previous experiment, whereas a file without treatments closes it.
CommandResult OpenExperiment(const QSqlDatabase &db, writer::QuickState &state,
                             const QString &programFolder, const QString &suiteFolder,
                             const QString &path)
{
    Command command(db, state, path);
    CommandResult &result = command.result();
    state.newFile = false;
    state.fileSaved = false;
    state.flags = {};
    state.toldUnknownSoils.clear();
    deriveFolderState(state, suiteFolder, path);
    if (Status s = CleanDataBase(db); !s)
        return command.failed(s);
    // Read before the file because mapFields fills blank field columns from these defaults.
    if (Status s = ReadDefFile(db, state, defaultFilePath(programFolder), result.report); !s)
        return command.failed(s);
    clearNotes(state);
    // The file's simulation-control lines come with its read; its level is known only after.
    std::vector<detail::SimulationLine> simulation;
    if (Status s = detail::readFile(db, state, path, result.report, simulation); !s)
        return command.failed(s);
    AddMissingFieldData(db, state);
    ChangePlantingMethod(db);
    if (treatmentRows(db) <= 0) {
        // The rollback brings back the previous experiment's rows and state, so both are then
        // cleared on purpose: CleanDataBase empties the tables in a transaction of its own and
        // closeExperiment resets the state. No experiment is open afterwards.
        command.rollback();
        CleanDataBase(db);
        closeExperiment(state);
        result.outcome = CommandResult::Outcome::NoTreatments;
        result.report.messages.push_back(
            {Message::Icon::None, QString::fromLatin1(text::kTreatmentMissing)});
        return result;
    }
    if (Status s = reduceToFirstTreatment(db, state, result); !s)
        return command.failed(s);
    // Uses the level number of the file, not the renumbered one: a treatment that named simulation
    // level 3 has level 3 picked from the collected lines. With level 0 no simulation level is
    // read.
    if (const int level = state.firstTreatmentLevels[12]; level > 0)
        if (Status s =
                detail::readSimulationLevel(db, state, path, simulation, level, result.report);
            !s)
            return command.failed(s);
    // The call inside reduceToFirstTreatment came before the simulation level was read, so the
    // switch is written once more for the rows present now.
    if (Status s = setHarvestSwitch(db); !s)
        return command.failed(s);
    if (Status s = command.commit(); !s)
        return command.failed(s);
    // Set only after the commit, so a failed Open never leaves the path of a file that was not
    // read.
    state.openedFile = QDir::toNativeSeparators(path);
    state.droppedContent = result.report.droppedContent;
    state.toldUnknownSoils = result.report.unknownSoils;
    result.outcome = CommandResult::Outcome::Opened;
    return result;
}

CommandResult NewExperiment(const QSqlDatabase &db, writer::QuickState &state,
                            const QString &programFolder)
{
    const QString path = defaultFilePath(programFolder);
    Command command(db, state, path);
    CommandResult &result = command.result();
    // Must be set before the read: with newFile on, the mapping gives the initial conditions no
    // previous crop and does not warn about soils missing from the soil list.
    state.newFile = true;
    state.managementStored = false;
    state.toldUnknownSoils.clear();
    // The cultivar and field flags carry over from the experiment open before, while every other
    // flag starts off.
    const bool cultivar = state.flags.cultivar, field = state.flags.field;
    state.flags = {};
    state.flags.cultivar = cultivar;
    state.flags.field = field;
    if (Status s = CleanDataBase(db); !s)
        return command.failed(s);
    clearNotes(state);
    if (Status s = ReadFile(db, state, path, result.report); !s)
        return command.failed(s);
    // The same file is read twice: first as the experiment itself, here for the default values the
    // editors copy into new levels.
    if (Status s = readDefaultsKeepingNotes(db, state, programFolder, result.report); !s)
        return command.failed(s);
    // Needs the rows of both SimulationControl and InitialConditions, so it follows the reads.
    if (Status s = startInitialConditionsWithTheSimulation(db); !s)
        return command.failed(s);
    if (Status s = command.commit(); !s)
        return command.failed(s);
    // A new experiment has no file yet, and nothing was left out of one, so both are emptied.
    state.openedFile.clear();
    state.droppedContent.clear();
    return command.opened();
}

// Reads a file just saved. Unlike Open, it neither resets the flags nor reduces the treatments,
// and it reads the defaults after the file.
CommandResult ReadBack(const QSqlDatabase &db, writer::QuickState &state,
                       const QString &programFolder, const QString &suiteFolder,
                       const QString &path)
{
    Command command(db, state, path);
    CommandResult &result = command.result();
    deriveFolderState(state, suiteFolder, path);
    state.newFile = false;
    // The saved file names the soil the soil list lacks: it is said again as the file is read,
    // as at Open, so a save never hides that the soil cannot be used.
    state.toldUnknownSoils.clear();
    clearNotes(state);
    if (Status s = CleanDataBase(db); !s)
        return command.failed(s);
    std::vector<detail::SimulationLine> simulation;
    if (Status s = detail::readFile(db, state, path, result.report, simulation); !s)
        return command.failed(s);
    if (Status s = readDefaultsKeepingNotes(db, state, programFolder, result.report); !s)
        return command.failed(s);
    // Level 1 is fixed here, matching the simulation level that reduceToFirstTreatment gives the
    // treatment, so no level has to be looked up.
    if (Status s = detail::readSimulationLevel(db, state, path, simulation, 1, result.report); !s)
        return command.failed(s);
    if (Status s = setHarvestSwitch(db); !s)
        return command.failed(s);
    if (Status s = command.commit(); !s)
        return command.failed(s);
    // Stands after the commit, so a failed read-back leaves the flag at its earlier value.
    state.fileSaved = true;
    state.openedFile = QDir::toNativeSeparators(path);
    state.droppedContent.clear();
    // Merged instead of assigned, so soils noted in the state during the read are kept and none is
    // listed twice.
    for (const QString &soil : result.report.unknownSoils)
        if (!state.toldUnknownSoils.contains(soil))
            state.toldUnknownSoils << soil;
    return command.opened();
}

} // namespace halvo::reader
