#pragma once
// The "Treatments" page's experiment tree: the crop's experiment files of its data folder with
// their treatments, and what a click on an experiment gives the factor pages (the template
// cultivar key and the planting values to start the series from).
#include "formats/experiment/outline.h"
#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/row_rule.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace castiv
{

struct ExperimentNode {
    QString path; // full path
    std::vector<expfile::OutlineTreatment> treatments;
};

struct TreeFill {
    std::vector<ExperimentNode> experiments;
    platform::Notices problems; // unreadable files and bad lines, with file and line
    bool cancelled = false;
};

// Every file of the data folder matching "*.<crop code>X" (any case), in name order; names
// with "_" are work copies and are left out. Progress goes to `feedback` (file names as
// messages); Cancel ends the fill with what was read so far.
TreeFill listExperiments(const QString &dataFolder, const QString &cropCode,
                         platform::Feedback *feedback = nullptr);

struct ExperimentDefaults {
    QString templateKey; // columns 7-19 of the first cultivar line
    // The first planting line's texts and their values; nullopt where a text is no number.
    QString dateText, populationText, rowSpacingText, depthText;
    QDate date;
    std::optional<double> population, rowSpacing, depth;
    // The fields that are no number or no day (or that the line was cut inside), each named
    // with the file, line and column: they offer no default.
    platform::rows::Report problems;
};
ExperimentDefaults experimentDefaults(const expfile::ExperimentOutline &outline);

} // namespace castiv
