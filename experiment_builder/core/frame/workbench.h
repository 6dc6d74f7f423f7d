#pragma once
// The file commands of the experiment builder without their windows: the temporary database
// made ready (reused or rebuilt), an experiment file opened, a new experiment started, the
// experiment saved and read back, and the experiment closed. The main window shows what they
// report.
#include "common/experiment_tables/session/experiment_session.h"
#include "experiment_builder/core/frame/identification.h"
#include "experiment_builder/core/lookups/lookups.h"

#include "platform/db/database.h"
#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ostrel::frame
{

struct FramePaths {
    QString programFolder; // holds the defaults files, and the work files when writable
    QString suiteFolder;
    QString driveRoot; // stands for the drive of profile entries; empty: from the suite folder
    // The temporary database and the work files (the preview); empty: the program folder when
    // it can be written, else the user's own place (platform::workFolder).
    QString workFolder;
};

struct CommandResult {
    platform::Status status;
    bool endProgram = false;     // a lookup the builder cannot work without is missing
    bool databaseLocked = false; // another program holds the temporary database
    bool cancelled = false;      // the user cancelled: nothing changed
    explicit operator bool() const { return status.ok && !endProgram; }
};

class Workbench
{
public:
    explicit Workbench(FramePaths paths);
    ~Workbench();
    Workbench(const Workbench &) = delete;
    Workbench &operator=(const Workbench &) = delete;

    // The long part of a command, handed its feedback; it returns its status.
    using Work = std::function<platform::Status(platform::Feedback &)>;
    // Runs work and returns its status once it has ended: inline, or on a worker thread behind
    // a progress window. The work opens its own connection to the temporary database (a
    // connection belongs to the thread that opened it), so a runner may use any thread; the
    // workbench's own connection sees the result afterwards.
    using Runner = std::function<platform::Status(const Work &)>;
    // Runs work inline with feedback (null: a silent one).
    static Runner inlineRunner(platform::Feedback *feedback);

    // Open: makes the temporary database ready, reads the file (one transaction with the
    // emptying of the experiment tables and the soil lookups), checks the levels, switches the
    // relations on and builds the derived tables. A failed or cancelled read leaves the tables
    // and the current file as they were.
    CommandResult openFile(const QString &path, platform::NoticeSink &sink, const Runner &run);
    CommandResult openFile(const QString &path, platform::Feedback *feedback,
                           platform::NoticeSink &sink)
    {
        return openFile(path, sink, inlineRunner(feedback));
    }
    // New: makes the temporary database ready, empties the experiment and adds the default
    // first levels (Add_IC_Fld_Planting). The new experiment counts as unchanged.
    CommandResult newExperiment(platform::NoticeSink &sink, const Runner &run);
    CommandResult newExperiment(platform::Feedback *feedback, platform::NoticeSink &sink)
    {
        return newExperiment(sink, inlineRunner(feedback));
    }
    // Save and Save As: stores the identification, writes the file and reads it back. A failed
    // write leaves the old file and the tables as they were and says why.
    CommandResult save(const QString &path, const Identification &id, platform::NoticeSink &sink);
    // Close: the experiment is no longer open (ICSoil emptied, the current file forgotten).
    void close();
    // Refresh: closes the temporary database and deletes its file, so the next Open or New
    // builds it from the suite's files again. False when it could not be deleted.
    bool deleteTempDatabase();

    bool isOpen() const { return m_open; }
    bool changed() const;
    void markUnchanged();
    // The bytes the file would have under `path` (the preview), with the given identification.
    exptables::WriteResult render(const QString &path, const Identification &id);

    QString currentFilePath() const;
    exptables::FileType fileType() const { return m_type; }
    void setFileType(exptables::FileType type) { m_type = type; }
    // The temporary database: "OSTRELTEMP2.db" in the work folder (the program folder when there
    // is none).
    QString tempDbPath() const;
    // Where the temporary database and the work files go; empty when nowhere can be written.
    QString workFolder() const { return m_paths.workFolder; }
    const FramePaths &paths() const { return m_paths; }
    QSqlDatabase database() const { return m_conn.database(); }
    exptables::ExperimentSession *session() const { return m_session.get(); }
    lookups::ReferenceLookups *lookups() const { return m_lookups.get(); }

private:
    // What a command does on the work's own connection.
    using Command = std::function<CommandResult(const QSqlDatabase &db, platform::Feedback &)>;
    // Runs command through run on a connection of the work's own, made ready first, then
    // hands the session and the lookups back to the workbench's connection.
    CommandResult runCommand(const Command &command, const Runner &run);
    CommandResult prepareDatabase(platform::db::Connection &work, platform::Feedback *feedback);
    platform::Status finishRead(const QSqlDatabase &db, platform::NoticeSink &sink);
    void keepNotices(const lookups::Outcome &outcome);
    void tellLookupNotices(platform::NoticeSink &sink);

    FramePaths m_paths;
    platform::db::Connection m_conn;
    std::unique_ptr<lookups::ReferenceLookups> m_lookups;
    // What filling the look-ups had to say (a soil code given twice, an empty weather file),
    // told by the next Open or New.
    std::vector<platform::Notice> m_lookupNotices;
    std::unique_ptr<exptables::ExperimentSession> m_session;
    exptables::FileType m_type = exptables::FileType::Experimental;
    bool m_open = false;
};

// The default first levels of a new experiment: planting, field and cultivar level 1 and
// treatment 1 using them.
platform::Status Add_IC_Fld_Planting(const QSqlDatabase &db);
// One IC_Water_Nitrogen row per initial-conditions level.
platform::Status addInitialWaterNitrogenRows(const QSqlDatabase &db);
// The simulation start date YRSIM of the first simulation-control row; empty when there is
// none (also for "-99").
QString SimulationDate(const QSqlDatabase &db);
// A lookups' outcome as one status: its first notice when it has any.
platform::Status statusOf(const lookups::Outcome &outcome);

} // namespace ostrel::frame
