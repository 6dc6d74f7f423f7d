#pragma once
// File > Open and Reload Data after the selection is known: the kind decision, the drop of the
// previous selection's tables, and the reading roads for output files, one T file or an
// evaluation summary. Windows show the notices and act on the flags.
#include "graph_tool/core/program_state.h"
#include "platform/feedback.h"
#include "platform/notice.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace penvik
{

enum class SelectionKind { Output, Summary, TFile };

// From every name: one EVALUATE.OUT or *.OEV alone is a summary; names that are all T files
// (three-letter extension ending in "T", not "OUT") a T file; anything else output files.
SelectionKind decideKind(const QStringList &names);
bool isTFileName(const QString &name);
bool isSummaryName(const QString &name);

// The selection as a caption: the file's path for one file, else the folder and the names.
QString selectionText(const QString &folder, const QStringList &names, bool callerForm);

struct OpenResult {
    platform::Notices notices;
    bool endProgram = false;    // caller mode failed, or Option.txt is missing
    bool showSelection = false; // files are open: show Variable Selection
    // The tables the reading made, emptied or dropped itself; every other table of the
    // previous selection is dropped when it ends.
    QStringList tables;
};

// Reads the selection (folder, names) into the database and ProgramState. Cancelled through
// the feedback, the reading stops early and leaves both half-changed: the caller runs it in a
// transaction on a copy of the state and keeps neither.
OpenResult openSelection(ProgramState &state, const QSqlDatabase &db, const QString &folder,
                         const QStringList &names, platform::Feedback *feedback = nullptr,
                         const QString &suiteFolder = {});

// The output road and the T-file road over state.ChosenFiles in state.LastFileFolder, and the
// summary road over one file; used by openSelection and by Reload Data.
void readOutputFiles(ProgramState &state, const QSqlDatabase &db, OpenResult &result,
                     platform::Feedback *feedback);
void readTFile(ProgramState &state, const QSqlDatabase &db, OpenResult &result,
               platform::Feedback *feedback);
bool readSummary(ProgramState &state, const QSqlDatabase &db, const QString &path,
                 OpenResult &result);

// Reload Data: the stored selection read again through the same roads; marks are gone, the
// first file is shown, files that yield nothing leave the selection.
OpenResult reloadData(ProgramState &state, const QSqlDatabase &db,
                      platform::Feedback *feedback = nullptr);

// The tables the readers made for every file bound in state.Tables (the summary's aside),
// which the next selection fills again or drops.
QStringList selectionTables(const ProgramState &state);

} // namespace penvik
