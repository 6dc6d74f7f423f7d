#pragma once
// How a station table's fields are shown and what a typed value may be: the date centred as
// day, short month and year; each weather value with one decimal in a column six characters
// wide, between -99 (missing) and the largest value an import takes; each flag two characters
// wide under a blank heading, a blank in a new record. Fields are known by their names.
#include <QString>
#include <QVariant>

namespace skyrel
{

struct FieldFormat {
    enum class Kind { Date, Value, Flag, Other };
    Kind kind = Kind::Other;
    QString heading;                 // the column heading: the field's name, a blank for a flag
    int width = 0;                   // characters shown; 0: as wide as the view makes it
    double minimum = 0, maximum = 0; // a value's limits
};

// The format of the station table field of that name (compared without regard to case).
FieldFormat fieldFormat(const QString &field, double maxImportValue);

// A value's display text ("##0.0": one decimal, halves away from zero, at least one digit
// before the point); blank for an empty field.
QString valueDisplayText(const QVariant &value);

// Reads a typed value of a Value field into value (an empty text: a missing value, null).
// Returns the refusal shown to the user, empty when the value is taken.
QString refuseTypedValue(const FieldFormat &format, const QString &field, const QString &typed,
                         QVariant &value);

} // namespace skyrel
