// The graph program's File > Open of a time-series output file, with the output list files the
// open dialog's pattern comes from (the checks of every read: fuzz/graph_road.h). The observed
// data and the evaluation summary have targets of their own (graph_observed, graph_summary).
#include "fuzz/graph_road.h"

KAVEL_FUZZ_TARGET(graph_files)
{
    static kavelfuzz::graph::Files &g = kavelfuzz::graph::files("PenvikOutput", "GraphOutput");
    // One file under five names (links made at the start): writing it once, over its own bytes,
    // gives every reader the input.
    kavelfuzz::writeInput(g.input.c_str(), data, size);
    kavelfuzz::graph::openChecked(g.road, g.folder, QStringLiteral("FUZZ2601.OUT"));
    (void)penvik::searchOutputLists(g.road.connection.database(),
                                    g.folder + QStringLiteral("/Lists"));
    kavelfuzz::graph::noOpenGraphTransaction(g.road);
    return 0;
}
