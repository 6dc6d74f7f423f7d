/*
 * Checks how the background database is located, opened and searched for names, using a temporary
 * folder for each test so that no state passes between them.
 */
#include "shell/core/background_database.h"

#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace
{

// An ASSERT here ends only this helper, so after a failed statement the calling test still runs
// on.
void makeDatabase(const QString &file, const QStringList &statements)
{
    platform::db::Connection connection;
    ASSERT_TRUE(connection.open(file, platform::db::Connection::Mode::CreateIfMissing).ok);
    for (const QString &sql : statements)
        ASSERT_TRUE(platform::db::exec(connection.database(), sql).ok) << sql.toStdString();
}

} // namespace

TEST(BackgroundDatabase, OpensTheFileAsItIsAndNeverCreatesIt)
{
    QTemporaryDir dir;
    EXPECT_TRUE(shell::BackgroundDatabase::fileIn(dir.path()).isEmpty());
    shell::BackgroundDatabase db;
    EXPECT_FALSE(db.open(dir.filePath("background.db")).ok);
    // The disk is checked as well as the status, since a failed open could still leave an empty
    // file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("background.db")));
    EXPECT_FALSE(db.isOpen());
}

TEST(BackgroundDatabase, NamesFoundIgnoringCase)
{
    QTemporaryDir dir;
    // Only the sites, spelt as an older tool wrote them.
    makeDatabase(dir.filePath("BACKGROUND.DB"),
                 {"CREATE TABLE Site (\"in\" TEXT, Si TEXT, site TEXT, Lat REAL)"});
    // The path must carry the spelling on disk, or opening it fails where file names are
    // case-sensitive.
    const QString file = shell::BackgroundDatabase::fileIn(dir.path());
    ASSERT_EQ(QFileInfo(file).fileName(), "BACKGROUND.DB");
    shell::BackgroundDatabase db;
    ASSERT_TRUE(db.open(file).ok);
    EXPECT_EQ(db.tableName("site"), "Site");
    EXPECT_EQ(db.tableName("people"), "");
    EXPECT_EQ(db.tableName("institut"), "");
    // IN is an SQL keyword, hence the quotes in the CREATE statement; the name comes back without
    // them, in its stored case.
    EXPECT_EQ(db.columnName("Site", "IN"), "in");
    EXPECT_EQ(db.columnName("Site", "LAT"), "Lat");
    EXPECT_EQ(db.columnName("Site", "ELEV"), "");
}
