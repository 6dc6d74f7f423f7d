// The template readers of the default experiment: the default records the editors copy into a
// level they create.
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

void FieldReadDef(ReadContext &c, std::string_view line, int block)
{
    QVariantMap &t = c.state.defaults.field;
    if (block == 1) {
        const LineLayout &l = ef::fieldLine1();
        setTexts(t, line, l, {"ID_FIELD", "WSTA", "FLDT", "FLST", "SLTX", "ID_SOIL", "FLNAME"});
        setNumbers(t, line, l, {"FLSA", "FLOB", "FLDD", "FLDS", "SLDP"});
    } else {
        setNumbers(t, line, ef::fieldLine2(),
                   {"XCRD", "YCRD", "ELEV", "AREA", "SLEN", "FLWR", "SLAS"});
    }
}

void PlantReadDef(ReadContext &c, std::string_view line)
{
    QVariantMap &t = c.state.defaults.planting;
    const LineLayout &l = ef::plantingLine();
    setTexts(t, line, l, {"PDATE", "EDATE", "PLME", "PLDS", "PLNAME"});
    setNumbers(t, line, l,
               {"PPOP", "PPOE", "PLRS", "PLRD", "PLDP", "PLWT", "PAGE", "PENV", "PLPH", "SPRL"});
}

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

} // namespace halvo::reader::detail
