#pragma once
// The quick-experiment file: the experiment of Halvo's database written in the suite's one
// experiment-file layout, as two treatments (the user's management and "Yield Potential"), one
// level per factor, initial layers from the entered water and nitrogen, and short
// simulation-control lines. Every line is laid out by the shared layout description.
#include "quick_experiment/core/file_writer/state.h"

#include "platform/status.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace halvo::writer
{

inline constexpr const char *kNoSoilData = "There is no soil data. Please change Soil ID.";
inline constexpr const char *kNoTreatments = "No treatments are available.";

enum class WriteMode {
    Save,    // write the file atomically and keep the table changes
    Preview, // give the bytes only; every table change is rolled back
};

struct WriteResult {
    enum class Outcome { Written, Refused, Failed };
    Outcome outcome = Outcome::Written;
    platform::Status status; // why it was refused or failed (file, cause)
    QByteArray bytes;        // the file's bytes (also in Preview)
    bool ok() const { return outcome == Outcome::Written; }
};

// InsertDates, FillICLayers, the treatment row, every section and the simulation controls, in one
// transaction. A file named Temp.txt (any case) names the experiment by its codes in its first
// line. Save sets state.flags.initialConditions when the layers were computed.
WriteResult WriteFileX(const QSqlDatabase &db, QuickState &state, const QString &path,
                       WriteMode mode);

// Replaces ListFile by the row of this experiment: 1, the codes run together upper-cased, the
// crop code + "X", the name upper-cased (one blank when empty).
platform::Status FillListFile(const QSqlDatabase &db, const QString &instituteCode,
                              const QString &siteCode, const QString &experimentNumber,
                              const QString &cropCode, const QString &experimentName);
// EXP.LST from ListFile, written atomically.
platform::Status WriteExpList(const QSqlDatabase &db, const QString &path);
// Its bytes.
QByteArray experimentListBytes(const QSqlDatabase &db);

// The "!Water" line that keeps the entered water and nitrogen for the reader: water
// right-aligned in columns 9-12, nitrogen in 27-30, one decimal at most.
std::string waterNitrogenLine(double water, double nitrogen);

// A table's rows in stored order, read by column name; the query's error when it failed.
QSqlQuery storedRows(const QSqlDatabase &db, const QString &table);
// A column of a table's first stored row; null when the table has no row or no such column.
QVariant firstRowValue(const QSqlDatabase &db, const QString &table, const QString &column);

} // namespace halvo::writer
