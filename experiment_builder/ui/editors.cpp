#include "editor_factory.h"

#include "cultivar_editor.h"
#include "field_editor.h"
#include "identification_editor.h"
#include "initial_conditions_editor.h"
#include "main_window.h"
#include "planting_editor.h"
#include "soil_analysis_editor.h"

namespace ostrel::ui
{

EditorFactory programEditors()
{
    EditorFactory factory;
    factory.add(frame::SectionForms::frmExpidentify,
                [](MainWindow &main) { return new IdentificationEditor(main); });
    factory.add(frame::SectionForms::frmCult1,
                [](MainWindow &main) { return new CultivarEditor(main); });
    factory.add(frame::SectionForms::frmFields,
                [](MainWindow &main) { return new FieldEditor(main); });
    factory.add(frame::SectionForms::frmSoilAnalysis,
                [](MainWindow &main) { return new SoilAnalysisEditor(main); });
    factory.add(frame::SectionForms::frmInitCond,
                [](MainWindow &main) { return new InitialConditionsEditor(main); });
    factory.add(frame::SectionForms::frmPlantingOx,
                [](MainWindow &main) { return new PlantingEditor(main); });
    return factory;
}

} // namespace ostrel::ui
