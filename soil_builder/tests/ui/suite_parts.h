// The parts of the demo suite folder the window tests of this family read, one list for the
// tests that open the same windows, so that each copies what it reads and no more.
#pragma once

#include <QStringList>

namespace suiteparts
{

// What the soil builder's main window and profile pages read.
inline QStringList soilBuilderParts()
{
    return {"Database/",
            "Documentation/KAVEL References/",
            "Documentation/KAVELv35/",
            "Documentation/KAVELv45/",
            "Documentation/Model References/",
            "Documentation/Model References/Crop model/",
            "Documentation/Model References/Crop model/Phenology/",
            "Documentation/Systems References/",
            "Documentation/Update/",
            "Economic/",
            "Genotype/",
            "KAVELPRO.v45",
            "Maize/",
            "Pest/",
            "Seasonal/",
            "Sequence/",
            "Skins/",
            "Soil/DE.SOL",
            "Soil/SOIL.SOL",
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
            "Weather/Generated/",
            "Weather/History/",
            "Weather/History/Integrated/",
            "Weather/Monthly/",
            "Weather/Spectral/"};
}

} // namespace suiteparts
