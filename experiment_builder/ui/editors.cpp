/*
 * Ties each section form to a function that builds its editor window. Eight sections have an
 * editor class of their own; the other seven go to ApplicationEditor, told apart by an
 * ApplicationSection value. No window is made while the table is built: a section's function does
 * its work when it is called, with the main window as its argument.
 */
#include "experiment_builder/ui/editor_factory.h"

#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/cultivar_editor.h"
#include "experiment_builder/ui/field_editor.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/planting_editor.h"
#include "experiment_builder/ui/simulation_editor.h"
#include "experiment_builder/ui/soil_analysis_editor.h"
#include "experiment_builder/ui/treatment_editor.h"

namespace ostrel::ui
{

// Returns the factory by value with fifteen entries, one for each section form named here. A
// further editor class needs its entry here and its header included above.
EditorFactory programEditors()
{
    EditorFactory factory;
    factory.add(frame::SectionForm::identification,
                [](MainWindow &main) { return new IdentificationEditor(main); });
    factory.add(frame::SectionForm::cultivars,
                [](MainWindow &main) { return new CultivarEditor(main); });
    factory.add(frame::SectionForm::fields, [](MainWindow &main) { return new FieldEditor(main); });
    factory.add(frame::SectionForm::soilAnalysis,
                [](MainWindow &main) { return new SoilAnalysisEditor(main); });
    factory.add(frame::SectionForm::initialConditions,
                [](MainWindow &main) { return new InitialConditionsEditor(main); });
    factory.add(frame::SectionForm::planting,
                [](MainWindow &main) { return new PlantingEditor(main); });
    factory.add(frame::SectionForm::treatments,
                [](MainWindow &main) { return new TreatmentEditor(main); });
    factory.add(frame::SectionForm::simulation,
                [](MainWindow &main) { return new SimulationEditor(main); });
    // The sections of dated applications share one editor, each with its own settings.
    const std::pair<frame::SectionForms::Form, editors::ApplicationSection> applications[] = {
        {frame::SectionForm::fertilizer, editors::ApplicationSection::Fertilizer},
        {frame::SectionForm::irrigation, editors::ApplicationSection::Irrigation},
        {frame::SectionForm::residues, editors::ApplicationSection::Residue},
        {frame::SectionForm::chemicals, editors::ApplicationSection::Chemical},
        {frame::SectionForm::tillage, editors::ApplicationSection::Tillage},
        {frame::SectionForm::environment, editors::ApplicationSection::Environment},
        {frame::SectionForm::harvest, editors::ApplicationSection::Harvest},
    };
    // The array is local and gone once the function returns, so each stored function needs its own
    // copy of `section`. The init-capture makes that copy; a reference would dangle. The harvest
    // entry, for example, keeps ApplicationSection::Harvest as long as the function exists.
    for (const auto &[form, section] : applications)
        factory.add(form, [section = section](MainWindow &main) {
            return new ApplicationEditor(main, section);
        });
    return factory;
}

} // namespace ostrel::ui
