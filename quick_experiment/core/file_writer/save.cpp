/*
 * Carries a save from the typed identification to the written experiment file and EXP.LST. The
 * codes are checked first, then the user is asked about the name and about overwriting, and a new
 * experiment has its management stored and its dates checked. After that one transaction spans the
 * identification, the list row, the file and EXP.LST, because the writer takes its content from
 * those tables. The read-back runs last, once the transaction is committed. Refusals also go to
 * the warning service, while failures are reported through the result alone.
 */
#include "quick_experiment/core/file_writer/save.h"

#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/file_writer/writer.h"
#include "quick_experiment/core/management/management.h"
#include "quick_experiment/core/startup/startup.h"

#include "platform/db/database.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <filesystem>

namespace halvo::writer
{

using platform::Status;

namespace
{

// An empty text matches too, so fileCodes tests for emptiness before it calls this.
bool lettersAndDigits(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]*$"));
    return re.match(s).hasMatch();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString harvestSwitch(const QSqlDatabase &db)
{
    // Without a treatment row the value is invalid and converts to 0, which stands for no harvest
    // level and gives "M" without running the query.
    const int level =
        firstRowValue(db, QStringLiteral("Treatments"), QStringLiteral("LNHAR")).toInt();
    QSqlQuery dated(db);
    // COALESCE and TRIM make a NULL date and a blank one count alike as undated.
    dated.prepare(QStringLiteral("SELECT 1 FROM Harvest WHERE LNHAR = ? AND "
                                 "TRIM(COALESCE(DATE, '')) <> '' LIMIT 1"));
    dated.addBindValue(level);
    const bool reported = level != 0 && dated.exec() && dated.next();
    return reported ? QStringLiteral("R") : QStringLiteral("M");
}

// The order of the tests decides which message the user sees: missing codes come first, then wrong
// characters, then wrong lengths. The length tests rely on the trimming above them. Typed as "
// xx", "yy" and "12", the codes become XX, YY and 0012; a number "7" is refused as too short, and
// "12a" because it is not all digits.
std::optional<FileCodes> fileCodes(const Identification &id, QString &problem)
{
    const QString institute = id.institute.trimmed().toUpper();
    const QString site = id.site.trimmed().toUpper();
    const QString number = id.number.trimmed().toUpper();
    if (institute.isEmpty())
        problem = QString::fromLatin1(text::kSpecifyInstitute);
    else if (site.isEmpty())
        problem = QString::fromLatin1(text::kSpecifySite);
    else if (number.isEmpty())
        problem = QString::fromLatin1(text::kSpecifyExperiment);
    else if (!lettersAndDigits(institute) || !lettersAndDigits(site))
        problem = QString::fromLatin1(text::kCodeCharacters);
    else if (institute.size() != 2)
        problem = QString::fromLatin1(text::kInstituteCode);
    else if (site.size() != 2)
        problem = QString::fromLatin1(text::kSiteCode);
    else if (number.size() < 2)
        problem = QString::fromLatin1(text::kExperimentNumber);
    else if (number.size() > 4 ||
             !QRegularExpression(QStringLiteral("^[0-9]+$")).match(number).hasMatch())
        problem = QString::fromLatin1(text::kNumberDigits);
    else
        return FileCodes{institute, site, number.rightJustified(4, QLatin1Char('0'))};
    return std::nullopt;
}

namespace
{

// The four dates a new experiment may not set before the simulation start.
QString dateProblem(const QSqlDatabase &db)
{
    QSqlQuery t = storedRows(db, QStringLiteral("Treatments"));
    if (!t.next())
        return QString::fromLatin1(kNoTreatments);
    const QSqlRecord treatment = t.record();
    // A new experiment must point at simulation control level 1, since the start date compared
    // below comes from that table's first row.
    if (treatment.value(QStringLiteral("LNSIM")).toInt() != 1)
        return QString::fromLatin1(text::kNoSimulationControls);
    const QString start =
        firstRowValue(db, QStringLiteral("SimulationControl"), QStringLiteral("YRSIM")).toString();
    const dates::FileDate startDate = dates::ConvertFileXDate(start);
    struct Item {
        const char *level; // the treatment's level of the factor
        const char *table;
        const char *date;
        const char *message;
    };
    const Item items[] = {
        {"LNIC", "InitialConditions", "IDAYIC", text::kInitialConditionsDate},
        {"LNPLT", "Planting", "YRPLT", text::kPlantingDate},
        {"LNFER", "Fertilization", "FDAY", text::kFertilizingDate},
        {"LNENV", "EnvironMod", "WMDATE", text::kEnvironmentDate},
    };
    // The items are tested in this order and the first early date ends the search, so the user is
    // told of one problem at a time.
    for (const Item &item : items) {
        // A factor the treatment does not use at level 1 is skipped, even if its table still holds
        // a date.
        if (treatment.value(QString::fromLatin1(item.level)).toInt() != 1)
            continue;
        const QVariant date =
            firstRowValue(db, QString::fromLatin1(item.table), QString::fromLatin1(item.date));
        if (date.isNull() || !startDate.isDate())
            continue;
        const dates::FileDate itemDate = dates::ConvertFileXDate(date.toString());
        // A date equal to the start is accepted, and a text that does not convert to a date is
        // passed over rather than reported.
        if (itemDate.isDate() && startDate.date > itemDate.date)
            return QString::fromLatin1(item.message) + QLatin1Char('\n') +
                   QString::fromLatin1(text::kCorrectDates);
    }
    return {};
}

} // namespace

SaveResult saveQuickExperiment(const QSqlDatabase &db, QuickState &state,
                               const QString &suiteFolder, const Identification &id,
                               const SaveServices &services)
{
    SaveResult result;
    // Used for what the user can correct: the message goes both to the warning service, if there
    // is one, and into the status.
    const auto refused = [&](const QString &message) {
        if (services.warn)
            services.warn(message);
        result.outcome = SaveResult::Outcome::Refused;
        result.status = Status::failure(message);
        return result;
    };

    const QString cropName = id.cropName.trimmed();
    if (cropName.isEmpty())
        return refused(QString::fromLatin1(text::kSpecifyCrop));
    QString problem;
    const std::optional<FileCodes> codes = fileCodes(id, problem);
    if (!codes)
        return refused(problem);
    // The typed name is upper-cased before it is looked up, and a failed query, an unknown name
    // and a blank code all end in the same crop message.
    QSqlQuery crop(db);
    crop.prepare(QStringLiteral("SELECT CODE FROM CropLookup WHERE Name = ? ORDER BY rowid"));
    crop.addBindValue(cropName.toUpper());
    const QString found = crop.exec() && crop.next()
                              ? crop.record().value(QStringLiteral("CODE")).toString().trimmed()
                              : QString();
    if (found.isEmpty())
        return refused(QString::fromLatin1(text::kSpecifyCrop));
    const QString cropCode = found.toUpper();

    const QString work = startup::workFolder(suiteFolder);
    // Codes XX, YY and 9901 with crop code MZ give XXYY9901.MZX.
    const QString fileName =
        codes->institute + codes->site + codes->number + QLatin1Char('.') + cropCode + 'X';
    QString path = QDir(work).filePath(fileName);
    result.path = native(path);
    // The question names the crop's extension in lower case; the file is found whatever the
    // case of its name, so both name the one file.
    const QString askedPath = QDir(work).filePath(codes->institute + codes->site + codes->number +
                                                  QLatin1Char('.') + cropCode.toLower() + 'x');
    // A caller that injects no question service is taken to have agreed; the overwrite question
    // below works the same way.
    if (services.confirmName && !services.confirmName(QString::fromLatin1(text::kFileWillBe) +
                                                      QStringLiteral(" : ") + native(askedPath))) {
        result.outcome = SaveResult::Outcome::Cancelled;
        return result;
    }
    const QString existing = platform::findFileCaseInsensitive(work, fileName);
    if (!existing.isEmpty()) {
        // Named as the start-up's question names the example's target: path, a blank, the text.
        QString question =
            native(existing) + QLatin1Char(' ') + QString::fromLatin1(text::kOverwrite);
        // The list of content that would be lost is put before the question just when the target
        // is the file that was opened. Canonical paths are compared so that two spellings of one
        // file still match.
        if (!state.openedFile.isEmpty() && !state.droppedContent.isEmpty() &&
            QFileInfo(existing).canonicalFilePath() ==
                QFileInfo(state.openedFile).canonicalFilePath())
            question = QString::fromLatin1(text::kDroppedContent) +
                       state.droppedContent.join(QStringLiteral(", ")) + QStringLiteral(".\n") +
                       question;
        if (services.confirmOverwrite && !services.confirmOverwrite(question)) {
            result.outcome = SaveResult::Outcome::Cancelled;
            return result;
        }
        path = existing; // the file keeps the name it has, in whatever letter case
        result.path = native(path);
    }
    if (state.newFile && !state.managementStored) {
        // A new experiment whose management was never stored is saved with what the management
        // window shows of it (the default experiment's planting, applications and harvest), as
        // its OK stores them: otherwise the file would name no planting, and Simulate ask for one.
        management::ManagementEditor editor(db, state);
        if (Status s = editor.open(); !s) {
            result.outcome = SaveResult::Outcome::Failed;
            result.status = s;
            return result;
        }
        // A refusal by the management rules cancels the editor and ends the save before any file
        // is touched.
        if (const management::OkResult ok = editor.ok(editor.loadedBoxes()); !ok.stored()) {
            editor.cancel();
            return refused(ok.message);
        }
    }
    // Has to follow the management step, which may have stored the planting and application dates
    // compared here. An opened experiment is not held to this check.
    if (state.newFile) {
        if (const QString p = dateProblem(db); !p.isEmpty())
            return refused(p);
    }

    // Identification, list row and file are one unit: a write that fails leaves the tables.
    platform::db::Transaction tx(db);
    // Returning through this leaves the transaction uncommitted, so its table changes are rolled
    // back.
    const auto failed = [&](const Status &s) {
        result.outcome = SaveResult::Outcome::Failed;
        result.status = s;
        return result;
    };
    // The UPDATE that follows changes an existing row, so an empty table is given a blank one
    // first.
    if (platform::db::rowCount(db, QStringLiteral("ExpDetails")) <= 0) {
        if (Status s = platform::db::exec(db, QStringLiteral("INSERT INTO ExpDetails (INSTE) "
                                                             "VALUES (NULL)"));
            !s)
            return failed(s);
    }
    // Must come before WriteFileX, which reads the identification from this table and not from the
    // argument.
    if (Status s = platform::db::exec(
            db,
            QStringLiteral("UPDATE ExpDetails SET INSTE = ?, SITEE = ?, EXPTNO = ?, CODE = ?, "
                           "ENAME = ? WHERE rowid = (SELECT MIN(rowid) FROM ExpDetails)"),
            {codes->institute, codes->site, codes->number, cropCode, id.experimentName});
        !s)
        return failed(s);
    // The folder is made this late so that a cancelled or refused save does not leave an empty one
    // behind.
    if (!QFileInfo(work).isDir()) {
        std::error_code ec;
        std::filesystem::create_directories(work.toStdString(), ec);
        if (ec)
            return failed(Status::failure(QStringLiteral("Cannot create the folder ") +
                                              native(work) + QStringLiteral(": ") +
                                              QString::fromLocal8Bit(ec.message()),
                                          work));
    }
    // WriteExpList builds EXP.LST from this row, so it has to be in place before the list is
    // written.
    if (Status s = FillListFile(db, codes->institute, codes->site, codes->number, cropCode,
                                id.experimentName);
        !s)
        return failed(s);
    // The writer reads both from the state: the name becomes the first treatment's title, and the
    // crop code decides whether irrigation lines carry the bund height column.
    state.cropCode = cropCode;
    state.experimentName = id.experimentName;
    // The file tells the model what the window shows, the same on every save.
    if (Status s = platform::db::exec(
            db, QStringLiteral("UPDATE SimulationControlManagement SET IHARI = ?"),
            {harvestSwitch(db)});
        !s)
        return failed(s);
    const WriteResult written = WriteFileX(db, state, path, WriteMode::Save);
    // Kept apart from failures because a refusal concerns the experiment's own values, which the
    // user is warned about.
    if (written.outcome == WriteResult::Outcome::Refused) {
        if (services.warn)
            services.warn(written.status.message);
        result.outcome = SaveResult::Outcome::Refused;
        result.status = written.status;
        return result;
    }
    if (!written.ok())
        return failed(written.status);
    const QString listPath = platform::pathInFolder(work, QStringLiteral("EXP.LST"));
    if (Status s = WriteExpList(db, listPath); !s)
        return failed(s);
    if (Status s = tx.commit(); !s)
        return failed(s);
    // Cleared after the commit, so a save that failed earlier is still treated as a new experiment
    // when it is tried again.
    state.newFile = false;

    // Runs after the commit because the read-back uses a transaction of its own. If it fails the
    // result is Failed, although the experiment file and the list are already written.
    if (services.readBack) {
        if (Status s = services.readBack(path); !s)
            return failed(s);
        // The read-back emptied the list; the treatment may have lost a field it named.
        FillListFile(db, codes->institute, codes->site, codes->number, cropCode, id.experimentName);
        // With no field row left, level 0 keeps the treatment from naming a field that does not
        // exist.
        if (platform::db::rowCount(db, QStringLiteral("Fields")) <= 0)
            platform::db::exec(db, QStringLiteral("UPDATE Treatments SET LNFLD = 0 WHERE rowid = "
                                                  "(SELECT MIN(rowid) FROM Treatments)"));
    }
    result.outcome = SaveResult::Outcome::Saved;
    return result;
}

} // namespace halvo::writer
