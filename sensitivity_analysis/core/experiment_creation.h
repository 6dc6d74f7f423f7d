#pragma once
// What the factor pages' Go and the analysis page's " Create Exp  " decide before the varied
// experiment is written: the refusals, the request from the page's lists, the save dialog's
// filter and proposed name, the temporary cultivar file an earlier run left, and the report.
#include "sensitivity_analysis/core/castiv_settings.h"
#include "sensitivity_analysis/core/levels.h"
#include "sensitivity_analysis/core/varied_experiment.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace castiv
{

// The refusal of a Go or of Create Exp when no treatment is ticked or listed.
QString noTreatmentsText();
// The refusal of a list page's Go when none of its rows is ticked (cultivars, soils, weather
// files); empty for a factor that has no list.
QString nothingTickedText(VariedFactor factor);
// The cultivar page lists the ticked treatments before it looks at its own rows; the other
// pages list their levels first.
bool treatmentsBeforeLevels(VariedFactor factor);

// What the analysis page holds when Create Exp is pressed.
struct CreationChoice {
    Crop crop;
    CropPaths paths;
    QString suiteFolder;
    VariedFactor factor = VariedFactor::None;
    QStringList levels;
    std::vector<SelectedTreatment> treatments;
    bool copyObservedData = true;
    QString cultivarFile;  // the crop's cultivar file
    QString coefficient;   // the current coefficient, empty when none
    QString templateEntry; // the current template cultivar's list text, empty when none
};

// Create Exp's refusal before anything is asked; ok when levels and treatments are listed.
platform::Status checkCreation(const CreationChoice &choice);
// The writer's request for the choice, written to `targetPath`.
VariedRequest variedRequest(const CreationChoice &choice, const QString &targetPath);

// The save dialog's filter ("Maize Experimental files (*.MZX)") and proposed file name, from
// the source experiment of the request.
QString variedFileFilter(const Crop &crop, const VariedRequest &request);
QString proposedVariedName(const VariedRequest &request);

// The temporary cultivar file of an earlier run that the user is asked to delete before the
// new one is written; empty when there is none or it is the crop's cultivar file itself.
QString staleTemporaryCultivar(const VariedRequest &request);

// The status line after a write: "6 treatments written to <file>".
QString writtenText(const VariedResult &result, const QString &path);

} // namespace castiv
