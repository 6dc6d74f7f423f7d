#pragma once
// What the window's experiment side decides: the category tree's nodes and the pages they show,
// the crop "Click to Begin" opens, the treatments ticked in the experiment tree and the crop's
// "Properties" list.
#include "sensitivity_analysis/core/castiv_settings.h"
#include "sensitivity_analysis/core/varied_experiment.h"

#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace cultivarfile
{
struct CultivarFileNames;
}

namespace castiv
{

// The window's pages, in the order they are stacked.
enum class Page {
    Home,
    Treatments,
    Cultivars,
    Analysis,
    Source,
    Properties,
    Soils,
    Planting,
    Genetics,
    Weather,
};
// "Home", "Treatments", ...: the names the window reports its current page by.
QString pageName(Page page);

// One node of the category tree: its text, its parent's text (none at the top) and the page
// it shows (none for a node that only groups others).
struct Category {
    const char *node;
    const char *parent;
    std::optional<Page> page;
};
// The tree's nodes, parents before their children.
std::span<const Category> categories();
// The page a node shows; none for a grouping node or a text no node has.
std::optional<Page> pageOfCategory(const QString &node);

// The crop the shell names by its experiment table ("Maize.DBF" gives "Maize").
QString startingCropName(const QString &experimentTable);
// The crop "Click to Begin" opens: the one whose shown or listed name is the starting crop
// (any case), else the first.
int startingCropIndex(const std::vector<Crop> &crops, const QString &startingCrop);

// A treatment node of the experiment tree.
struct TreatmentTick {
    int number = 0;
    QString name;
    QString experimentPath; // its experiment file's node text: a full path
    bool ticked = false;
};
// The ticked treatments, in tree order, each with its experiment's file name.
std::vector<SelectedTreatment> tickedTreatments(const std::vector<TreatmentTick> &nodes);

// The "Properties" page's rows (parameter, setting) for a crop and its files.
std::vector<std::pair<QString, QString>>
cropProperties(const Crop &crop, const CropPaths &paths,
               const cultivarfile::CultivarFileNames &files);

} // namespace castiv
