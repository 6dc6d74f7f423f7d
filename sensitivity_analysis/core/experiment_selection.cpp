/*
 * Holds the category tree and page names used for navigation, picks the crop to start with, and
 * prepares the ticked treatments and the crop's property rows. The functions keep no state: they
 * read constant tables or their arguments and return new values or a view of a table.
 * startingCropName cleans a table name into the text that startingCropIndex then looks up.
 */
#include "sensitivity_analysis/core/experiment_selection.h"

#include "formats/cultivar/cultivar_file.h"

#include <QFileInfo>

namespace castiv
{

namespace
{

// Each row gives a node, its parent (null at the top level) and its page. A parent stands before
// its children, so a tree can be built in one pass. A node without a page is only a heading,
// whereas "Planting" is at the top level and has one.
constexpr Category kCategories[] = {
    {"General", nullptr, std::nullopt},
    {"Experiments", "General", Page::Treatments},
    {"Source", "General", Page::Source},
    {"Properties", "General", Page::Properties},
    {"Genetics", nullptr, std::nullopt},
    {"Cultivar", "Genetics", Page::Cultivars},
    {"Genetic Coefficients", "Genetics", Page::Genetics},
    {"Planting", nullptr, Page::Planting},
    {"Fields", nullptr, std::nullopt},
    {"Soil Profiles", "Fields", Page::Soils},
    {"Weather", "Fields", Page::Weather},
};

// Indexed by the numeric value of Page, so the order must follow that enumeration and a new page
// needs its name at the matching place.
const char *const kPageNames[] = {"Home",       "Treatments", "Cultivars", "Analysis", "Source",
                                  "Properties", "Soils",      "Planting",  "Genetics", "Weather"};

} // namespace

QString pageName(Page page)
{
    return QLatin1String(kPageNames[static_cast<int>(page)]);
}

std::span<const Category> categories()
{
    return kCategories;
}

std::optional<Page> pageOfCategory(const QString &node)
{
    // The match is exact, including case. A heading and an unknown node both give nullopt, so a
    // caller cannot tell them apart by the result.
    for (const Category &c : kCategories)
        if (node == QLatin1String(c.node))
            return c.page;
    return std::nullopt;
}

QString startingCropName(const QString &experimentTable)
{
    // Trimmed again after the extension is cut: " Maize .dbf" becomes "Maize .dbf", then "Maize ",
    // then "Maize".
    QString crop = experimentTable.trimmed();
    if (crop.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
        crop.chop(4);
    return crop.trimmed();
}

int startingCropIndex(const std::vector<Crop> &crops, const QString &startingCrop)
{
    if (startingCrop.isEmpty())
        return 0;
    // Both names are compared because the shown one is cut to 13 characters: a longer crop name is
    // found in its cut or its full form. The first match wins.
    for (int i = 0; i < int(crops.size()); ++i) {
        const Crop &crop = crops[size_t(i)];
        const QString name = crop.name.trimmed();
        if (!name.isEmpty() &&
            (startingCrop.compare(name, Qt::CaseInsensitive) == 0 ||
             startingCrop.compare(crop.listName.trimmed(), Qt::CaseInsensitive) == 0))
            return i;
    }
    // Also the result for an empty crop list, so check that the list has entries before using the
    // index.
    return 0;
}

std::vector<SelectedTreatment> tickedTreatments(const std::vector<TreatmentTick> &nodes)
{
    // Keeps the order of the nodes. The experiment's file name without its folder goes along,
    // which tells apart equal treatment numbers from differently named experiments.
    std::vector<SelectedTreatment> out;
    for (const TreatmentTick &t : nodes)
        if (t.ticked)
            out.push_back({t.number, t.name, QFileInfo(t.experimentPath).fileName()});
    return out;
}

std::vector<std::pair<QString, QString>>
cropProperties(const Crop &crop, const CropPaths &paths,
               const cultivarfile::CultivarFileNames &files)
{
    // The rows stand in this order, and a value that was not found stays as a row with an empty
    // text.
    return {
        {QStringLiteral("Crop"), crop.name},
        {QStringLiteral("Extension"), crop.mask()},
        {QStringLiteral("Command Line"), paths.modelCommand},
        {QStringLiteral("Directory"), paths.dataFolder},
        {QStringLiteral("Model"), cultivarfile::modelName(paths.modelCommand)},
        {QStringLiteral("Genotype Directory"), paths.genotypeFolder},
        {QStringLiteral("Cultivar file"), files.cultivar},
        {QStringLiteral("Species file"), files.species},
        {QStringLiteral("Ecotype file"), files.ecotype},
        {QStringLiteral("Soil Directory"), paths.soilFolder},
        {QStringLiteral("Weather Directory"), paths.weatherFolder},
    };
}

} // namespace castiv
