#pragma once
// What a section menu does to the temporary database before its editor opens: it checks that
// the experiment has what the editor needs (field information, a start date, a crop, a
// cultivar), creates level 1 of an empty section so the editor opens on something, and says
// what the window does next: show the editor, show a message and run another section's menu,
// or only show a message. Each preparation is one transaction, undone when a check stops it.
#include "experiment_builder/core/frame/section_forms.h"
#include "experiment_builder/core/frame/start_command.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace ostrel::frame
{

enum class Section {
    ChemicalApplications,
    EnvironmentalModifications,
    Tillage,
    Fertilizer,
    OrganicAmendments,
    Harvest,
    Irrigation,
    Fields,
    InitialConditions,
    SoilAnalysis,
    Cultivars,
    Planting,
    Treatments,
    SimulationOptions,
    Count
};

// The editor a section's menu opens.
SectionForms::Form editorOf(Section section);

// AutoLevelFlags: per section, -1 when its menu created level 1 on its last run, 0 when it
// found levels. An editor's Cancel reads its entry to empty the section again.
using AutoLevelFlags = std::array<int, static_cast<size_t>(Section::Count)>;

struct MenuContext {
    exptables::FileType type = exptables::FileType::Experimental;
    QString cropCode;     // the experiment's crop ("" when none is chosen)
    bool newFile = false; // started with New and not yet saved
    // The soil-file lines the lookups kept (the initial conditions take a soil's layers).
    const std::vector<std::string> *soilFileLines = nullptr;
};

struct MenuOutcome {
    enum class Kind {
        ShowEditor, // show `form`
        RunMenu,    // show `message`, then run the menu of `next`
        Message,    // show `message`; no editor opens
        Error       // show `message` ("description in handler."); no editor opens
    };
    enum class Icon { None, Exclamation };
    Kind kind = Kind::ShowEditor;
    SectionForms::Form form = SectionForm::count;
    Section next = Section::Count;
    QString message;
    // Shown (one OK button) before the outcome itself, which still follows: a soil list that
    // could not be rebuilt.
    QString notice;
    Icon icon = Icon::None;
    bool emptyTitle = false; // the box has an empty title instead of the program's
    // The section's AutoLevelFlags entry after the menu: -1, 0, or unchanged (1).
    int autoLevel = 1;
    // Initial-conditions defaults the editor offers (water %, nitrogen kg/ha); -99: none;
    // unset (1) when the menu did not touch them.
    int icWaterDefault = 1;
    int icNitrogenDefault = 1;
};

// Runs the preparation of a section's menu.
MenuOutcome prepareSectionMenu(const QSqlDatabase &db, Section section, const MenuContext &context);

// The treatments (TRTNO, in stored order) whose factor column names the level; the editors'
// Delete shows them in the level-in-use warning. Empty when none does or the column is unknown.
QList<int> treatmentsUsingLevel(const QSqlDatabase &db, const QString &levelColumn, int level);

} // namespace ostrel::frame
