// The weather generator's climate file, both sections. A damaged file stops naming the climate
// file and, when a line is to blame, that line (a missing section names the file alone). A file
// that reads gives the generator finite parameter tables and a finite station position: a table
// value that is not finite would make every generated day's weather not a number.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/generator.h"
#include "sunflower_model/core/stop.h"

#include <cmath>

KAVEL_FUZZ_TARGET(kelmar_climate)
{
    const QString path = kavelfuzz::writeInput("FUZZ.CLI", data, size);
    for (int section = 0; section < 2; ++section) {
        kelmar::GeneratorState g;
        kelmar::Weather w;
        try {
            if (section == 0)
                kelmar::generator::WGENIN(path, "FUZZ.CLI", g, w);
            else
                kelmar::generator::SIMMIN(path, "FUZZ.CLI", g, w);
        } catch (const kelmar::StopError &error) {
            const kelmar::Stop &stop = error.stop();
            if (stop.file != "FUZZ.CLI")
                kavelfuzz::fail("a stop names \"" + stop.file + "\", not the climate file");
            if (stop.line < 1 && stop.detail.rfind("No *", 0) != 0)
                kavelfuzz::fail("a stop (" + stop.key + " " + std::to_string(stop.number) +
                                ") names no line");
            continue;
        }
        if (!std::isfinite(w.latitude) || !std::isfinite(w.longitude))
            kavelfuzz::fail("the station's position is not finite");
        for (size_t series = 0; series < g.X.size(); ++series)
            for (size_t month = 0; month < 12; ++month)
                if (!std::isfinite(g.X[series][month]) || !std::isfinite(g.C[series][month]))
                    kavelfuzz::fail("generator parameter " + std::to_string(series) + " of month " +
                                    std::to_string(month + 1) + " is not finite (section " +
                                    (section ? "S" : "W") + ")");
    }
    return 0;
}
