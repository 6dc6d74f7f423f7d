#pragma once
// The suite's background records: people, institutes and sites, in the SQLite file
// background.db of the profile's database folder. The shell opens the file and its tables as
// they are; it never creates either.
#include "platform/db/database.h"
#include "platform/status.h"

#include <QList>
#include <QString>

#include <memory>

namespace shell
{

struct BackgroundField {
    const char *column;
    const char *label;
};

struct BackgroundGroup {
    const char *caption;
    QList<BackgroundField> fields;
};

struct BackgroundPage {
    const char *table;      // as documented; the file's own spelling may differ in case
    const char *caption;    // the page
    const char *listColumn; // what the record list shows
    QList<BackgroundGroup> groups;
};

// People, Institutes, Sites, in page order.
const QList<BackgroundPage> &backgroundPages();

inline const QString BackgroundFileName = QStringLiteral("background.db");

class BackgroundDatabase
{
public:
    // The database file of a folder (its name found ignoring case); empty when there is none.
    static QString fileIn(const QString &folder);

    // Opens an existing file; a missing or unreadable file is refused and nothing is created.
    platform::Status open(const QString &file);
    void close();
    bool isOpen() const;
    QString file() const;
    QSqlDatabase database() const;

    // The table's name as the file spells it; empty when the file has no such table.
    QString tableName(const QString &documented) const;
    // The column's name as the table spells it; empty when the table has no such column.
    QString columnName(const QString &table, const QString &documented) const;

private:
    std::unique_ptr<platform::db::Connection> m_connection;
};

} // namespace shell
