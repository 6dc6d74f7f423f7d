#pragma once
// Section value loaders: each reads its table (or the identification values) and leaves the
// texts one section of the experiment file prints. Every call starts from fresh values, so
// nothing of an earlier experiment reaches the next file. Problems the user must hear of are
// added to `messages`; the writer passes them on.
#include "common/experiment_tables/db/statement_cache.h"
#include "common/experiment_tables/simctl/sim_defaults.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace exptables
{

// ---------------------------------------------------------------- identification

// What the identification editor shows: the experiment's codes and name, the people, address
// and site boxes and the ten plot boxes (PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO,
// HLEN, HARM), as texts.
struct IdentificationValues {
    QString INSTE, SITEE, EXPTNO, CODE, ENAME;
    QString people, address, site;
    std::array<QString, 10> plot;
};

// Where the writer gets the identification from. The identification editor supplies its own
// (it shows edits not yet stored); until then the stored tables serve.
class IdentificationSource
{
public:
    virtual ~IdentificationSource() = default;
    virtual IdentificationValues identification() = 0;
};

// Reads the first rows of ExpDetails, GeneralInfo and PlotInfo.
class DatabaseIdentification : public IdentificationSource
{
public:
    // `statements` (may be null) keeps the statements for the next rendering.
    explicit DatabaseIdentification(QSqlDatabase db, StatementCache *statements = nullptr)
        : m_db(std::move(db)), m_statements(statements)
    {
    }
    IdentificationValues identification() override;

private:
    QSqlDatabase m_db;
    StatementCache *m_statements = nullptr;
};

struct ExpDetailsValues {
    QString INSTE, SITEE, EXPTNO, CODE, ENAME; // upper case, empty when missing
};
ExpDetailsValues PrintExpDetailSection(const IdentificationValues &id);

struct GeneralInfoValues {
    bool present = false;          // some box holds more than blanks
    QString PEOPLE, ADDRESS, SITE; // as typed; "-99" for a blank box
};
GeneralInfoValues PrintGeneralInfo(const IdentificationValues &id);

// Numbers of the plot line and the field's second line as the file gave them, by
// valueAsReadKey ("plot" or "field2", the level, the column): a value nobody changed is
// written back as it was read, a changed or new one through its field's mask.
using ValuesAsRead = QHash<QString, QString>;
QString valueAsReadKey(const char *line, int level, const QString &column);

struct PlotInfoValues {
    bool present = false;
    std::array<QString, 10> values; // final texts, in plot-line order
};
// With `masks`, a number goes through its box's mask: one decimal ("12.0", "0.3") for areas,
// lengths and the spacing, a whole number for the counts, and a blank area or length is
// "-99.0"; a value `asRead` holds (by valueAsReadKey "plot") that still reads as the stored
// one is written as the file gave it, so an unchanged file keeps its bytes.
PlotInfoValues PrintPlotData(const IdentificationValues &id, bool masks = false,
                             const ValuesAsRead *asRead = nullptr);

// ---------------------------------------------------------------- treatments

struct TreatmentRow {
    QString TRTNO, ROTNO, ROTOPT, CRPNO, TITLET;
    std::array<int, 13> levels{}; // LNCU .. LNSIM, 0 for none
};
struct TreatmentsValues {
    bool present = false;
    std::vector<TreatmentRow> rows;
};
TreatmentsValues printTreatmentData(const QSqlDatabase &db, QStringList &messages,
                                    StatementCache *statements = nullptr);

// ---------------------------------------------------------------- simulation controls

// The texts of one simulation-control level: the level and, per block, the title and values in
// the order of the block's line (see the layout).
struct SimLevel {
    QString LNSIM;
    std::array<std::vector<QString>, 10> blocks; // title first, then the values
};
struct SimulationControlValues {
    bool present = false;
    std::vector<SimLevel> levels;
};
// Levels in ascending LNSIM of SimulationControl; the rows of the nine other tables are joined
// by LNSIM (the first stored row of a level counts), and a level missing from one of them is
// written with the block's defaults. Missing values take `defaults`.
SimulationControlValues printSimData(const QSqlDatabase &db, const SimDefaults &defaults,
                                     QStringList &messages, StatementCache *statements = nullptr);

// How the quick experiment's tables give their controls: no defaults (a blank value or title is
// "-99", the automatic irrigation's amount and efficiency "1", and a level that one table lacks
// stops the writing), and columns named otherwise than the layout's (layout -> table column).
struct QuickSimRules {
    QHash<QString, QString> renamed;
};
SimulationControlValues printSimData(const QSqlDatabase &db, const QuickSimRules &rules,
                                     QStringList &messages, StatementCache *statements = nullptr);

// ---------------------------------------------------------------- level names

QString Find_FERNAME(const QSqlDatabase &db, int level, QStringList &messages);
QString Find_RESNAME(const QSqlDatabase &db, int level, QStringList &messages);
QString Find_CHNAME(const QSqlDatabase &db, int level, QStringList &messages);
QString Find_TillNAME(const QSqlDatabase &db, int level, QStringList &messages);
QString Find_EnvNAME(const QSqlDatabase &db, int level, QStringList &messages);
QString Find_HarNAME(const QSqlDatabase &db, int level, QStringList &messages);

// Plain number text: at most seven significant digits, no trailing zeros, the zero before the
// point kept ("0.5"), "." as the decimal point.
QString plainNumberText(double value);

} // namespace exptables
