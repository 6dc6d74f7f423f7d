// The soil file (soil builder and every program that reads profiles): a damaged file gives
// warnings, never a crash; what it reads writes back and reaches a fixed point.
#include "soil_builder/core/soilfile/soil_file.h"
#include "fuzz/fuzz_support.h"

KAVEL_FUZZ_TARGET(soil_file)
{
    using namespace druma::soilfile;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ReadResult first = readSoilBytes(bytes, QStringLiteral("FUZZ.SOL"));
    QByteArray written;
    if (!writeSoilBytes(first.document, written))
        return 0; // a value the columns cannot hold is refused with its place
    const ReadResult second = readSoilBytes(written, QStringLiteral("FUZZ.SOL"));
    QByteArray again;
    if (!writeSoilBytes(second.document, again))
        kavelfuzz::fail("a written soil file does not write again");
    const ReadResult third = readSoilBytes(again, QStringLiteral("FUZZ.SOL"));
    QByteArray fixed;
    if (!writeSoilBytes(third.document, fixed) || fixed != again)
        kavelfuzz::fail("the soil file does not reach a fixed point");
    return 0;
}
