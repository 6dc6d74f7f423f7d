#pragma once
// The output list files OUTPUT.LST under the data folder: the names they list become the
// pattern of the open dialog's "Output Files" entry.
#include "graph_tool/core/text_rules.h"
#include "platform/feedback.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace penvik
{

// FindFilesAPI: walks folder and every folder below it (not through folder links), the matches
// of a folder before its subfolders, reading each file named searchName (ignoring case) as an
// output list. Returns the listed names, empty ones included; counter counts the files found.
QStringList FindFilesAPI(const QString &folder, const QString &searchName, int &counter,
                         platform::Feedback *feedback = nullptr);

// The "Output Files" pattern: "*.OUT" when no list file was found or none listed a name;
// otherwise the distinct listed names ending in "OUT", but OVERVIEW.OUT, SUMMARY.OUT and
// EVALUATE.OUT, ascending, joined by "; " (empty when none qualifies).
QString buildOutFilePattern(int filesFound, const QStringList &names);

// The whole start-up search: table OUTPUTFILES (Out_files) made anew and filled, and the
// pattern returned. No data folder: no walk, "*.OUT".
QString searchOutputLists(const QSqlDatabase &db, const QString &dataFolder,
                          platform::Feedback *feedback = nullptr);

inline const char *TFilePattern = "*.*T";

} // namespace penvik
