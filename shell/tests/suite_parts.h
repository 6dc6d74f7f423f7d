// The parts of the demo suite folder the window tests of this family read, one list for the
// tests that open the same windows, so that each copies what it reads and no more.
#pragma once

#include <QStringList>

namespace suiteparts
{

// What the shell's window with the model run, its batch and the tools it starts: the demo's
// experiments, soils, weather, the profile and every tool's folder read.
inline QStringList shellRunParts()
{
    return {"DATA.CDE",
            "Documentation/",
            "Documentation/KAVEL References/",
            "Documentation/KAVELv35/",
            "Documentation/KAVELv45/",
            "Documentation/Model References/",
            "Documentation/Model References/Crop model/Phenology/",
            "Documentation/Systems References/",
            "Genotype/MZKAV045.CUL",
            "KAVELPRO.v45",
            "Maize/DEMO2601.MZA",
            "Maize/DEMO2601.MZT",
            "Maize/DEMO2601.MZX",
            "Maize/DEMO2602.MZX",
            "Rovanta045.CTR",
            "Seasonal/DEMO1001.SNX",
            "Sequence/DEMO1002.SQX",
            "Simulation.cde",
            "Soil/DE.SOL",
            "Soil/SOIL.SOL",
            "StdData/CO2045.WDA",
            "Tools/Cultivar/",
            "Tools/Druma/",
            "Tools/Fentro/",
            "Tools/GLUE/",
            "Tools/Halvo/",
            "Tools/Morvit/",
            "Tools/Olbrek/",
            "Tools/Ostrel/",
            "Tools/Sens/",
            "Tools/Skyrel/",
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
            "Weather/DEMV9901.WTH",
            "Weather/Generated/"};
}

// What the shell's main window, its menus and browsers: the profile, the code tables, the
// experiments and every tool's folder read.
inline QStringList shellWindowParts()
{
    return {"Database/",
            "Documentation/KAVELv45/Data Files.pdf",
            "Documentation/KAVELv45/User Guide.pdf",
            "Documentation/Model References/Crop model/Phenology/Phenology notes.pdf",
            "Economic/",
            "Genotype/",
            "KAVELPRO.v45",
            "Maize/DEMO2601.MZA",
            "Maize/DEMO2601.MZT",
            "Maize/DEMO2601.MZX",
            "Maize/DEMO2602.MZX",
            "Rovanta045.CTR",
            "Seasonal/DEMO1001.SNX",
            "Sequence/DEMO1002.SQX",
            "Simulation.cde",
            "Soil/DE.SOL",
            "Soil/SOIL.SOL",
            "StdData/",
            "Tools/Cultivar/",
            "Tools/Druma/",
            "Tools/Fentro/",
            "Tools/GLUE/",
            "Tools/Halvo/",
            "Tools/Morvit/",
            "Tools/Olbrek/",
            "Tools/Ostrel/",
            "Tools/Sens/",
            "Tools/Skyrel/",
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
            "Weather/DEMV9901.WTH",
            "Weather/Generated/",
            "Weather/Monthly/"};
}

} // namespace suiteparts
