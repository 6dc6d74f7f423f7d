// The experiment builder's look-up readers of cultivar and soil files, fed the lines a file read
// gives. These readers refuse nothing: a line that is no cultivar or no layer gives no row, and a
// layer field that does not read is -99, as the look-up tables show a missing value. What they
// promise is checked: a cultivar row for each cultivar line, layers with finite values, and for
// every profile the soil look-up lists, the layers below that profile's own line (the initial
// conditions are filled from them, so a listed profile whose layers were not found would start
// from a placeholder layer without a word).
#include "common/reference_files/columns.h"
#include "common/reference_files/reference_files.h"
#include "formats/cultivar/cultivar_file.h"
#include "formats/soil/layout.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/fixed_format.h"

#include <cmath>
#include <set>

namespace
{

namespace lk = reffiles;

void layerFinite(const exprules::SoilLayer &l)
{
    for (const double v : {l.slb, l.slll, l.sdul, l.sbdm})
        if (!std::isfinite(v))
            kavelfuzz::fail("a soil layer value read is not finite");
}

// The layer lines below the profile line at `at`: from the sixth line after it up to the next
// "*" or "@" line, a blank line or the end.
size_t layerLinesBelow(const std::vector<std::string> &kept, size_t at)
{
    size_t n = 0;
    for (size_t i = at + 6; i < kept.size(); ++i, ++n) {
        const std::string &line = kept[i];
        if (lk::isBlank(line) || line[0] == '*' || line[0] == '@')
            break;
    }
    return n;
}

} // namespace

KAVEL_FUZZ_TARGET(lookup_files)
{
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);

    size_t cultivarLines = 0;
    for (const auto &c : cultivarfile::read(lines).cultivars)
        if (c.text[0] != '*' && c.text[0] != '$')
            ++cultivarLines;
    if (lk::parseCultivarLines(lines).size() != cultivarLines)
        kavelfuzz::fail("the cultivar look-up has another number of rows than cultivar lines");

    std::vector<std::string> kept;
    std::vector<lk::SoilProfileRow> profiles;
    lk::parseSoilFile(lines, 2, QStringLiteral("DE.SOL"), kept, profiles);
    std::set<QString> looked;
    for (const lk::SoilProfileRow &p : profiles) {
        if (!p.code || !looked.insert(*p.code).second)
            continue;
        // The profile's line: the first "*" line with its code in the soil file's identifier
        // columns.
        size_t at = kept.size();
        bool pastTitle = false;
        for (size_t i = 0; i < kept.size() && at == kept.size(); ++i) {
            if (kept[i][0] != '*')
                continue;
            using namespace soilfile::layout;
            if (lk::text(platform::fixed::trimmedView(
                    platform::fixed::columns(kept[i], kIdStart, kIdStart + kIdWidth - 1),
                    platform::fixed::Spaces)) == *p.code)
                at = i;
            else
                pastTitle = true;
        }
        // A title line that reads as the profile's identifier is taken for it, as the look-up
        // has always done; no file is titled so.
        if (!pastTitle)
            continue;
        const std::vector<exprules::SoilLayer> layers = lk::soilLayers(kept, *p.code);
        if (layers.size() != layerLinesBelow(kept, at))
            kavelfuzz::fail("the soil look-up lists profile " + p.code->toStdString() +
                            " but finds other layers for it than the lines below it");
        for (const exprules::SoilLayer &l : layers)
            layerFinite(l);
    }
    for (const auto &l : lines)
        layerFinite(lk::soilLayerFromLine(l));
    return 0;
}
