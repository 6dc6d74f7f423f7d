#pragma once
// The shell's experiment database: an SQLite file KAVEL.db in the program folder holding one
// table per crop-table row (named like "Maize.DBF"), one record per treatment of the row's
// experiment files, with a selection flag for the next model run and the names of the
// observed-data and output files that lie beside each experiment.
#include "formats/outputs/extensions.h"
#include "platform/db/database.h"
#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace shell
{

// One field per experiment output (OPG ... OST, the output extensions 4 to 29).
using outputs::ExperimentOutputCount;

// The table name of a crop-table row: its trimmed display name with ".DBF".
QString ExpTableName(const QString &displayName);

struct ExperimentRecord {
    qint64 rowId = 0;         // the record's place in table order
    std::optional<int> ExpNo; // empty for an experiment file without treatments
    QString ExpName;          // the experiment file's name as listed
    QString TrtNo;            // characters 1-8 of the treatment line
    QString TrtName;          // characters 10-34
    bool TrtSel = false;
    QString AFile;   // observed summary data file, when it exists
    QString TFile;   // observed time-series data file, when it exists
    QString ExpDesc; // the experiment's description
    std::array<QString, ExperimentOutputCount> outputFiles; // OPG ... OST, when they exist
};

// One row of the experiment list.
struct ExperimentListRow {
    int ExpNo = 0;
    QString ExpName;
    QString ExpDesc;
    QString modified; // "h:mm:ss, ddd, d MMM yyyy"; empty when the file does not exist
};

// The treatment list entry of a record: "[" + the treatment number + "] " + the name; the
// number is 3 characters of TrtNo, 2 for a sequence experiment.
QString treatmentEntryText(const ExperimentRecord &record, bool sequence);
// The observed-data files of an experiment file (extension's last letter made A or T),
// whether or not they exist.
QString observedDataFile(const QString &experimentFile, QChar kind);

class ShellDatabase
{
public:
    static QString defaultFileName() { return QStringLiteral("KAVEL.db"); }

    ShellDatabase() = default;
    ~ShellDatabase();
    ShellDatabase(const ShellDatabase &) = delete;
    ShellDatabase &operator=(const ShellDatabase &) = delete;

    // Opens programFolder/KAVEL.db, creating it when missing.
    platform::Status SetupBDE(const QString &programFolder);
    // Opens that database file (a worker thread opens its own connection on the window's
    // file, since a connection belongs to the thread that opened it).
    platform::Status openFile(const QString &fileName);
    bool isOpen() const;
    QString fileName() const { return m_fileName; }
    QSqlDatabase database() const;

    // (Re)creates the experiment table of that name, empty.
    platform::Status CreateOutputTable(const QString &tableName);
    // Fills the table from the experiment files of folder, given by name in list order: one
    // record per treatment line; a file without treatment lines leaves one record holding only
    // its name. One transaction: on failure the table is left empty. Progress goes to feedback.
    // A treatment line whose key (columns 1-8) is not four numbers is not stored; notices, when
    // given, names its file and line.
    platform::Status PopulateExperiments(const QString &tableName, const QString &folder,
                                         const QStringList &experimentFiles,
                                         platform::Feedback *feedback = nullptr,
                                         platform::NoticeSink *notices = nullptr);
    // The table made again and filled, in one transaction: on failure or when feedback is
    // cancelled, the table is left as it was before (the previous crop's rows stay).
    platform::Status FillExperimentTable(const QString &tableName, const QString &folder,
                                         const QStringList &experimentFiles,
                                         platform::Feedback *feedback = nullptr,
                                         platform::NoticeSink *notices = nullptr);
    // One row per experiment, in the order of the experiment files. A record whose ExpNo is
    // not a number gets the warning "There is an error in the file <name>. Fix!".
    std::vector<ExperimentListRow> ReadExperiments(const QString &tableName, const QString &folder,
                                                   platform::NoticeSink &messages) const;

    // Every record in table order.
    std::vector<ExperimentRecord> records(const QString &tableName) const;
    // The records of one experiment in table order; a failed read says so, naming the table.
    platform::Status treatmentsOf(const QString &tableName, int expNo,
                                  std::vector<ExperimentRecord> &records) const;
    // The experiments with at least one ticked treatment, read in one pass over the table.
    platform::Status tickedExperiments(const QString &tableName, std::set<int> &expNos) const;
    // The records whose TrtSel is set, in table order (what the run commands take).
    std::vector<ExperimentRecord> selectedTreatments(const QString &tableName) const;
    bool anySelected(const QString &tableName) const;

    // Selection changes, each one transaction.
    platform::Status setSelected(const QString &tableName, qint64 rowId, bool selected);
    platform::Status setSelected(const QString &tableName,
                                 const std::vector<std::pair<qint64, bool>> &changes);
    platform::Status setExperimentSelected(const QString &tableName, int expNo, bool selected);
    platform::Status setAllSelected(const QString &tableName, bool selected);

    // What the Data and Outputs pages show for an experiment: the A and T files (A first) of
    // its first record that has either, and the output files, in field order, of its first
    // record that has any.
    struct ExperimentFiles {
        QStringList dataFiles;
        QStringList outputFiles;
    };
    ExperimentFiles experimentFiles(const QString &tableName, int expNo) const;

    bool tableExists(const QString &tableName) const;

private:
    platform::Status insertExperiments(const QString &tableName, const QString &folder,
                                       const QStringList &experimentFiles,
                                       platform::Feedback *feedback, platform::NoticeSink *notices);

    QString m_fileName;
    platform::db::Connection m_connection;
};

// The generic output files (*.OUT) of a folder, full names, in list order.
QStringList genericOutputFiles(const QString &folder);

} // namespace shell
