/*
 * Narrows a choice from crop to cultivar to treatments. loadWizardCrops builds the entries whose
 * mask text then drives the file searches, the crop code and the batch extension; loadVarieties
 * scans a crop's experiment files for cultivars, and loadTreatments reads those files again for
 * the one picked. The first six characters of the cultivar text link these two steps. An
 * experiment file that can't be read adds to the caller's notices and doesn't stop the scan.
 */
#include "calibration/core/wizard/selection.h"

#include "formats/experiment/outline.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "tool_common/core/host_services.h"

#include <QDir>
#include <QFileInfo>

namespace calibration::wizard
{

namespace
{

// A blank or missing folder gives an empty list, so the callers' loops do nothing and no notice is
// raised.
QStringList experimentFiles(const QString &folder, const CropEntry &crop)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return platform::listFilesCaseInsensitive(folder, {crop.mask()});
}

// False only when the file can't be read. Problems found inside a readable file are passed on as
// notices, and its outline is still used.
bool readOutline(const QString &path, expfile::ExperimentOutline &outline,
                 platform::Notices &problems)
{
    std::vector<std::string> lines;
    if (const platform::Status st = platform::readTextLines(path, lines); !st) {
        problems.append(platform::Notice::warning(st.message, {}, st));
        return false;
    }
    outline = expfile::readOutline(lines, path);
    problems.append(outline.problems);
    return true;
}

// The crop code of a cultivar line (columns 4-5) and its identifier (columns 7-12).
bool isCropCultivar(const std::string &line, const CropEntry &crop)
{
    return QString::fromLatin1(platform::fixed::columns(line, 4, 5)).toUpper() == crop.cropCode();
}

} // namespace

platform::Status loadWizardCrops(const QString &suiteFolder, const platform::SettingsStore &store,
                                 std::vector<CropEntry> &crops)
{
    crops.clear();
    std::vector<toolcommon::CropAcronym> acronyms;
    if (const platform::Status st = toolcommon::LoadCropAcronyms(suiteFolder, acronyms); !st)
        return st;
    for (const toolcommon::CropAcronym &a : acronyms) {
        const QString section = a.name.trimmed();
        // The default of -1 leaves out a crop whose section has no "State" entry; only a stored 0
        // lists it.
        if (section.isEmpty() || store.readInteger(section, QStringLiteral("State"), -1) != 0)
            continue;
        const QString code = a.code.left(2);
        const QString name =
            store.readString(section, QStringLiteral("CropName"), a.name.left(13)).left(13);
        const QString mask =
            store
                .readString(section, QStringLiteral("XFile"),
                            (QStringLiteral("*.") + code + QLatin1Char('X')).toUpper())
                .left(5);
        // From here on the codes come from the mask, not from the code table, so a stored "XFile"
        // also decides the program and directory codes. "*.MZX" gives "MZ", then "MMZ" and "MZD".
        const QString cropCode = mask.mid(2, 2);
        CropEntry e;
        e.name = name;
        e.programCode = QLatin1Char('M') + cropCode.toUpper();
        e.directoryCode = (cropCode + QLatin1Char('D')).toUpper();
        // CropEntry reads this text by position, so the first five characters must stay the mask.
        // "*.mzx [" takes 7 of the 18 characters; a name of up to 10 keeps its closing bracket, a
        // longer one is cut and loses it.
        e.maskText = (QStringLiteral("*.") + cropCode.toLower() + QStringLiteral("x [") +
                      name.trimmed() + QLatin1Char(']'))
                         .left(18);
        crops.push_back(e);
    }
    return {};
}

// Appends to cultivars without clearing it, so entries already in the list count as known and a
// second folder can be added to the first.
void loadVarieties(const QString &folder, const CropEntry &crop, QStringList &cultivars,
                   platform::Notices &problems)
{
    for (const QString &path : experimentFiles(folder, crop)) {
        expfile::ExperimentOutline outline;
        if (!readOutline(path, outline, problems))
            continue;
        for (const expfile::OutlineLevel &c : outline.cultivars) {
            if (!isCropCultivar(c.line, crop))
                continue;
            const QString id =
                QString::fromLatin1(platform::fixed::columns(c.line, 7, 12)).toUpper();
            bool known = false;
            // Listed texts begin at column 7, so their first six characters are the identifier.
            // The first line found for an identifier supplies the shown text; later ones are
            // skipped even if their names differ.
            for (const QString &listed : cultivars)
                known = known || listed.left(6).toUpper() == id;
            if (!known)
                cultivars.append(QString::fromLatin1(platform::fixed::columns(c.line, 7, 36)));
        }
    }
}

QString TreatmentChoice::text() const
{
    return QLatin1Char('[') + QString::number(number) + QStringLiteral("] ") + name;
}

std::vector<ExperimentChoice> loadTreatments(const QString &folder, const CropEntry &crop,
                                             const QString &cultivarText,
                                             platform::Notices &problems)
{
    std::vector<ExperimentChoice> out;
    const QString id = cultivarText.left(6).toUpper();
    for (const QString &path : experimentFiles(folder, crop)) {
        expfile::ExperimentOutline outline;
        if (!readOutline(path, outline, problems))
            continue;
        int level = 0; // the last matching cultivar line wins
        for (const expfile::OutlineLevel &c : outline.cultivars)
            if (isCropCultivar(c.line, crop) &&
                QString::fromLatin1(platform::fixed::columns(c.line, 7, 12)).toUpper() == id)
                level = c.level;
        // Level 0 means that no cultivar line matched, and the file is left out altogether.
        if (level <= 0)
            continue;
        ExperimentChoice e;
        e.path = QDir::toNativeSeparators(path);
        // A treatment refers to its cultivar by level number, not by identifier, which is why the
        // level had to be found first.
        for (const expfile::OutlineTreatment &t : outline.treatments)
            if (t.cultivar == level)
                e.treatments.push_back({t.number, t.name});
        out.push_back(std::move(e));
    }
    return out;
}

QStringList existingBatchFiles(const QString &workFolder, const CropEntry &crop)
{
    QStringList names;
    if (workFolder.isEmpty())
        return names;
    // The extension comes from the crop's mask: "*.mzx" gives the code "MZ" and the pattern
    // "*.MZC".
    for (const QString &path : platform::listFilesCaseInsensitive(
             workFolder, {QStringLiteral("*.") + crop.batchExtension()}))
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace calibration::wizard
