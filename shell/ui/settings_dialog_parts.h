#pragma once
// What the settings dialog's two source files share: the crop tree's groups and roles, the item
// names of the path lists, and small control makers.
#include "shell/core/data_lists.h"
#include "shell/core/shell_settings.h"

#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <initializer_list>

namespace shell::settingsparts
{

inline constexpr int PositionRole = Qt::UserRole + 1; // crop-table position; -1 for a group
inline constexpr int StateRole = Qt::UserRole + 2;    // the crop's state index: 0 or -1

struct TreeGroup {
    const char *name;
    int first; // crop-table position of its first crop
    std::initializer_list<const char *> crops;
};

// The crop tree: a group node on each blank position of the table, then its crops, so the node
// at tree position p + 1 stands for crop-table position p.
inline const TreeGroup kTreeGroups[] = {
    {"Cereals", 0, {"Barley", "Maize", "Millet", "Oat", "Rice", "Sorghum", "Wheat"}},
    {"Legumes",
     8,
     {"Chickpea", "Cowpea", "Drybean", "Faba Bean", "Lentil", "Pea", "Peanut", "Pigeonpea",
      "Soybean", "Velvet Bean"}},
    {"Root Crops", 19, {"Cassava", "Potato", "Sugar beet", "Tanier", "Taro"}},
    {"Oil Crops", 25, {"Canola", "Sunflower", "Sesame"}},
    {"Vegetables", 29, {"Bell Pepper", "Cabbage", "Tomato", "Sweet Corn", "Green Bean"}},
    {"Fiber", 35, {"Cotton"}},
    {"Forages",
     37,
     {"Alfalfa", "Bahia Grass", "Bermuda Grass", "Brachiaria", "Clover", "Grass Weeds",
      "Perennial Peanut", "Rhizobia Peanut"}},
    {"Sugar/Energy", 46, {"Napier Grass", "Sugarcane", "Switch Grass"}},
    {"Fruit Crops", 50, {"Citrus", "Banana", "Pineapple"}},
    {"Various", 54, {"Crop 1", "Crop 2", "Fallow"}},
    {"Analysis", 58, {"Seasonal", "Sequence", "Spatial"}},
};

inline const char *const kDirectoryItems[DataFolderCount] = {
    "Soil Data",     "Daily Weather", "Climate Data",  "Generated Weather", "Economic Data",
    "Cultivar Data", "Pest Data",     "Standard Data", "Monthly Data"};
inline const char *const kCodeItems[CodeFileCount] = {"Data",
                                                      "Phenology",
                                                      "Soil",
                                                      "Weather",
                                                      "Experimental Details",
                                                      "Genetic Coefficients",
                                                      "Julian Dates",
                                                      "Pests",
                                                      "Simulation",
                                                      "Output Files",
                                                      "Economic"};
inline const char *const kDocumentItems[3] = {"Citation", "License", "Readme"};
inline const char *const kEditorItems[EditorProgramCount] = {
    "Experiments", "Soil", "Weather", "Prices", "Text", "Observed Data"};
inline const char *const kAnalysisItems[AnalysisProgramCount] = {"Experiments", "Seasonal",
                                                                 "Sequence", "Sensitivity"};

inline QLineEdit *lineEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

inline QListWidget *listOf(const QString &name, const char *const *items, int count)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    for (int i = 0; i < count; ++i)
        list->addItem(QString::fromLatin1(items[i]));
    return list;
}

// The Qt form of a filter list written "Name|*.x|Other|*.y".
inline QString qtFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace shell::settingsparts
