// The suite's programs in the main window: the buttons bar, the lists' View and Edit items,
// the software page with the program list and the log, and the settings' Applications page.
#include "shell/ui/main_menu.h"

#include "shell/ui/applications_page.h"
#include "shell/ui/buttons_bar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDockWidget>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace shell
{

// Loads the user's program entries, checks the application list against the disk and shows the
// result in the main window. The view that ReadApplications returns feeds both the buttons bar and
// the program list, so it has to exist before either is filled. Clicks on the bar and the lists'
// pop-up items come back to MainMenu's own slots. The user's entries return to the settings
// through storeApplications, and a settings page made here reaches the restart and file version
// windows through the handlers given to setHandler.
void MainMenu::loadApplications(QTabWidget *pages)
{
    updateCropMenus();
    fillRecentBatchMenu(); // the settings are read by now
    const ProgramSettings &settings = m_form.settings();
    // Without a stored list the user part is loaded from an empty one. This comes before
    // ReadApplications so that the user's entries are in the list when it is read.
    m_applications.loadUserEntries(settings.hasMyPrograms ? settings.MyPrograms : QStringList());
    m_view = m_applications.ReadApplications(settings.ProgramFolder, m_form.context().driveRoot);

    // The buttons bar, docked on the left.
    m_bar = new ButtonsBar;
    m_bar->fill(m_view);
    syncUtilityItems();
    connect(m_bar, &ButtonsBar::itemClicked, this, &MainMenu::buttonsBarItemClicked);
    auto *dock = new QDockWidget(QStringLiteral("KAVEL"), &m_form.window());
    dock->setObjectName(QStringLiteral("ButtonsBarDock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget as title bar hides the dock's caption; with no dock features set either, the
    // user cannot move, float or close the bar.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(m_bar);
    m_form.window().addDockWidget(Qt::LeftDockWidgetArea, dock);

    // "View File" on the experiment list and on the data list.
    for (const char *name : {"ExpListView", "DataListBox"}) {
        // The lists are found by object name, so renaming one in the window silently drops its
        // pop-up items.
        auto *list = m_form.window().findChild<QAbstractItemView *>(QString::fromLatin1(name));
        if (!list)
            continue;
        // With this policy Qt builds the pop-up from the widget's own actions, in the order they
        // are added: View, then Edit.
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *view = new QAction(QStringLiteral("&View File"), list);
        view->setObjectName(QStringLiteral("viewFileAction"));
        connect(view, &QAction::triggered, this, &MainMenu::viewFileCommand);
        list->addAction(view);
        auto *edit = new QAction(QStringLiteral("&Edit file"), list);
        edit->setObjectName(QStringLiteral("editFileAction"));
        connect(edit, &QAction::triggered, this, &MainMenu::editFileCommand);
        list->addAction(edit);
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
    // Sizes are measured from the rows present now, so this follows the fill loop.
    m_programList->header()->resizeSections(QHeaderView::ResizeToContents);
    m_logMemo = new QPlainTextEdit;
    m_logMemo->setObjectName(QStringLiteral("LogMemo"));
    m_logMemo->setReadOnly(true);
    m_logMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    software->addTab(m_programList, QStringLiteral("Programs"));
    software->addTab(m_logMemo, QStringLiteral("Log File"));
    m_software = software;
    // The tab widget takes ownership of the page here; with null pages it stays without a parent,
    // reachable through softwarePage().
    if (pages)
        pages->addTab(software, QStringLiteral("Software"));
}

void MainMenu::storeApplications(ProgramSettings &settings) const
{
    m_applications.storeUserEntries(settings);
}

// The context's launcher is dereferenced, so it must be set before this is called. The callbacks
// capture this menu, which therefore has to outlive the page.
ApplicationsPage *MainMenu::createApplicationsPage(QWidget *parent)
{
    auto *page = new ApplicationsPage(m_applications, *m_form.context().launcher, parent);
    page->driveRoot = m_form.context().driveRoot;
    page->restart = [this] {
        // Saved first, so that the restarted shell reads the settings as they are now.
        m_form.saveSettings();
        call(ShellCommand::AppRestart);
    };
    page->showFileVersion = [this](const QString &file) {
        call(ShellCommand::FileVersion, 0, file);
    };
    return page;
}

} // namespace shell
