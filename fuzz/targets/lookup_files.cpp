// The experiment builder's look-up readers of cultivar and soil files: a damaged file gives
// fewer rows or layers, never a crash.
#include "experiment_builder/core/lookups/reference_files.h"
#include "fuzz/fuzz_support.h"

KAVEL_FUZZ_TARGET(lookup_files)
{
    const std::string text = kavelfuzz::text(data, size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    (void)ostrel::lookups::parseCultivarLines(lines);
    (void)ostrel::lookups::soilLayers(lines, QStringLiteral("DEMO260001"));
    for (const auto &l : lines)
        (void)ostrel::lookups::soilLayerFromLine(l);
    return 0;
}
