// The soil builder's road from a soil file through its temporary database and back: a file that
// reads into the tables is written, and what is written reads again and is written to the same
// bytes; a file that does not read leaves the tables empty. The minimum bulk density grid read
// beside the program has a target of its own (soil_bulk_density).
#include "fuzz/fuzz_support.h"
#include "platform/notice.h"
#include "platform/text_io.h"
#include "soil_builder/core/database/soil_data.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

druma::soildb::SoilData *current = nullptr;
platform::CollectingSink *sink = nullptr;

void closeData()
{
    delete current;
    current = nullptr;
    delete sink;
    sink = nullptr;
}

druma::soildb::SoilData &soilData()
{
    if (!current) {
        sink = new platform::CollectingSink;
        current = new druma::soildb::SoilData(sink);
        kavelfuzz::atEnd(&closeData);
        const QString program = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("Druma"));
        QDir().mkpath(program);
        for (const char *file : {"Soil_Data.txt", "RawlsBrakensiek1985_Fig1.txt"})
            kavelfuzz::copySourceFile((std::string("demo/Tools/Druma/") + file).c_str(),
                                      QStringLiteral("Druma/") + QString::fromLatin1(file));
        current->ProgramFolder = program;
        if (!current->createSoilDatabase().ok)
            kavelfuzz::fail("cannot build the soil database");
        // No other connection opens the database here: taking and giving back the file's locks
        // for every statement is work the program's reads do not need under the fuzzer.
        if (!platform::db::exec(current->db(), QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
                 .ok)
            kavelfuzz::fail("cannot keep the soil database locked");
    }
    return *current;
}

qint64 rows(const QSqlDatabase &db, const char *table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)) || !q.next())
        kavelfuzz::fail(std::string("cannot count ") + table);
    return q.value(0).toLongLong();
}

// A file of the scratch folder, its names made once.
struct ScratchFile {
    explicit ScratchFile(const char *name)
        : path(QDir(kavelfuzz::scratchFolder()).filePath(QString::fromLatin1(name))),
          native(QFile::encodeName(path))
    {
    }
    // What tells one file put there from another: a write puts a new file in place (a new
    // node), or changes the one there (its time and size). All zero when there is none.
    struct Identity {
        ino_t node = 0;
        timespec changed{};
        off_t size = 0;
        bool operator==(const Identity &o) const
        {
            return node == o.node && changed.tv_sec == o.changed.tv_sec &&
                   changed.tv_nsec == o.changed.tv_nsec && size == o.size;
        }
    };
    Identity identity() const
    {
        struct stat st;
        if (::stat(native.constData(), &st) != 0)
            return {};
        return {st.st_ino, st.st_mtim, st.st_size};
    }
    const QString path;
    const QByteArray native;
};

// Up to size bytes from fd, fewer only at the file's end.
size_t readFull(int fd, char *into, size_t size)
{
    size_t got = 0;
    for (ssize_t n; got < size && (n = ::read(fd, into + got, size - got)) > 0;)
        got += size_t(n);
    return got;
}

// Whether a file holds exactly these bytes, read through the system's calls in pieces on the
// stack: a QFile and a fresh array for it were a good part of the target's own work.
bool holdsBytes(const ScratchFile &file, const QByteArray &bytes)
{
    const int fd = ::open(file.native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char piece[4096];
    size_t at = 0;
    bool same = true;
    for (size_t n; same && (n = readFull(fd, piece, sizeof piece)) > 0;) {
        same = at + n <= size_t(bytes.size()) && std::memcmp(piece, bytes.constData() + at, n) == 0;
        at += n;
        if (n < sizeof piece)
            break;
    }
    ::close(fd);
    return same && at == size_t(bytes.size());
}

void databaseRoad(const uint8_t *data, size_t size)
{
    druma::soildb::SoilData &soil = soilData();
    // One transaction per input, rolled back at its end: the program's own transactions nest
    // in it as savepoints and behave as they do alone, but no input's rows are committed to
    // the file, and every input starts from the same empty tables. A plain transaction rather
    // than an outermost savepoint: rolling one back and releasing it would write the restored
    // pages to the file as a commit does, where a rollback only lets them go.
    struct Scratch {
        const QSqlDatabase db;
        ~Scratch()
        {
            if (!platform::db::exec(db, QStringLiteral("ROLLBACK")).ok)
                kavelfuzz::fail("cannot roll the input's transaction back");
        }
    } scratch{soil.db()};
    if (const platform::Status begun = platform::db::exec(scratch.db, QStringLiteral("BEGIN"));
        !begun)
        kavelfuzz::fail("cannot begin the input's transaction: " + begun.message.toStdString());
    // The input read from memory, under the name a file of it would have: the file road of the
    // read is the written file's read below.
    static const QString path =
        QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("FUZZ.SOL"));
    if (!soil.readSoilBytesIntoTables(
                 QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), path)
             .ok) {
        if (rows(soil.db(), "Identifier") || rows(soil.db(), "SoilLayers"))
            kavelfuzz::fail("a soil file that does not read left rows in the tables");
        return;
    }
    // The file an earlier input wrote stays: a refused write must leave it as it was, which
    // tells as much as finding no file where there was none, without removing it every time.
    static ScratchFile firstFile("first.SOL");
    const QString &first = firstFile.path;
    const ScratchFile::Identity before = firstFile.identity();
    const platform::Status written = soil.writeOutputFile(first);
    if (!written) {
        if (!(firstFile.identity() == before))
            kavelfuzz::fail("a refused write changed the file");
        return;
    }
    const platform::Status again = soil.readSoilFileIntoTables(first);
    if (!again)
        kavelfuzz::fail("a soil file written from the tables does not read: " +
                        again.describe().toStdString());
    // The second write is the same document made into the same bytes that the first write put
    // into its file, without the file: the save itself is the first write's.
    soilfile::Document document;
    QByteArray second;
    if (!soil.documentFromTables(document) || !soilfile::writeSoilBytes(document, second))
        kavelfuzz::fail("a soil file read back cannot be written again");
    if (!holdsBytes(firstFile, second))
        kavelfuzz::fail("a soil file written, read and written again changed");
}

} // namespace

KAVEL_FUZZ_TARGET(soil_database)
{
    databaseRoad(data, size);
    // What an input leaves allocated (notices, the file's lines) would make the fuzzer run it
    // again to look for a leak.
    sink->notices.clear();
    current->forgetLastFile();
    current->ProfileIDs = {};
    current->LastProfileCaption = {};
    return 0;
}
