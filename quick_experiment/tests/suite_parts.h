// The parts of the demo suite folder the window tests of this family read, one list for the
// tests that open the same windows, so that each copies what it reads and no more.
#pragma once

#include <QStringList>

namespace suiteparts
{

// What the quick experiment's windows read.
inline QStringList quickExperimentParts()
{
    return {"DETAIL.CDE",
            "Database/",
            "Documentation/KAVEL References/",
            "Documentation/KAVELv35/",
            "Documentation/KAVELv45/",
            "Documentation/Model References/",
            "Documentation/Model References/Crop model/",
            "Documentation/Model References/Crop model/Phenology/",
            "Documentation/Systems References/",
            "Documentation/Update/",
            "Economic/",
            "Genotype",
            "KAVELPRO.v45",
            "Maize/DEMO2601.MZX",
            "Pest/",
            "Seasonal/",
            "Sequence/",
            "Skins/",
            "Soil/SOIL.SOL",
            "Spatial/",
            "StdData/",
            "Sunflower/",
            "Tools/Cultivar/",
            "Tools/Druma/",
            "Tools/Fentro/",
            "Tools/GLUE/",
            "Tools/Halvo",
            "Tools/Morvit/",
            "Tools/Olbrek/Demo/",
            "Tools/Ostrel/",
            "Tools/Sens/",
            "Tools/Skyrel/Sounds/",
            "Tools/Skyrel/data/",
            "Weather/Climate/",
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
            "Weather/History/",
            "Weather/History/Integrated/",
            "Weather/Monthly/",
            "Weather/Spectral/"};
}

} // namespace suiteparts
