// The parts of the demo suite folder the tests of this folder read, one list for the tests
// that open the same windows, so that each copies what it reads and no more.
#pragma once

#include <QStringList>

namespace suiteparts
{

// What the weather manager's station windows and the scan of its preferences read.
inline QStringList weatherStationParts()
{
    return {"DATA.CDE",
            "DETAIL.CDE",
            "GRSTAGE.CDE",
            "KAVELPRO.v45",
            "MIRTA.html",
            "Rovanta045.CTR",
            "Simulation.cde",
            "Tools/",
            "WEATHER.VAR",
            "Weather/Climate/DEMO.CLI",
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
