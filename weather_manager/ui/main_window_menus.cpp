// The main window's menus and tool bar, built from one table of its commands.
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_commands.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace skyrel
{

using weather::ImportFileKind;

namespace
{
// Where a command stands: a menu of the menu bar or a submenu.
enum class Place { File, Import, Edit, Database, Estimate, Tools, Graph, Analyze, Help };

// One row per menu item, in menu order. A null text marks a separator row, whose run is null too
// and must not be called. The fields with defaults come last, so that a plain command needs only
// place, text and function.
struct Command {
    Place place;
    const char *text;
    // A plain function pointer: the lambdas in the table can capture nothing and get the window as
    // their argument, which lets the table be static.
    void (*run)(MainWindow &);
    // Enabled only while a station is loaded.
    bool needsStation = false;
    // The same command in the tool bar's Import pop-up menu, and its place there.
    const char *popupText = nullptr;
    // Ascending position in the pop-up, independent of the row's position in the table: the merge
    // command is the first Import row but has 3 and so comes last there.
    int popupOrder = 0;
    // The window's member that keeps the menu item, for a command it enables or shows alone.
    QAction *MainWindow::*keep = nullptr;
};

// A submenu is made only when a command first asks for its place. Its parent must be a menu that
// exists by then, since it is looked up with at(), which throws for a missing key.
struct Submenu {
    Place parent;
    const char *text;
    Place place;
    bool needsStation;
};

// A tool bar button: its hint, which is also its text, its picture and its command.
struct Button {
    // Also serves as a key: buildMenus finds the "Import" and "View station properties" buttons by
    // this text, so a changed wording has to be changed in those comparisons as well.
    const char *hint;
    QStyle::StandardPixmap picture;
    void (*run)(MainWindow &);
};
} // namespace

// Builds the menu bar, the Import pop-up and the tool bar from the three tables below. The
// notebook must exist already, because its page change is connected here, and the program's folder
// must be known for the presentation's path. It also fills m_stationActions and makes
// m_recentMenu, so updateMenus and refreshRecent can work only afterwards.
void MainWindow::buildMenus()
{
    // Lambdas of a member function reach the window's private commands.
    static const Command commands[] = {
        {Place::File, "&Open Station", [](MainWindow &w) { w.openStationManager(); }},
        {Place::File, "&New Station", [](MainWindow &w) { w.showHome(true); }},
        {Place::File, "&Save Station", [](MainWindow &w) { w.saveStation(); }},
        {Place::Import, "&Merge KAVEL Weather file",
         [](MainWindow &w) { w.commands().mergeWeatherFile(); }, false, "&Merge KAVEL Weather file",
         3, &MainWindow::m_mergeAction},
        {Place::Import, "&SKZ V.3.x (DOS) station",
         [](MainWindow &w) { w.commands().importOldStation(); }, false,
         "&Import SKZ V.3.x (DOS) station", 0},
        {Place::Import, "&KAVEL v.3 weather files",
         [](MainWindow &w) { w.importWeatherFiles(ImportFileKind::Kavel4); }, false,
         "&Import KAVEL v.3 weather files", 1},
        {Place::Import, "&MIRTA v.1 Weather Files",
         [](MainWindow &w) { w.importWeatherFiles(ImportFileKind::Mirta10); }, false,
         "&Import MIRTA v.1 Weather Files", 2},
        {Place::File, "&Raw Data", [](MainWindow &w) { w.rawData(); }},
        {Place::File, "&Print", [](MainWindow &w) { w.printFile(); }},
        {Place::File, nullptr, nullptr}, // the recent stations, then a separator
        {Place::File, "E&xit", [](MainWindow &w) { w.close(); }},

        {Place::Edit, "&Station Information",
         [](MainWindow &w) {
             // A false result is answered with the text for no station.
             if (!w.editStationInformation())
                 information(&w, noStationText());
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
        {Place::Edit, "Text &File", [](MainWindow &w) { w.openTextFile(); }},
        {Place::Edit, "&View log file", [](MainWindow &w) { w.viewLogFile(); }},
        {Place::Edit, nullptr, nullptr},
        {Place::Edit, "&Preferences", [](MainWindow &w) { w.preferences(); }},

        {Place::Database, "&Manager", [](MainWindow &w) { w.databaseUtilities(); }},

        {Place::Estimate, "&Observed Data", [](MainWindow &w) { w.estimateParameters(0); }},
        {Place::Estimate, "&Corrected Data", [](MainWindow &w) { w.estimateParameters(2); }},
        {Place::Tools, "&Fill missing data", [](MainWindow &w) { w.generate(false); }, true},
        {Place::Tools, "&Generate Stochastic  weather", [](MainWindow &w) { w.generate(false); },
         true},
        {Place::Tools, "&Spectral Weather Generator", [](MainWindow &w) { w.fourierGenerator(); }},

        {Place::Graph, "&Observed Data", [](MainWindow &w) { w.tableChart(TableKind::Observed); }},
        {Place::Graph, "&Generated Data",
         [](MainWindow &w) { w.tableChart(TableKind::Generated); }},
        {Place::Analyze, "&Plot Statistics", [](MainWindow &w) { w.plotStatistics(); }},
        {Place::Analyze, "&Proximate weather", [](MainWindow &w) { w.proximateSearch(); }},

        {Place::Help, "&Contents", [](MainWindow &w) { w.helpPage(0); }},
        {Place::Help, "&Find Help On...", [](MainWindow &w) { w.helpPage(1); }},
        {Place::Help, "&Search Help for ..", [](MainWindow &w) { w.helpPage(2); }},
        {Place::Help, "&Skyrel Powerpoint", [](MainWindow &w) { w.openDocument(w.presentation()); },
         false, nullptr, 0, &MainWindow::m_presentationAction},
        {Place::Help, "&Report a problem", [](MainWindow &w) { w.reportProblem(); }},
        {Place::Help, "&About...", [](MainWindow &w) { w.about(); }},
    };
    // The needsStation flag of a submenu greys out its whole entry, which is why the two Estimate
    // rows above carry no flag of their own.
    static const Submenu submenus[] = {
        {Place::File, "&Import ..", Place::Import, false},
        {Place::Tools, "Estimate parameters", Place::Estimate, true},
        {Place::Analyze, "Graph", Place::Graph, false},
    };
    // The tool bar's buttons, left to right. Import runs the newer-file import; its pop-up
    // holds the rest.
    static const Button toolBar[] = {
        {"Open station", QStyle::SP_DialogOpenButton,
         [](MainWindow &w) { w.openStationManager(); }},
        {"Import", QStyle::SP_ArrowDown,
         [](MainWindow &w) { w.importWeatherFiles(ImportFileKind::Kavel4); }},
        {"Import raw data", QStyle::SP_FileDialogDetailedView, [](MainWindow &w) { w.rawData(); }},
        {"Save weather data", QStyle::SP_DialogSaveButton, [](MainWindow &w) { w.saveStation(); }},
        {"View station properties", QStyle::SP_FileDialogInfoView,
         [](MainWindow &w) {
             // The button toggles: from the station pages it leads home, and from the home page to
             // the properties, for which a station is needed.
             if (!w.homePageShown())
                 w.showHome(false);
             else if (w.needStation())
                 w.showStationPage(Properties);
         }},
        {"Calculate parameters", QStyle::SP_BrowserReload,
         [](MainWindow &w) { w.estimateParameters(0); }},
        {"Generate weather", QStyle::SP_MediaPlay, [](MainWindow &w) { w.generate(false); }},
        {"Find proximate climate stations", QStyle::SP_FileDialogContentsView,
         [](MainWindow &w) { w.proximateSearch(); }},
        {"Graph observed data", QStyle::SP_FileDialogListView,
         [](MainWindow &w) { w.tableChart(TableKind::Observed); }},
        {"Repair weather data", QStyle::SP_DialogApplyButton,
         [](MainWindow &w) { w.generate(true); }},
    };

    // Only the menus of the bar are made here, and the order of this list is their order on the
    // bar; the map's own sorting by Place has no effect on it. Import, Estimate and Graph are left
    // out so that menuFor makes them.
    std::map<Place, QMenu *> menus;
    for (const auto &[place, text] : {std::pair{Place::File, "&File"},
                                      {Place::Edit, "&Edit"},
                                      {Place::Database, "&Database"},
                                      {Place::Tools, "&Tools"},
                                      {Place::Analyze, "&Analyze"},
                                      {Place::Help, "&Help"}})
        menus[place] = menuBar()->addMenu(QString::fromLatin1(text));
    // A submenu opens where its first command would stand.
    auto menuFor = [&](Place place) {
        // For example, the first Import row follows Open, New and Save Station, so the Import
        // submenu becomes the fourth entry of File. Later Import rows find it in the map and are
        // added to it, wherever they stand in the table.
        if (!menus.count(place)) {
            for (const Submenu &s : submenus)
                if (s.place == place) {
                    QMenu *submenu = menus.at(s.parent)->addMenu(QString::fromLatin1(s.text));
                    // The action that stands for the submenu in its parent is enabled and disabled
                    // with the station, as a single command would be.
                    if (s.needsStation)
                        m_stationActions << submenu->menuAction();
                    menus[place] = submenu;
                }
        }
        // Throws std::out_of_range for a place that is neither on the bar nor in the submenu
        // table, so a new Place needs an entry in one of them.
        return menus.at(place);
    };

    auto *importPopup = new QMenu(this);
    std::vector<std::pair<int, QAction *>> popup;
    for (const Command &c : commands) {
        // A row without text adds no command. In File it first makes the empty menu for the recent
        // stations, which refreshRecent fills; in Edit it is just a separator.
        if (!c.text) {
            QMenu *menu = menuFor(c.place);
            if (c.place == Place::File)
                m_recentMenu = menu->addMenu(QStringLiteral("Recent stations"));
            menu->addSeparator();
            continue;
        }
        QAction *action = menuFor(c.place)->addAction(QString::fromLatin1(c.text));
        // The pointer is copied so that the connected lambda holds no reference to the loop
        // variable.
        const auto run = c.run;
        connect(action, &QAction::triggered, this, [this, run] { run(*this); });
        if (c.needsStation)
            m_stationActions << action;
        // The pointer to member names the field to set, here m_mergeAction or
        // m_presentationAction. The latter is used right after the loop, so its row must keep this
        // entry.
        if (c.keep)
            this->*c.keep = action;
        if (c.popupText) {
            // A separate action, because the pop-up's wording differs from the menu's; both run
            // the same function. It is held back in a list until all rows are read, since the
            // pop-up has its own order.
            QAction *item = new QAction(QString::fromLatin1(c.popupText), importPopup);
            connect(item, &QAction::triggered, this, [this, run] { run(*this); });
            popup.emplace_back(c.popupOrder, item);
        }
    }
    // Orders 0 to 3 give SKZ, KAVEL, MIRTA and then the merge. std::sort does not keep equal
    // elements in sequence, so each order should be used once.
    std::sort(popup.begin(), popup.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &item : popup)
        importPopup->addAction(item.second);
    // The presentation is offered only where it was installed beside the program.
    m_presentationAction->setVisible(QFileInfo::exists(presentation()));

    QToolBar *bar = addToolBar(QStringLiteral("Tools"));
    // QMainWindow's saveState and restoreState recognise a tool bar by its object name.
    bar->setObjectName(QStringLiteral("mainTools"));
    // Pictures with the hint beside the pointer: ten buttons of text would not fit the window.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const Button &b : toolBar) {
        const QString hint = QString::fromLatin1(b.hint);
        QAction *action = bar->addAction(style()->standardIcon(b.picture), hint);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        const auto run = b.run;
        connect(action, &QAction::triggered, this, [this, run] { run(*this); });
        if (hint == QLatin1String("Import"))
            // Given after the button is made, the pop-up opens on a long press as it always has.
            action->setMenu(importPopup);
        else if (hint == QLatin1String("View station properties"))
            m_homeButton = action;
    }
    // The button goes to the other page: its hint names where it leads.
    connect(m_notebook, &QStackedWidget::currentChanged, this, [this] {
        // Runs only when the page changes. Until then the button keeps the hint and picture from
        // the table, which are those for the home page, so the two places have to agree.
        const QString hint = homePageShown() ? QStringLiteral("View station properties")
                                             : QStringLiteral("Skyrel homepage");
        m_homeButton->setIcon(style()->standardIcon(homePageShown() ? QStyle::SP_FileDialogInfoView
                                                                    : QStyle::SP_DirHomeIcon));
        m_homeButton->setText(hint);
        m_homeButton->setToolTip(hint);
        m_homeButton->setStatusTip(hint);
    });
}

void MainWindow::saveStation()
{
    if (needStation())
        exportWeather(0);
}

QString MainWindow::presentation() const
{
    // The path is returned whether or not the file exists; buildMenus tests for it and hides the
    // menu item when it is missing.
    return QDir(m_settings.state.ProgramDir).filePath(QStringLiteral("Skyrel.ppsx"));
}

// Rebuilds the combo box of the home page and the File submenu together from the settings' list,
// so that both show the same stations in the same order.
void MainWindow::refreshRecent()
{
    m_recent->clear();
    m_recentMenu->clear();
    for (const QString &f : m_settings.RecentStations) {
        // The box shows the name without folder and last suffix and keeps the full path as the
        // item's data: /wx/DEMO.prm appears as DEMO.
        m_recent->addItem(QFileInfo(f).completeBaseName(), f);
        // The path is captured by value, because the settings' list may change while the menu item
        // lives on.
        m_recentMenu->addAction(f, this, [this, f] { openRecent(f); });
    }
    // QComboBox selects the first item added to an empty box; -1 takes that back, so no station
    // looks chosen.
    m_recent->setCurrentIndex(-1);
}

// Has to be called after m_loaded changes, as nothing here follows it by itself. Commands outside
// the list stay enabled, and some of them, such as saveStation and tableChart, check for a station
// when they run.
void MainWindow::updateMenus()
{
    for (QAction *a : m_stationActions)
        a->setEnabled(m_loaded);
}

} // namespace skyrel
