// The soil builder's road from a soil file through its temporary database and back: a file that
// reads into the tables is written, and what is written reads again and is written to the same
// bytes; a file that does not read leaves the tables empty. Also the minimum bulk density grid
// read beside the program: a refused grid names its file and line, and every density it gives
// is a number.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/notice.h"
#include "platform/text_io.h"
#include "soil_builder/core/database/soil_data.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cmath>
#include <cstring>
#include <fcntl.h>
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
        if (!current->CreateSoilDataBase().ok)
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

// A file of the scratch folder, its names made once. A file the road writes is removed before
// the next input's write, so that a refused write can be told by the file's absence; removed
// only when a write may have made it.
struct ScratchFile {
    explicit ScratchFile(const char *name)
        : path(QDir(kavelfuzz::scratchFolder()).filePath(QString::fromLatin1(name))),
          native(QFile::encodeName(path))
    {
    }
    void remove()
    {
        if (written)
            ::unlink(native.constData());
        written = false;
    }
    const QString path;
    const QByteArray native;
    bool written = false;
};

// Up to size bytes from fd, fewer only at the file's end.
size_t readFull(int fd, char *into, size_t size)
{
    size_t got = 0;
    for (ssize_t n; got < size && (n = ::read(fd, into + got, size - got)) > 0;)
        got += size_t(n);
    return got;
}

// Whether two files hold the same bytes, read through the system's calls in pieces on the
// stack: a QFile and a fresh array for each was a good part of the target's own work.
bool sameBytes(const ScratchFile &a, const ScratchFile &b)
{
    const int fa = ::open(a.native.constData(), O_RDONLY | O_CLOEXEC);
    const int fb = ::open(b.native.constData(), O_RDONLY | O_CLOEXEC);
    bool same = fa >= 0 && fb >= 0;
    char pa[4096], pb[4096];
    while (same) {
        const size_t na = readFull(fa, pa, sizeof pa);
        const size_t nb = readFull(fb, pb, sizeof pb);
        same = na == nb && std::memcmp(pa, pb, na) == 0;
        if (na < sizeof pa)
            break;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return same;
}

void databaseRoad(const uint8_t *data, size_t size)
{
    druma::soildb::SoilData &soil = soilData();
    // One transaction per input, rolled back at its end: the program's own transactions nest
    // in it as savepoints and behave as they do alone, but no input's rows are committed to
    // the file, and every input starts from the same empty tables.
    platform::db::Transaction scratch(soil.db());
    if (!scratch.isActive())
        kavelfuzz::fail("cannot begin the input's transaction: " + scratch.error().toStdString());
    // The input written through the system's calls to a name made once.
    static const ScratchFile input("FUZZ.SOL");
    const QString &path = input.path;
    const int fd = ::open(input.native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    size_t put = 0;
    for (ssize_t n; fd >= 0 && put < size && (n = ::write(fd, data + put, size - put)) > 0;)
        put += size_t(n);
    if (fd < 0 || ::close(fd) != 0 || put != size)
        kavelfuzz::fail("cannot write " + path.toStdString());
    if (!soil.readSoilFileIntoTables(path).ok) {
        if (rows(soil.db(), "Identifier") || rows(soil.db(), "SoilLayers"))
            kavelfuzz::fail("a soil file that does not read left rows in the tables");
        return;
    }
    static ScratchFile firstFile("first.SOL");
    static ScratchFile secondFile("second.SOL");
    firstFile.remove();
    secondFile.remove();
    const QString &first = firstFile.path;
    const QString &second = secondFile.path;
    firstFile.written = true;
    const platform::Status written = soil.WriteOutputFile(first);
    if (!written) {
        if (QFile::exists(first))
            kavelfuzz::fail("a refused write left a file");
        return;
    }
    const platform::Status again = soil.readSoilFileIntoTables(first);
    if (!again)
        kavelfuzz::fail("a soil file written from the tables does not read: " +
                        again.describe().toStdString());
    secondFile.written = true;
    if (!soil.WriteOutputFile(second).ok)
        kavelfuzz::fail("a soil file read back cannot be written again");
    if (!sameBytes(firstFile, secondFile))
        kavelfuzz::fail("a soil file written, read and written again changed");
}

void bulkDensity(const uint8_t *data, size_t size)
{
    // The grid's lines as a read of the file gives them, from the kept line buffers.
    static const QString path =
        QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("RawlsBrakensiek1985_Fig1.txt"));
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    druma::estimate::BDMinGrid grid;
    const platform::Status st = grid.readBDMinLines(lines, path);
    if (!st && (st.file != path || (st.line != 0 && size_t(st.line) > lines.size() + 1)))
        kavelfuzz::fail("a refused bulk density grid does not name its file and line");
    for (double sand : {0.0, 2.5, 37.0, 99.0, 100.0})
        for (double clay : {0.0, 12.5, 60.0, 100.0}) {
            const std::optional<double> bd = grid.CalculateBDMin(sand, clay);
            if (bd && !std::isfinite(*bd))
                kavelfuzz::fail("a minimum bulk density that is no number");
        }
}

} // namespace

KAVEL_FUZZ_TARGET(soil_database)
{
    databaseRoad(data, size);
    bulkDensity(data, size);
    // What an input leaves allocated (notices, the file's lines) would make the fuzzer run it
    // again to look for a leak.
    sink->notices.clear();
    current->forgetLastFile();
    current->ProfileIDs = {};
    current->LastProfileCaption = {};
    return 0;
}
