/*
 * Fills the tree with a crop's experiment files and turns one parsed outline into the starting
 * values of the factor pages. Both functions rest on the expfile outline types: listExperiments
 * keeps just the path and treatments of each outline it reads, so the caller of experimentDefaults
 * has to supply an outline of its own. Bad data stops neither function; problems are gathered in
 * the result beside whatever could be read.
 */
#include "sensitivity_analysis/core/experiment_tree.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/text_io.h"
#include "sensitivity_analysis/core/levels.h"

#include <QDir>
#include <QFileInfo>

namespace castiv
{

TreeFill listExperiments(const QString &dataFolder, const QString &cropCode,
                         platform::Feedback *feedback)
{
    TreeFill fill;
    // A missing folder gives an empty tree without a problem, the same result as a folder with no
    // matching files.
    if (dataFolder.isEmpty() || !QFileInfo(dataFolder).isDir())
        return fill;
    // Crop code "mz" gives the mask "*.MZX".
    QStringList files = platform::listFilesCaseInsensitive(
        dataFolder, {QStringLiteral("*.") + cropCode.toUpper() + QLatin1Char('X')});
    files.sort(Qt::CaseInsensitive);
    int done = 0;
    for (const QString &file : files) {
        // Asked before a file is opened, so the experiments already in the tree are complete when
        // a cancel ends the loop.
        if (platform::cancelled(feedback)) {
            fill.cancelled = true;
            break;
        }
        const QString path = QDir(dataFolder).filePath(QFileInfo(file).fileName());
        if (QFileInfo(path).fileName().contains(QLatin1Char('_')))
            continue;
        if (feedback) {
            feedback->message(QFileInfo(path).fileName());
            feedback->progress(files.isEmpty() ? 100 : 100 * ++done / int(files.size()));
        }
        std::vector<std::string> lines;
        if (platform::Status st = platform::readTextLines(path, lines); !st) {
            platform::Notice n;
            n.severity = platform::Severity::Warning;
            n.text = st.describe();
            n.where.file = QDir::toNativeSeparators(path);
            fill.problems.append(n);
            continue;
        }
        expfile::ExperimentOutline outline = expfile::readOutline(lines, path);
        fill.problems += outline.problems;
        fill.experiments.push_back({path, std::move(outline.treatments)});
    }
    return fill;
}

ExperimentDefaults experimentDefaults(const expfile::ExperimentOutline &o)
{
    ExperimentDefaults d;
    d.problems.setFile(QDir::toNativeSeparators(o.path));
    if (!o.cultivars.empty()) {
        const std::string &line = o.cultivars.front().line;
        // The key starts at column 7, so a line of six characters or fewer leaves it empty.
        if (line.size() > 6)
            d.templateKey = QString::fromLatin1(platform::fixed::columns(line, 7, 19));
    }
    if (!o.plantings.empty()) {
        const expfile::OutlineLevel &planting = o.plantings.front();
        const std::string &line = planting.line;
        d.dateText = expfile::outlineField(line, "planting", "PDATE");
        d.populationText = expfile::outlineField(line, "planting", "PPOP");
        d.rowSpacingText = expfile::outlineField(line, "planting", "PLRS");
        d.depthText = expfile::outlineField(line, "planting", "PLDP");
        // A negative value (-99) offers no default; a field that is no number is named.
        auto number = [&](const char *field) -> std::optional<double> {
            // Zero passes as a real default; only values below it are dropped, and that adds no
            // problem here.
            const std::optional<double> v =
                expfile::outlineNumber(planting, "planting", field, d.problems);
            return v && *v >= 0 ? v : std::nullopt;
        };
        d.population = number("PPOP");
        d.rowSpacing = number("PLRS");
        d.depth = number("PLDP");
        // A day number can still end as a null date: dateFromYearDay turns 10032 into 1 February
        // 2010 but rejects negative numbers and days outside the year.
        if (const std::optional<int> yyddd =
                expfile::outlineDay(planting, "planting", "PDATE", d.problems))
            d.date = dateFromYearDay(*yyddd);
    }
    return d;
}

} // namespace castiv
