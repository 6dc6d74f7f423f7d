/*
 * Carries one model run from the command-line arguments to the output files and returns a summary
 * instead of throwing its errors. Control goes in one direction: parse the arguments, read the
 * batch, resolve its rows to experiments and treatments, simulate each season into a RunRecord,
 * and only then build and write the files from the collected records. A fatal problem travels back
 * as a platform::Status and ends in Error.out, while a value that had to be defaulted becomes a
 * Warning and the run goes on. Experiments, weather, cultivars and observations are cached for the
 * length of the run, so later seasons depend on what earlier ones loaded.
 */
#include "crop_model_stand_in/core/run.h"

#include "crop_model_stand_in/core/batch_file.h"
#include "crop_model_stand_in/core/command_line.h"
#include "crop_model_stand_in/core/cultivar.h"
#include "crop_model_stand_in/core/experiment_file.h"
#include "crop_model_stand_in/core/list_run.h"
#include "crop_model_stand_in/core/observed.h"
#include "crop_model_stand_in/core/outputs.h"
#include "crop_model_stand_in/core/toy_crop.h"
#include "crop_model_stand_in/core/variable_codes.h"
#include "crop_model_stand_in/core/weather.h"
#include "formats/profile/profile_file.h"
#include "platform/fixed_format.h"

#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <map>
#include <memory>

namespace standin
{

using namespace platform::fixed;

// A warning with run 0 has no season behind it, so it gets its text without the RUN line. The
// blank line after each text keeps entries apart.
std::vector<std::string> warningLines(const std::vector<Warning> &warnings)
{
    std::vector<std::string> out = {"*WARNINGS OF THE LAST RUN", ""};
    for (const Warning &w : warnings) {
        if (w.run > 0)
            out.push_back(" RUN " + fmtInt(w.run, 3) + "  TREATMENT " + fmtInt(w.treatment, 3) +
                          "  " + w.experiment);
        out.push_back(" " + w.text);
        out.push_back("");
    }
    return out;
}

// Builds the report from the status and the two name lists. Line and column numbers are printed
// only when a file is named, and only when above zero, so a failure without a position does not
// show a meaningless 0.
std::vector<std::string> errorLines(const platform::Status &error,
                                    const std::vector<std::string> &written,
                                    const std::vector<std::string> &notWritten)
{
    std::vector<std::string> out = {"*ERROR: THE RUN STOPPED", "",
                                    " " + error.message.toStdString()};
    if (!error.file.isEmpty()) {
        std::string where = " File: " + QDir::toNativeSeparators(error.file).toStdString();
        if (error.line > 0)
            where += "   Line: " + std::to_string(error.line);
        if (error.column > 0)
            where += "   Column: " + std::to_string(error.column);
        out.push_back(where);
    }
    out.push_back("");
    // An empty list is stated in words, so that a stop during checking or simulation, before the
    // first file is written, can be told from one during writing.
    if (written.empty()) {
        out.push_back(" No output files were written by this run.");
    } else {
        out.push_back(" Output files written whole by this run:");
        for (const std::string &name : written)
            out.push_back("   " + name);
    }
    if (!notWritten.empty()) {
        out.push_back(" Output files not written (any copy of an earlier run is left as it was):");
        for (const std::string &name : notWritten)
            out.push_back("   " + name);
    }
    return out;
}

// Returns an empty list for a missing or unreadable profile, so callers need no separate error
// path and simply go on to their other folders.
QStringList profileFolders(const QString &suite, const char *code)
{
    QStringList result;
    const QString profile = platform::findFileCaseInsensitive(suite, platform::profileFileName());
    std::vector<std::string> lines;
    if (profile.isEmpty() || !suiteprofile::readProfileLines(profile, lines))
        return result;
    for (const std::string &l : lines) {
        if (suiteprofile::profileCode(l) != code)
            continue;
        const QString value = suiteprofile::directoryText(l);
        if (value.isEmpty())
            continue;
        // Prepending reverses the file order: entries A, B, C for one code come back as C, B, A,
        // so the last one is searched first. Stored paths are resolved against the drive root of
        // the suite.
        result.prepend(platform::nativeFromStored(value, platform::driveRoot(suite)));
    }
    return result;
}

namespace
{

const QString warningFileName = QStringLiteral("Warning.out");
const QString errorFileName = QStringLiteral("Error.out");

// Turns a yyddd number into a date; an invalid QDate stands for a missing or impossible one.
// Negative input such as -99 is stopped before the year is completed. If completeYearDay gives
// 2026032, the year is 2026 and the day 32, so 31 days are added to 1 January and the result is 1
// February. Day 366 is accepted in leap years only.
QDate dateFromYearDay(int yyddd)
{
    if (yyddd < 0)
        return {};
    const int full = platform::completeYearDay(yyddd);
    const int day = full % 1000;
    const QDate first(full / 1000, 1, 1);
    if (!first.isValid() || day < 1 || day > first.daysInYear())
        return {};
    return first.addDays(day - 1);
}

void removeAll(const QString &folder, const QString &name)
{
    // Every spelling of the name: a stale "WARNING.OUT" must go as well.
    for (const QString &path : platform::listFilesCaseInsensitive(folder, {name}))
        QFile::remove(path);
}

// Holds the state of a single run. The summary and the caches only grow and are not reset, so a
// second run needs a new object, as runModel creates.
class ModelRun
{
public:
    ModelRun(const QString &work, const QString &suite) : m_work(work), m_suite(suite)
    {
        // This must be settled before run(), because the profile lookup, the folder search and the
        // drive root for stored paths all read m_suite.
        if (m_suite.isEmpty())
            m_suite = platform::suiteFolder();
    }

    RunSummary run(const QStringList &args)
    {
        // Both reports are removed before anything else, so a Warning.out or Error.out found
        // afterwards belongs to this run, even when it stops on its arguments.
        removeAll(m_work, warningFileName);
        removeAll(m_work, errorFileName);
        platform::Status st = execute(args);
        if (!st)
            return fail(st);
        // Warning.out comes after the model outputs because warnings are gathered up to the last
        // season. Failing to write it is fatal too, and Error.out then lists the outputs that were
        // already written.
        if (!m_summary.warnings.empty()) {
            st = platform::writeTextLines(QDir(m_work).filePath(warningFileName),
                                          warningLines(m_summary.warnings));
            if (!st)
                return fail(st);
        }
        return m_summary;
    }

private:
    // Common end of a failed run: sets the exit code, keeps the status for the caller and writes
    // Error.out. Warnings gathered so far stay in the returned summary, but Warning.out is not
    // written for a run whose execute() failed.
    RunSummary fail(const platform::Status &st)
    {
        m_summary.exitCode = fatalExitCode;
        m_summary.error = st;
        // The files written before the failure stay: each was written whole and says so.
        platform::writeTextLines(QDir(m_work).filePath(errorFileName),
                                 errorLines(st, m_summary.outputs, m_summary.notWritten));
        return m_summary;
    }

    // With a record, the warning takes its run number, treatment and experiment from it, so those
    // fields must be filled before the first call that passes it. Without one, run stays 0 and the
    // text is printed without a run head.
    void warn(const std::string &text, const RunRecord *r = nullptr)
    {
        Warning w;
        w.text = text;
        if (r) {
            w.run = r->run;
            w.treatment = r->treatment;
            w.experiment = r->experimentBase;
        }
        m_summary.warnings.push_back(w);
    }

    // A folder the profile names by its directory code, then the suite's own folder of that
    // name, then the sibling of the data folder.
    QStringList folders(const char *code, const QString &name) const
    {
        // The order is the search priority: profile entries, the suite's folder, the sibling of
        // the data folder and finally the data folder itself. Callers stop at the first folder
        // that serves them, so reordering changes which file is used.
        QStringList result = profileFolders(m_suite, code);
        if (!m_suite.isEmpty())
            result << QDir(m_suite).filePath(name);
        result << QDir(m_work).filePath(QStringLiteral("../") + name) << m_work;
        // Folders that do not exist are dropped, and paths are cleaned before comparison so that
        // "x/../Weather" and "Weather" under the same parent count once. The first occurrence
        // keeps its place.
        QStringList existing;
        for (const QString &f : result)
            if (QFileInfo(f).isDir() && !existing.contains(QDir::cleanPath(f)))
                existing << QDir::cleanPath(f);
        return existing;
    }

    // Does the work in stages and returns the first failure. No model output is written until
    // writeOutputs at the end, so a failure in the batch, an experiment or a season leaves the
    // output files of an earlier run as they were.
    platform::Status execute(const QStringList &args)
    {
        CommandLine cl;
        if (platform::Status st = parseCommandLine(args, cl); !st)
            return st;
        m_module = cl.module.toStdString();
        if (cl.moduleDefaulted)
            warn("No model module was given; " + m_module + " is assumed.");

        // The batch file is required, so failing to find it stops the run; the optional control
        // file below costs only a warning.
        const QString batchPath = locate(cl.batchFile);
        if (batchPath.isEmpty())
            return platform::Status::failure(QStringLiteral("The batch file was not found."),
                                             QDir(m_work).filePath(cl.batchFile));
        BatchFile batch;
        if (platform::Status st = isListRunFile(cl.batchFile) ? readListRun(batchPath, batch)
                                                              : readBatchFile(batchPath, batch);
            !st)
            return st;
        m_cropName = upper(batch.crop.empty() ? std::string("MAIZE") : batch.crop);
        // The control file is looked for in the working folder and then in the program folder.
        // Here it is only checked for existence; its contents are not read.
        if (!cl.controlFile.isEmpty() && locate(cl.controlFile).isEmpty() &&
            platform::findFileCaseInsensitive(platform::programFolder(), cl.controlFile).isEmpty())
            warn("The control file " + cl.controlFile.toStdString() +
                 " was not found; the experiment's own simulation controls are used.");

        // Every row is checked before anything runs, so a bad row leaves no half-made outputs.
        struct Job {
            const Experiment *experiment;
            const Treatment *treatment;
            BatchRow row;
        };
        // Jobs point into the experiments owned by m_experiments. Those are held by unique_ptr, so
        // adding further experiments to the map does not move them and the pointers stay good for
        // the whole run.
        std::vector<Job> jobs;
        for (const BatchRow &row : batch.rows) {
            const Experiment *e = nullptr;
            if (platform::Status st = experiment(row, batchPath, e); !st)
                return st;
            const Treatment *t = e->treatment(row.trtno);
            if (!t)
                return platform::Status::failure(
                    QStringLiteral("Treatment %1 is not in the experiment file %2.")
                        .arg(row.trtno)
                        .arg(QString::fromStdString(e->fileName)),
                    batchPath, row.line);
            jobs.push_back({e, t, row});
        }

        // Seasonal series keep a treatment's seasons together; sequences go year by year
        // through the rotation; other modes run each row's seasons in turn.
        std::vector<RunRecord> records;
        int run = 0;
        if (cl.mode == RunMode::Sequence) {
            // RUNNO counts the runs of one replicate; replicate r repeats the whole sequence on
            // the same dates with the weather of r - 1 years later.
            int years = 1, replicates = 1;
            // All rows share the longest year count and the highest replicate count found, with 1
            // as the least. A row that asks for 2 years beside one that asks for 5 is therefore
            // simulated for 5.
            for (const Job &j : jobs) {
                const SimulationLevel s = simulationLevel(*j.experiment, *j.treatment);
                years = std::max(years, s.years);
                replicates = std::max(replicates, s.replicates);
            }
            // With 2 replicates, 3 years and 2 rows there are 12 seasons: run goes from 1 to 12,
            // while sequenceRun goes from 1 to 6 and starts again at 1 for the second replicate.
            // Rows are the innermost loop, so each year passes through the whole rotation before
            // the next begins.
            for (int rep = 0; rep < replicates; ++rep) {
                int sequenceRun = 0;
                for (int y = 0; y < years; ++y)
                    for (const Job &j : jobs) {
                        RunRecord r;
                        if (platform::Status st =
                                season(*j.experiment, *j.treatment, j.row, y, ++run, r, rep);
                            !st)
                            return st;
                        r.sequenceRun = ++sequenceRun;
                        records.push_back(std::move(r));
                    }
            }
        } else {
            for (const Job &j : jobs) {
                // Here each row uses its own year count, and a count below 1 still gives one
                // season. The run number continues across rows, while sequenceRun starts at 1 for
                // each row.
                const int years = std::max(1, simulationLevel(*j.experiment, *j.treatment).years);
                for (int y = 0; y < years; ++y) {
                    RunRecord r;
                    if (platform::Status st =
                            season(*j.experiment, *j.treatment, j.row, y, ++run, r);
                        !st)
                        return st;
                    r.sequenceRun = y + 1;
                    records.push_back(std::move(r));
                }
            }
        }
        return writeOutputs(cl.mode, records);
    }

    // A name in the working folder (any case), or a full path.
    QString locate(const QString &name) const
    {
        // An empty result means not found. An absolute path is taken as it stands and has no
        // fallback to the working folder.
        if (QFileInfo(name).isAbsolute())
            return QFileInfo::exists(name) ? name : QString();
        const QString found = platform::findFileCaseInsensitive(m_work, name);
        if (!found.isEmpty())
            return found;
        // The last attempt joins the name to the working folder as written, which also covers a
        // name that carries a folder part.
        const QString relative = QDir(m_work).filePath(name);
        return QFileInfo::exists(relative) ? relative : QString();
    }

    // Resolves a batch row to a loaded experiment, reading each file once per run. On success
    // result points to an object owned by m_experiments; on failure it is left untouched and the
    // status names the batch row.
    platform::Status experiment(const BatchRow &row, const QString &batchPath,
                                const Experiment *&result)
    {
        const QString written = QString::fromLatin1(row.experiment.c_str());
        QString path = platform::nativeFromStored(written, platform::driveRoot(m_suite));
        if (!QFileInfo(path).isFile()) {
            // A batch written on another machine: the same name in the data folder.
            QString name = written;
            // Only the last part of the stored path is kept: "C:\DATA\DEMO2601.MZX" becomes
            // "DEMO2601.MZX", which is then looked up in the data folder in any case. A remainder
            // that is not a plain file name gives an empty path and ends in the not-found error
            // below.
            name.replace(QLatin1Char('\\'), QLatin1Char('/'));
            name = name.section(QLatin1Char('/'), -1);
            path = platform::isPlainFileName(name) ? platform::findFileCaseInsensitive(m_work, name)
                                                   : QString();
        }
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return platform::Status::failure(
                QStringLiteral("The experiment file %1 was not found.").arg(written), batchPath,
                row.line);
        // The canonical path is the key, so two rows that spell the same file differently share
        // one Experiment. Its notes are therefore reported once, and its observations are read
        // once.
        const QString key = QFileInfo(path).canonicalFilePath();
        auto it = m_experiments.find(key);
        if (it == m_experiments.end()) {
            auto e = std::make_unique<Experiment>();
            if (platform::Status st = readExperimentFile(path, *e); !st)
                return st;
            for (const std::string &note : e->notes)
                warn(note);
            it = m_experiments.emplace(key, std::move(e)).first;
            readObserved(*it->second);
        }
        result = it->second.get();
        return platform::Status::success();
    }

    // A treatment that points to no simulation level gets a default-constructed one. The warning
    // about it is left to season(), since this method is also called while the runs are being
    // counted.
    SimulationLevel simulationLevel(const Experiment &e, const Treatment &t) const
    {
        const auto it = e.simulations.find(t.sm);
        return it == e.simulations.end() ? SimulationLevel{} : it->second;
    }

    // End-of-season observations from the experiment's observed-data file (".MZA" beside
    // ".MZX"); a faulty file costs the measured values only.
    void readObserved(const Experiment &e)
    {
        const QFileInfo info(e.path);
        const QString name = QString::fromStdString(e.baseName() + "." + e.kindCode() + "A");
        const QString path = platform::findFileCaseInsensitive(info.absolutePath(), name);
        // Having no observed-data file is normal and gives no warning; the records then keep the
        // -99 values of Measured.
        if (path.isEmpty())
            return;
        ObservedData observed = readObservedFile(path);
        for (const int line : observed.overlong)
            warn("Line " + std::to_string(line) + " of " + path.toStdString() +
                 " does not match its header; its observations are not used.");
        if (!observed.problems.empty())
            warn(observed.problems.message().toStdString());
        // Observations are stored under the canonical experiment path and the treatment number.
        // season() builds the same key for its lookup, so the two places must change together.
        const QString key = QFileInfo(e.path).canonicalFilePath();
        for (const auto &[trno, measured] : observed.measured)
            m_observed[{key, trno}] = measured;
    }

    // Finds the coefficients for a treatment and always returns a usable set: each way of failing
    // gives a warning and the defaults. It falls back on r.cropCode, so the record must be filled
    // that far before the call.
    Cultivar cultivar(const Experiment &e, const Treatment &t, const RunRecord &r)
    {
        Cultivar c;
        const auto level = e.cultivars.find(t.cu);
        if (level == e.cultivars.end()) {
            warn("The treatment names no cultivar; the default coefficients are used.", &r);
            return c;
        }
        // The file name joins the crop code to characters 3 to 8 of the module. Crop "MZ" with a
        // module "XXABC048" gives "MZABC048.CUL".
        const std::string crop =
            upper(level->second.crop.empty() ? r.cropCode : level->second.crop);
        const QString exact =
            QString::fromStdString(crop + upper(columns(m_module, 3, 8)) + ".CUL");
        // A cultivar file beside the experiment comes first: the sensitivity program writes its
        // varied cultivars into a copy of the cultivar file there.
        const QString experimentFolder = QFileInfo(e.path).absolutePath();
        QStringList candidates = folders("CRD", QStringLiteral("Genotype"));
        // The experiment's folder may already be among the candidates, so it is removed before
        // being put in front; otherwise it would be searched twice, the second time under the
        // looser rule for the other folders.
        candidates.removeAll(QDir::cleanPath(experimentFolder));
        candidates.prepend(QDir::cleanPath(experimentFolder));
        for (const QString &folder : candidates) {
            QString path = platform::findFileCaseInsensitive(folder, exact);
            // Outside the experiment's folder, any cultivar file of the crop will do when the
            // exact name is missing. This is decided folder by folder, so such a file in an
            // earlier folder is taken before an exact match in a later one.
            if (path.isEmpty() && folder != candidates.front()) {
                const QStringList any = platform::listFilesCaseInsensitive(
                    folder, {QString::fromStdString(crop) + QStringLiteral("*.CUL")});
                if (!any.isEmpty())
                    path = any.first();
            }
            if (path.isEmpty())
                continue;
            bool found = false;
            // The first file found settles the search: if it lacks the cultivar, later folders are
            // not tried. After a failed read a new Cultivar is returned instead of c, so nothing
            // from a partial read reaches the simulation.
            if (platform::Status st = readCultivar(path, level->second.id, c, found); !st) {
                warn("The cultivar file cannot be used (" + st.describe().toStdString() +
                         "); the default coefficients are used.",
                     &r);
                return Cultivar{};
            }
            if (!found)
                warn("Cultivar " + level->second.id + " is not in " + path.toStdString() +
                         "; the default coefficients are used.",
                     &r);
            for (const std::string &note : c.notes)
                warn(note, &r);
            return c;
        }
        warn("No cultivar file for crop " + crop + " was found; the default coefficients are used.",
             &r);
        return c;
    }

    // Returns the station's weather, or null with the reason in st when a file cannot be read. A
    // station without files still gives an object, which is empty and makes the season use the
    // fixed climate.
    Weather *weather(const std::string &station, const RunRecord &r, platform::Status &st)
    {
        // Since an empty result is cached as well, the notes and the missing-station warning
        // appear once per station, attached to the first run that needed it.
        auto it = m_weather.find(station);
        if (it != m_weather.end())
            return it->second.get();
        auto w = std::make_unique<Weather>();
        if (!station.empty() && station != "-99") {
            for (const QString &folder : folders("WED", QStringLiteral("Weather"))) {
                const QStringList files = platform::listFilesCaseInsensitive(
                    folder, {QString::fromStdString(station) + QStringLiteral("*.WTH")});
                for (const QString &file : files)
                    if (st = w->readFile(file); !st)
                        return nullptr;
                // All matching files of one folder are read together, and the search ends there,
                // so weather from two folders is never mixed.
                if (!files.isEmpty())
                    break;
            }
        }
        for (const std::string &note : w->fillNotes())
            warn(note, &r);
        if (w->empty())
            warn("No weather file of station " + (station.empty() ? std::string("-99") : station) +
                     " was found; the fixed climate is used.",
                 &r);
        return m_weather.emplace(station, std::move(w)).first->second.get();
    }

    // Fills r and simulates one season. The parameter year moves the season's dates by whole
    // years, while weatherYears is only handed on to the simulation, so a replicate keeps the
    // dates. A treatment's season with both at 0 must come first, because it reads the cultivar
    // that the later ones reuse.
    platform::Status season(const Experiment &e, const Treatment &t, const BatchRow &row, int year,
                            int run, RunRecord &r, int weatherYears = 0)
    {
        // What is said once per treatment is said in its first season only.
        const bool first = year == 0 && weatherYears == 0;
        // The identifying fields are set first because warn() copies run, treatment and
        // experimentBase from this record, and cultivar() reads cropCode.
        r.run = run;
        r.module = m_module;
        r.cropName = m_cropName;
        r.experimentCode = e.code;
        r.experimentName = columns(e.code, 1, 8);
        r.experimentTitle = e.title;
        r.experimentBase = e.baseName();
        r.cropCode = e.kindCode();
        // A crop named by the treatment's cultivar level takes precedence over the code from the
        // experiment file.
        if (const auto c = e.cultivars.find(t.cu);
            c != e.cultivars.end() && !c->second.crop.empty())
            r.cropCode = upper(c->second.crop);
        r.treatment = t.number;
        r.rotation = row.rp > 0 ? row.rp : t.rotation;
        r.option = t.option;
        r.component = t.component;
        r.treatmentName = t.name;

        const auto sim = e.simulations.find(t.sm);
        if (sim == e.simulations.end() && first)
            warn("The treatment names no simulation controls; one season with water and nitrogen "
                 "simulated is assumed.",
                 &r);
        const SimulationLevel s = simulationLevel(e, t);
        r.outputFrequency = s.outputFrequency;

        // The dates are settled in a fixed order: one of the two must exist, a missing one takes
        // the value of the other, and planting is moved up to the start if it lies before it. With
        // a start of 26120 and planting on 26100, the crop is planted on 26120. The comparison
        // relies on both dates being valid by then.
        QDate start = dateFromYearDay(s.startDate);
        QDate planting;
        if (const auto p = e.plantings.find(t.mp); p != e.plantings.end()) {
            planting = dateFromYearDay(p->second.date);
            if (p->second.population > 0)
                r.population = p->second.population;
        }
        if (!start.isValid() && !planting.isValid())
            return platform::Status::failure(
                QStringLiteral("Treatment %1 has neither a simulation start date nor a planting "
                               "date.")
                    .arg(t.number),
                e.path, t.line);
        if (!planting.isValid()) {
            if (first)
                warn("The treatment has no planting date; the crop is planted on the simulation "
                     "start date.",
                     &r);
            planting = start;
        }
        if (!start.isValid()) {
            if (first)
                warn("The simulation controls give no start date; the simulation starts on the "
                     "planting date.",
                     &r);
            start = planting;
        }
        if (planting < start) {
            if (first)
                warn("The planting date lies before the simulation start; the crop is planted "
                     "on the start date.",
                     &r);
            planting = start;
        }
        const QDate baseStart = start, basePlanting = planting;

        SeasonInput in;
        // The shift is made on the calendar date, so a start on 1 May stays 1 May each year. For
        // 29 February, addYears gives 28 February in a year without that day.
        in.start = start.addYears(year);
        in.planting = planting.addYears(year);
        // The first season stores its cultivar under the treatment's address, and later ones take
        // it from there without searching again or repeating the warnings.
        in.cultivar = first ? (m_cultivar[&t] = cultivar(e, t, r)) : m_cultivar[&t];
        in.waterLimited = s.water != 'N' && s.irrigation != 'A' && s.irrigation != 'F';
        in.nitrogenLimited = s.nitrogen != 'N';
        // Collects the applications of one management level for this season. With management 'D'
        // the date is a count of days after planting; otherwise it is yyddd. Days are counted from
        // the unshifted planting date and the year is added last: planting on 1 May 2026 with day
        // 30 gives 31 May 2026, and 31 May 2028 for year 2. Invalid dates are skipped, and 'N' or
        // an unknown level gives none.
        auto events = [&](const std::map<int, std::vector<Application>> &table, int level,
                          char management, std::vector<DatedAmount> &out) {
            const auto it = table.find(level);
            if (it == table.end() || management == 'N')
                return;
            for (const Application &a : it->second) {
                const QDate d =
                    management == 'D' ? basePlanting.addDays(a.date) : dateFromYearDay(a.date);
                if (d.isValid())
                    out.push_back({d.addYears(year), a.amount});
            }
        };
        events(e.irrigations, t.mi, s.irrigation, in.irrigations);
        events(e.fertilizers, t.mf, s.fertilizer, in.fertilizers);
        in.weatherYears = weatherYears;
        (void)baseStart;

        std::string station;
        if (const auto f = e.fields.find(t.fl); f != e.fields.end()) {
            station = f->second.station;
            r.fieldId = f->second.id;
        }
        platform::Status st;
        Weather *w = weather(station, r, st);
        if (!w)
            return st;
        // The Weather object is shared by all seasons of its station and its counter keeps
        // running, so the days filled in this season are a difference: 12 before and 15 after
        // means 3. For an empty station nothing is said here, since weather() has already warned.
        const int filledBefore = w->filledDays();
        r.season = simulateSeason(in, *w);
        const int filled = w->filledDays() - filledBefore;
        if (filled > 0 && !w->empty())
            warn(std::to_string(filled) +
                     " days of the season are not in the weather files of "
                     "station " +
                     station + "; the fixed climate stands in for them.",
                 &r);
        if (!r.season.maturity.isValid())
            warn("The crop did not mature within " + std::to_string(longestSeason) +
                     " days after planting; it was harvested then.",
                 &r);
        // Without a match r.measured keeps its -99 defaults, which stand for values not given.
        const auto m = m_observed.find({QFileInfo(e.path).canonicalFilePath(), t.number});
        if (m != m_observed.end())
            r.measured = m->second;
        return platform::Status::success();
    }

    // Builds every file in memory, then writes them in order of creation. It needs at least one
    // record, because the first one supplies the heading of Summary.OUT.
    platform::Status writeOutputs(RunMode mode, const std::vector<RunRecord> &records)
    {
        struct File {
            QString name;
            std::string description;
            std::vector<std::string> lines;
        };
        std::deque<File> files; // references stay valid while files are added
        // Finds a file by name in any case, or adds it. The description counts only on creation,
        // which is why later calls for the same file can pass an empty one.
        auto file = [&](const std::string &name, const std::string &description) -> File & {
            for (File &f : files)
                if (f.name.compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                    return f;
            files.push_back({QString::fromStdString(name), description, {}});
            return files.back();
        };
        auto append = [](File &f, const std::vector<std::string> &lines) {
            f.lines.insert(f.lines.end(), lines.begin(), lines.end());
        };

        const RunRecord &first = records.front();
        File &growth = file("PlantGro.OUT", "Daily plant growth of every run");
        growth.lines.push_back(growthTitle(m_module));
        File &overview = file("Overview.OUT", "Season overview of every run");
        overview.lines.push_back(overviewTitle(m_module));
        File &summary = file("Summary.OUT", "One line per season of every run");
        append(summary, summaryHead(SummaryLayout::Seasonal, first.experimentName, first.cropCode,
                                    first.experimentTitle));
        File &evaluation = file("Evaluate.OUT", "Simulated and measured values of every run");
        append(evaluation, evaluationHead());
        for (const RunRecord &r : records) {
            append(file("PlantGro.OUT", {}), growthRun(r));
            append(file("Overview.OUT", {}), overviewRun(r));
            file("Summary.OUT", {}).lines.push_back(summaryRecord(SummaryLayout::Seasonal, r));
            file("Evaluate.OUT", {}).lines.push_back(evaluationRecord(r));

            // The experiment's own copies carry its runs only.
            const std::string base = r.experimentBase;
            File &opg = file(base + ".OPG", "Daily plant growth of experiment " + base);
            // An empty file means this is the experiment's first record, so the heading is added
            // once, however the runs of several experiments are interleaved. The other
            // per-experiment files follow the same rule.
            if (opg.lines.empty())
                opg.lines.push_back(growthTitle(m_module));
            append(opg, growthRun(r));
            File &oov = file(base + ".OOV", "Season overview of experiment " + base);
            if (oov.lines.empty())
                oov.lines.push_back(overviewTitle(m_module));
            append(oov, overviewRun(r));
            File &oev = file(base + ".OEV", "Simulated and measured values of experiment " + base);
            if (oev.lines.empty())
                append(oev, evaluationHead());
            oev.lines.push_back(evaluationRecord(r));
            if (writesSeriesSummary(mode)) {
                const SummaryLayout layout =
                    mode == RunMode::Sequence ? SummaryLayout::Sequence : SummaryLayout::Seasonal;
                File &osu = file(base + ".OSU",
                                 std::string(mode == RunMode::Sequence ? "Sequence" : "Seasonal") +
                                     " summary of experiment " + base);
                if (osu.lines.empty()) {
                    // Characters 9 and 10 of the identification code give the crop code, so
                    // "DEMO2601MZ" gives "MZ". A shorter code falls back on the record's own crop
                    // code.
                    const std::string code = r.experimentCode.size() >= 10
                                                 ? upper(columns(r.experimentCode, 9, 10))
                                                 : r.cropCode;
                    append(osu, summaryHead(layout, r.experimentName, code, r.experimentTitle));
                }
                osu.lines.push_back(summaryRecord(layout, r));
            }
        }
        // The list is made before OUTPUT.LST joins the files, so it does not name itself.
        // Warning.out is not yet on disk at this point; it is listed because run() writes it after
        // this method succeeds.
        std::vector<std::pair<std::string, std::string>> listed;
        for (const File &f : files)
            listed.push_back({f.name.toStdString(), f.description});
        if (!m_summary.warnings.empty())
            listed.push_back(
                {warningFileName.toStdString(), "Warnings: values that were defaulted"});
        // Added last, and so written last: an OUTPUT.LST from this run appears only after all the
        // files before it were written.
        files.push_back({QStringLiteral("OUTPUT.LST"), {}, outputList(listed)});

        for (size_t k = 0; k < files.size(); ++k) {
            const File &f = files[k];
            // Replace whatever spelling an earlier run left, so one file of each name remains.
            const QString existing = platform::findFileCaseInsensitive(m_work, f.name);
            const QString path = existing.isEmpty() ? QDir(m_work).filePath(f.name) : existing;
            // The first failed write stops the loop, and that file and all after it are recorded
            // as not written. If the fourth of 9 files fails, outputs holds 3 names and notWritten
            // 6.
            if (platform::Status st = platform::writeTextLines(path, f.lines); !st) {
                for (size_t rest = k; rest < files.size(); ++rest)
                    m_summary.notWritten.push_back(files[rest].name.toStdString());
                return st;
            }
            // Records the name as it is on disk, which may differ in case from the name in
            // OUTPUT.LST when an earlier file was replaced.
            m_summary.outputs.push_back(QFileInfo(path).fileName().toStdString());
        }
        return platform::Status::success();
    }

    QString m_work, m_suite;
    std::string m_module, m_cropName;
    RunSummary m_summary;
    // Owns the experiments that jobs point into and whose treatment addresses are the keys of
    // m_cultivar, so entries must not be removed or replaced during a run.
    std::map<QString, std::unique_ptr<Experiment>> m_experiments;
    std::map<std::pair<QString, int>, Measured> m_observed;
    std::map<std::string, std::unique_ptr<Weather>> m_weather;
    std::map<const Treatment *, Cultivar> m_cultivar;
};

} // namespace

// Builds a new ModelRun for each call, so no cache or warning carries over from one run to the
// next.
RunSummary runModel(const QStringList &args, const QString &workingFolder, const QString &suite)
{
    return ModelRun(workingFolder, suite).run(args);
}

} // namespace standin
