#include "quick_experiment/core/reader/read_support.h"

#include "platform/fixed_format.h"
#include "platform/rounding.h"
#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/db/kept_statements.h"
#include "quick_experiment/core/db/schema.h"

#include "common/experiment_tables/db/temp_database.h"
#include "formats/experiment/field_rules.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/fixed_format.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <string>

namespace halvo::reader::detail
{

namespace er = exptables;

platform::Status loadLines(const QString &path, std::vector<Line> &lines)
{
    QByteArray bytes;
    if (platform::Status s = platform::readFileBytes(path, bytes); !s) {
        lines.clear();
        return s;
    }
    linesOf(bytes, lines);
    return {};
}

void linesOf(const QByteArray &bytes, std::vector<Line> &lines)
{
    // Each line copied only when it is not blank, into a string the vector holds already when
    // it has one, so a vector kept from one read to the next reuses its room.
    lines.reserve(static_cast<size_t>(bytes.count('\n') + 1));
    size_t count = 0;
    int number = 0;
    platform::forEachLine(bytes.constData(), static_cast<size_t>(bytes.size()),
                          [&](const char *first, size_t length) {
                              ++number;
                              const std::string_view l(first, length);
                              if (l.find_first_not_of(" \t") == std::string_view::npos)
                                  return;
                              if (count < lines.size()) {
                                  lines[count].text.assign(l);
                                  lines[count].number = number;
                              } else {
                                  lines.push_back({std::string(l), number});
                              }
                              ++count;
                          });
    lines.resize(count);
}

std::string markerKey(std::string_view line)
{
    return platform::fixed::trimmed(platform::fixed::columns(line, 1, 8), " \t",
                                    platform::fixed::Ends::Right);
}

bool startsWith(std::string_view line, std::string_view prefix)
{
    return line.substr(0, prefix.size()) == prefix;
}

bool isNoteLine(std::string_view line)
{
    return expfile::isCommentLine(line);
}

void appendNote(QString &notes, const QString &text)
{
    if (!notes.isEmpty())
        notes += QStringLiteral("\r\n");
    notes += text;
}

QString fieldValue(std::string_view line, const ef::LineLayout &layout, const char *name)
{
    return fieldValue(line, layout.field(name));
}

QString fieldValue(std::string_view line, const ef::Field &field)
{
    // The field's columns as the layout takes them, without the blanks around them: a byte is a
    // blank when its Latin-1 character is one. The file's text is Windows-1252.
    // A line that ends before the field gives an empty text (not a null one).
    const size_t from = static_cast<size_t>(field.start - 1);
    const size_t count = field.width == 0 ? std::string_view::npos
                         : field.runOn > field.window
                             ? static_cast<size_t>(field.width - field.window + field.runOn)
                             : static_cast<size_t>(field.width);
    std::string_view text = from < line.size() ? line.substr(from, count) : std::string_view();
    // The bytes whose Latin-1 character is white space: tab to CR, the blank, NEL, no-break space.
    static constexpr std::string_view Latin1Blanks = "\t\n\v\f\r \x85\xA0";
    return platform::fromCp1252(platform::fixed::trimmedView(text, Latin1Blanks));
}

QString cutText(const QString &text, qsizetype width)
{
    return text.left(width).trimmed();
}

Number leadingSingleNumber(const QString &text)
{
    Number n;
    const QString trimmed = text.trimmed();
    n.blank = trimmed.isEmpty();
    const double v = expfile::fieldNumber(trimmed.toLatin1().toStdString());
    if (std::isfinite(v) && expfile::fitsSingle(v))
        n.value = v;
    return n;
}

std::optional<double> wholeNumber(const QString &text)
{
    const std::string t = text.trimmed().toLatin1().toStdString();
    if (t.empty() || !expfile::numericTest(t))
        return std::nullopt;
    const double v = expfile::fieldNumber(t);
    if (!std::isfinite(v) || !expfile::fitsSingle(v))
        return std::nullopt;
    return v;
}

std::optional<int> levelNumber(const QString &text)
{
    const std::optional<double> v = wholeNumber(text);
    if (!v)
        return std::nullopt;
    return expfile::toInt16(platform::roundHalfEven(*v, 0));
}

namespace
{

// A date written as YYDDD or YYYYDDD (a four-character one having lost its leading 0) whose day
// its year does not have. Other texts (a count of days, -99) are left to the conversion.
bool noDayOfItsYear(const QString &fileDate)
{
    std::string t = fileDate.trimmed().toLatin1().toStdString();
    if (t.size() == 4)
        t.insert(0, 1, '0');
    if ((t.size() != 5 && t.size() != 7) ||
        !std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return false;
    int year = 0, day = 0;
    return platform::rows::dayOfYear(t, year, day) != platform::rows::Field::Value;
}

} // namespace

ReadDate readDate(ReadContext &c, const char *column, const QString &fileDate)
{
    if (noDayOfItsYear(fileDate))
        c.drop(QStringLiteral("%1: \"%2\" is no day of its year; it is kept as written and "
                              "shows no date")
                   .arg(QLatin1String(column), fileDate.trimmed()));
    return readDate(fileDate);
}

ReadDate readDate(const QString &fileDate)
{
    ReadDate d;
    if (noDayOfItsYear(fileDate))
        return d;
    const dates::FileDate converted = dates::ConvertFileXDate(fileDate);
    if (converted.isDate() && converted.date.isValid()) {
        d.isDate = true;
        d.shortText = converted.text;
        d.date = converted.date;
        d.order = static_cast<double>(dates::daysFromToday(converted.date));
    }
    return d;
}

ReadContext::ReadContext(const QSqlDatabase &database, writer::QuickState &s, ReadReport &r,
                         QString file)
    : db(database), state(s), report(r), path(std::move(file))
{
}

namespace
{

// The prepared inserts of one connection. Every read adds rows to the same few tables and
// reads the builder's tables with the same queries, and preparing a statement (an insert into a
// table with many rules above all) costs more than the rows a read adds; so each is prepared
// once per connection and thread and kept while that connection lives.
using ConnectionInserts = std::map<QString, std::unique_ptr<TableInsert>>;

} // namespace

TableInsert::TableInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns)
    : m_table(table), m_columns(columns),
      m_insert(db, platform::db::insertStatement(table, columns))
{
    m_values.resize(columns.size());
    if (!m_insert.statement.isValid())
        throw er::ReadFailure{QStringLiteral("Table %1 cannot be written: %2")
                                  .arg(table, m_insert.statement.error())};
}

int TableInsert::indexOf(const QString &column) const
{
    const int i = static_cast<int>(m_columns.indexOf(column));
    if (i < 0)
        throw er::ReadFailure{
            QStringLiteral("Item not found in this collection: %1.%2").arg(m_table, column)};
    return i;
}

int TableInsert::indexOf(QLatin1StringView column) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == column)
            return static_cast<int>(i);
    throw er::ReadFailure{
        QStringLiteral("Item not found in this collection: %1.%2").arg(m_table, QString(column))};
}

void TableInsert::clear()
{
    for (QVariant &v : m_values)
        v = QVariant();
}

void TableInsert::set(const QString &column, const QVariant &value)
{
    m_values[indexOf(column)] = value;
}

void TableInsert::set(const char *column, const QVariant &value)
{
    m_values[indexOf(QLatin1StringView(column))] = value;
}

QVariant TableInsert::value(const QString &column) const
{
    return m_values[indexOf(column)];
}

void TableInsert::setValues(const QVariantList &values)
{
    if (values.size() != m_values.size())
        throw er::ReadFailure{
            QStringLiteral("A row of %1 values does not fit table %2 of %3 columns")
                .arg(values.size())
                .arg(m_table)
                .arg(m_values.size())};
    m_values = values;
}

TableInsert::Result TableInsert::store(QString *description)
{
    const bool stored = m_insert.statement.exec(m_values);
    // The statement lets go of its copy of the values, so the next row sets them in place.
    m_insert.statement.finish();
    if (stored)
        return Result::Stored;
    // A refused row is rare: it is run once more through Qt's query, so the refusal is told
    // from the driver's own error, as the builder's reader tells it.
    QSqlQuery &q = m_insert.owner;
    for (qsizetype i = 0; i < m_values.size(); ++i)
        q.bindValue(static_cast<int>(i), m_values[i]);
    const bool storedNow = q.exec();
    const QSqlError error = q.lastError();
    q.finish();
    if (storedNow)
        return Result::Stored;
    // Described by the quick experiment's own tables, whose rules refused it: the builder's
    // tables of the same names have other rules, or none.
    const platform::db::Refusal refusal = platform::db::describeRefusal(error, &db::schema());
    if (description)
        *description = refusal.message.isEmpty() ? error.text() : refusal.message;
    if (refusal.kind == platform::db::RefusalKind::DuplicateKey ||
        er::isDuplicateKeyError(error.nativeErrorCode(), error.text()))
        return Result::Duplicate;
    return Result::Refused;
}

QVariant ScratchRow::value(const char *column) const
{
    if (!m_kept)
        return valueAt(m_row.indexOf(QLatin1StringView(column)));
    auto &known = m_kept->columnOfName;
    auto it = known.find(std::string_view(column));
    if (it == known.end())
        it = known.emplace(column, m_row.indexOf(QLatin1StringView(column))).first;
    return valueAt(it->second);
}

QVariant ScratchRow::value(const QString &column) const
{
    if (!m_kept)
        return valueAt(m_row.indexOf(column));
    auto &known = m_kept->columnOfText;
    auto it = known.find(column);
    if (it == known.end())
        it = known.emplace(column, m_row.indexOf(column)).first;
    return valueAt(it->second);
}

QVariant ScratchRow::valueAt(int column) const
{
    if (column < 0)
        return {};
    const QVariant v = m_row.value(column);
    return v.isValid() ? v : QVariant(QMetaType::fromType<QString>());
}

void eachRow(const QSqlDatabase &scratch, const QString &sql,
             const std::function<void(const ScratchRow &)> &map)
{
    QString error;
    db::KeptStatement *kept = db::keptStatement(scratch, sql, error);
    if (!kept)
        throw er::ReadFailure{error};
    // A query still running (the same rows read again from within `map`) is not disturbed.
    if (kept->running) {
        platform::db::PreparedStatement own(scratch, sql);
        if (!own.exec())
            throw er::ReadFailure{own.error()};
        const ScratchRow row(own);
        while (own.next())
            map(row);
        return;
    }
    platform::db::PreparedStatement &q = kept->statement;
    // Finished however the mapping ends, so no read is left open on the connection.
    kept->running = true;
    const std::unique_ptr<db::KeptStatement, void (*)(db::KeptStatement *)> finished(
        kept, [](db::KeptStatement *done) {
            done->statement.finish();
            done->running = false;
        });
    if (!q.exec())
        throw er::ReadFailure{q.error()};
    const ScratchRow row(q, kept);
    while (q.next())
        map(row);
}

TableInsert &ReadContext::row(const QString &table)
{
    TableInsert &insert = insertInto(table);
    insert.clear();
    return insert;
}

TableInsert &ReadContext::insertInto(const QString &table)
{
    auto &rows = halvo::db::keptForConnection<ConnectionInserts>(db);
    auto it = rows.find(table);
    if (it == rows.end() || !it->second->isValid()) {
        const platform::db::Table *t = db::schema().table(table);
        if (!t)
            throw er::ReadFailure{QStringLiteral("no table ") + table};
        it = rows.insert_or_assign(table,
                                   std::make_unique<TableInsert>(db, t->name, t->columnNames()))
                 .first;
    }
    return *it->second;
}

bool ReadContext::store(TableInsert &insert)
{
    QString cause;
    if (insert.store(&cause) == TableInsert::Result::Stored) {
        if (storedRows)
            storedRows->push_back({insert.table(), insert.values()});
        return true;
    }
    ++refusals;
    drop(cause);
    return false;
}

QVariant ReadContext::fitText(const QString &table, const QString &column,
                              const QString &text) const
{
    const platform::db::Table *t = db::schema().table(table);
    const platform::db::Column *c = t ? t->column(column) : nullptr;
    if (c && text.size() > c->textWidth())
        return {};
    return text;
}

void ReadContext::drop(const QString &cause)
{
    report.droppedLines << QDir::toNativeSeparators(path) + QStringLiteral(", line ") +
                               QString::number(lineNumber) + QStringLiteral(": ") + cause;
}

void ReadContext::message(Message::Icon icon, const QString &text)
{
    report.messages.push_back({icon, text});
}

} // namespace halvo::reader::detail
