#pragma once
// Results of starting a program, document or link, and the texts shown for them.
#include "platform/process.h"
#include <QString>
#include <QtGlobal>

namespace toolcommon
{

// Result codes of a start, as the second-family programs have always reported them: a value
// above 32 is a successful start; the codes below have a message of their own.
enum StartResult : quint32 {
    OutOfResources = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    OutOfMemory = 8,
    InvalidExecutable = 11,
    SharingViolation = 26,
    AssociationIncomplete = 27,
    DdeTimeout = 28,
    DdeFailed = 29,
    DdeBusy = 30,
    NoAssociation = 31,
    LibraryNotFound = 32,
    StartedOk = 42, // any value above 32 means the start succeeded
};

// The message HandleError shows for a result code; empty for every code without one
// (successful starts among them), so callers pass every result without testing it first.
QString HandleErrorText(quint32 code);

// The result code of a start through platform::startDetached: StartedOk when it started,
// otherwise the code that best says why (missing file, missing folder, no access, not a
// program). program is the path that was started.
quint32 startResultCode(const platform::LaunchResult &result, const QString &program);

// The result code of opening a document or link with the desktop's default application:
// StartedOk, FileNotFound for a local file that does not exist, NoAssociation otherwise.
quint32 openResultCode(bool opened, const QString &document);

} // namespace toolcommon
