/*
 * Creates the menus and keeps their items enabled or disabled as the work proceeds. Items start
 * with a string number as their text, and those that follow the work's stage are also recorded in
 * m_items by their menus::Item index. setStage later reads and rewrites the enabled state of that
 * whole table. Hidden actions carry message texts in the same numbered way, and holderText hands
 * them to the commands.
 */
#include "soil_builder/ui/main_window.h"

#include "soil_builder/ui/main_window_parts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace druma::ui
{

using namespace mainparts;

QAction *MainWindow::addCommand(QMenu *menu, const char *name, int number,
                                void (MainWindow::*slot)())
{
    // The design text is the string number; LoadFormStrings puts the text in its place.
    auto *a = menu->addAction(QString::number(number));
    // The object name is the key by which action() finds the item later.
    a->setObjectName(QString::fromLatin1(name));
    // A null slot gives an item that does nothing when chosen.
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    return a;
}

void MainWindow::buildMenus()
{
    using menus::Item;
    // Adds an item and records it in m_items, which puts it under setStage. Exit and the Help
    // items go through addCommand directly, so no stage disables them.
    const auto command = [this](QMenu *menu, Item item, const char *name, int number,
                                void (MainWindow::*slot)()) {
        m_items[menus::index(item)] = addCommand(menu, name, number, slot);
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("1000"));
    file->setObjectName(QStringLiteral("fileMenu"));
    command(file, Item::FileNew, "fileNewAction", 1009, &MainWindow::newFile);
    command(file, Item::FileOpen, "fileOpenAction", 1001, &MainWindow::openFile);
    command(file, Item::FileClose, "fileCloseAction", 1002, &MainWindow::closeFile);
    file->addSeparator();
    command(file, Item::FileSaveAs, "fileSaveAsAction", 1004, &MainWindow::saveFileAs);
    command(file, Item::FileSave, "fileSaveAction", 1003, &MainWindow::saveFile);
    file->addSeparator();
    command(file, Item::FilePrintPreview, "filePrintPreviewAction", 1005, &MainWindow::previewFile);
    command(file, Item::FilePrint, "filePrintAction", 1006, &MainWindow::printFile);
    file->addSeparator();
    addCommand(file, "exitAction", 1007, &MainWindow::exitProgram);

    m_profileMenu = menuBar()->addMenu(QStringLiteral("1008"));
    m_profileMenu->setObjectName(QStringLiteral("profileMenu"));
    // The menu's own action takes a place in the table too, so a stage can disable the Profile
    // menu as a whole.
    m_items[menus::index(Item::ProfileMenu)] = m_profileMenu->menuAction();
    // Number 1009 also stands on File's new item: like commands in the two menus share one string,
    // as 1002 to 1006 do.
    command(m_profileMenu, Item::ProfileNew, "profileNewAction", 1009, &MainWindow::newProfile);
    command(m_profileMenu, Item::ProfileEdit, "profileEditAction", 1010, &MainWindow::editProfile);
    command(m_profileMenu, Item::ProfileDelete, "profileDeleteAction", 1012,
            &MainWindow::deleteProfile);
    command(m_profileMenu, Item::ProfileClose, "profileCloseAction", 1002,
            &MainWindow::closeProfile);
    m_profileMenu->addSeparator();
    command(m_profileMenu, Item::ProfileSaveAs, "profileSaveAsAction", 1004,
            &MainWindow::saveProfileAs);
    command(m_profileMenu, Item::ProfileSave, "profileSaveAction", 1003, &MainWindow::saveProfile);
    m_profileMenu->addSeparator();
    command(m_profileMenu, Item::ProfilePreview, "profilePreviewAction", 1005,
            &MainWindow::previewProfile);
    command(m_profileMenu, Item::ProfilePrint, "profilePrintAction", 1006,
            &MainWindow::printProfile);
    // By now every place in m_items must be filled, because this loop and setStage call through
    // each pointer without a test. A new menus::Item therefore needs its command added above.
    const menus::ItemSet initial = menus::initialItems();
    for (int i = 0; i < menus::ItemCount; ++i)
        m_items[i]->setEnabled(initial.test(std::size_t(i)));

    QMenu *help = menuBar()->addMenu(QStringLiteral("1019"));
    help->setObjectName(QStringLiteral("helpMenu"));
    addCommand(help, "helpContentsAction", 1020, &MainWindow::showContents);
    help->addSeparator();
    // The 0 is only a passing text: this item gets a fixed caption straight away instead of a
    // string number.
    auto *support =
        addCommand(help, "technicalSupportAction", 0, &MainWindow::showTechnicalSupport);
    support->setText(QStringLiteral("Technical Support"));
    help->addSeparator();
    addCommand(help, "aboutAction", 1022, &MainWindow::showAbout);

    // Message texts kept where the string table reaches them: never shown as menu items.
    const int holders[] = {1152, 1153, 1154, 1155, 1156, 1157};
    // Names count from 1 while the array counts from 0: 1152 becomes messageText1 and 1157 becomes
    // messageText6. As children of the window, the holders can also be found through action().
    for (int i = 0; i < 6; ++i) {
        auto *holder = new QAction(QString::number(holders[i]), this);
        holder->setObjectName(QStringLiteral("messageText%1").arg(i + 1));
        holder->setVisible(false);
        holder->setEnabled(false);
        m_holders << holder;
    }
}

QAction *MainWindow::action(const QString &objectName) const
{
    // The name "profileMenu" belongs to the QMenu, not to its action, so the search for a QAction
    // below would miss it.
    if (m_profileMenu && objectName == m_profileMenu->objectName())
        return m_profileMenu->menuAction();
    // Gives nullptr when no action has that name.
    return findChild<QAction *>(objectName);
}

QString MainWindow::holderText(int index) const
{
    // The index counts from 1: holderText(5) reads m_holders[4], created with number 1156. An
    // index outside 1 to 6 gives an empty string, because value() returns a null pointer there.
    return m_holders.value(index - 1) ? m_holders[index - 1]->text() : QString();
}

void MainWindow::setStage(menus::Stage stage)
{
    menus::ItemSet enabled;
    // The actions themselves hold the current state; there is no second copy. An item switched on
    // or off elsewhere therefore enters the calculation as it stands, and the result can depend on
    // the stages before it.
    for (int i = 0; i < menus::ItemCount; ++i)
        enabled.set(std::size_t(i), m_items[i]->isEnabled());
    enabled = menus::apply(enabled, stage);
    for (int i = 0; i < menus::ItemCount; ++i)
        m_items[i]->setEnabled(enabled.test(std::size_t(i)));
}

void MainWindow::setWorkingCaption(const QString &path, const QString &between,
                                   const QString &after)
{
    // With the default arguments and the path A.SOL the title reads "Druma...Working with file
    // A.SOL" followed by three spaces.
    setWindowTitle(kProgramTitle + between + kWorkingText + QStringLiteral(" ") + path + after);
}

} // namespace druma::ui
