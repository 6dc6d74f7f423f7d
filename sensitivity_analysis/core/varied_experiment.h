#pragma once
// The varied experiment: a copy of the experiment of the selected treatments in which each
// selected treatment is repeated once per level of the varied factor. The source is read into a
// private copy of the experiment builder's database and written back by the builder's writer,
// so every section is kept; only the treatments and the factor's level table change. For a
// genetic coefficient the temporary cultivar file is written beside it, and the observed-data
// files are copied with their rows following the new treatments.
#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"
#include "sensitivity_analysis/core/levels.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace castiv
{

struct SelectedTreatment {
    int number = 0;
    QString name;
    QString experiment; // file name, without folder
};

struct VariedRequest {
    QString dataFolder; // where the selected experiments lie
    QString targetPath; // the varied experiment
    VariedFactor factor = VariedFactor::None;
    QStringList levels; // level texts, in order
    std::vector<SelectedTreatment> treatments;
    QString cropCode;      // "MZ": written into generated cultivar levels
    QString builderFolder; // the experiment builder's program folder (simulation defaults)
    bool copyObservedData = false;
    // Genetic coefficient: the crop's cultivar file, the coefficient and the template cultivar.
    QString cultivarFile;
    QString coefficient;
    QString templateId;
};

struct VariedResult {
    platform::Status status; // a refusal writes nothing
    QString sourcePath;
    QString temporaryCultivarFile; // written for a coefficient
    QStringList observedCopies;    // the A and T copies written
    platform::Notices notices;     // what the reader reported about the source
    std::vector<int> sourceOfNew;  // source treatment of each new treatment
    int treatmentCount = 0;
};

// The source experiment of a selection: data folder + the first treatment's experiment.
QString sourceExperimentPath(const VariedRequest &request);
// The temporary cultivar file beside the varied experiment.
QString temporaryCultivarPath(const VariedRequest &request);

// Checks what would be refused, without reading the source: no factor or levels, no treatments,
// treatments of several experiments, the varied file being the source, more than 999 levels or
// treatments, a temporary cultivar file that is the cultivar file itself.
platform::Status checkRequest(const VariedRequest &request);

// Writes the varied experiment (and the temporary cultivar file and observed copies). Every
// file goes to a temporary name first; on a refusal or a failed read nothing is written.
VariedResult writeVariedExperiment(const VariedRequest &request,
                                   platform::Feedback *feedback = nullptr);

} // namespace castiv
