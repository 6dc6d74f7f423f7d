// TMP.DAT, the state one run of a sequence hands to the next: a damaged file stops with its
// line; a file that reads is written back and reads back to the same records.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/carry_over.h"
#include "sunflower_model/core/stop.h"

#include <QDir>

namespace
{

kelmar::State demoLayers()
{
    kelmar::State s;
    s.soil.layerCount = 5; // the demo soil's layers
    const double thickness[] = {15, 15, 30, 30, 60};
    double bottom = 0;
    for (size_t l = 0; l < 5; ++l) {
        s.soil.thickness[l] = thickness[l];
        bottom += thickness[l];
        s.soil.depth[l] = bottom;
    }
    s.soil.profileDepth = bottom;
    return s;
}

} // namespace

KAVEL_FUZZ_TARGET(kelmar_carry_over)
{
    const QString path = kavelfuzz::writeInput("TMP.DAT", data, size);
    kelmar::State s = demoLayers();
    try {
        kelmar::carryover::ReadCarryOverState(s, path);
    } catch (const kelmar::StopError &) {
        return 0;
    }
    const QString again = QDir(kavelfuzz::scratchFolder()).filePath("TMP2.DAT");
    try {
        kelmar::carryover::WriteCarryOverState(s, again);
        kelmar::State t = demoLayers();
        kelmar::carryover::ReadCarryOverState(t, again);
        kelmar::State u = demoLayers();
        kelmar::carryover::WriteCarryOverState(t, again);
        kelmar::carryover::ReadCarryOverState(u, again);
        if (kelmar::carryover::carryOverLines(t) != kelmar::carryover::carryOverLines(u))
            kavelfuzz::fail("TMP.DAT does not read back to what was written");
    } catch (const kelmar::StopError &error) {
        kavelfuzz::fail("a written TMP.DAT does not read: " + std::string(error.what()));
    }
    return 0;
}
