// The graph program's File > Open of an observed-data T file, with the treatment titles of the
// experiment file beside it (the checks of every read: fuzz/graph_road.h).
#include "fuzz/graph_road.h"

KAVEL_FUZZ_TARGET(graph_observed)
{
    static kavelfuzz::graph::Files &g = kavelfuzz::graph::files("PenvikTFile", "GraphObserved");
    // The T file and the experiment file are one file under two names.
    kavelfuzz::writeInput(g.input.c_str(), data, size);
    kavelfuzz::graph::openChecked(g.road, g.folder, QStringLiteral("FUZZ2601.SUT"));
    return 0;
}
