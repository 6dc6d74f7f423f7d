// The parts of the demo suite folder the tests of this folder read, one list for the tests
// that open the same windows, so that each copies what it reads and no more.
#pragma once

#include <QStringList>

namespace suiteparts
{

// What the experiment builder's questions on closing read.
inline QStringList builderQuestionParts()
{
    return {"DETAIL.CDE",           "GRSTAGE.CDE",          "Genotype/MZKAV045.CUL",
            "KAVELPRO.v45",         "Simulation.cde",       "Soil/DE.SOL",
            "Soil/SOIL.SOL",        "Tools/Ostrel/MZ2.jpg", "Tools/Ostrel/Simulate.def",
            "Weather/DEMO1010.WTH", "Weather/DEMO2601.WTH", "Weather/DEMO2701.WTH",
            "Weather/DEMV0001.WTH", "Weather/DEMV9101.WTH", "Weather/DEMV9201.WTH",
            "Weather/DEMV9301.WTH", "Weather/DEMV9401.WTH", "Weather/DEMV9501.WTH",
            "Weather/DEMV9601.WTH", "Weather/DEMV9701.WTH", "Weather/DEMV9801.WTH",
            "Weather/DEMV9901.WTH"};
}

// What the quick experiment's questions on closing read.
inline QStringList quickExperimentQuestionParts()
{
    return {"DETAIL.CDE",           "Genotype/MZKAV045.CUL", "KAVELPRO.v45",
            "Maize/DEMO2601.MZX",   "Soil/SOIL.SOL",         "Tools/Halvo/Default_File.txt",
            "Weather/DEMO1010.WTH", "Weather/DEMO2601.WTH",  "Weather/DEMO2701.WTH",
            "Weather/DEMV0001.WTH", "Weather/DEMV9101.WTH",  "Weather/DEMV9201.WTH",
            "Weather/DEMV9301.WTH", "Weather/DEMV9401.WTH",  "Weather/DEMV9501.WTH",
            "Weather/DEMV9601.WTH", "Weather/DEMV9701.WTH",  "Weather/DEMV9801.WTH",
            "Weather/DEMV9901.WTH"};
}

} // namespace suiteparts
