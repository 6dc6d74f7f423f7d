// The main window's menus and tool bar, built from one table of its commands.
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_commands.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <map>
#include <vector>

namespace skyrel
{

using weather::ImportFileKind;
using weather::TableKind;

namespace
{
// Where a command stands: a menu of the menu bar, a submenu, or the tool bar alone.
enum class Place { File, Import, Edit, Estimate, Tools, Graph, Analyze, ToolBarOnly };

// The commands a tool bar button shares with a menu item, and the tool bar's own.
enum class Button {
    None,
    OpenStation,
    ImportFiles,
    SaveStation,
    StationProperties,
    CalculateParameters,
    GenerateWeather,
    RepairWeather,
    ProximateWeather
};

struct Command {
    Place place;
    const char *text;
    void (*run)(MainWindow &);
    // Enabled only while a station is loaded.
    bool needsStation = false;
    Button button = Button::None;
    // The same command in the tool bar's Import pop-up menu, and its place there.
    const char *popupText = nullptr;
    int popupOrder = 0;
    // The window's member that keeps the menu item, for a command it enables alone.
    QAction *MainWindow::*keep = nullptr;
};

struct Submenu {
    Place parent;
    const char *text;
    Place place;
    bool needsStation;
};

// The tool bar's buttons, left to right.
constexpr Button ToolBarOrder[] = {Button::OpenStation,         Button::ImportFiles,
                                   Button::SaveStation,         Button::StationProperties,
                                   Button::CalculateParameters, Button::GenerateWeather,
                                   Button::RepairWeather,       Button::ProximateWeather};
} // namespace

void MainWindow::buildMenus()
{
    // Lambdas of a member function reach the window's private commands.
    static const Command commands[] = {
        {Place::File, "&Open Station", [](MainWindow &w) { w.openStationManager(); }, false,
         Button::OpenStation},
        {Place::File, "&New Station", [](MainWindow &w) { w.showHome(true); }},
        {Place::File, "&Save Station",
         [](MainWindow &w) {
             if (w.needStation())
                 w.exportWeather(0);
         },
         false, Button::SaveStation},
        {Place::Import, "&Merge KAVEL Weather file",
         [](MainWindow &w) { w.commands().mergeWeatherFile(); }, false, Button::None,
         "&Merge KAVEL Weather file", 3, &MainWindow::m_mergeAction},
        {Place::Import, "&SKZ V.3.x (DOS) station",
         [](MainWindow &w) { w.commands().importOldStation(); }, false, Button::None,
         "&Import SKZ V.3.x (DOS) station", 0},
        {Place::Import, "&KAVEL v.3 weather files",
         [](MainWindow &w) { w.importWeatherFiles(ImportFileKind::Kavel4); }, false, Button::None,
         "&Import KAVEL v.3 weather files", 1},
        {Place::Import, "&MIRTA v.1 Weather Files",
         [](MainWindow &w) { w.importWeatherFiles(ImportFileKind::Mirta10); }, false, Button::None,
         "&Import MIRTA v.1 Weather Files", 2},
        {Place::File, nullptr, nullptr}, // the recent stations, then a separator
        {Place::File, "E&xit", [](MainWindow &w) { w.close(); }},

        {Place::Edit, "&Station Information",
         [](MainWindow &w) {
             if (!w.editStationInformation())
                 information(&w, weather::noStationText());
         },
         true},
        {Place::Edit, "&Monthly Means", [](MainWindow &w) { w.showStationPage(MonthlyMeans); },
         true},
        {Place::Edit, "&Daily Weather", [](MainWindow &w) { w.showTablePage(TableKind::Observed); },
         true},
        {Place::Edit, "Monthly &Targets",
         [](MainWindow &w) {
             const QString file = w.chooseFile(
                 QStringLiteral("Select File"), w.state().DatabaseDir,
                 QStringLiteral("Monthly Target Files (*.mth *.MTH);;All files (*)"), false);
             if (!file.isEmpty())
                 w.openInTextEditor(file);
         }},
        {Place::Edit, nullptr, nullptr},
        {Place::Edit, "&Preferences", [](MainWindow &w) { w.preferences(); }},

        {Place::Estimate, "&Observed Data", [](MainWindow &w) { w.estimateParameters(0); }},
        {Place::Estimate, "&Corrected Data", [](MainWindow &w) { w.estimateParameters(2); }},
        {Place::Tools, "&Fill missing data", [](MainWindow &w) { w.generate(true); }, true},
        {Place::Tools, "&Generate Stochastic  weather", [](MainWindow &w) { w.generate(false); },
         true},
        {Place::Tools, "&Spectral Weather Generator", [](MainWindow &w) { w.fourierGenerator(); }},

        {Place::Graph, "&Observed Data", [](MainWindow &w) { w.tableChart(TableKind::Observed); }},
        {Place::Graph, "&Generated Data",
         [](MainWindow &w) { w.tableChart(TableKind::Generated); }},
        {Place::Analyze, "&Plot Statistics", [](MainWindow &w) { w.plotStatistics(); }},
        {Place::Analyze, "&Proximate weather", [](MainWindow &w) { w.proximateSearch(); }, false,
         Button::ProximateWeather},

        // The tool bar's Import button runs the newer-file import; its pop-up holds the rest.
        {Place::ToolBarOnly, "Import",
         [](MainWindow &w) { w.importWeatherFiles(ImportFileKind::Kavel4); }, false,
         Button::ImportFiles},
        {Place::ToolBarOnly, "View station properties",
         [](MainWindow &w) {
             if (!w.homePageShown())
                 w.showHome(false);
             else if (w.needStation())
                 w.showStationPage(Properties);
         },
         false, Button::StationProperties},
        {Place::ToolBarOnly, "Calculate parameters", [](MainWindow &w) { w.estimateParameters(0); },
         false, Button::CalculateParameters},
        {Place::ToolBarOnly, "Generate weather", [](MainWindow &w) { w.generate(false); }, false,
         Button::GenerateWeather},
        {Place::ToolBarOnly, "Repair weather data", [](MainWindow &w) { w.generate(true); }, false,
         Button::RepairWeather},
    };
    static const Submenu submenus[] = {
        {Place::File, "&Import ..", Place::Import, false},
        {Place::Tools, "Estimate parameters", Place::Estimate, true},
        {Place::Analyze, "Graph", Place::Graph, false},
    };

    std::map<Place, QMenu *> menus;
    menus[Place::File] = menuBar()->addMenu(QStringLiteral("&File"));
    menus[Place::Edit] = menuBar()->addMenu(QStringLiteral("&Edit"));
    menus[Place::Tools] = menuBar()->addMenu(QStringLiteral("&Tools"));
    menus[Place::Analyze] = menuBar()->addMenu(QStringLiteral("&Analyze"));
    // A submenu opens where its first command would stand.
    auto menuFor = [&](Place place) {
        if (!menus.count(place)) {
            for (const Submenu &s : submenus)
                if (s.place == place) {
                    QMenu *submenu = menus.at(s.parent)->addMenu(QString::fromLatin1(s.text));
                    if (s.needsStation)
                        m_stationActions << submenu->menuAction();
                    menus[place] = submenu;
                }
        }
        return menus.at(place);
    };

    auto *importPopup = new QMenu(this);
    std::vector<std::pair<int, QAction *>> popup;
    std::map<Button, QAction *> buttons;
    for (const Command &c : commands) {
        QAction *action = nullptr;
        if (c.place == Place::ToolBarOnly) {
            action = new QAction(QString::fromLatin1(c.text), this);
        } else if (!c.text) {
            QMenu *menu = menuFor(c.place);
            if (c.place == Place::File)
                m_recentMenu = menu->addMenu(QStringLiteral("Recent stations"));
            menu->addSeparator();
            continue;
        } else {
            action = menuFor(c.place)->addAction(QString::fromLatin1(c.text));
        }
        const auto run = c.run;
        connect(action, &QAction::triggered, this, [this, run] { run(*this); });
        if (c.needsStation)
            m_stationActions << action;
        if (c.keep)
            this->*c.keep = action;
        if (c.button != Button::None)
            buttons[c.button] = action;
        if (c.popupText) {
            QAction *item = new QAction(QString::fromLatin1(c.popupText), importPopup);
            connect(item, &QAction::triggered, this, [this, run] { run(*this); });
            popup.emplace_back(c.popupOrder, item);
        }
    }
    std::sort(popup.begin(), popup.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &item : popup)
        importPopup->addAction(item.second);

    QToolBar *bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("mainTools"));
    for (Button b : ToolBarOrder)
        bar->addAction(buttons.at(b));
    // Given after the button is made, the pop-up opens on a long press as it always has.
    buttons.at(Button::ImportFiles)->setMenu(importPopup);
}

void MainWindow::refreshRecent()
{
    m_recent->clear();
    m_recentMenu->clear();
    for (const QString &f : m_settings.RecentStations) {
        m_recent->addItem(QFileInfo(f).completeBaseName(), f);
        m_recentMenu->addAction(f, this, [this, f] { openRecent(f); });
    }
    m_recent->setCurrentIndex(-1);
}

void MainWindow::updateMenus()
{
    for (QAction *a : m_stationActions)
        a->setEnabled(m_loaded);
}

} // namespace skyrel
