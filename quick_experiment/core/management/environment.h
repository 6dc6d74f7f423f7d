#pragma once
// The environment modification editor: one dated adjustment of eight weather variables, the
// first EnvironMod row of the treatment's level. Opening backs up EnvironMod and the
// treatments and adds a level from the template when the treatment has none; OK stores the row
// and the treatment's level in one transaction; Cancel restores the backup.
#include "quick_experiment/core/file_writer/state.h"

#include "platform/db/section_backup.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace halvo::management
{

namespace envtext
{
inline constexpr const char *kCaption =
    "Environmental  Modification Edit - Adjustment or Factor";                   // 3043
inline constexpr const char *kDateNotEntered = "The date has not been entered."; // 4087
inline constexpr const char *kInvalidValue = "Invalid entry";
} // namespace envtext

inline constexpr int kVariables = 8;

// One weather variable: its columns, caption, unit and accepted values.
struct Variable {
    const char *factorColumn;
    const char *valueColumn;
    const char *caption;
    int captionNumber;
    const char *unit;
    int unitNumber;
    double min, max;
};
const std::array<Variable, kVariables> &variables();

// The factor words in list order and their codes ("Add" A, "Subtract" S, "Multiply" M,
// "Replace" R). An unknown code has no word (-1); the comparison is exact.
const QStringList &factorWords();
int factorIndex(const QString &code);
QString factorCode(int index);

// A value box: empty, -99, or a number within the variable's range. The message, or empty.
QString valueProblem(int variable, const QString &text);

struct EnvironmentBoxes {
    QString date;
    std::array<int, kVariables> factors{}; // list positions, -1 for none
    std::array<QString, kVariables> values;
    bool operator==(const EnvironmentBoxes &) const = default;
};

struct EnvironmentOk {
    enum class Outcome { Stored, Warned, Stopped };
    Outcome outcome = Outcome::Stored;
    QString message;
    bool markDate = false;                     // the date box turns red
    std::array<bool, kVariables> markValues{}; // value boxes that hold no number
};

class EnvironmentEditor
{
public:
    EnvironmentEditor(const QSqlDatabase &db, writer::QuickState &state);
    ~EnvironmentEditor();

    platform::Status open();
    bool isOpen() const { return m_open; }
    const EnvironmentBoxes &loadedBoxes() const { return m_loaded; }
    int level() const { return m_level; }

    // OK: the first OK with an empty date warns, the next removes the modification.
    EnvironmentOk ok(const EnvironmentBoxes &boxes);
    platform::Status cancel();

private:
    QSqlDatabase m_db;
    writer::QuickState &m_state;
    std::unique_ptr<platform::db::SectionBackup> m_backup;
    writer::FactorFlags m_flagsAtOpen;
    EnvironmentBoxes m_loaded;
    qint64 m_row = 0;
    int m_level = 0;
    bool m_warned = false;
    bool m_open = false;
};

} // namespace halvo::management
