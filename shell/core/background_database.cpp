/*
 * Describes the pages on which the background database is shown, and opens the database file and
 * finds its tables and columns. The page descriptions use documented names, while a file may spell
 * them in another case, so tableName and columnName translate them into the file's own spelling.
 * Both need an open connection, which the object owns and open replaces; without one they return
 * empty names.
 */
#include "shell/core/background_database.h"

#include "platform/files.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace shell
{

const QList<BackgroundPage> &backgroundPages()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Names must be read with their page: COUNTRY is a column of both institut and site,
    // and the label "Direction" stands for both LA and LO.
    static const QList<BackgroundPage> pages = {
        {"people",
         "People",
         "FAMILYNAME",
         {{"Name",
           {{"FAMILYNAME", "Last Name"},
            {"TITLE", "Title"},
            {"FAMILIAR", "First Name"},
            {"INITIALS", "Initials"}}},
          {"Organization",
           {{"IN", "Institute"},
            {"DEPT", "Department"},
            {"OAFFIL", "Other"},
            {"MADDRESS", "Address"}}},
          {"Contact",
           {{"WORKTEL", "Tele. (Work)"},
            {"EXTN", "Ext."},
            {"HOMETEL", "Home"},
            {"WORKFAX", "Fax"},
            {"EADDRESS1", "E-Mail"},
            {"EADDRESS2", "Website"}}}}},
        {"institut",
         "Institutes",
         "IN",
         {{"Institute", {{"IN", "ID"}, {"INSTITUTE", "Name"}, {"ACRONYM", "Acronym"}}},
          {"Address",
           {{"STREET", "Address 1"},
            {"BUILDING", "Address 2"},
            {"CITY_TOWN", "City"},
            {"PROVINCE", "State"},
            {"POSTALCODE", "Postal Code"},
            {"CABLE", "Cable"},
            {"FAX", "Fax"},
            {"COUNTY", "County"},
            {"COUNTRY", "Country"},
            {"TELEX", "Telex"},
            {"TELEPHONE", "Telephone"}}}}},
        {"site",
         "Sites",
         "SITE",
         {{"Site",
           {{"IN", "Institute ID"},
            {"SI", "Site ID"},
            {"SITE", "Site Name"},
            {"LAT", "Latitude"},
            {"LA", "Direction"},
            {"LONG", "Longitude"},
            {"LO", "Direction"},
            {"ELEV", "Elevation"},
            {"COUNTY", "County"},
            {"COUNTRY", "Country"},
            {"PROVINCE", "Province"}}},
          {"Climate Class",
           {{"C_AVT", "Mean Annual Temp. (c)"},
            {"C_AVP", "Mean Annual Precip. (mm)"},
            {"C_AMT", "Amplitude"},
            {"C_KOP", "Kopen"},
            {"C_L01", "Local 1"},
            {"C_L02", "Local 2"}}}}},
    };
    return pages;
}

QString BackgroundDatabase::fileIn(const QString &folder)
{
    // A blank folder gives an empty name before any search is made.
    if (folder.trimmed().isEmpty())
        return {};
    return platform::findFileCaseInsensitive(folder.trimmed(), BackgroundFileName);
}

platform::Status BackgroundDatabase::open(const QString &file)
{
    // The old connection goes first, so after a failed open nothing is open, not the previous
    // file.
    close();
    if (!QFileInfo(file).isFile())
        return platform::Status::failure(QStringLiteral("The file ") + file +
                                         QStringLiteral(" was not found."));
    // The new connection is held locally until it has opened; on failure it is destroyed on return
    // and m_connection stays empty.
    auto connection = std::make_unique<platform::db::Connection>();
    const platform::Status status =
        connection->open(file, platform::db::Connection::Mode::OpenExisting);
    if (!status.ok)
        return status;
    m_connection = std::move(connection);
    return platform::Status::success();
}

void BackgroundDatabase::close()
{
    m_connection.reset();
}

bool BackgroundDatabase::isOpen() const
{
    // Tests both the pointer and the connection's own state, since the pointer is null before the
    // first open and after close.
    return m_connection && m_connection->isOpen();
}

QString BackgroundDatabase::file() const
{
    return m_connection ? m_connection->path() : QString();
}

QSqlDatabase BackgroundDatabase::database() const
{
    // Without a connection this is a default QSqlDatabase, which is invalid.
    return m_connection ? m_connection->database() : QSqlDatabase();
}

QString BackgroundDatabase::tableName(const QString &documented) const
{
    if (!isOpen())
        return {};
    // Returns the name as the file spells it: asked for "people", a file with PEOPLE gives
    // "PEOPLE". Empty means that no table matches.
    for (const QString &table : database().tables())
        if (table.compare(documented, Qt::CaseInsensitive) == 0)
            return table;
    return {};
}

QString BackgroundDatabase::columnName(const QString &table, const QString &documented) const
{
    // An empty table is accepted, so the result of tableName can be passed on unchecked and a
    // missing table simply gives a missing column.
    if (!isOpen() || table.isEmpty())
        return {};
    // The columns are read again at each call, so a caller with many fields does better to keep
    // the names it got.
    for (const QString &column : platform::db::tableColumns(database(), table))
        if (column.compare(documented, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

} // namespace shell
