#pragma once
// What the quick-experiment program keeps beside its database for the one experiment being
// edited: which factors it has, the comment lines each section brought, the notes, the initial
// water and nitrogen typed on the details window, the crop, and what Open could not keep. The
// writer, Save, Simulate and the preview read this one value, never widgets.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace halvo::writer
{

// One flag per factor Halvo edits: the experiment has level 1 of it.
struct FactorFlags {
    bool cultivar = false;
    bool field = false;
    bool initialConditions = false;
    bool planting = false;
    bool irrigation = false;
    bool fertilizer = false;
    bool environment = false;
    bool harvest = false;
};

// Comment lines kept from the file that was read, per section, without their "!", joined by
// CR LF.
struct SectionNotes {
    QString general, treatments, cultivars, fields, initialConditions, planting, irrigation,
        fertilizers, residues, environment, harvest, simulationControls;
    void clear() { *this = SectionNotes{}; }
};

// The default experiment's values of a section, named after the fields of its table; the
// editors copy them into a level they create, the field reader fills blanks from them.
struct DefaultRecords {
    QVariantMap field, planting, irrigation, irrigApplication, fertilizer, environMod, harvest;
};

// The identification the reader derives from the file name and the *EXP.DETAILS line.
struct ReadIdentification {
    QString institute, site, number, cropCode, name;
};

// The level keys of a treatment row, in table order.
inline constexpr std::array<const char *, 13> kTreatmentLevelKeys{
    "LNCU",  "LNFLD", "LNSA",  "LNIC",  "LNPLT", "LNIR", "LNFER",
    "LNRES", "LNCHE", "LNTIL", "LNENV", "LNHAR", "LNSIM"};

struct QuickState {
    FactorFlags flags;
    SectionNotes notes;
    QString notesText; // the @NOTES block

    // The details window's boxes as typed; both filled means the layers are computed.
    QString waterText, nitrogenText;
    double water = 0;    // per cent of the available water, last accepted value
    double nitrogen = 0; // kg mineral N per ha, last accepted value

    QString cropName;       // the crop box's text (a crop name of CropLookup)
    QString cropCode;       // its code, "MZ"
    QString experimentName; // the name box

    QString openedFile;         // the file Open read, native path; empty for New
    QStringList droppedContent; // what Open read but Save will not write back
    bool newFile = false;       // begun with New and not yet saved
    bool fileSaved = false;     // the last Save wrote; Open clears it
    // The management window's OK has stored the planting, applications and harvest of the
    // experiment begun with New; until then Save stores what the window shows.
    bool managementStored = false;
    // Soil IDs missing from the soil list that the user was told of since the experiment was
    // opened or begun (a save's read-back tells them again).
    QStringList toldUnknownSoils;

    // What the readers keep between sections and commands.
    ReadIdentification identification;
    QString generalPeople, generalAddress, generalSite; // the general section's text lines
    QString filePlantingDate;                           // the last planting date read
    DefaultRecords defaults;
    // The first treatment's levels as the file gave them, before they became level 1.
    std::array<int, 13> firstTreatmentLevels{};
    QString workFolderName;    // the folder below the suite folder that holds the file
    QString pathInSuiteFolder; // the file's path below the suite folder

    bool bothBoxesFilled() const
    {
        return !waterText.trimmed().isEmpty() && !nitrogenText.trimmed().isEmpty();
    }
};

} // namespace halvo::writer
