/*
 * Picks the editing program for a file from the position of its extension in the crop table and
 * builds that program's arguments; nothing is started here. maskPosition turns the extension into
 * a position, and editTarget maps positions to programs. An extension without a usable position
 * gets a second lookup with its last letter made X, which tells observed data from plain text.
 */
#include "shell/core/edit_target.h"

#include "formats/outputs/extensions.h"
#include "shell/core/outputs.h"
#include "tool_common/run/command_lines.h"

#include <QFileInfo>

namespace shell
{

namespace
{

// Table positions the commands tell apart.
constexpr int LastExperimentPosition = 60;
constexpr int SoilPosition = 62;
constexpr int MonthlyWeatherPosition = 67;
constexpr int StandardDataPosition = 74;
constexpr int NoMatchPosition = 75;

// The crop-table position whose mask's extension equals ext (lower-cased compare of the mask's
// characters 2 to 5), the last of positions 0 to last; NoMatchPosition when none.
int maskPosition(const CropTable &table, const QString &ext, int last)
{
    int found = NoMatchPosition;
    // The dot takes one of the four characters compared: mask "*.MZX" gives ".mzx". A suffix
    // longer than three characters therefore never matches.
    const QString wanted = QLatin1Char('.') + ext.toLower();
    for (int p = 0; p <= last && p < CropTableSize; ++p) {
        const QString mask = table.atPosition(p).FileMask;
        if (mask.size() > 1 && mask.mid(1, 4).toLower() == wanted)
            found = p;
    }
    return found;
}

// Whether ext is an experiment extension with its last letter made A or T (MZA, SNT).
bool isObservedDataExtension(const CropTable &table, const QString &ext)
{
    if (ext.size() != 3)
        return false;
    const QChar last = ext.at(2).toUpper();
    if (last != QLatin1Char('A') && last != QLatin1Char('T'))
        return false;
    // MZA is looked up as MZX among the experiment positions only. A miss comes back as 75, above
    // the limit of 60, so the one comparison below covers both outcomes.
    const int p = maskPosition(table, ext.left(2) + QLatin1Char('X'), LastExperimentPosition);
    return p <= LastExperimentPosition;
}

} // namespace

QString profileCodeOfNode(const QString &nodeText)
{
    // Skips the first character; a shorter text gives whatever is left, an empty one an empty
    // code.
    return nodeText.mid(1, 10);
}

EditTarget editTarget(const CropTable &table, const QString &fullFile, EditSource source,
                      const QString &suiteFolder, const QString &folder, const QString &profileCode)
{
    const QFileInfo info(fullFile);
    const QString ext = info.suffix();
    const bool tree = source == EditSource::DataTree;
    // From the data tree the search also takes in position 75. A hit there reads the same as no
    // match and, being last, overrides an earlier position with the same extension.
    int position = maskPosition(table, ext, tree ? NoMatchPosition : StandardDataPosition);
    // Model outputs override whatever the table said: the New page sends them to the graph
    // program, the data tree to the no-match branch below.
    if (outputs::isExperimentOutputExtension(QLatin1Char('.') + ext))
        position = tree ? NoMatchPosition : StandardDataPosition;

    EditTarget target;
    // Leaves workingFolder empty, unlike the branches that start a builder, the graph program or
    // the observed-data editor.
    auto text = [&] {
        target.program = EditProgram::Text;
        target.arguments = QStringList{fullFile};
    };
    if (position <= LastExperimentPosition) {
        target.program = EditProgram::Experiment;
        target.arguments =
            toolcommon::run::experimentBuilderArguments(suiteFolder, folder, info.fileName());
        target.workingFolder = folder;
    } else if (position == SoilPosition) {
        target.program = EditProgram::Soil;
        target.arguments = toolcommon::run::soilBuilderArguments(suiteFolder, folder,
                                                                 info.fileName(), profileCode);
        target.workingFolder = folder;
    } else if (position == MonthlyWeatherPosition) {
        target.program = EditProgram::None;
    } else if (position == 68 || position == 69) {
        target.program = EditProgram::Price;
        target.arguments = QStringList{fullFile};
    } else if (position == StandardDataPosition && !tree) {
        target.program = EditProgram::Graphics;
        target.arguments =
            toolcommon::run::graphProgramArguments(suiteFolder, folder, {info.fileName()});
        target.workingFolder = folder;
    } else if (position == NoMatchPosition) {
        // The flag goes along with a text editor target and does not replace it: the caller gets
        // both the refusal to show and the file to open.
        if (tree && ext.compare(QLatin1String("SDA"), Qt::CaseInsensitive) == 0) {
            target.soilBuilderRefusal = true;
            text();
        } else if (isObservedDataExtension(table, ext)) {
            target.program = EditProgram::ObservedData;
            target.arguments = toolcommon::run::observedDataEditorArguments(fullFile);
            target.workingFolder = folder;
        } else {
            text();
        }
    } else {
        // Position 74 also ends here when the request came from the data tree, because the graph
        // program branch takes it only from the New page.
        text(); // weather, climate, generated weather, pest and genotype files
    }
    return target;
}

} // namespace shell
