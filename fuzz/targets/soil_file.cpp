// The soil file (soil builder and every program that reads profiles): a damaged file gives
// warnings, never a crash; what it reads writes back, and the written file reads back as itself.
#include "formats/soil/soil_file.h"
#include "fuzz/fuzz_support.h"

KAVEL_FUZZ_TARGET(soil_file)
{
    using namespace soilfile;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ReadResult first = readSoilBytes(bytes, QStringLiteral("FUZZ.SOL"));
    QByteArray written;
    if (!writeSoilBytes(first.document, written))
        return 0; // a value the columns cannot hold is refused with its place
    const ReadResult second = readSoilBytes(written, QStringLiteral("FUZZ.SOL"));
    QByteArray again;
    if (!writeSoilBytes(second.document, again))
        kavelfuzz::fail("a written soil file does not write again");
    // The first save already holds all it will: a file that reads back as less (a layer, a
    // value) has lost it for good on that save.
    if (again != written)
        kavelfuzz::fail("a saved soil file reads back as another file");
    return 0;
}
