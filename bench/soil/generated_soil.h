#pragma once
// The generated soil file of the soil benchmarks: profiles of five layers each, written by the
// soil-file library, so every benchmark reads the same kind of file at any size.
#include "formats/soil/soil_file.h"

#include <QByteArray>

namespace kavelbench
{

inline QByteArray generatedFile(int profiles)
{
    using namespace soilfile;
    Document d;
    d.title = QStringLiteral("*SOILS: generated");
    for (int p = 0; p < profiles; ++p) {
        Profile profile;
        profile.id = QStringLiteral("GENR%1").arg(p, 6, 10, QLatin1Char('0'));
        profile.source = QStringLiteral("BENCH");
        profile.description = QStringLiteral("Generated profile %1").arg(p);
        profile.site = QStringLiteral("Site");
        profile.country = QStringLiteral("Country");
        profile.lat = 40.5;
        profile.lon = -4.25;
        profile.salb = 0.13;
        profile.slu1 = 6;
        for (int l = 0; l < 5; ++l) {
            Layer layer;
            layer.slb = 15.0 * (l + 1);
            layer.slmh = QStringLiteral("A");
            for (size_t f = 0; f < layer.physical.size(); ++f)
                layer.physical[f] = 0.1 + 0.01 * double(f + size_t(l));
            profile.layers.push_back(layer);
        }
        profile.notes << QStringLiteral("note");
        d.profiles.push_back(profile);
    }
    QByteArray bytes;
    writeSoilBytes(d, bytes);
    return bytes;
}

} // namespace kavelbench
