#pragma once
// The pieces both analysis programs' pages are built of: named buttons, check lists with their
// select buttons, the "Graph Type" radio group and the "Plot Parameters" box.
#include "tool_common/ui/dialog_parts.h"

#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QButtonGroup;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QWidget;

namespace analysis::ui
{

// A dialog's name, caption and size at start.
void setUpDialog(QDialog *dialog, const QString &name, const QString &caption, QSize size);
// The widget w, named.
template <class Widget> Widget *named(Widget *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}
// A named button whose click calls command while context lives.
template <class Command>
QPushButton *commandButton(const QString &text, const QString &name, const QObject *context,
                           Command command)
{
    QPushButton *b = toolcommon::pushButton(text, name);
    QObject::connect(b, &QPushButton::clicked, context, command);
    return b;
}
QListWidget *namedCheckList(const QString &name);
// The list in a group with the caption, and under it two buttons that tick and untick every item
// (named after the list: <name>SelectAll, <name>UnselectAll).
QGroupBox *checkListWithButtons(const QString &caption, QListWidget *list,
                                const QString &allText = QStringLiteral("Select all"),
                                const QString &noneText = QStringLiteral("Unselect all"));
// The list's items are the texts, the i-th ticked where on[i] is true.
void fillCheckList(QListWidget *list, const QStringList &texts, const std::vector<bool> &on);
std::vector<bool> tickedItems(const QListWidget *list);
// "Graph Type": one radio button a text, named <name><i>, the first chosen.
QButtonGroup *graphTypeGroup(QGroupBox *&box, const QStringList &texts, const QString &name);
// "Plot Parameters": the graph choices, the treatments with their buttons, the plot button.
QGroupBox *plotParameters(QWidget *choices, QWidget *treatments, QPushButton *plot);
// A row of buttons, each running its command when clicked.
struct Command {
    QString text, name;
    std::function<void()> run;
};
QHBoxLayout *commandRow(const QObject *context, const std::vector<Command> &commands);
// A row of buttons kept to the right.
QHBoxLayout *rightAlignedButtons(const std::vector<QPushButton *> &buttons);
// Chooses the group's button id, where there is one.
void chooseButton(QButtonGroup *group, int id);
// The biophysical page: variables beside the plot parameters, the page's commands below.
void layOutBiophysicalPage(QWidget *page, QWidget *variables, QWidget *parameters,
                           const std::vector<QPushButton *> &commands);

} // namespace analysis::ui
