// The graph program's File > Open of an evaluation summary (the checks of every read:
// fuzz/graph_road.h).
#include "fuzz/graph_road.h"

KAVEL_FUZZ_TARGET(graph_summary)
{
    static kavelfuzz::graph::Files &g = kavelfuzz::graph::files("PenvikSummary", "GraphSummary");
    kavelfuzz::writeInput(g.input.c_str(), data, size);
    kavelfuzz::graph::openChecked(g.road, g.folder, QStringLiteral("EVALUATE.OUT"));
    return 0;
}
