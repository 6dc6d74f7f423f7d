#include "main_menu.h"

#include "applications_page.h"
#include "buttons_bar.h"
#include "command_lines.h"
#include "data_lists.h"
#include "handle_error.h"
#include "help_contents_viewer.h"
#include "main_window.h"
#include "message_box.h"

#include "platform/files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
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

// Addresses the shell opens beside the ones in the settings.
const QString discussionGroupUrl = QStringLiteral("https://groups.mirta.org/kavel-users");
const QString earthDownloadUrl = QStringLiteral("https://www.mirta.org/earth-viewer/download");

// The shell's problem report: subject and body as the support desk files them. The parts are
// encoded, so text in the address setting cannot add recipients or headers.
QUrl shellProblemReportLink(const QString &contact)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(contact.trimmed());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Error in KAVELv4.5"));
    query.addQueryItem(QStringLiteral("Body"),
                       QStringLiteral("Dear KAVEL support,\v\vAlthough KAVEL usually works "
                                      "flawlessly, I had a tiny problem:"));
    url.setQuery(query);
    return url;
}

QString withTrailingSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString suiteFileName(const QString &folder, const QString &name)
{
    const QString found = platform::findFileCaseInsensitive(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

// A share of a longer job's gauge: the part's 0-100 maps onto rows [first, first + count) of
// total rows. Messages and the cancel flag pass through.
class PartFeedback : public platform::Feedback
{
public:
    PartFeedback(platform::Feedback &whole, size_t first, size_t count, size_t total)
        : m_whole(whole), m_first(first), m_count(count), m_total(total)
    {
    }
    void progress(int percent) override
    {
        if (m_total == 0)
            return;
        const size_t rows = m_first * 100 + m_count * static_cast<size_t>(percent);
        m_whole.progress(static_cast<int>(rows / m_total));
    }
    void message(const QString &text) override { m_whole.message(text); }
    bool isCancelled() const override { return m_whole.isCancelled(); }

private:
    platform::Feedback &m_whole;
    size_t m_first, m_count, m_total;
};

} // namespace

MainMenu::MainMenu(MainWindow &form) : QObject(&form), m_form(form)
{
    setObjectName(QStringLiteral("MainMenu"));
    m_helpFile = QDir(form.settings().ProgramFolder).filePath(QStringLiteral("KAVEL45.html"));
}

MainMenu::~MainMenu() = default;

// --- building ------------------------------------------------------------------------------

QAction *MainMenu::addAction(QMenu *menu, const QString &text, const QString &name,
                             std::function<void()> run)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

QAction *MainMenu::addHookedAction(QMenu *menu, const QString &text, const QString &name,
                                   ShellCommand command, std::function<void()> run)
{
    QAction *action = addAction(menu, text, name, std::move(run));
    action->setEnabled(hasHandler(command));
    m_hooked.emplace(command, action);
    return action;
}

void MainMenu::setHandler(ShellCommand command, Handler handler)
{
    const bool present = static_cast<bool>(handler);
    if (present)
        m_handlers[command] = std::move(handler);
    else
        m_handlers.erase(command);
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
    if (QToolButton *item = m_bar->item(SectionUtilities, QStringLiteral("MIRTA")))
        item->setEnabled(hasHandler(ShellCommand::Acknowledgements));
    if (QToolButton *item = m_bar->item(SectionUtilities, QStringLiteral("Configure")))
        item->setEnabled(hasHandler(ShellCommand::Configuration));
}

bool MainMenu::hasHandler(ShellCommand command) const
{
    return m_handlers.count(command) > 0;
}

void MainMenu::call(ShellCommand command, int tag, const QString &path)
{
    const auto it = m_handlers.find(command);
    if (it != m_handlers.end())
        it->second(tag, path);
}

QAction *MainMenu::action(const QString &objectName) const
{
    return m_form.findChild<QAction *>(objectName);
}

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
        if (CropTable::groupOf(position) != group || !groupMenu) {
            group = CropTable::groupOf(position);
            groupMenu = menu->addMenu(group);
        }
        const int row = position + 1;
        auto runRow = [run, row] { run(row); };
        QAction *item = hooked ? addHookedAction(groupMenu, QStringLiteral("&") + name,
                                                 prefix + QString::number(row), command, runRow)
                               : addAction(groupMenu, QStringLiteral("&") + name,
                                           prefix + QString::number(row), runRow);
        item->setData(row);
    }
}

void MainMenu::buildMenus(QMenuBar *bar, QToolBar *tools)
{
    QStyle *style = m_form.style();

    // File.
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    addHookedAction(file, QStringLiteral("&Configuration"), QStringLiteral("configurationAction"),
                    ShellCommand::Configuration, [this] { configurationCommand(); });
    QMenu *lists = file->addMenu(QStringLiteral("&Update LST files"));
    addAction(lists, QStringLiteral("&Weather List"), QStringLiteral("WeatherLST1"),
              [this] { WeatherLST1Click(); });
    addAction(lists, QStringLiteral("&Experiment List"), QStringLiteral("ExperimentLST1"),
              [this] { ExperimentLST1Click(); });
    addAction(lists, QStringLiteral("&Soil List"), QStringLiteral("SoilLST1"),
              [this] { SoilLST1Click(); });
    addAction(lists, QStringLiteral("&Update all List Files"), QStringLiteral("updateListsAction"),
              [this] { updateAllLists(); });
    QMenu *database = file->addMenu(QStringLiteral("&Database"));
    addAction(database, QStringLiteral("&Manager"), QStringLiteral("managerAction"),
              [this] { managerCommand(); });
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
    for (int tag = 0; tag < pages.size(); ++tag)
        addHookedAction(background, pages[tag], QStringLiteral("backgroundAction%1").arg(tag),
                        ShellCommand::Background, [this, tag] { backgroundCommand(tag); })
            ->setData(tag);
    addHookedAction(data, QStringLiteral("&Codes"), QStringLiteral("codesAction"),
                    ShellCommand::Codes, [this] { codesCommand(); });
    data->addSeparator();
    buildCropMenu(
        data->addMenu(QStringLiteral("&Experiment")), QStringLiteral("DataExperiment"), 57, false,
        [this](int row) { ExperimentMenuClick(row); }, ShellCommand::ExperimentEntry, true);
    auto dataItem = [this](QMenu *menu, const QString &text, const QString &name, int tag) {
        addHookedAction(menu, text, name, ShellCommand::DataEntry, [this, tag] {
            dataMenuClick(tag);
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
    buildCropMenu(
        data->addMenu(QStringLiteral("&Genetics")), QStringLiteral("Genetics"), 57, true,
        [this](int row) { GeneticsMenuClick(row); }, ShellCommand::GeneticsEntry, true);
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
    buildCropMenu(
        model->addMenu(QStringLiteral("&Experiment")), QStringLiteral("ModelExperiment"), 57, false,
        [this](int row) { ModelMenuClick(row); }, ShellCommand::Configuration, false);
    model->addSeparator();
    addAction(model, QStringLiteral("&Seasonal"), QStringLiteral("seasonalAction"),
              [this] { ModelMenuClick(Rows::Seasonal); });
    addAction(model, QStringLiteral("Se&quence"), QStringLiteral("sequenceAction"),
              [this] { ModelMenuClick(Rows::Sequence); });
    addAction(model, QStringLiteral("S&patial"), QStringLiteral("spatialAction"),
              [this] { ModelMenuClick(Rows::Spatial); });

    // Documentation.
    QMenu *docs = bar->addMenu(QStringLiteral("D&ocumentation"));
    docs->setObjectName(QStringLiteral("documentationMenu"));
    addAction(docs, QStringLiteral("&Read me"), QStringLiteral("viewReadMeAction"),
              [this] { viewReadMeCommand(); });
    docs->addSeparator();
    const std::pair<const char *, int> documentation[] = {
        {"KAVEL v4.5 Documentation", 0}, {"KAVEL v3.5 Documentation", 1}, {"KAVEL References", 2},
        {"Model References", 4},         {"Systems References", 3},       {"Updates", 5}};
    for (const auto &[text, tag] : documentation)
        addHookedAction(docs, QString::fromLatin1(text),
                        QStringLiteral("documentationAction%1").arg(tag), ShellCommand::Documents,
                        [this, tag] { documentationCommand(tag); })
            ->setData(tag);
    docs->addSeparator();
    addAction(docs, QStringLiteral("How to &cite KAVEL"), QStringLiteral("HowtociteKAVEL1"),
              [this] { HowtociteKAVEL1Click(); });
    addAction(docs, QStringLiteral("View KAVELv4.5 &License"),
              QStringLiteral("ViewKAVELv4License1"), [this] { ViewKAVELv4License1Click(); });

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
    addAction(help, QStringLiteral("F&AQ"), QStringLiteral("FAQ1"), [this] { FAQ1Click(); });
    QAction *powerpoint =
        addAction(help, QStringLiteral("&KAVEL4 Powerpoint"), QStringLiteral("KAVEL4Powerpoint"),
                  [this] { KAVEL4Powerpoint1Click(); });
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
    addHookedAction(help, QStringLiteral("&Update CO2 file"), QStringLiteral("GetCO2File"),
                    ShellCommand::UpdateCO2, [this] { GetCO2File(); });
    help->addSeparator();
    addHookedAction(help, QStringLiteral("&About .."), QStringLiteral("aboutAction"),
                    ShellCommand::About, [this] { aboutCommand(); });

    // Tool bar: the launch buttons go before the Run button.
    QAction *first = tools->actions().isEmpty() ? nullptr : tools->actions().first();
    auto *newMenu = new QMenu(&m_form);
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
    newButton->setPopupMode(QToolButton::InstantPopup);
    tools->insertWidget(first, newButton);

    auto toolButton = [&](const QString &text, const QString &name, QStyle::StandardPixmap icon,
                          std::function<void()> run) {
        auto *action = new QAction(style->standardIcon(icon), text, &m_form);
        action->setObjectName(name);
        action->setToolTip(text);
        action->setStatusTip(text);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        tools->insertAction(first, action);
        if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        return action;
    };
    QAction *configure =
        toolButton(QStringLiteral("Configure"), QStringLiteral("ToolButtonConfigure"),
                   QStyle::SP_FileDialogDetailedView, [this] { configurationCommand(); });
    configure->setEnabled(hasHandler(ShellCommand::Configuration));
    m_hooked.emplace(ShellCommand::Configuration, configure);
    toolButton(QStringLiteral("Windows Explorer"), QStringLiteral("fileManagerButton"),
               QStyle::SP_DirOpenIcon, [this] { openFileManager(); });
    QAction *outputs =
        toolButton(QStringLiteral("Browse for output files"), QStringLiteral("browseOutputsButton"),
                   QStyle::SP_FileDialogContentsView, [this] { browseOutputFiles(); });
    outputs->setEnabled(hasHandler(ShellCommand::OutputBrowser));
    m_hooked.emplace(ShellCommand::OutputBrowser, outputs);
    tools->insertSeparator(first);
}

QWidget *MainMenu::experimentButtons()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("buttonsRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("RefreshExperiments"));
    refresh->setIcon(m_form.style()->standardIcon(QStyle::SP_BrowserReload));
    connect(refresh, &QPushButton::clicked, this, &MainMenu::refreshExperiments);
    layout->addWidget(refresh);
    layout->addStretch(1);
    return row;
}

void MainMenu::updateCropMenus()
{
    // Names and states as the registry left them: a crop switched off has no entries.
    const CropTable &table = m_form.cropTable();
    const ProgramSettings &settings = m_form.settings();
    for (const char *prefix : {"DataExperiment", "Genetics", "ModelExperiment"}) {
        for (QAction *item : m_form.findChildren<QAction *>()) {
            if (!item->objectName().startsWith(QLatin1String(prefix)))
                continue;
            bool ok = false;
            const int row = item->objectName().mid(qstrlen(prefix)).toInt(&ok);
            if (!ok || row < 1 || row > 57)
                continue;
            item->setText(QStringLiteral("&") + table.trimmedName(row - 1));
            item->setVisible(settings.CropStates[static_cast<size_t>(row - 1)] != CropDisabled);
        }
    }
    for (QMenu *menu : m_form.findChildren<QMenu *>()) {
        const QList<QAction *> items = menu->actions();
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

void MainMenu::loadApplications(QTabWidget *pages)
{
    updateCropMenus();
    const ProgramSettings &settings = m_form.settings();
    m_applications.loadUserEntries(settings.hasMyPrograms ? settings.MyPrograms : QStringList());
    m_view = m_applications.ReadApplications(settings.ProgramFolder, m_form.context().driveRoot);

    // The buttons bar, docked on the left.
    m_bar = new ButtonsBar;
    m_bar->fill(m_view);
    syncUtilityItems();
    connect(m_bar, &ButtonsBar::itemClicked, this, &MainMenu::buttonsBarItemClicked);
    auto *dock = new QDockWidget(QStringLiteral("KAVEL"), &m_form);
    dock->setObjectName(QStringLiteral("ButtonsBarDock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(m_bar);
    m_form.addDockWidget(Qt::LeftDockWidgetArea, dock);

    // "View File" on the experiment list and on the data list.
    for (const char *name : {"ExpListView", "DataListBox"}) {
        auto *list = m_form.findChild<QAbstractItemView *>(QString::fromLatin1(name));
        if (!list)
            continue;
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *view = new QAction(QStringLiteral("&View File"), list);
        view->setObjectName(QStringLiteral("viewFileAction"));
        connect(view, &QAction::triggered, this, &MainMenu::viewFileCommand);
        list->addAction(view);
    }

    // The software page: the program list and the log file.
    auto *software = new QTabWidget;
    software->setObjectName(QStringLiteral("SoftwarePage"));
    m_programList = new QTreeWidget;
    m_programList->setObjectName(QStringLiteral("ProgramList"));
    m_programList->setRootIsDecorated(false);
    m_programList->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Description"),
                                    QStringLiteral("Version"), QStringLiteral("Size"),
                                    QStringLiteral("Date")});
    for (const ExeInfo &info : m_view.programs) {
        auto *item = new QTreeWidgetItem(m_programList);
        item->setText(0, info.fileName);
        item->setText(1, info.description);
        item->setText(2, info.version);
        item->setText(3, info.size);
        item->setText(4, info.date);
    }
    m_programList->header()->resizeSections(QHeaderView::ResizeToContents);
    m_logMemo = new QPlainTextEdit;
    m_logMemo->setObjectName(QStringLiteral("LogMemo"));
    m_logMemo->setReadOnly(true);
    m_logMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    software->addTab(m_programList, QStringLiteral("Programs"));
    software->addTab(m_logMemo, QStringLiteral("Log File"));
    m_software = software;
    if (pages)
        pages->addTab(software, QStringLiteral("Software"));
}

void MainMenu::storeApplications(ProgramSettings &settings) const
{
    m_applications.storeUserEntries(settings);
}

ApplicationsPage *MainMenu::createApplicationsPage(QWidget *parent)
{
    auto *page = new ApplicationsPage(m_applications, parent);
    page->restart = [this] {
        m_form.saveSettings();
        call(ShellCommand::AppRestart);
    };
    page->showFileVersion = [this](const QString &file) {
        call(ShellCommand::FileVersion, 0, file);
    };
    return page;
}

// --- starting ------------------------------------------------------------------------------

void MainMenu::HandleError(quint32 &code, const QString &fileName)
{
    if (code == toolcommon::NoAssociation) {
        const QString ext = QFileInfo(fileName).suffix().toUpper();
        if (ext == QLatin1String("PDF")) {
            m_form.information(
                QStringLiteral("You must install the Adobe Acrobat Reader to view this file."));
        } else if (ext == QLatin1String("APR")) {
            m_form.information(QStringLiteral("You must install ArcView to utilize this option."));
        } else if (ext == QLatin1String("KML")) {
            if (m_form.confirm(
                    QStringLiteral("Google Earth is not installed.  Do you want to install it?"))) {
                const bool opened = m_form.context().launcher->openLink(QUrl(earthDownloadUrl));
                code = toolcommon::openResultCode(opened, earthDownloadUrl);
            }
        } else {
            m_form.information(toolcommon::HandleErrorText(code));
        }
        return;
    }
    const QString text = toolcommon::HandleErrorText(code);
    if (!text.isEmpty())
        m_form.information(text);
}

void MainMenu::openDocument(const QString &path, bool reportMissingFile, const QString &missingText)
{
    if (reportMissingFile && !QFileInfo(path).isFile()) {
        m_form.information(missingText);
        return;
    }
    const bool opened = m_form.context().launcher->openDocument(path);
    quint32 code = toolcommon::openResultCode(opened, path);
    HandleError(code, path);
}

void MainMenu::openLink(const QString &link)
{
    const QUrl url = QUrl::fromUserInput(link.trimmed());
    const bool opened = url.isValid() && m_form.context().launcher->openLink(url);
    quint32 code = toolcommon::openResultCode(opened, link.trimmed());
    HandleError(code, QString());
}

void MainMenu::runProgram(const QString &program, const QStringList &arguments,
                          const QString &folder)
{
    // A program that does not start is not reported.
    m_form.context().launcher->start(program, arguments, folder);
}

QString MainMenu::editorProgram(int editor) const
{
    return findProgram(m_form.settings().EditorPrograms[static_cast<size_t>(editor)],
                       m_form.context().driveRoot);
}

// --- commands ------------------------------------------------------------------------------

void MainMenu::configurationCommand()
{
    call(ShellCommand::Configuration);
}

void MainMenu::updateLists(const std::vector<std::pair<int, std::vector<int>>> &groups)
{
    ProgramSettings &settings = m_form.settings();
    // Each group's lists are written as if its option were set; the options stay as they are.
    struct Group {
        ScanOptions options;
        std::vector<int> rows;
    };
    std::vector<Group> work;
    for (const auto &[option, rows] : groups) {
        ScanOptions scan;
        scan.experimentLists = settings.option(OptEXP) || option == OptEXP;
        scan.weatherLists = settings.option(OptWTH) || option == OptWTH;
        scan.soilLists = settings.option(OptSOL) || option == OptSOL;
        scan.cropEnabled = [&settings](int row) { return settings.cropEnabled(row); };
        scan.driveRoot = m_form.context().driveRoot;
        work.push_back({scan, rows});
    }
    size_t totalRows = 0;
    for (const Group &g : work)
        totalRows += g.rows.size();
    const platform::Status status =
        m_form.runLongWork(QStringLiteral("Updating the list files"),
                           [&](platform::NoticeSink &messages, platform::Feedback &feedback) {
                               platform::Status first;
                               size_t done = 0;
                               for (const Group &g : work) {
                                   // One gauge for the whole command: each group fills its share of
                                   // it.
                                   PartFeedback part(feedback, done, g.rows.size(), totalRows);
                                   const platform::Status st =
                                       ScanRows(g.rows, m_form.cropTable(), m_form.profile(),
                                                m_form.dataFolders(), g.options, messages, &part);
                                   if (platform::cancelled(&feedback))
                                       return st;
                                   if (!st && first.ok)
                                       first = st;
                                   done += g.rows.size();
                               }
                               return first;
                           });
    if (!status)
        m_form.log(status.describe());
}

namespace
{
std::vector<int> experimentRows()
{
    std::vector<int> rows;
    for (int row = 1; row <= 60; ++row)
        rows.push_back(row);
    return rows;
}
const std::vector<int> weatherRows{Rows::DailyWeather, Rows::Climate, Rows::GeneratedWeather};
} // namespace

void MainMenu::WeatherLST1Click()
{
    updateLists({{OptWTH, weatherRows}});
    call(ShellCommand::SelectorReset);
}

void MainMenu::ExperimentLST1Click()
{
    updateLists({{OptEXP, experimentRows()}});
    call(ShellCommand::SelectorReset);
}

void MainMenu::SoilLST1Click()
{
    updateLists({{OptSOL, {Rows::Soil}}});
    call(ShellCommand::SelectorReset);
}

void MainMenu::updateAllLists()
{
    updateLists({{OptSOL, {Rows::Soil}}, {OptWTH, weatherRows}, {OptEXP, experimentRows()}});
}

void MainMenu::managerCommand()
{
    // The utility gets the database file to itself while it runs.
    QSqlDatabase db = m_form.database().database();
    const QString dbFile = m_form.database().fileName();
    if (db.isValid())
        db.close();
    const QString utility = ApplicationList::targetPath(
        QDir(m_form.settings().ProgramFolder).filePath(QStringLiteral("DBManager.exe")), {});
    if (QFileInfo(utility).isFile() && QFileInfo(dbFile).isFile())
        runProgram(utility, {dbFile}, QString());
    m_form.information(QStringLiteral("Press OK to reconnect the database."));
    if (db.isValid() && !db.open())
        m_form.warning(QStringLiteral("Cannot open the database ") + dbFile);
}

void MainMenu::printCommand()
{
    QString printer;
    if (choosePrinter) {
        if (!choosePrinter(printer))
            return;
    } else {
        QPrinter device;
        QPrintDialog dialog(&device, &m_form);
        dialog.setWindowTitle(QStringLiteral("Print"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        printer = device.printerName();
    }
    const QString file =
        chooseFile ? chooseFile(QStringLiteral("Open file"), QStringLiteral("All files (*)"))
                   : QFileDialog::getOpenFileName(&m_form, QStringLiteral("Open file"), QString(),
                                                  QStringLiteral("All files (*)"));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // The desktop's print command, with the chosen printer.
    QStringList arguments;
    if (!printer.isEmpty())
        arguments << QStringLiteral("-d") << printer;
    arguments << QStringLiteral("--") << file;
    const QString lp = QStringLiteral("lp");
    const platform::LaunchResult result =
        m_form.context().launcher->start(lp, arguments, QFileInfo(file).absolutePath());
    quint32 code = toolcommon::startResultCode(result, lp);
    HandleError(code, file);
}

void MainMenu::backgroundCommand(int tag)
{
    // The background browser works in the database folder of the profile.
    if (!QDir::setCurrent(m_form.settings().SuiteFolder)) {
        m_form.information(QStringLiteral("I/O error: cannot change to the folder ") +
                           m_form.settings().SuiteFolder);
        return;
    }
    m_form.settings().DataPath =
        m_form.context().native(m_form.context().lookUp(Rows::Database).DataPath);
    call(ShellCommand::Background, tag);
}

void MainMenu::codesCommand()
{
    call(ShellCommand::Codes);
}

void MainMenu::highlightNode(int position)
{
    // Only marks the node: the tree's click handler does not run.
    auto *tree = m_form.findChild<QTreeWidget *>(QStringLiteral("cropTree"));
    if (!tree || position < 0)
        return;
    int index = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++index) {
        if (index == position) {
            tree->setCurrentItem(*it);
            tree->scrollToItem(*it);
            return;
        }
    }
}

void MainMenu::dataMenuClick(int tag)
{
    // The node tables are indexed by row number; the weather leaves sit one lower.
    const CropTree &tree = m_form.cropTreeData();
    if (tag >= Rows::DailyWeather && tag <= Rows::MonthlyWeather)
        highlightNode(tree.CropNodePositions[static_cast<size_t>(tag - 1)]);
    else if (tag == Rows::PricePri || tag == Rows::PricePrq || tag == Rows::Pests)
        highlightNode(tree.GeneticsNodePositions[static_cast<size_t>(tag)]);
    else if (tag >= 1 && tag < CropTableSize)
        highlightNode(tree.CropNodePositions[static_cast<size_t>(tag)]);
    call(ShellCommand::DataEntry, tag);
}

void MainMenu::GeneticsMenuClick(int tag)
{
    if (tag >= 1 && tag < CropTableSize)
        highlightNode(m_form.cropTreeData().GeneticsNodePositions[static_cast<size_t>(tag)]);
    call(ShellCommand::GeneticsEntry, tag);
}

void MainMenu::ExperimentMenuClick(int tag)
{
    call(ShellCommand::ExperimentEntry, tag);
}

void MainMenu::webDataCommand()
{
    openLink(m_form.settings().DataURL);
}

void MainMenu::ModelMenuClick(int tag)
{
    // The crop's experiments: its node in the tree is chosen and its list is shown.
    if (auto *pages = m_form.findChild<QTabWidget *>(QStringLiteral("experimentPages")))
        pages->setCurrentIndex(0);
    m_form.selectTreeRow(tag);
}

void MainMenu::viewReadMeCommand()
{
    const QString name = m_form.settings().DocumentFiles[DocReadMe];
    openDocument(name, true,
                 QStringLiteral("The file ") + name + QStringLiteral(" could not be found."));
}

QString MainMenu::documentationFolder(int tag) const
{
    static const char *folders[] = {"KAVELv45",           "KAVELv35",         "KAVEL References",
                                    "Systems References", "Model References", "Update"};
    if (tag < 0 || tag > 5)
        return {};
    const QString documentation =
        suiteFileName(m_form.settings().SuiteFolder, QStringLiteral("Documentation"));
    return suiteFileName(documentation, QString::fromLatin1(folders[tag]));
}

void MainMenu::documentationCommand(int tag)
{
    call(ShellCommand::Documents, tag, documentationFolder(tag));
}

void MainMenu::HowtociteKAVEL1Click()
{
    const QString name = m_form.settings().DocumentFiles[DocCite];
    openDocument(name, true,
                 QStringLiteral("Could not find the file ") + name + QStringLiteral("."));
}

void MainMenu::ViewKAVELv4License1Click()
{
    const QString name = m_form.settings().DocumentFiles[DocLicense];
    openDocument(name, true,
                 QStringLiteral("Could not find the file ") + name + QStringLiteral("."));
}

void MainMenu::showHelp(int tab)
{
    if (!m_help)
        m_help = new toolcommon::HelpViewer(&m_form);
    if (!m_help->load(m_helpFile)) {
        m_form.information(QStringLiteral("There was an error accessing ") + m_helpFile +
                           QStringLiteral("."));
        return;
    }
    m_help->showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void MainMenu::contentsCommand()
{
    showHelp(toolcommon::HelpViewer::ContentsTab);
}

void MainMenu::findHelpCommand()
{
    showHelp(toolcommon::HelpViewer::IndexTab);
}

void MainMenu::searchHelpCommand()
{
    showHelp(toolcommon::HelpViewer::SearchTab);
}

void MainMenu::installationHelpCommand()
{
    const QString name =
        suiteFileName(m_form.settings().SuiteFolder, QStringLiteral("Installv45.chm"));
    openDocument(name, true,
                 QStringLiteral("The file ") + name + QStringLiteral(" could not be found."));
}

void MainMenu::FAQ1Click()
{
    openLink(discussionGroupUrl);
}

void MainMenu::KAVEL4Powerpoint1Click()
{
    const QString name =
        suiteFileName(m_form.settings().ProgramFolder, QStringLiteral("KAVEL45.pps"));
    openDocument(name, false, QString());
}

void MainMenu::reportProblemCommand()
{
    const QUrl link = shellProblemReportLink(m_form.settings().EMailContact);
    const bool opened = m_form.context().launcher->openLink(link);
    quint32 code = toolcommon::openResultCode(opened, link.toString());
    HandleError(code, QString());
}

void MainMenu::checkForUpdatesCommand()
{
    const QString suite = m_form.settings().SuiteFolder;
    const QString program =
        ApplicationList::targetPath(suiteFileName(suite, QStringLiteral("Selvak.exe")), {});
    if (!QFileInfo(program).isFile()) {
        m_form.information(QStringLiteral("The KAVEL update utility [") +
                           withTrailingSeparator(suite) + QStringLiteral("Selvak.exe") +
                           QStringLiteral("] was not found!"));
        return;
    }
    runProgram(program, weatherManagerArguments(), suite);
}

void MainMenu::homePageCommand()
{
    openLink(m_form.settings().MIRTAURL);
}

void MainMenu::GetCO2File()
{
    call(ShellCommand::UpdateCO2);
}

void MainMenu::aboutCommand()
{
    call(ShellCommand::About);
}

namespace
{
QString shellCurrentFolder(MainWindow &form)
{
    // The folder the lists show; before any list, the program's working folder.
    return form.currentFolder().isEmpty() ? QDir::currentPath() : form.currentFolder();
}
} // namespace

void MainMenu::experimentCommand()
{
    const QString program = editorProgram(EditorExperiment);
    if (program.isEmpty())
        return;
    const QString folder = shellCurrentFolder(m_form);
    runProgram(program, newExperimentArguments(m_form.settings().SuiteFolder, folder), folder);
}

void MainMenu::newSoilFileCommand()
{
    const QString program = editorProgram(EditorSoil);
    if (program.isEmpty())
        return;
    runProgram(program, newSoilFileArguments(m_form.settings().SuiteFolder),
               shellCurrentFolder(m_form));
}

void MainMenu::newWeatherFileCommand()
{
    const QString program = editorProgram(EditorWeather);
    if (!program.isEmpty())
        runProgram(program, weatherManagerArguments(), QString());
}

void MainMenu::newObservedDataFileCommand()
{
    const QString program = editorProgram(EditorObservedData);
    if (!program.isEmpty())
        runProgram(program, {}, QString());
}

void MainMenu::openFileManager()
{
    // The desktop's file manager on the suite folder.
    m_form.context().launcher->openDocument(m_form.settings().SuiteFolder);
}

void MainMenu::browseOutputFiles()
{
    const QString path = m_form.settings().DataPath.trimmed();
    call(ShellCommand::OutputBrowser, 0,
         !path.isEmpty() && QFileInfo(path).isDir() ? path : QString());
}

void MainMenu::buttonsBarItemClicked(int section, const QString &hint)
{
    if (section == SectionUtilities) {
        const QString what = hint.toUpper();
        if (what == QLatin1String("CONFIGURE"))
            configurationCommand();
        else if (what == QLatin1String("EXPLORE"))
            openFileManager();
        else if (what == QLatin1String("MIRTA WEBSITE"))
            showAcknowledgements();
        else if (what == QLatin1String("VERSION INFO"))
            showLogFile();
        return;
    }
    const QString path = hint.trimmed();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.isFile()) {
        m_form.information(QStringLiteral("Could not find the file ") + path +
                           QStringLiteral(". Please check configuration."));
        return;
    }
    const QString ext = info.suffix().toUpper();
    // Programs (and shortcuts) are started; a program here carries no extension but its mark.
    if (ext == QLatin1String("LNK") || ext == QLatin1String("EXE") ||
        (ext.isEmpty() && info.isExecutable())) {
        runProgram(path, {}, QString());
        return;
    }
    openDocument(path, false, QString());
}

void MainMenu::showAcknowledgements()
{
    call(ShellCommand::Acknowledgements);
}

void MainMenu::showLogFile()
{
    const QString log = platform::findFileCaseInsensitive(m_form.settings().SuiteFolder,
                                                          QStringLiteral("KAVEL45.LOG"));
    if (m_logMemo && !log.isEmpty()) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            m_logMemo->clear();
            m_logMemo->setPlainText(QString::fromLocal8Bit(file.readAll()));
        }
    }
    if (auto *pages = m_form.findChild<QTabWidget *>(QStringLiteral("experimentPages")))
        if (m_software)
            pages->setCurrentWidget(m_software);
    if (auto *software = qobject_cast<QTabWidget *>(m_software))
        software->setCurrentWidget(m_logMemo);
}

void MainMenu::refreshExperiments()
{
    const int code = m_form.currentEntryCode();
    switch (code) {
    case Rows::Soil:
    case Rows::DailyWeather:
    case Rows::GeneratedWeather:
    case Rows::Climate:
    case Rows::MonthlyWeather:
    case Rows::PricePri:
    case Rows::PricePrq:
    case Rows::Pests:
    case Rows::StandardData:
    case 100:
        call(ShellCommand::RefreshData, code);
        return;
    default:
        break;
    }
    // A crop or application: its experiment list is built again.
    if (code >= 1 && code <= Rows::Spatial)
        m_form.reloadExperiments();
}

void MainMenu::viewFileCommand()
{
    const QString file = m_form.currentFile();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const QString editor = editorProgram(EditorText);
    if (!editor.isEmpty())
        runProgram(editor, {file}, QString());
}

} // namespace shell
