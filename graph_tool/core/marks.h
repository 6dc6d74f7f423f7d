#pragma once
// Selection marks in the column Selected of the variable lists and run tables: Null, "X", "Y"
// or "XY". Marks are written at once as the user checks, and read only by the plot build.
#include "graph_tool/core/program_state.h"
#include "platform/status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace penvik
{

enum class Axis { X, Y };

// Each list adds or removes its own letter and keeps the other; "XY" is always in that order.
QString nextMark(const QString &before, Axis axis, bool checked);

// Writes the mark of one row (by rowid) of a list table from its check.
platform::Status writeMark(const QSqlDatabase &db, const QString &table, qint64 rowid, Axis axis,
                           bool checked);

// The X axis takes one variable across all open output files: every X leaves every output
// file's list ("XY" keeps its Y).
platform::Status clearXMarks(const QSqlDatabase &db, const ProgramState &state);

// Run marks of one file from its checks (rowids of the checked rows). For output files the
// chosen run numbers are copied to every open output file.
platform::Status writeRunMarks(const QSqlDatabase &db, const ProgramState &state,
                               const QString &prefix, const QList<qint64> &checkedRows);

// Clear All: every mark of the open files' lists and run tables; Evaluate_List keeps its marks.
platform::Status clearAllMarks(const QSqlDatabase &db, const ProgramState &state);

// Prefixes of the open output files, in OutFileNames order.
QStringList outputPrefixes(const ProgramState &state);

} // namespace penvik
