/*
 * Runs one SQLite statement through the C API, with binding and error texts modelled on Qt's
 * driver. The statement is either prepared and finalized here, or borrowed from a QSqlQuery that
 * prepared it and goes on owning it. exec() binds the values and takes the first step itself, so
 * that a failure shows at once; a row found by that step is held until next() hands it out.
 * value() reads only while next() has left the statement on a row. finish() ends a run early and
 * lets go of the bound values.
 */
#include "platform/db/prepared_statement.h"

#include "platform/db/sqlite_handle.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlResult>
#include <QTime>
#include <cstring>

namespace platform::db
{

namespace
{

// A variant the driver binds as Null: no value, or a null string or byte array.
bool boundAsNull(const QVariant &value)
{
    // QVariant::isNull() in Qt 6 does not look inside the value, so a variant holding a null
    // QString reports false and needs the checks below. An empty string that is not null stays
    // empty text.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return false;
    }
}

QString engineMessage(sqlite3 *handle)
{
    return QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle)));
}

} // namespace

PreparedStatement::PreparedStatement(const QSqlDatabase &db, const QString &sql)
{
    Status status;
    m_handle = sqliteHandle(db, status);
    if (!m_handle) {
        m_error = status.message;
        return;
    }
    const void *tail = nullptr;
    // The length is in bytes and includes the terminating null: "SELECT 1" has 8 characters and
    // gives 18.
    const int rc = sqlite3_prepare16_v2(m_handle, sql.constData(),
                                        static_cast<int>((sql.size() + 1) * sizeof(QChar)),
                                        &m_statement, &tail);
    if (rc != SQLITE_OK) {
        fail(rc, "Unable to execute statement");
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        return;
    }
    // As the driver: one statement only.
    if (tail && !QStringView(static_cast<const QChar *>(tail)).trimmed().isEmpty()) {
        m_error = QStringLiteral("Unable to execute multiple statements at a time");
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

namespace
{

sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    // The type name is compared before the cast, as another driver's handle would be a different
    // type. The variant holds the pointer itself, so its data is a pointer to that pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.data());
}

} // namespace

// The owner must outlive this object, which keeps its address and asks it for the statement again
// in ownerHoldsStatement().
PreparedStatement::PreparedStatement(QSqlQuery &owner, const QString &sql) : m_owner(&owner)
{
    if (!owner.prepare(sql)) {
        m_error = owner.lastError().text();
        return;
    }
    m_statement = statementOf(owner);
    if (!m_statement) {
        m_error = QStringLiteral("Unable to execute statement");
        return;
    }
    m_handle = sqlite3_db_handle(m_statement);
}

bool PreparedStatement::ownerHoldsStatement() const
{
    // Preparing other SQL on the owner replaces its statement. Only the pointers are compared, so
    // a statement that has since been finalized is not touched.
    return statementOf(*m_owner) == m_statement;
}

PreparedStatement::~PreparedStatement()
{
    // A borrowed statement is left to its QSqlQuery; finalizing it here as well would free it
    // twice.
    if (m_statement && !m_owner)
        sqlite3_finalize(m_statement);
}

bool PreparedStatement::fail(int rc, const char *driverText)
{
    Q_UNUSED(rc);
    // The engine's message comes first and the driver's phrase after it, as in "no such table: t
    // Unable to execute statement". It is read from the connection, so call this before anything
    // else there replaces it.
    const QString engine = engineMessage(m_handle);
    m_error = engine.isEmpty() ? QString::fromLatin1(driverText)
                               : engine + QLatin1Char(' ') + QString::fromLatin1(driverText);
    return false;
}

bool PreparedStatement::exec(const QVariantList &values)
{
    m_rowPending = m_onRow = false;
    m_error.clear();
    if (!isValid()) {
        m_error = QStringLiteral("Unable to execute statement");
        return false;
    }
    // SQLite refuses to bind to a statement that is still in the middle of a run, so the reset has
    // to come first. The old bindings are cleared while m_values still holds the strings they
    // point into.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    // Kept until the next run: the engine reads the strings in place rather than copying them.
    m_values = values;
    // Values are matched by position, and the count must be exact: two values for three parameters
    // fail here rather than leave the third Null.
    if (values.size() != sqlite3_bind_parameter_count(m_statement)) {
        m_error = QStringLiteral("Parameter count mismatch");
        return false;
    }
    for (int i = 0; i < m_values.size(); ++i) {
        const QVariant &value = m_values.at(i); // at(): no copy of the values the caller shares
        // SQLite numbers parameters from 1, so m_values[0] goes to parameter 1.
        const int p = i + 1;
        int rc = SQLITE_OK;
        if (boundAsNull(value)) {
            rc = sqlite3_bind_null(m_statement, p);
        } else {
            switch (value.typeId()) {
            case QMetaType::QByteArray: {
                const auto *bytes = static_cast<const QByteArray *>(value.constData());
                // SQLITE_TRANSIENT makes the engine take its own copy.
                rc = sqlite3_bind_blob(m_statement, p, bytes->constData(),
                                       static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool:
                rc = sqlite3_bind_int(m_statement, p, value.toInt());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_statement, p, value.toDouble());
                break;
            // A UInt can exceed the signed 32-bit range: 4294967295 would not fit
            // sqlite3_bind_int, so it goes through the 64-bit call.
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(m_statement, p, value.toLongLong());
                break;
            case QMetaType::QDateTime: {
                const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
                // The text is a local that dies at the end of this case, so the engine has to copy
                // it. The same holds for times and for the default case.
                rc = sqlite3_bind_text16(m_statement, p, text.constData(),
                                         static_cast<int>(text.size() * sizeof(QChar)),
                                         SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QTime: {
                const QString text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
                rc = sqlite3_bind_text16(m_statement, p, text.constData(),
                                         static_cast<int>(text.size() * sizeof(QChar)),
                                         SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString: {
                const auto *text = static_cast<const QString *>(value.constData());
                // SQLITE_STATIC means no copy: the characters belong to the string in m_values,
                // which must stay unchanged until the bindings are cleared. A caller changing its
                // own list detaches from this one.
                rc = sqlite3_bind_text16(m_statement, p, text->constData(),
                                         static_cast<int>(text->size() * sizeof(QChar)),
                                         SQLITE_STATIC);
                break;
            }
            // Types without a case of their own are bound as their text; a QDate becomes
            // "2024-03-05", and a 64-bit unsigned number becomes its digits.
            default: {
                const QString text = value.toString();
                rc = sqlite3_bind_text16(m_statement, p, text.constData(),
                                         static_cast<int>(text.size() * sizeof(QChar)),
                                         SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            return fail(rc, "Unable to bind parameters");
    }
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        // The statement already stands on its first row. next() must hand that row out without
        // stepping, or it would be skipped.
        m_rowPending = true;
        return true;
    }
    if (rc == SQLITE_DONE) {
        sqlite3_reset(m_statement);
        return true;
    }
    // Resetting after a failed step keeps that step's error on the connection, so fail() can still
    // read the message.
    sqlite3_reset(m_statement);
    return fail(rc, "Unable to fetch row");
}

bool PreparedStatement::next()
{
    if (m_rowPending) {
        m_rowPending = false;
        m_onRow = true;
        return true;
    }
    // Without this check, a call after the last row would step a statement that has been reset,
    // and SQLite would run it again from the start.
    if (!m_onRow)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    m_onRow = false;
    sqlite3_reset(m_statement);
    // The end of the rows and a failure both return false; m_error, cleared by exec(), is filled
    // only for the failure.
    if (rc != SQLITE_DONE)
        fail(rc, "Unable to fetch row");
    return false;
}

QVariant PreparedStatement::value(int column) const
{
    if (!m_onRow || column < 0 || column >= sqlite3_column_count(m_statement))
        return {};
    // The type is that of the stored value in this row, not of the declared column, so one column
    // can give different types from row to row. It is asked before any read that could convert the
    // value.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                       sqlite3_column_bytes(m_statement, column)));
    default: {
        // ASCII text straight from the stored bytes; other text through the engine's UTF-16,
        // as the driver reads it.
        const auto *bytes =
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        // One byte of 0x80 or above sends the whole value the other way: "é" in UTF-8 starts with
        // 0xC3, so it is read as UTF-16, where 2 bytes make 1 QChar. The UTF-16 call may
        // invalidate `bytes`, which is not used after it.
        bool ascii = bytes != nullptr;
        for (int i = 0; ascii && i < size; ++i)
            ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
        if (ascii)
            return QVariant(QString::fromLatin1(bytes, size));
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
        return QVariant(QString(text, sqlite3_column_bytes16(m_statement, column) /
                                          static_cast<int>(sizeof(QChar))));
    }
    }
}

int PreparedStatement::indexOf(QLatin1StringView name) const
{
    if (!m_statement)
        return -1;
    // Names compare as the engine compares them: ASCII letters ignoring case.
    const int count = sqlite3_column_count(m_statement);
    for (int c = 0; c < count; ++c) {
        const char *column = sqlite3_column_name(m_statement, c);
        // The lengths must agree first, since the comparison covers only the name's length and
        // "id" would otherwise match "idx". When columns share a name, the first one wins.
        if (column && std::strlen(column) == size_t(name.size()) &&
            sqlite3_strnicmp(column, name.data(), int(name.size())) == 0)
            return c;
    }
    return -1;
}

int PreparedStatement::indexOf(const QString &name) const
{
    // A short ASCII name is compared from the stack; the rest through its UTF-8 bytes.
    char ascii[64];
    // Up to 63 characters fit. The loop stops at the first character outside ASCII, leaving n
    // short of the size, and the search then goes on with the UTF-8 bytes. The buffer has no
    // terminator, so the length travels with it.
    if (name.size() < qsizetype(sizeof ascii)) {
        qsizetype n = 0;
        for (; n < name.size() && name[n].unicode() < 0x80; ++n)
            ascii[n] = char(name[n].unicode());
        if (n == name.size())
            return indexOf(QLatin1StringView(ascii, n));
    }
    const QByteArray utf8 = name.toUtf8();
    if (!m_statement)
        return -1;
    const int count = sqlite3_column_count(m_statement);
    for (int c = 0; c < count; ++c)
        if (sqlite3_stricmp(utf8.constData(), sqlite3_column_name(m_statement, c)) == 0)
            return c;
    return -1;
}

void PreparedStatement::finish()
{
    m_rowPending = m_onRow = false;
    if (isValid()) {
        // The reset ends a read that still has rows left. The bindings go before m_values is
        // released, because they may point into its strings.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    // Let go rather than cleared: clearing a list still shared with the caller's would make
    // it a new empty block.
    m_values = QVariantList();
}

} // namespace platform::db
