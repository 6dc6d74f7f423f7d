// The template readers of the default experiment: the default records the editors copy into a
// level they create, and the simulation-control and automatic-management rows, which only the
// default experiment gives.
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/reader/read_support.h"

#include "experiment_builder/core/expread/layout_columns.h"

namespace halvo::reader::detail
{

namespace er = ostrel::expread;
using ef::LineLayout;

namespace
{

double numberOrZero(const QString &text)
{
    const Number n = leadingNumber(text);
    return n.value.value_or(0.0);
}

// The value's own columns as they stand, blanks kept.
QString rawValue(std::string_view line, const LineLayout &l, const char *name)
{
    const er::Columns at = er::valueColumns(l, name);
    return columns(line, at.start, at.width);
}

void setTexts(QVariantMap &record, std::string_view line, const LineLayout &l,
              std::initializer_list<const char *> names)
{
    for (const char *name : names)
        record[QString::fromLatin1(l.field(name).column)] = fieldValue(line, l, name);
}

void setNumbers(QVariantMap &record, std::string_view line, const LineLayout &l,
                std::initializer_list<const char *> names)
{
    for (const char *name : names)
        record[QString::fromLatin1(l.field(name).column)] = numberOrZero(fieldValue(line, l, name));
}

} // namespace

void IrrigationReadDef(ReadContext &c, std::string_view line)
{
    QVariantMap &t = c.state.defaults.irrigation;
    const LineLayout &l = ef::irrigationLevelLine();
    setTexts(t, line, l, {"IOFF", "IAME", "IRNAME"});
    setNumbers(t, line, l, {"EFIR", "IDEP", "ITHR", "IEPT", "IAMT"});
}

void IrrigDatesReadDef(ReadContext &c, std::string_view line)
{
    QVariantMap &t = c.state.defaults.irrigApplication;
    const LineLayout &l = ef::irrigationApplicationLine(true);
    setTexts(t, line, l, {"IDATE", "IROP"});
    setNumbers(t, line, l, {"IRVAL", "IIRV"});
}

void FertilizerReadDef(ReadContext &c, std::string_view line)
{
    QVariantMap &t = c.state.defaults.fertilizer;
    const LineLayout &l = ef::fertilizerLine();
    setTexts(t, line, l, {"FDATE", "FMCD", "FACD", "FERNAME"});
    setNumbers(t, line, l, {"FDEP", "FAMN", "FAMP", "FAMK", "FAMC", "FAMO"});
    t[QStringLiteral("FOCOD")] = rawValue(line, l, "FOCD");
}

void EnvironModReadDef(ReadContext &c, std::string_view line)
{
    QVariantMap &t = c.state.defaults.environMod;
    const LineLayout &l = ef::environmentLine();
    t[QStringLiteral("WMDATE")] = rawValue(line, l, "ODATE");
    for (const char *code :
         {"DAYFAC", "RADFAC", "TXFAC", "TMFAC", "PRCFAC", "CO2FAC", "DPTFAC", "WNDFAC"})
        t[QString::fromLatin1(code)] = rawValue(line, l, code);
    setNumbers(t, line, l, {"EDAY", "ERAD", "EMAX", "EMIN", "ERAIN", "ECO2", "EDEW", "EWIND"});
    setTexts(t, line, l, {"ENVNAME"});
}

void HarvestReadDef(ReadContext &c, std::string_view line)
{
    QVariantMap &t = c.state.defaults.harvest;
    const LineLayout &l = ef::harvestLine();
    setTexts(t, line, l, {"HDATE", "HSTG", "HCOM", "HSIZE", "HNAME"});
    setNumbers(t, line, l, {"HPC", "HBPC"});
}

void simulationRowReadDef(ReadContext &c, std::string_view line, const LineLayout &l)
{
    static const std::map<std::string, QString> tables{
        {"simGeneral", QStringLiteral("SimulationControl")},
        {"simOptions", QStringLiteral("SimulationControlOptions")},
        {"simMethods", QStringLiteral("SimulationControlMethods")},
        {"simManagement", QStringLiteral("SimulationControlManagement")},
        {"simOutputs", QStringLiteral("SimulationControlOutputs")},
        {"autoPlanting", QStringLiteral("AutoManagementPlanting")},
        {"autoIrrigation", QStringLiteral("AutoManagementIrrigation")},
        {"autoNitrogen", QStringLiteral("AutoManagementNitrogen")},
        {"autoResidues", QStringLiteral("AutoManagementResidues")},
        {"autoHarvest", QStringLiteral("AutoManagementHarvest")},
    };
    const QString table = tables.at(l.id);
    const platform::db::Table *schemaTable = db::schema().table(table);
    auto &r = c.row(table);
    for (const ef::Field &f : l.fields) {
        QString column = QString::fromLatin1(f.column);
        // The verbose-output switch is kept in the column the program has always used.
        if (column == QLatin1String("VBOSE"))
            column = QStringLiteral("IDETL");
        const platform::db::Column *sc = schemaTable->column(column);
        if (!sc)
            continue; // a column of the full layout that the quick experiment does not keep
        const QString name = QString::fromLatin1(f.name);
        QString value = fieldValue(line, l, f.name);
        if (column == QLatin1String("NYRS") || column == QLatin1String("NREPSQ") ||
            column == QLatin1String("FROP")) {
            // Counts and the output interval take their last two columns (100 reads as 0).
            const er::Columns at = er::valueColumns(f);
            value = columns(line, at.start + at.width - 2, 2).trimmed();
        } else if (column == QLatin1String("NSWIT") && value.isEmpty()) {
            value = QStringLiteral("1");
        } else if (column == QLatin1String("MESOM") && value.isEmpty()) {
            value = QStringLiteral("G");
        } else if (column == QLatin1String("YRSIM") && !c.state.filePlantingDate.isEmpty()) {
            value = c.state.filePlantingDate;
        } else if (column == QLatin1String("IHARI")) {
            value = QStringLiteral("M"); // Open and Save set it by the harvest
        }
        QVariant stored;
        const bool leading = column == QLatin1String("EFFIRR") ||
                             column == QLatin1String("HDLAY") || column == QLatin1String("HPP") ||
                             column == QLatin1String("HRP");
        if (leading) {
            const double v = numberOrZero(value);
            stored = sc->isText() ? QVariant(QString::number(v, 'g', 7)) : QVariant(v);
        } else if (sc->type == platform::db::ColumnType::Integer) {
            const std::optional<int> v = levelNumber(value);
            if (!v) {
                c.drop(name + QStringLiteral(" is not a whole number"));
                return;
            }
            stored = *v;
        } else if (sc->isText()) {
            stored = value;
        } else {
            const std::optional<double> v = wholeNumber(value);
            if (!v) {
                c.drop(name + QStringLiteral(" is not a number"));
                return;
            }
            stored = *v;
        }
        if (sc->isText() && stored.toString().size() > sc->textWidth()) {
            c.drop(name + QStringLiteral(" is too long"));
            return;
        }
        r.set(column, stored);
    }
    c.store(r);
}

} // namespace halvo::reader::detail
