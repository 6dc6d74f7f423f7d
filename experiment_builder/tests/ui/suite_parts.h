// The parts of the demo suite folder the window tests of this family read, one list for the
// tests that open the same windows, so that each copies what it reads and no more.
#pragma once

#include <QStringList>

namespace suiteparts
{

// What the experiment builder's main window and its editors read.
inline QStringList builderParts()
{
    return {"DETAIL.CDE",
            "GRSTAGE.CDE",
            "Genotype/MZKAV045.CUL",
            "KAVELPRO.v45",
            "Simulation.cde",
            "Soil/DE.SOL",
            "Soil/SOIL.SOL",
            "Tools/Ostrel/Green.jpg",
            "Tools/Ostrel/InCond2.jpg",
            "Tools/Ostrel/MZ2.jpg",
            "Tools/Ostrel/Simulate.def",
            "Tools/Ostrel/Simulate_Sequence.def",
            "Weather/DEMO1010.WTH",
            "Weather/DEMO2601.WTH",
            "Weather/DEMO2701.WTH",
            "Weather/DEMV0001.WTH",
            "Weather/DEMV9101.WTH",
            "Weather/DEMV9201.WTH",
            "Weather/DEMV9301.WTH",
            "Weather/DEMV9401.WTH",
            "Weather/DEMV9501.WTH",
            "Weather/DEMV9601.WTH",
            "Weather/DEMV9701.WTH",
            "Weather/DEMV9801.WTH",
            "Weather/DEMV9901.WTH"};
}

} // namespace suiteparts
