/*
 * Shows an application list as a tree and lets the user retarget, add and delete its entries. The
 * list belongs to the caller and is held by reference; each tree item carries its node's position
 * in it, and the commands find their entry through selectedNode. A selection flows from the tree
 * through nodeSelected into the fields, while changes go to the list first. Adding and deleting
 * shift positions, so both rebuild the tree with reload and then offer a restart. Choosing files,
 * showing versions and restarting go through replaceable callbacks.
 */
#include "shell/ui/applications_page.h"

#include "shell/ui/buttons_bar.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{
// Item data role holding the node's position in the list. It is right only until the list changes,
// hence the reload after each insertion or removal.
constexpr int IndexRole = Qt::UserRole + 1;
const QString applicationFilter = QStringLiteral("Applications (*.exe);;All Files (*)");
} // namespace

ApplicationsPage::ApplicationsPage(ApplicationList &list, toolcommon::Desktop &desktop,
                                   QWidget *parent)
    : QWidget(parent), m_list(list)
{
    setObjectName(QStringLiteral("ApplicationsPage"));
    // The default asks through the desktop object, which is captured by reference and must outlive
    // the page. The callback takes the filter before the start path, openFileName the start path
    // before the filter.
    chooseFile = [this, &desktop](const QString &title, const QString &filter,
                                  const QString &start) {
        return desktop.openFileName(this, title, start, filter);
    };

    auto *treeBox = new QGroupBox(QStringLiteral("Applications"));
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("ApplicationTree"));
    m_tree->setHeaderHidden(true);
    (new QVBoxLayout(treeBox))->addWidget(m_tree);

    m_label = new QLineEdit;
    m_label->setObjectName(QStringLiteral("LabelEdit"));
    m_label->setReadOnly(true);
    m_target = new QLineEdit;
    m_target->setObjectName(QStringLiteral("TargetEdit"));
    // QLineEdit has no signal for a double click, so the page watches the field's events itself.
    m_target->installEventFilter(this);
    m_browse = new QToolButton;
    m_browse->setText(QStringLiteral("..."));
    m_browse->setObjectName(QStringLiteral("TargetBrowse"));
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(m_target);
    targetRow->addWidget(m_browse);

    // The link mark is a check box of its own, not a checkable group: a group's check would
    // disable Target and its "..." with it, and a missing program could not be pointed at its
    // new place.
    auto *applicationGroup = new QGroupBox(QStringLiteral("Application"));
    m_application = new QCheckBox(QStringLiteral("Application"));
    m_application->setObjectName(QStringLiteral("ApplicationCheck"));
    m_application->setChecked(false);
    auto *form = new QFormLayout(applicationGroup);
    form->addRow(m_application);
    form->addRow(QStringLiteral("Label"), m_label);
    form->addRow(QStringLiteral("Target"), targetRow);

    auto *remove = new QPushButton(QStringLiteral(" Delete"));
    remove->setObjectName(QStringLiteral("DeleteButton"));
    auto *add = new QPushButton(QStringLiteral(" Add Shortcut"));
    add->setObjectName(QStringLiteral("AddShortcutButton"));
    add->setToolTip(QStringLiteral("Add a shotcut to My Shortcuts"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addWidget(add);
    buttons->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(applicationGroup);
    right->addLayout(buttons);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(treeBox, 1);
    layout->addLayout(right, 2);

    // While m_filling is set the tree is being rebuilt and its current item changes as a side
    // effect; the fields are then left alone until the rebuild ends.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_filling)
            nodeSelected();
    });
    // clicked is emitted for the user's action only. With toggled, the setChecked calls in
    // nodeSelected would run applicationToggled and change the list's state just by selecting an
    // entry.
    connect(m_application, &QCheckBox::clicked, this, &ApplicationsPage::applicationToggled);
    connect(m_browse, &QToolButton::clicked, this, &ApplicationsPage::browseForTarget);
    connect(remove, &QPushButton::clicked, this, &ApplicationsPage::deleteApplication);
    connect(add, &QPushButton::clicked, this, &ApplicationsPage::addShortcut);
    // Comes last because it ends in nodeSelected, which writes to the fields created above.
    reload();
}

// Rebuilds a two-level tree from the flat list: a group node becomes a top-level item and takes
// the entries that follow it, up to the next group. With groups at 0 and 3, nodes 1 and 2 go under
// 0. Entries before the first group stay at the top level.
void ApplicationsPage::reload()
{
    // Read before clear(), which destroys the items the selection is taken from.
    const int selected = selectedNode();
    m_filling = true;
    m_tree->clear();
    QTreeWidgetItem *group = nullptr;
    for (int i = 0; i < m_list.count(); ++i) {
        const ApplicationNode &node = m_list.node(i);
        QTreeWidgetItem *item =
            node.group || !group ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(group);
        if (node.group)
            group = item;
        item->setText(0, node.label);
        item->setData(0, IndexRole, i);
        // A node's own image wins; -1 or any other negative number means none, and the kind of
        // node then decides.
        const int image = node.image >= 0 ? node.image : node.group ? ImageDocument : ImageProgram;
        item->setIcon(0, defaultImage(image));
    }
    m_tree->expandAll();
    m_filling = false;
    // It is the position that is kept, not the entry. selectNode refreshes the fields through the
    // tree's signal, since m_filling is off again; with nothing to select, nodeSelected is called
    // directly to clear them.
    if (selected >= 0 && selected < m_list.count())
        selectNode(selected);
    else
        nodeSelected();
}

// An index that no item carries leaves the selection as it was.
void ApplicationsPage::selectNode(int index)
{
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        if ((*it)->data(0, IndexRole).toInt() == index) {
            m_tree->setCurrentItem(*it);
            return;
        }
    }
}

int ApplicationsPage::selectedNode() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    return item ? item->data(0, IndexRole).toInt() : -1;
}

// Fills the fields for the selected entry. Groups have no target, so they clear the fields just as
// an empty selection does.
void ApplicationsPage::nodeSelected()
{
    const int index = selectedNode();
    if (index < 0 || m_list.node(index).group) {
        m_label->clear();
        m_target->clear();
        m_application->setChecked(false);
        m_application->setText(QStringLiteral("Application"));
        return;
    }
    const ApplicationNode &node = m_list.node(index);
    m_label->setText(node.label);
    // The stored target is translated to a path on this machine with driveRoot; when that yields
    // nothing, the stored text is shown as it is.
    const QString here = ApplicationList::targetPath(node.target, driveRoot);
    m_target->setText(QDir::toNativeSeparators(here.isEmpty() ? node.target : here));
    m_application->setChecked(node.found);
    m_application->setText(node.label + (node.found ? QStringLiteral(" Link enabled")
                                                    : QStringLiteral(" Link Not enabled")));
}

void ApplicationsPage::applicationToggled(bool checkedNow)
{
    // Only a mark on the page: nothing reads it and nothing stores it.
    const int index = selectedNode();
    if (index < 0 || m_list.node(index).group)
        return;
    const QString label = m_list.node(index).label;
    if (!checkedNow) {
        m_list.setStateIndex(index, -1);
        m_application->setText(label + QStringLiteral(" Link Not enabled"));
    } else {
        m_list.setStateIndex(index, 0);
        m_application->setText(label + QStringLiteral(" Link Enabled"));
    }
}

void ApplicationsPage::browseForTarget()
{
    // With no node selected the chosen file still appears in the field, but nothing is written to
    // the list. Text typed into the field is not stored by this page either; setTarget is called
    // only here.
    const int index = selectedNode();
    const QString file =
        chooseFile(QStringLiteral("Open file"), applicationFilter, m_target->text());
    if (file.isEmpty())
        return;
    // The bar shows the new target from the next start on; a user entry keeps it then.
    if (index >= 0)
        m_list.setTarget(index, file);
    m_target->setText(file);
}

// Does nothing, without a message, unless the field names an existing file and the callback is
// set.
void ApplicationsPage::showTargetVersion()
{
    const QString file = m_target->text().trimmed();
    if (!file.isEmpty() && QFileInfo(file).isFile() && showFileVersion)
        showFileVersion(file);
}

bool ApplicationsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && event->type() == QEvent::MouseButtonDblClick) {
        showTargetVersion();
        // Consumes the double click, so the field does not also select the word under the mouse.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ApplicationsPage::deleteApplication()
{
    switch (m_list.deleteEntry(selectedNode())) {
    case ApplicationList::DeleteResult::NoSelection:
        toolcommon::showInformation(this, QStringLiteral("No item is selected."));
        return;
    case ApplicationList::DeleteResult::Group:
        return;
    case ApplicationList::DeleteResult::NotUserEntry:
        toolcommon::showInformation(this, QStringLiteral("Cannot delete this item."));
        return;
    case ApplicationList::DeleteResult::Deleted:
        break;
    }
    // Drops the selection, since reload would otherwise keep the position: after deleting node 5,
    // the entry that moved up to 5 would be selected. The flag holds back the tree's signal, as
    // reload clears the fields anyway.
    m_filling = true;
    m_tree->setCurrentItem(nullptr);
    m_filling = false;
    reload();
    askRestart();
}

void ApplicationsPage::addShortcut()
{
    const QString file = chooseFile(QStringLiteral("Open file"), applicationFilter, QString());
    if (file.isEmpty())
        return;
    m_list.AddShortCut(file);
    reload();
    askRestart();
}

// The question is asked even when no restart callback is set; the callback runs only after a yes.
void ApplicationsPage::askRestart()
{
    if (toolcommon::askYesNo(
            this,
            QStringLiteral("Changes will take effect when KAVEL is restarted. Restart now?")) &&
        restart)
        restart();
}

} // namespace shell
