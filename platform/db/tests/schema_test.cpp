/*
 * Builds a two-table schema from a description in memory, creates it in a fresh database for each
 * test, and checks that the stored tables enforce what was described. Most tests send a statement
 * through run() or insertLevel() with the schema attached, so that SQLite's error is translated
 * into a kind, a column and a message taken from the description. Others change the tables behind
 * the description's back and compare, or recreate one table. The last test needs no database and
 * covers only quoting and literals.
 */
#include "platform/db/tests/db_fixture.h"

#include "platform/db/schema.h"

using namespace platform::db;

namespace
{

// A size of 0 leaves a text column at the default width, which the Remark cases below find to be
// 255. Inside the fixture's tests the name column means the query helper of DbTest instead.
Column column(const char *name, ColumnType type, int size = 0)
{
    Column c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    return c;
}

// A small schema that carries every kind of rule once.
Schema sampleSchema()
{
    // Zero-length text is refused but Null is not, as Code is not marked required.
    Column code = column("Code", ColumnType::Text, 4);
    code.allowZeroLength = false;
    Column name = column("Name", ColumnType::Text);
    // Any insert into Level must therefore supply Name, which is why insertLevel() always does.
    name.required = true;
    Column depth = column("Depth", ColumnType::Single);
    // A rule holds the wording shown to people, the SQL condition with %1 standing for the column,
    // and the message for a refusal.
    depth.rule = {QStringLiteral("BETWEEN 0 AND 99 or -99"),
                  QStringLiteral("%1 BETWEEN 0 AND 99 OR %1 = -99"),
                  QStringLiteral("Invalid entry.")};
    Column ph = column("PH", ColumnType::Single);
    // With an empty message the refusal is worded from the first part, so it ends in "< 14".
    ph.rule = {QStringLiteral("< 14"), QStringLiteral("%1 < 14"), QString()};
    Column count = column("Count", ColumnType::Integer);
    count.defaultValue = 7;
    Column note = column("Note", ColumnType::Text, 10);
    // The apostrophe makes the default pass through literal quoting when the table is created.
    note.defaultValue = QStringLiteral("it's");

    // The true on an index makes it unique. LNIndex needs that here, because SQLite accepts a
    // foreign key only against a primary key or a unique index.
    Table level{QStringLiteral("Level"),
                {column("LN", ColumnType::Integer), code, name, depth, ph, count, note,
                 column("Big", ColumnType::Long), column("Flag", ColumnType::Boolean),
                 column("Small", ColumnType::Byte), column("Remark", ColumnType::Text),
                 column("Seen", ColumnType::Date)},
                {Index{QStringLiteral("LNIndex"), {QStringLiteral("LN")}, true},
                 Index{QStringLiteral("CodeIndex"), {QStringLiteral("Code")}, true}}};
    // The index name repeats the one on Level on purpose. SQLite keeps index names per database,
    // so the two can exist together only under qualified names.
    Table use{QStringLiteral("Use"),
              {column("Id", ColumnType::Integer), column("LN", ColumnType::Integer)},
              {Index{QStringLiteral("LNIndex"), {QStringLiteral("LN")}, false}}};
    Schema s;
    // Tests reach these by position: tables[0] is Level and tables[1] is Use.
    s.tables = {level, use};
    Relation r;
    r.name = QStringLiteral("LevelUse");
    r.primaryTable = QStringLiteral("Level");
    r.foreignTable = QStringLiteral("Use");
    r.primaryColumn = r.foreignColumn = QStringLiteral("LN");
    s.relations = {r};
    return s;
}

} // namespace

class SchemaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        schema = sampleSchema();
        const platform::Status st = createSchema(db, schema);
        ASSERT_TRUE(st.ok) << st.message.toStdString();
    }
    // Inserts a row with Name set to 'x' and one other column. The column name is put into the SQL
    // text while the value is bound, so column must be a plain identifier other than Name. Passing
    // the schema lets the refusal carry the described message.
    Refusal insertLevel(const QString &column, const QVariant &value)
    {
        return run(QStringLiteral("INSERT INTO Level (Name, %1) VALUES ('x', ?)").arg(column),
                   {value}, &schema);
    }
    Schema schema;
};

TEST_F(SchemaTest, TablesAndIndexesFollowTheDescription)
{
    EXPECT_EQ(tableColumns(db, QStringLiteral("Level")), schema.tables[0].columnNames());
    // Index names repeat across tables; both exist under their table-qualified SQL names.
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                    "AND name LIKE '%.LNIndex' ORDER BY name")),
              (QVariantList{QStringLiteral("Level.LNIndex"), QStringLiteral("Use.LNIndex")}));
    EXPECT_TRUE(run(QStringLiteral("INSERT INTO Level (Name) VALUES ('x')")).kind ==
                RefusalKind::None);
    // Only Name was given, so both parts come from the defaults, and the apostrophe in Note has
    // survived.
    EXPECT_EQ(column(QStringLiteral("SELECT Count || '|' || Note FROM Level")),
              QVariantList{QStringLiteral("7|it's")});
}

struct RuleCase {
    const char *name;
    const char *column;
    QVariant value;
    RefusalKind expected;
    const char *message; // expected message, or nullptr when only the kind matters
};

TEST_F(SchemaTest, FieldRulesAcceptAndRefuseWithTheirMessages)
{
    // The cases share one table and accepted rows stay, so accepted values of LN and Code must
    // differ from each other or the unique indexes would refuse them; Nulls do not collide there.
    // Bounds are tried on both sides: LN takes 32767 and refuses 32768, and Big refuses
    // 2147483648, one past the 32-bit maximum. The cast comes before the shift so that this value
    // is computed in 64 bits. For Depth, -99 passes through the second half of the rule, while
    // 99.5 meets neither half.
    const RuleCase cases[] = {
        {"text at its width", "Code", QStringLiteral("ABCD"), RefusalKind::None, nullptr},
        {"text beyond its width", "Code", QStringLiteral("ABCDE"), RefusalKind::TooLong,
         "The text is too long for Level.Code (at most 4 characters)."},
        {"zero-length where refused", "Code", QStringLiteral(""), RefusalKind::ZeroLength,
         "Level.Code cannot be a zero-length string."},
        {"null passes every rule", "Code", QVariant(), RefusalKind::None, nullptr},
        {"default width holds 255", "Remark", QString(255, QLatin1Char('x')), RefusalKind::None,
         nullptr},
        {"default width ends at 255", "Remark", QString(256, QLatin1Char('x')),
         RefusalKind::TooLong, nullptr},
        {"integer upper bound", "LN", 32767, RefusalKind::None, nullptr},
        {"integer beyond 16 bits", "LN", 32768, RefusalKind::WrongType,
         "The value does not fit Level.LN: it takes a whole number from -32768 to 32767."},
        {"integer lower bound", "LN", -32768, RefusalKind::None, nullptr},
        {"integer from digits", "LN", QStringLiteral("12"), RefusalKind::None, nullptr},
        {"integer from a fraction", "LN", 2.5, RefusalKind::WrongType, nullptr},
        {"long beyond 16 bits", "Big", 100000, RefusalKind::None, nullptr},
        {"long beyond 32 bits", "Big", qlonglong(1) << 31, RefusalKind::WrongType, nullptr},
        {"byte", "Small", 256, RefusalKind::WrongType, nullptr},
        {"boolean true of old", "Flag", -1, RefusalKind::None, nullptr},
        {"boolean other", "Flag", 2, RefusalKind::WrongType, nullptr},
        {"single from text", "Depth", QStringLiteral("abc"), RefusalKind::WrongType, nullptr},
        {"rule lower end", "Depth", 0, RefusalKind::None, nullptr},
        {"rule upper end", "Depth", 99, RefusalKind::None, nullptr},
        {"rule missing value", "Depth", -99, RefusalKind::None, nullptr},
        {"rule broken", "Depth", 99.5, RefusalKind::ValidationRule, "Invalid entry."},
        {"date", "Seen", QStringLiteral("2024-02-29"), RefusalKind::None, nullptr},
        {"date and time", "Seen", QStringLiteral("2024-02-29 10:30:00"), RefusalKind::None,
         nullptr},
        {"date that is no day", "Seen", QStringLiteral("2023-02-29"), RefusalKind::WrongType,
         "The value does not fit Level.Seen: it takes a date (yyyy-MM-dd)."},
        {"date in another form", "Seen", QStringLiteral("2/1/1999"), RefusalKind::WrongType,
         nullptr},
        {"rule without message", "PH", 14, RefusalKind::ValidationRule,
         "The value of Level.PH breaks its validation rule: < 14."},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Refusal r = insertLevel(QString::fromLatin1(c.column), c.value);
        // The casts to int let a failure print both kinds as plain numbers.
        EXPECT_EQ(int(r.kind), int(c.expected)) << r.message.toStdString();
        // A null message leaves the wording unchecked, and the kind alone decides the case.
        if (c.message) {
            EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        }
    }
}

TEST_F(SchemaTest, RequiredDuplicateAndCaseInsensitiveKeys)
{
    // Name is left out and has no default, so it would be Null. The row is refused, and 'A' is not
    // stored.
    Refusal r = run(QStringLiteral("INSERT INTO Level (Code) VALUES ('A')"), {}, &schema);
    EXPECT_EQ(r.kind, RefusalKind::Required);
    EXPECT_EQ(r.column, QStringLiteral("Name"));

    EXPECT_EQ(insertLevel(QStringLiteral("Code"), QStringLiteral("abc")).kind, RefusalKind::None);
    // Keys compare without regard to case, as text always did.
    r = insertLevel(QStringLiteral("Code"), QStringLiteral("ABC"));
    // 'ABC' meets the stored 'abc' in the unique index on Code. The refusal has to name the table
    // and column so that a caller can point at the field.
    EXPECT_EQ(r.kind, RefusalKind::DuplicateKey);
    EXPECT_EQ(r.table, QStringLiteral("Level"));
    EXPECT_EQ(r.column, QStringLiteral("Code"));
    // A third spelling finds exactly one row: lookups ignore case as well, and the refused row was
    // not kept.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM Level WHERE Code = 'Abc'")),
              QVariantList{1});
}

TEST_F(SchemaTest, StoredTablesAreCheckedAgainstTheDescription)
{
    // A freshly created schema must show no difference, or the list expected further down would
    // prove nothing.
    EXPECT_EQ(schemaDifferences(db, schema), QStringList());

    // The stored name contains a dot, so it has to be quoted as one identifier.
    ASSERT_TRUE(exec(db, QStringLiteral("DROP INDEX \"Level.CodeIndex\"")).ok);
    // Same name and column as before, but without UNIQUE, which is enough for the index to be
    // reported as different.
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE INDEX \"Level.CodeIndex\" ON Level (Code)")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("DROP TABLE Use")).ok);
    // Dropping Use took its index along. The new table has its columns in reverse order and
    // neither index nor foreign key, which accounts for the three entries about Use.
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE Use (LN INTEGER, Id INTEGER)")).ok);
    EXPECT_EQ(
        schemaDifferences(db, schema),
        (QStringList{"Level: index CodeIndex differs",
                     "Use: columns (LN INTEGER, Id INTEGER), described (Id INTEGER, LN "
                     "INTEGER)",
                     "Use: index LNIndex missing", "Use: relation LevelUse missing or different"}));
}

TEST_F(SchemaTest, TriggerRefusalsMapLikeRules)
{
    // The raised text names a table, a column and the word rule, and is mapped to that column's
    // validation rule. The limit of 50 lies below the 99 of the column's own rule, so a value
    // between them can be refused by the trigger alone.
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TRIGGER depth_rule BEFORE UPDATE OF Depth ON Level "
                                        "WHEN NEW.Depth > 50 BEGIN "
                                        "SELECT RAISE(ABORT, 'Level.Depth:rule'); END"))
                    .ok);
    // The trigger watches updates only, so 60 can be inserted. The row is also needed later, as
    // row triggers do not fire on an empty table.
    ASSERT_EQ(insertLevel(QStringLiteral("Depth"), 60).kind, RefusalKind::None);
    // 70 satisfies the column's own rule, so the refusal comes from the trigger, yet the message
    // is the one described for Depth.
    Refusal r = run(QStringLiteral("UPDATE Level SET Depth = 70"), {}, &schema);
    EXPECT_EQ(r.kind, RefusalKind::ValidationRule);
    EXPECT_EQ(r.message, QStringLiteral("Invalid entry."));

    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TRIGGER other BEFORE DELETE ON Level BEGIN "
                                        "SELECT RAISE(ABORT, 'Levels are kept.'); END"))
                    .ok);
    // This raised text does not follow the table and column form, so it is passed on unchanged
    // under the kind Other.
    r = run(QStringLiteral("DELETE FROM Level"), {}, &schema);
    EXPECT_EQ(r.kind, RefusalKind::Other);
    EXPECT_EQ(r.message, QStringLiteral("Levels are kept."));
}

TEST_F(SchemaTest, RecreateTableGivesTheSameEmptyTable)
{
    // LN stays Null in this row, so the foreign key asks for no matching level.
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO Use (Id) VALUES (1)")).kind == RefusalKind::None);
    ASSERT_TRUE(recreateTable(db, schema, QStringLiteral("Use")).ok);
    EXPECT_EQ(rowCount(db, QStringLiteral("Use")), 0);
    EXPECT_EQ(tableColumns(db, QStringLiteral("Use")), schema.tables[1].columnNames());
    // SQLite lists one row per foreign key column, so a count of 1 shows that the relation was
    // created again with the table.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('Use')")),
              QVariantList{1});
    // A name absent from the description has nothing to be created from and must be reported as a
    // failure.
    EXPECT_FALSE(recreateTable(db, schema, QStringLiteral("Nowhere")).ok);
}

TEST(SchemaText, QuotingAndLiterals)
{
    // Identifiers double the double quote and literals the single one: a"b becomes "a""b", while
    // O'Neil becomes 'O''Neil'.
    EXPECT_EQ(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(sqlLiteral(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(sqlLiteral(0.5), QStringLiteral("0.5"));
    // An invalid variant gives the bare keyword; in quotes it would be a four-letter text.
    EXPECT_EQ(sqlLiteral(QVariant()), QStringLiteral("NULL"));
}
