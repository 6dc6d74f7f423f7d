/*
 * Looks up parts of a database schema by name and turns that schema into the SQLite statements
 * that create its tables and indexes. createStatements() puts the output of createTableStatement()
 * before that of createIndexStatements(), since an index needs its table. Each column becomes a
 * definition whose declared type gives SQLite's loose conversion and whose named CHECK constraints
 * then refuse what did not convert. Foreign keys come from the schema's relations rather than from
 * the table, so a table's statement depends on both arguments. Nothing here runs SQL; the
 * functions only build text or search lists.
 */
#include "platform/db/schema.h"

#include "platform/db/database.h"

#include <QLocale>

namespace platform::db
{

namespace
{

// Names of tables, columns and relations match whatever their case, as the engine's did.
template <typename Item> const Item *findByName(const QList<Item> &items, const QString &name)
{
    // The first match wins, and the result points into the list itself, so it is good only while
    // that list lives and is not changed. Callers must expect null for an unknown name.
    for (const Item &item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

} // namespace

const Column *Table::column(const QString &columnName) const
{
    return findByName(columns, columnName);
}

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column &c : columns)
        names << c.name;
    return names;
}

const Table *Schema::table(const QString &name) const
{
    return findByName(tables, name);
}

const Relation *Schema::relation(const QString &name) const
{
    return findByName(relations, name);
}

// Gives copies of the relations in which this table is the child, the side that carries the
// foreign key. The result is empty for a table that refers to no other.
QList<Relation> Schema::relationsFrom(const QString &table) const
{
    QList<Relation> result;
    for (const Relation &r : relations)
        if (r.foreignTable.compare(table, Qt::CaseInsensitive) == 0)
            result << r;
    return result;
}

// The primary column takes no part in the match. If two relations join the same foreign column to
// the same primary table, the first in the list is returned.
const Relation *Schema::relationFor(const QString &foreignTable, const QString &foreignColumn,
                                    const QString &primaryTable) const
{
    for (const Relation &r : relations)
        if (r.foreignTable.compare(foreignTable, Qt::CaseInsensitive) == 0 &&
            r.foreignColumn.compare(foreignColumn, Qt::CaseInsensitive) == 0 &&
            r.primaryTable.compare(primaryTable, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// The declared type sets the column's affinity, which typeCondition() relies on. An INTEGER column
// turns the text "12" into 12 but keeps 3.5 as a real and "abc" as text, and a REAL column stores
// 3 as 3.0.
QString sqlTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Date:
        return QStringLiteral("TEXT");
    case ColumnType::Single:
    case ColumnType::Double:
        return QStringLiteral("REAL");
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::Boolean:
        return QStringLiteral("INTEGER");
    }
    // Reached only by a value outside the enumerators above. With no default label, a compiler can
    // warn when a new type is left out of the switch.
    return QStringLiteral("TEXT");
}

// Writes a value as SQL text, for places such as a DEFAULT clause where no parameter can be bound.
QString sqlLiteral(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // The C locale keeps the decimal point a point whatever the user's settings, and 17
        // significant digits are enough for a double to read back as the same number.
        return QLocale::c().toString(value.toDouble(), 'g', 17);
    default: {
        QString text = value.toString();
        // A quote inside an SQL string is written twice: O'Brien becomes 'O''Brien'. Without this
        // the literal would end at the name's own quote.
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

namespace
{

// The name has the form table.column:kind and is quoted as a whole, so the dot and colon are part
// of one identifier. SQLite gives a named CHECK's name in its error message, which tells which
// column and which rule refused a value.
QString constraintName(const Table &t, const Column &c, const char *kind)
{
    return quoteIdentifier(t.name + QLatin1Char('.') + c.name + QLatin1Char(':') +
                           QLatin1String(kind));
}

// The CHECK that keeps a value within what the column's type can hold. Affinity has already
// turned "12" into 12 and 3.0 into 3 by the time it runs, so only values that cannot be
// stored exactly are refused.
QString typeCondition(const QString &q, ColumnType type)
{
    // The typeof test matters as much as the range. In a Byte column 256 fails the range, while
    // 3.5 lies within it but stays a real and fails typeof.
    switch (type) {
    case ColumnType::Byte:
        return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN 0 AND 255").arg(q);
    case ColumnType::Integer:
        return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN -32768 AND 32767").arg(q);
    case ColumnType::Long:
        return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 2147483647")
            .arg(q);
    // Both 1 and -1 are accepted as true.
    case ColumnType::Boolean:
        return QStringLiteral("typeof(%1) = 'integer' AND %1 IN (0, 1, -1)").arg(q);
    case ColumnType::Single:
        return QStringLiteral("typeof(%1) = 'real' AND abs(%1) <= 3.402823466e38").arg(q);
    case ColumnType::Double:
        return QStringLiteral("typeof(%1) = 'real'").arg(q);
    case ColumnType::Text:
    case ColumnType::Memo:
        return QStringLiteral("typeof(%1) = 'text'").arg(q);
    // Two spellings pass: a date alone, and a date with a time to the second after a space.
    // "2026-02-30" comes back as "2026-03-02", so it equals neither form and is refused.
    case ColumnType::Date:
        // date() passes "2026-02-30" through unchanged; a round trip through the day number
        // normalises it, so only a real date reads back equal.
        // A text that is no date at all gives Null there, which a CHECK would let pass.
        return QStringLiteral("typeof(%1) = 'text' AND coalesce(date(julianday(%1)) = %1 OR "
                              "datetime(julianday(%1)) = %1, 0)")
            .arg(q);
    }
    return {};
}

QString columnDefinition(const Table &t, const Column &c)
{
    const QString q = quoteIdentifier(c.name);
    QStringList parts{q, sqlTypeName(c.type)};
    // Comparisons, sorting and indexes on the column then ignore the case of ASCII letters, so a
    // unique index takes "ab" and "AB" as duplicates.
    if (c.isText())
        parts << QStringLiteral("COLLATE NOCASE");
    if (c.required)
        parts << QStringLiteral("NOT NULL");
    // An invalid variant means no DEFAULT clause at all, whereas a valid one holding null writes
    // DEFAULT NULL.
    if (c.defaultValue.isValid())
        parts << QStringLiteral("DEFAULT ") + sqlLiteral(c.defaultValue);

    // Each condition lets Null through, so NOT NULL alone decides whether a value may be missing.
    // The three texts go into one arg() call, which fills the places in a single pass; a percent
    // sign within the condition is therefore not taken for a placeholder.
    auto check = [&](const char *kind, const QString &condition) {
        parts << QStringLiteral("CONSTRAINT %1 CHECK (%2 IS NULL OR (%3))")
                     .arg(constraintName(t, c, kind), q, condition);
    };
    check(constraint::kType, typeCondition(q, c.type));
    // Only Text has a width limit; Memo gets the type check without one. SQLite's length() counts
    // characters of a text, not bytes.
    if (c.type == ColumnType::Text)
        check(constraint::kLength, QStringLiteral("length(%1) <= %2").arg(q).arg(c.textWidth()));
    if (c.isText() && !c.allowZeroLength)
        check(constraint::kZeroLength, QStringLiteral("length(%1) > 0").arg(q));
    // The rule's condition uses %1 for the column, as often as it likes. A plain replace leaves
    // other percent signs alone, such as those of a LIKE pattern.
    if (c.rule.isSet())
        check(constraint::kRule, QString(c.rule.condition).replace(QStringLiteral("%1"), q));
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString createTableStatement(const Schema &schema, const Table &table)
{
    QStringList items;
    for (const Column &c : table.columns)
        items << columnDefinition(table, c);
    // SQLite accepts a reference to a table that does not exist yet, so tables may be created in
    // any order. No PRIMARY KEY is written here, so the primary column needs a unique index from
    // its own table's index list before the foreign key can be enforced.
    for (const Relation &r : schema.relationsFrom(table.name)) {
        items << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON UPDATE %5 "
                                "ON DELETE %6")
                     .arg(quoteIdentifier(r.name), quoteIdentifier(r.foreignColumn),
                          quoteIdentifier(r.primaryTable), quoteIdentifier(r.primaryColumn),
                          r.cascadeUpdate ? QStringLiteral("CASCADE") : QStringLiteral("NO ACTION"),
                          r.cascadeDelete ? QStringLiteral("CASCADE")
                                          : QStringLiteral("NO ACTION"));
    }
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)")
        .arg(quoteIdentifier(table.name), items.join(QStringLiteral(",\n    ")));
}

QStringList createIndexStatements(const Table &table)
{
    QStringList statements;
    for (const Index &i : table.indexes) {
        QStringList cols;
        for (const QString &c : i.columns)
            cols << quoteIdentifier(c);
        // Index names share one namespace across a SQLite database, so the table's name goes in
        // front; two tables may then each have an index of the same short name.
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(),
                               quoteIdentifier(table.name + QLatin1Char('.') + i.name),
                               quoteIdentifier(table.name), cols.join(QStringLiteral(", ")));
    }
    return statements;
}

QStringList createStatements(const Schema &schema, const Table &table)
{
    return QStringList{createTableStatement(schema, table)} + createIndexStatements(table);
}

} // namespace platform::db
