#include "editor_factory.h"

#include "application_editor.h"
#include "cultivar_editor.h"
#include "field_editor.h"
#include "identification_editor.h"
#include "initial_conditions_editor.h"
#include "main_window.h"
#include "planting_editor.h"
#include "simulation_editor.h"
#include "soil_analysis_editor.h"
#include "treatment_editor.h"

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
    factory.add(frame::SectionForms::frmViewTreatments,
                [](MainWindow &main) { return new TreatmentEditor(main); });
    factory.add(frame::SectionForms::frmSim,
                [](MainWindow &main) { return new SimulationEditor(main); });
    // The sections of dated applications share one editor, each with its own settings.
    const std::pair<frame::SectionForms::Form, editors::ApplicationSection> applications[] = {
        {frame::SectionForms::frmFertEdit, editors::ApplicationSection::Fertilizer},
        {frame::SectionForms::frmIrrigation, editors::ApplicationSection::Irrigation},
        {frame::SectionForms::frmResidueEdit, editors::ApplicationSection::Residue},
        {frame::SectionForms::frmChemEdit, editors::ApplicationSection::Chemical},
        {frame::SectionForms::frmTillEdit, editors::ApplicationSection::Tillage},
        {frame::SectionForms::frmEnvMod, editors::ApplicationSection::Environment},
        {frame::SectionForms::frmHarvest, editors::ApplicationSection::Harvest},
    };
    for (const auto &[form, section] : applications)
        factory.add(form, [section = section](MainWindow &main) {
            return new ApplicationEditor(main, section);
        });
    return factory;
}

} // namespace ostrel::ui
