// The parts of the demo suite folder the tests of this folder read, one list for the tests
// that open the same windows, so that each copies what it reads and no more.
#pragma once

#include <QStringList>

namespace suiteparts
{

// What the graph program's builds on the stand-in's demo outputs read.
inline QStringList graphDemoParts()
{
    return {"DATA.CDE",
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
            "Genotype/MZKAV045.CUL",
            "KAVELPRO.v45",
            "Maize/DEMO2601.MZA",
            "Maize/DEMO2601.MZT",
            "Maize/DEMO2601.MZX",
            "Pest/",
            "Seasonal/",
            "Sequence/",
            "Skins/",
            "Soil/",
            "Spatial/",
            "StdData/",
            "Sunflower/",
            "Tools/Cultivar/",
            "Tools/Druma/",
            "Tools/Fentro/",
            "Tools/GLUE/",
            "Tools/Halvo/",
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
            "Weather/Generated/",
            "Weather/History/",
            "Weather/History/Integrated/",
            "Weather/Monthly/",
            "Weather/Spectral/"};
}

} // namespace suiteparts
