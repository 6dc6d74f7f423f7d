#pragma once
// The treatment matrix's commands without its window: the treatments with their factor levels,
// the levels each factor offers, a pick, adding a treatment as a copy of another (in sequence
// files a further rotation component), deleting one, and the checks of typed cells. Each
// command is one transaction that completes or leaves the table as it was.
#include "platform/status.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>

namespace ostrel::editors
{

// A factor of the matrix: its level column of Treatments, the table of its levels, the
// levels' name column, and whether a treatment may have no level of it.
struct TreatmentFactor {
    const char *field, *table, *nameField;
    bool offersNone;
};
inline constexpr std::array<TreatmentFactor, 13> kTreatmentFactors{{
    {"LNCU", "Cultivars", "CNAME", false},
    {"LNFLD", "Fields", "FLNAME", false},
    {"LNSA", "SoilAnalysis", "SANAME", true},
    {"LNIC", "InitialConditions", "ICNAME", true},
    {"LNPLT", "Planting", "PLNAME", true},
    {"LNIR", "Irrigation", "IRNAME", true},
    {"LNFER", "FerLevelNames", "FERNAME", true},
    {"LNRES", "ResLevelNames", "RENAME", true},
    {"LNCHE", "ChemLevelNames", "CHNAME", true},
    {"LNTIL", "TillLevelNames", "TNAME", true},
    {"LNENV", "EnvLevelNames", "ENVNAME", true},
    {"LNHAR", "HarLevelNames", "HNAME", true},
    {"LNSIM", "SimulationControl", "TITSIM", false},
}};

struct TreatmentRow {
    qint64 rowid = 0;
    int trtno = 0;
    QVariant rotno, rotopt, crpno; // Null when empty
    QString title;
    std::array<QVariant, 13> levels; // in the order of kTreatmentFactors, Null for none
};
// Every treatment row, by treatment and rotation number.
QList<TreatmentRow> loadTreatments(const QSqlDatabase &db);

// The pick list of a factor (index into kTreatmentFactors): "n - name" per level in stored
// order, with "NONE" last where the factor may have no level. Each entry carries its level
// (0 for NONE).
QList<QPair<int, QString>> factorChoices(const QSqlDatabase &db, int factor);
// A pick: the row's level of the factor becomes `level`, Null for 0.
platform::Status pickTreatmentLevel(const QSqlDatabase &db, qint64 rowid, int factor, int level);

// Add: a copy of row `source`. In a sequence file it is the same treatment's next rotation
// component (highest ROTNO + 1; a Null ROTOPT or CRPNO becomes 0); otherwise the treatment
// after the highest one. Levels 0 are not copied. On an empty matrix (`source` 0) it is
// treatment 1 without levels. `added` receives the new row's rowid.
platform::Status addTreatment(const QSqlDatabase &db, qint64 source, bool sequence,
                              qint64 *added = nullptr);
// Delete a row; the matrix keeps its last row (nothing is deleted then, and `deleted` is false).
platform::Status deleteTreatment(const QSqlDatabase &db, qint64 rowid, bool *deleted = nullptr);

// Typed cells: the treatment number (1-999, "Invalid treatment level." when the number is
// taken or out of range), in sequence files ROTNO, ROTOPT and CRPNO (0-9, "Invalid entry."),
// and the title (cut to 25 characters).
platform::Status setTreatmentCell(const QSqlDatabase &db, qint64 rowid, const QString &column,
                                  const QString &typed);

} // namespace ostrel::editors
