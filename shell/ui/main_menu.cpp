/*
 * Builds the menu bar, the launch buttons of the tool bar and the experiment buttons, and opens
 * documents, links and programs for their commands. Commands that belong to other parts of the
 * shell go through m_handlers: setHandler registers a function for a command, m_hooked lists the
 * actions that depend on it, and these are enabled just while a handler is there. Crop entries are
 * found again by object name, prefix plus row number, when names and states change. Documents go
 * to the desktop first, then to the suite's viewer, and what still fails is explained by
 * HandleError.
 */
#include "shell/ui/main_menu.h"

#include "shell/core/data_lists.h"
#include "shell/ui/applications_page.h"
#include "shell/ui/buttons_bar.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/run/command_lines.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"

#include "platform/files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>

namespace shell
{

namespace
{
// Where the earth viewer the station map needs can be had.
} // namespace

// The window is the QObject parent and so deletes this object. form is held by reference and must
// outlive it.
MainMenu::MainMenu(MenuHost &form) : QObject(&form.window()), m_form(form)
{
    setObjectName(QStringLiteral("MainMenu"));
    m_helpFile = QDir(form.settings().ProgramFolder).filePath(QStringLiteral("KAVEL45.html"));
}

MainMenu::~MainMenu() = default;

// --- building ------------------------------------------------------------------------------

QAction *MainMenu::addAction(QMenu *menu, const QString &text, const QString &name,
                             std::function<void()> run)
{
    // The menu owns the action, so it is also a descendant of the window as long as the menu is.
    // That is what lets action() and updateCropMenus find it by name.
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

// For an item whose work is done by another part. It starts enabled only if the handler is already
// registered, and its entry in m_hooked lets setHandler switch it later, so handlers may be set
// before or after the menus are built. One command can have many actions.
QAction *MainMenu::addHookedAction(QMenu *menu, const QString &text, const QString &name,
                                   ShellCommand command, std::function<void()> run)
{
    QAction *action = addAction(menu, text, name, std::move(run));
    action->setEnabled(hasHandler(command));
    m_hooked.emplace(command, action);
    return action;
}

// Registers, replaces or, with an empty function, removes the handler of a command, then brings
// the items that depend on it into line.
void MainMenu::setHandler(ShellCommand command, Handler handler)
{
    // Tested before the move below, after which handler no longer tells whether it held a
    // function.
    const bool present = static_cast<bool>(handler);
    if (present)
        m_handlers[command] = std::move(handler);
    else
        m_handlers.erase(command);
    // Covers menu items and tool buttons alike; the Configuration command, for one, has both.
    auto [from, to] = m_hooked.equal_range(command);
    for (auto it = from; it != to; ++it)
        if (it->second)
            it->second->setEnabled(present);
    syncUtilityItems();
}

void MainMenu::syncUtilityItems()
{
    // The Utilities items that open another part's window follow its handler too.
    if (!m_bar)
        return;
    // The bar may lack the item, in which case there is nothing to switch.
    if (QToolButton *item = m_bar->item(SectionUtilities, QStringLiteral("MIRTA"))) {
        // The second build has no acknowledgements window, so no item to open it.
        if (isSecondBuild(m_form.context().edition))
            item->hide();
        item->setEnabled(hasHandler(ShellCommand::Acknowledgements));
    }
    if (QToolButton *item = m_bar->item(SectionUtilities, QStringLiteral("Configure")))
        item->setEnabled(hasHandler(ShellCommand::Configuration));
}

bool MainMenu::hasHandler(ShellCommand command) const
{
    // Being in the map is enough, because setHandler erases an entry rather than storing an empty
    // function.
    return m_handlers.count(command) > 0;
}

// The meaning of tag and path is a matter between the command and its handler. Without a handler
// the call does nothing.
void MainMenu::call(ShellCommand command, int tag, const QString &path)
{
    const auto it = m_handlers.find(command);
    if (it != m_handlers.end())
        it->second(tag, path);
}

QAction *MainMenu::action(const QString &objectName) const
{
    // Searches the window's whole tree of children and gives null for an unknown name.
    return m_form.window().findChild<QAction *>(objectName);
}

// Adds one item per named crop, sorted into a submenu per crop group. Table positions count from 0
// but rows from 1, so position 0 with the prefix "DataExperiment" becomes the action
// "DataExperiment1" and runs run(1). With hooked false, command is ignored and the items are
// plain, enabled ones.
void MainMenu::buildCropMenu(QMenu *menu, const QString &prefix, int lastRow, bool skipFallow,
                             const std::function<void(int)> &run, ShellCommand command, bool hooked)
{
    const CropTable &table = m_form.cropTable();
    QMenu *groupMenu = nullptr;
    QString group;
    for (int position = 0; position < lastRow; ++position) {
        const QString name = table.trimmedName(position);
        if (name.isEmpty())
            continue;
        if (skipFallow && name.compare(QLatin1String("Fallow"), Qt::CaseInsensitive) == 0)
            continue;
        // A submenu starts whenever the group differs from that of the last crop added, so the
        // table must keep the crops of a group together: a group that came back later would get a
        // second submenu. Skipped rows are passed over before this point and so never open an
        // empty submenu. The null test covers a first crop whose group name is empty.
        if (CropTable::groupOf(position) != group || !groupMenu) {
            group = CropTable::groupOf(position);
            groupMenu = menu->addMenu(group);
        }
        const int row = position + 1;
        // run and row are copied into the lambda, since the action outlives this call and the
        // loop.
        auto runRow = [run, row] { run(row); };
        QAction *item = hooked ? addHookedAction(groupMenu, QStringLiteral("&") + name,
                                                 prefix + QString::number(row), command, runRow)
                               : addAction(groupMenu, QStringLiteral("&") + name,
                                           prefix + QString::number(row), runRow);
        // The row number is also kept as the action's data, so code holding the action need not
        // take its name apart.
        item->setData(row);
    }
}

// Builds everything in the order in which it appears on screen. Object names are part of the
// contract: updateCropMenus and action() look items up by them. The program folder, the edition
// and the crop table must be ready before the call, as they decide which items come into being.
void MainMenu::buildMenus(QMenuBar *bar, QToolBar *tools)
{
    QStyle *style = m_form.window().style();

    // File.
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    addHookedAction(file, QStringLiteral("&Configuration"), QStringLiteral("configurationAction"),
                    ShellCommand::Configuration, [this] { configurationCommand(); });
    QMenu *lists = file->addMenu(QStringLiteral("&Update LST files"));
    addAction(lists, QStringLiteral("&Weather List"), QStringLiteral("WeatherLST1"),
              [this] { listWeatherFiles(); });
    addAction(lists, QStringLiteral("&Experiment List"), QStringLiteral("ExperimentLST1"),
              [this] { listExperimentFiles(); });
    addAction(lists, QStringLiteral("&Soil List"), QStringLiteral("SoilLST1"),
              [this] { listSoilFiles(); });
    addAction(lists, QStringLiteral("&Update all List Files"), QStringLiteral("updateListsAction"),
              [this] { updateAllLists(); });
    QMenu *database = file->addMenu(QStringLiteral("&Database"));
    addAction(database, QStringLiteral("&Manager"), QStringLiteral("managerAction"),
              [this] { managerCommand(); });
    m_recentBatch = file->addMenu(QStringLiteral("Recent &Batch Files"));
    m_recentBatch->setObjectName(QStringLiteral("recentBatchMenu"));
    fillRecentBatchMenu();
    addAction(file, QStringLiteral("&Print"), QStringLiteral("printAction"), [this] {
        printCommand();
    })->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    file->addSeparator();
    addAction(file, QStringLiteral("E&xit"), QStringLiteral("exitAction"),
              [this] { m_form.exitProgram(); });

    // Data.
    QMenu *data = bar->addMenu(QStringLiteral("&Data"));
    data->setObjectName(QStringLiteral("dataMenu"));
    QMenu *background = data->addMenu(QStringLiteral("&Background"));
    const QStringList pages{QStringLiteral("&People"), QStringLiteral("&Institutes"),
                            QStringLiteral("&Sites")};
    // The tag is the page's place in the list: People is 0, Institutes 1 and Sites 2, with the
    // names backgroundAction0 to backgroundAction2. Reordering pages would therefore change what
    // each tag opens.
    for (int tag = 0; tag < pages.size(); ++tag)
        addHookedAction(background, pages[tag], QStringLiteral("backgroundAction%1").arg(tag),
                        ShellCommand::Background, [this, tag] { backgroundCommand(tag); })
            ->setData(tag);
    addHookedAction(data, QStringLiteral("&Codes"), QStringLiteral("codesAction"),
                    ShellCommand::Codes, [this] { codesCommand(); });
    data->addSeparator();
    // These items depend on the ExperimentEntry handler, and all of them go grey together without
    // it.
    buildCropMenu(
        data->addMenu(QStringLiteral("&Experiment")), QStringLiteral("DataExperiment"), 57, false,
        [this](int row) { experimentMenuCommand(row); }, ShellCommand::ExperimentEntry, true);
    // The items made here share the DataEntry command, so one handler enables them all, and the
    // row number in tag tells them apart.
    auto dataItem = [this](QMenu *menu, const QString &text, const QString &name, int tag) {
        addHookedAction(menu, text, name, ShellCommand::DataEntry, [this, tag] {
            dataMenuCommand(tag);
        })->setData(tag);
    };
    dataItem(data, QStringLiteral("&Soil"), QStringLiteral("soilAction"), Rows::Soil);
    QMenu *weather = data->addMenu(QStringLiteral("&Weather"));
    dataItem(weather, QStringLiteral("&Daily"), QStringLiteral("dailyAction"), Rows::DailyWeather);
    dataItem(weather, QStringLiteral("&Climate"), QStringLiteral("climateAction"), Rows::Climate);
    dataItem(weather, QStringLiteral("&Generated"), QStringLiteral("generatedAction"),
             Rows::GeneratedWeather);
    dataItem(weather, QStringLiteral("&Monthly"), QStringLiteral("monthlyAction"),
             Rows::MonthlyWeather);
    // Genetics passes true for skipFallow, so Fallow has no entry here although the two Experiment
    // menus list it.
    buildCropMenu(
        data->addMenu(QStringLiteral("&Genetics")), QStringLiteral("Genetics"), 57, true,
        [this](int row) { geneticsMenuCommand(row); }, ShellCommand::GeneticsEntry, true);
    QMenu *economics = data->addMenu(QStringLiteral("E&conomics"));
    dataItem(economics, QStringLiteral("&Seasonal"), QStringLiteral("seasonalAction3"),
             Rows::PricePri);
    dataItem(economics, QStringLiteral("S&equence"), QStringLiteral("sequenceAction3"),
             Rows::PricePrq);
    dataItem(data, QStringLiteral("&Pests"), QStringLiteral("pestsAction"), Rows::Pests);
    data->addSeparator();
    addAction(data, QStringLiteral("&Web Data"), QStringLiteral("webDataAction"),
              [this] { webDataCommand(); });

    // Model.
    QMenu *model = bar->addMenu(QStringLiteral("&Model"));
    model->setObjectName(QStringLiteral("modelMenu"));
    // Not hooked: the model items need no handler from another part, and the command passed here
    // has no effect.
    buildCropMenu(
        model->addMenu(QStringLiteral("&Experiment")), QStringLiteral("ModelExperiment"), 57, false,
        [this](int row) { modelMenuCommand(row); }, ShellCommand::Configuration, false);
    model->addSeparator();
    // The three analyses run through the same command as the crops, told apart by row constants in
    // place of a crop's row.
    addAction(model, QStringLiteral("&Seasonal"), QStringLiteral("seasonalAction"),
              [this] { modelMenuCommand(Rows::Seasonal); });
    addAction(model, QStringLiteral("Se&quence"), QStringLiteral("sequenceAction"),
              [this] { modelMenuCommand(Rows::Sequence); });
    addAction(model, QStringLiteral("S&patial"), QStringLiteral("spatialAction"),
              [this] { modelMenuCommand(Rows::Spatial); });

    // Documentation.
    QMenu *docs = bar->addMenu(QStringLiteral("D&ocumentation"));
    docs->setObjectName(QStringLiteral("documentationMenu"));
    addAction(docs, QStringLiteral("&Read me"), QStringLiteral("viewReadMeAction"),
              [this] { viewReadMeCommand(); });
    docs->addSeparator();
    // The number is the tag given to documentationCommand and does not follow the order in the
    // menu: "Model References", fourth in the menu, has tag 4 and "Systems References", the fifth,
    // has tag 3. Keep text and tag together when moving a line.
    const std::pair<const char *, int> documentation[] = {
        {"KAVEL v4.5 Documentation", 0}, {"KAVEL v3.5 Documentation", 1}, {"KAVEL References", 2},
        {"Model References", 4},         {"Systems References", 3},       {"Updates", 5}};
    // The action names are formed from the tag, not from the place in the menu. The lambda copies
    // tag by an initializer because C++17 does not let it capture a structured binding by name.
    for (const auto &[text, tag] : documentation)
        addHookedAction(docs, QString::fromLatin1(text),
                        QStringLiteral("documentationAction%1").arg(tag), ShellCommand::Documents,
                        [this, tag = tag] { documentationCommand(tag); })
            ->setData(tag);
    docs->addSeparator();
    addAction(docs, QStringLiteral("How to &cite KAVEL"), QStringLiteral("HowtociteKAVEL1"),
              [this] { howToCiteCommand(); });
    // This item exists in the second build alone, so looking up its name in the other edition
    // gives null.
    if (isSecondBuild(m_form.context().edition))
        addAction(docs, QStringLiteral("&What is KAVEL?"), QStringLiteral("whatIsKavelAction"),
                  [this] { whatIsKavelCommand(); });
    addAction(docs, QStringLiteral("View KAVELv4.5 &License"),
              QStringLiteral("ViewKAVELv4License1"), [this] { viewLicenseCommand(); });

    // Help.
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    addAction(help, QStringLiteral("&Contents"), QStringLiteral("contentsAction"), [this] {
        contentsCommand();
    })->setShortcut(QKeySequence::HelpContents);
    addAction(help, QStringLiteral("&Find Help on .."), QStringLiteral("findHelpAction"),
              [this] { findHelpCommand(); });
    addAction(help, QStringLiteral("&Search help for .."), QStringLiteral("searchHelpAction"),
              [this] { searchHelpCommand(); });
    help->addSeparator();
    addAction(help, QStringLiteral("&Installation Help"), QStringLiteral("installationHelpAction"),
              [this] { installationHelpCommand(); });
    addAction(help, QStringLiteral("F&AQ"), QStringLiteral("FAQ1"), [this] { faqCommand(); });
    if (isSecondBuild(m_form.context().edition))
        addAction(help, QStringLiteral("I&nput File Example"),
                  QStringLiteral("inputFileExampleAction"), [this] { inputFileExampleCommand(); });
    QAction *powerpoint =
        addAction(help, QStringLiteral("&KAVEL4 Powerpoint"), QStringLiteral("KAVEL4Powerpoint"),
                  [this] { presentationCommand(); });
    // The item is made in any case and hidden when the presentation is not in the program folder.
    // The folder is searched without regard to case and just once, here, so a file added later
    // does not bring the item back while the shell runs.
    powerpoint->setVisible(!platform::findFileCaseInsensitive(m_form.settings().ProgramFolder,
                                                              QStringLiteral("KAVEL45.pps"))
                                .isEmpty());
    help->addSeparator();
    addAction(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"),
              [this] { reportProblemCommand(); });
    addAction(help, QStringLiteral("Check for &Updates"), QStringLiteral("checkForUpdatesAction"),
              [this] { checkForUpdatesCommand(); });
    addAction(help, QStringLiteral("&MIRTA homepage .."), QStringLiteral("homePageAction"),
              [this] { homePageCommand(); });
    addAction(help, QStringLiteral("&Update CO2 file"), QStringLiteral("GetCO2File"),
              [this] { GetCO2File(); });
    help->addSeparator();
    addHookedAction(help, QStringLiteral("&About .."), QStringLiteral("aboutAction"),
                    ShellCommand::About, [this] { aboutCommand(); });

    // Tool bar: the launch buttons go before the Run button.
    QAction *first = tools->actions().isEmpty() ? nullptr : tools->actions().first();
    // The popup belongs to the window, because setMenu does not take ownership, and its actions
    // can be found from the window like those of the menu bar.
    auto *newMenu = new QMenu(&m_form.window());
    newMenu->setObjectName(QStringLiteral("NewMenu"));
    addAction(newMenu, QStringLiteral("&Experiment"), QStringLiteral("experimentAction"),
              [this] { experimentCommand(); });
    addAction(newMenu, QStringLiteral("&Soil file"), QStringLiteral("newSoilFileAction"),
              [this] { newSoilFileCommand(); });
    addAction(newMenu, QStringLiteral("&Weather file"), QStringLiteral("newWeatherFileAction"),
              [this] { newWeatherFileCommand(); });
    addAction(newMenu, QStringLiteral("E&xp. Data File"),
              QStringLiteral("newObservedDataFileAction"),
              [this] { newObservedDataFileCommand(); });
    auto *newButton = new QToolButton;
    newButton->setObjectName(QStringLiteral("NewButton"));
    newButton->setText(QStringLiteral("New"));
    newButton->setToolTip(QStringLiteral("New"));
    newButton->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    newButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    newButton->setMenu(newMenu);
    // A press anywhere on the button opens the menu; the button has no action of its own.
    newButton->setPopupMode(QToolButton::InstantPopup);
    // Everything is inserted before the same action, so the buttons end up in the order in which
    // they are added. If the tool bar was empty, first is null and they are appended instead.
    tools->insertWidget(first, newButton);

    // Makes a tool bar action and puts it before first. The locals are captured by reference,
    // which holds because the helper is used only inside this method; the connection itself stores
    // its own copy of run.
    auto toolButton = [&](const QString &text, const QString &name, QStyle::StandardPixmap icon,
                          std::function<void()> run) {
        auto *action = new QAction(style->standardIcon(icon), text, &m_form.window());
        action->setObjectName(name);
        action->setToolTip(text);
        action->setStatusTip(text);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        tools->insertAction(first, action);
        // The tool bar creates the button on insertion, so the style can be set only after
        // insertAction.
        if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        return action;
    };
    // This button bypasses addHookedAction, which works on menus, so its starting state and its
    // entry in m_hooked are set by hand. Without the entry it would not follow the Configuration
    // handler as the File menu's item does.
    QAction *configure =
        toolButton(QStringLiteral("Configure"), QStringLiteral("ToolButtonConfigure"),
                   QStyle::SP_FileDialogDetailedView, [this] { configurationCommand(); });
    configure->setEnabled(hasHandler(ShellCommand::Configuration));
    m_hooked.emplace(ShellCommand::Configuration, configure);
    toolButton(QStringLiteral("File manager"), QStringLiteral("fileManagerButton"),
               QStyle::SP_DirOpenIcon, [this] { openFileManager(); });
    QAction *outputs =
        toolButton(QStringLiteral("Browse for output files"), QStringLiteral("browseOutputsButton"),
                   QStyle::SP_FileDialogContentsView, [this] { browseOutputFiles(); });
    // The same two steps as for Configure, tied to the OutputBrowser handler.
    outputs->setEnabled(hasHandler(ShellCommand::OutputBrowser));
    m_hooked.emplace(ShellCommand::OutputBrowser, outputs);
    tools->insertSeparator(first);
}

// Returns a row without a parent; the caller has to place it in a layout or give it a parent. The
// row owns its buttons through the layout, while the clicks are handled by this object.
QWidget *MainMenu::experimentButtons()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("buttonsRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("RefreshExperiments"));
    refresh->setIcon(m_form.window().style()->standardIcon(QStyle::SP_BrowserReload));
    connect(refresh, &QPushButton::clicked, this, &MainMenu::refreshExperiments);
    layout->addWidget(refresh);
    auto *batch = new QPushButton(QStringLiteral("Batch"));
    batch->setObjectName(QStringLiteral("BatchButton"));
    batch->setToolTip(QStringLiteral("Run Batch File"));
    connect(batch, &QPushButton::clicked, this, &MainMenu::runBatchFileCommand);
    layout->addWidget(batch);
    auto *view = new QPushButton(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("ViewExperimentButton"));
    view->setToolTip(QStringLiteral("View the selected file"));
    connect(view, &QPushButton::clicked, this, &MainMenu::viewFileCommand);
    layout->addWidget(view);
    auto *edit = new QPushButton(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("EditExperimentButton"));
    edit->setToolTip(QStringLiteral("Edit the selected file"));
    connect(edit, &QPushButton::clicked, this, &MainMenu::editFileCommand);
    layout->addWidget(edit);
    layout->addStretch(1);
    return row;
}

void MainMenu::updateCropMenus()
{
    // Names and states as the registry left them: a crop switched off has no entries.
    const CropTable &table = m_form.cropTable();
    const ProgramSettings &settings = m_form.settings();
    // Prefix plus row number is the name given by buildCropMenu: "Genetics12" is row 12, read from
    // index 11 of the table and of CropStates. Only existing items are changed, so a row that had
    // no name when the menus were built gets no entry here.
    for (const char *prefix : {"DataExperiment", "Genetics", "ModelExperiment"}) {
        for (QAction *item : m_form.window().findChildren<QAction *>()) {
            if (!item->objectName().startsWith(QLatin1String(prefix)))
                continue;
            bool ok = false;
            const int row = item->objectName().mid(qstrlen(prefix)).toInt(&ok);
            // Other actions may begin with the same prefix; without a number from 1 to 57 after it
            // they are left alone. The range check also guards the index into CropStates below.
            if (!ok || row < 1 || row > 57)
                continue;
            item->setText(QStringLiteral("&") + table.trimmedName(row - 1));
            item->setVisible(settings.CropStates[static_cast<size_t>(row - 1)] != CropDisabled);
        }
    }
    // The second pass needs the visibilities set by the first. It hides a group's submenu when
    // none of its crops is visible, and shows it again once one is.
    for (QMenu *menu : m_form.window().findChildren<QMenu *>()) {
        const QList<QAction *> items = menu->actions();
        // The first item is enough to recognize a group submenu, as buildCropMenu puts nothing but
        // crop items of one prefix into it. The Experiment and Genetics menus above the groups do
        // not match, because their items are the submenus' own actions, and so they stay visible.
        if (items.isEmpty() ||
            !items.first()->objectName().contains(QRegularExpression(
                QStringLiteral("^(DataExperiment|Genetics|ModelExperiment)\\d"))))
            continue;
        bool any = false;
        for (QAction *a : items)
            any = any || a->isVisible();
        menu->menuAction()->setVisible(any);
    }
}

// --- starting ------------------------------------------------------------------------------

void MainMenu::HandleError(quint32 &code, const QString &fileName)
{
    // A missing association gets advice by file type, other codes their common text. code is in
    // and out: it changes only where the folder of a KML file is opened in place of the file, and
    // then holds the result of that second opening.
    if (code == toolcommon::NoAssociation) {
        const QString ext = QFileInfo(fileName).suffix().toUpper();
        // The ending was put in upper case above, so "map.kml" and "MAP.KML" are treated alike.
        if (ext == QLatin1String("PDF")) {
            // The suite shows a PDF itself; the message is left for a file it cannot read.
            if (!m_form.context().launcher->showInSuiteViewer(&m_form.window(), fileName))
                m_form.information(
                    QStringLiteral("You must install the Adobe Acrobat Reader to view this file."));
        } else if (ext == QLatin1String("APR")) {
            m_form.information(QStringLiteral("You must install ArcView to utilize this option."));
        } else if (ext == QLatin1String("KML")) {
            // The placemark file is written; say where, and offer its folder on the desktop.
            const QString folder = QFileInfo(fileName).absolutePath();
            if (m_form.confirm(QStringLiteral("No program to show KML files is installed. The "
                                              "placemark file is ") +
                               QDir::toNativeSeparators(fileName) +
                               QStringLiteral(".\n\nDo you want to open its folder?"))) {
                // Opened through the launcher directly and not through openDocument, so a failure
                // gets the message below, which names the folder, and does not lead back into
                // HandleError.
                const bool opened = m_form.context().launcher->openDocument(folder);
                code = toolcommon::openResultCode(opened, folder);
                if (!opened)
                    m_form.information(QStringLiteral("No file manager could be opened on ") +
                                       QDir::toNativeSeparators(folder) + QLatin1Char('.'));
            }
        } else {
            m_form.information(toolcommon::HandleErrorText(code));
        }
        return;
    }
    // A code without a text is passed over in silence. This matters to callers that report
    // successful openings here too.
    const QString text = toolcommon::HandleErrorText(code);
    if (!text.isEmpty())
        m_form.information(text);
}

// Tries the desktop first, then the suite's viewer, and explains the failure last. missingText is
// used only with reportMissingFile; without that flag a missing file goes on to the launcher and
// is reported by its result code.
void MainMenu::openDocument(const QString &path, bool reportMissingFile, const QString &missingText)
{
    if (reportMissingFile && !QFileInfo(path).isFile()) {
        m_form.information(missingText);
        return;
    }
    if (m_form.context().launcher->openDocument(path))
        return;
    // The launcher says only that it failed; the code, worked out from the path, tells a missing
    // association from other causes.
    quint32 code = toolcommon::openResultCode(false, path);
    const QString ext = QFileInfo(path).suffix().toUpper();
    // Without a desktop application a text document or a PDF still opens in the suite's
    // viewer; the kinds that need their own program say which.
    if (code == toolcommon::NoAssociation && ext != QLatin1String("APR") &&
        ext != QLatin1String("KML")) {
        // A PDF without a desktop application is dealt with here, so the PDF branch of HandleError
        // serves callers that come to it directly.
        viewOrExplain(&m_form.window(), m_form.context(), path);
        return;
    }
    // Reached by APR and KML files without an association and by any other kind of failure.
    HandleError(code, path);
}

void MainMenu::openLink(const QString &link)
{
    // fromUserInput accepts an address typed without a scheme and supplies one.
    openAddress(&m_form.window(), m_form.context(), QUrl::fromUserInput(link.trimmed()));
}

void MainMenu::runProgram(const QString &program, const QStringList &arguments,
                          const QString &folder)
{
    // A program that does not start is not reported.
    m_form.context().launcher->start(program, arguments, folder);
}

// Looks up the program set for an editor in the same way as editFile does; empty when it cannot be
// found. editor must be a valid index into EditorPrograms, as it is cast without a check.
QString MainMenu::editorProgram(int editor) const
{
    return findProgram(m_form.settings().EditorPrograms[static_cast<size_t>(editor)],
                       m_form.context().driveRoot);
}

} // namespace shell
