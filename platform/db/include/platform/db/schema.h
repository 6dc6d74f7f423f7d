#pragma once
// A database schema kept as data: tables with their typed columns and field rules, indexes and
// relations. The DDL is generated from it, so a program describes its tables once and tests can
// check the stored database against the same description.
//
// The rules are those the old engine enforced on its own, made explicit for SQLite:
//  - Text(n) holds at most n characters, Text without a size the default width;
//  - Integer is 16-bit, Long 32-bit, Byte 0..255; a number is refused in a text-less column only
//    when it cannot be stored exactly;
//  - "required" refuses Null, "zero-length not allowed" refuses "";
//  - a validation rule refuses a value and names its message ("Invalid entry.");
//  - text compares without regard to case (COLLATE NOCASE), in keys and look-ups alike;
//  - relations are foreign keys with cascaded update and refused delete.
// Every rule is a named CHECK constraint ("Table.Column:kind"), which describeRefusal() turns
// back into the program's message.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db
{

enum class ColumnType {
    Text,    // Text(n); size 0 = default width
    Memo,    // long text, no width
    Byte,    // 0..255
    Integer, // 16-bit signed
    Long,    // 32-bit signed
    Single,  // 32-bit floating point (stored as REAL)
    Double,  // 64-bit floating point
    Boolean, // Yes/No: 0 for No; 1 or -1 (the old engine's True) for Yes
    Date,    // Date/Time: ISO text "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", checked to be a real date
};

// Width of a Text column declared without a size.
constexpr int kDefaultTextWidth = 255;

// A rule a value must keep. `condition` is an SQL expression in which %1 stands for the column;
// Null passes every rule. `text` is the rule as the program shows it; `message` the program's
// message when the rule refuses a value (empty: the engine's own message is used).
struct ValidationRule {
    QString text;
    QString condition;
    QString message;
    bool isSet() const { return !condition.isEmpty(); }
};

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0; // Text only: maximum characters, 0 = kDefaultTextWidth
    bool required = false;
    bool allowZeroLength = true; // Text and Memo only
    ValidationRule rule;
    QVariant defaultValue; // invalid = no default

    int textWidth() const { return size > 0 ? size : kDefaultTextWidth; }
    bool isText() const { return type == ColumnType::Text || type == ColumnType::Memo; }
};

struct Index {
    QString name; // unique within its table only; the SQL name is "Table.Index"
    QStringList columns;
    bool unique = false;
};

// A named relation: rows of foreignTable name a row of primaryTable by the key column.
// The primary table needs a unique index on primaryColumn.
struct Relation {
    QString name;
    QString primaryTable;
    QString foreignTable;
    QString primaryColumn;
    QString foreignColumn;
    bool cascadeUpdate = true;
    bool cascadeDelete = false;
};

struct Table {
    QString name;
    QList<Column> columns;
    QList<Index> indexes;

    const Column *column(const QString &name) const; // case-insensitive; nullptr when absent
    QStringList columnNames() const;
};

struct Schema {
    QList<Table> tables;       // in the order of creation
    QList<Relation> relations; // in the order of creation and removal

    const Table *table(const QString &name) const; // case-insensitive; nullptr when absent
    const Relation *relation(const QString &name) const;
    // The relations in which `table` is the foreign (referring) table.
    QList<Relation> relationsFrom(const QString &table) const;
    // The relation from foreignTable.foreignColumn to primaryTable, or nullptr.
    const Relation *relationFor(const QString &foreignTable, const QString &foreignColumn,
                                const QString &primaryTable) const;
};

// The SQL type name of a column (INTEGER, REAL or TEXT, so Qt's models see the right types).
QString sqlTypeName(ColumnType type);

// Constraint names carried by the generated CHECKs: "Table.Column:kind".
namespace constraint
{
inline constexpr const char *kType = "type";        // wrong kind of value or out of range
inline constexpr const char *kLength = "length";    // text longer than the column
inline constexpr const char *kZeroLength = "empty"; // zero-length text where refused
inline constexpr const char *kRule = "rule";        // the column's validation rule
} // namespace constraint

// CREATE TABLE for one table, with its column rules and the foreign keys of the schema's
// relations that start from it.
QString createTableStatement(const Schema &schema, const Table &table);
// CREATE [UNIQUE] INDEX statements of one table.
QStringList createIndexStatements(const Table &table);
// Both, in order: the table, then its indexes.
QStringList createStatements(const Schema &schema, const Table &table);

// An SQL literal for a default value (numbers with '.', text quoted and escaped).
QString sqlLiteral(const QVariant &value);

} // namespace platform::db
