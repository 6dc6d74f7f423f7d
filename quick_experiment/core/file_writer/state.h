#pragma once
// What the quick-experiment program keeps beside its database for the one experiment being
// edited: which factors it has, the comment lines each section brought, the notes, the initial
// water and nitrogen typed on the details window, the crop, and what Open could not keep. The
// writer, Save, Simulate and the preview read this one value, never widgets.
#include <QString>
#include <QStringList>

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
        fertilizers, environment, harvest, simulationControls;
    void clear() { *this = SectionNotes{}; }
};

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

    bool bothBoxesFilled() const
    {
        return !waterText.trimmed().isEmpty() && !nitrogenText.trimmed().isEmpty();
    }
};

} // namespace halvo::writer
