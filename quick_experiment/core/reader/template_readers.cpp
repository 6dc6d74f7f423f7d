// The template readers of the default experiment: the default records the editors copy into a
// level they create.
#include "quick_experiment/core/reader/read_support.h"

namespace halvo::reader::detail
{

using ef::LineLayout;

namespace
{

// Falls back to 0.0 when leadingNumber yields no value, so a field without a readable number ends
// up the same in the record as a written 0.
double numberOrZero(const QString &text)
{
    const Number n = leadingNumber(text);
    return n.value.value_or(0.0);
}

// The record's keys come from the layout's column entry, not from the field names passed in, so
// changing a column in the layout changes the keys that readers of the defaults must use.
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

// Both blocks add to one map, so the second line completes the record begun by the first. Every
// block value other than 1 is read with the second line's layout.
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

// Holds a single planting record: a further line overwrites the same keys.
void PlantReadDef(ReadContext &c, std::string_view line)
{
    QVariantMap &t = c.state.defaults.planting;
    const LineLayout &l = ef::plantingLine();
    setTexts(t, line, l, {"PDATE", "EDATE", "PLME", "PLDS", "PLNAME"});
    setNumbers(t, line, l,
               {"PPOP", "PPOE", "PLRS", "PLRD", "PLDP", "PLWT", "PAGE", "PENV", "PLPH", "SPRL"});
}

} // namespace halvo::reader::detail
