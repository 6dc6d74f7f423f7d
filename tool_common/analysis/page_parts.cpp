/*
 * Builds and arranges the widgets of the analysis pages and moves tick states in and out of their
 * lists. A check list is created by name, wrapped with its two buttons, filled from texts and
 * flags, and read back as flags in the same row order. Graph types work by index too: a radio
 * button's position is its id in the group. Most widgets start without a parent and get one when
 * their layout is installed.
 */
#include "tool_common/analysis/page_parts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace analysis::ui
{

void setUpDialog(QDialog *dialog, const QString &name, const QString &caption, QSize size)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->resize(size);
}

QListWidget *namedCheckList(const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    return list;
}

QGroupBox *checkListWithButtons(const QString &caption, QListWidget *list, const QString &allText,
                                const QString &noneText)
{
    auto *group = new QGroupBox(caption);
    // The button names are built from the list's name now, so the list must be named before this
    // call.
    auto *all = toolcommon::pushButton(allText, list->objectName() + QStringLiteral("SelectAll"));
    auto *none =
        toolcommon::pushButton(noneText, list->objectName() + QStringLiteral("UnselectAll"));
    auto tick = [list](bool on) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    // The list is the context object, so the connection ends with it and tick never runs on a
    // deleted list.
    QObject::connect(all, &QPushButton::clicked, list, [tick] { tick(true); });
    QObject::connect(none, &QPushButton::clicked, list, [tick] { tick(false); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return group;
}

void fillCheckList(QListWidget *list, const QStringList &texts, const std::vector<bool> &on)
{
    // This deletes the old items, so pointers to them must not be kept across a refill.
    list->clear();
    for (int i = 0; i < texts.size(); ++i) {
        // Passing the list to the constructor appends the item and gives the list ownership.
        auto *item = new QListWidgetItem(texts[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A short flag vector is allowed: three texts with on = {true} tick the first item and
        // leave the other two unticked.
        item->setCheckState(size_t(i) < on.size() && on[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<bool> tickedItems(const QListWidget *list)
{
    std::vector<bool> ticked;
    for (int i = 0; i < list->count(); ++i)
        ticked.push_back(list->item(i)->checkState() == Qt::Checked);
    return ticked;
}

QButtonGroup *graphTypeGroup(QGroupBox *&box, const QStringList &texts, const QString &name)
{
    box = new QGroupBox(QStringLiteral("Graph Type"));
    // The button group is a child of the box and is deleted with it; the caller gets the box
    // through the reference parameter.
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i]);
        r->setObjectName(name + QString::number(i));
        // The id equals the text's index, so the group's checkedId() gives the position of the
        // chosen text.
        group->addButton(r, i);
        layout->addWidget(r);
    }
    // Needs at least one text, as button 0 is used directly.
    group->button(0)->setChecked(true);
    return group;
}

QGroupBox *plotParameters(QWidget *choices, QWidget *treatments, QPushButton *plot)
{
    auto *parameters = new QGroupBox(QStringLiteral("Plot Parameters"));
    auto *layout = new QVBoxLayout(parameters);
    layout->addWidget(choices);
    layout->addWidget(treatments, 1);
    layout->addWidget(plot);
    return parameters;
}

QHBoxLayout *commandRow(const QObject *context, const std::vector<Command> &commands)
{
    auto *row = new QHBoxLayout;
    for (const Command &c : commands)
        row->addWidget(commandButton(c.text, c.name, context, c.run));
    return row;
}

void chooseButton(QButtonGroup *group, int id)
{
    // An unknown id leaves the present choice as it is. Setting the button from code emits toggled
    // but not clicked.
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
}

QHBoxLayout *rightAlignedButtons(const std::vector<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

void layOutBiophysicalPage(QWidget *page, QWidget *variables, QWidget *parameters,
                           const std::vector<QPushButton *> &commands)
{
    auto *columns = new QHBoxLayout;
    columns->addWidget(variables, 1);
    columns->addWidget(parameters, 1);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : commands)
        row->addWidget(b);
    // The stretch comes after the buttons and keeps them to the left, the reverse of
    // rightAlignedButtons.
    row->addStretch(1);
    // Installing the layout makes the page the parent of the widgets; the page must not have a
    // layout already.
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns, 1);
    layout->addLayout(row);
}

} // namespace analysis::ui
