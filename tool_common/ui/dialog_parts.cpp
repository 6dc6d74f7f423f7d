/*
 * Builds small widget groups for dialogs and returns them without a parent or connected signals,
 * so the caller has to place them in a layout and wire up the buttons.
 */
#include "tool_common/ui/dialog_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace toolcommon
{

QToolButton *browseButton(const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Browse"));
    return button;
}

QPushButton *pushButton(const QString &text, const QString &name, const QString &hint)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QWidget *editWithButton(QLineEdit *edit, QToolButton *button)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding to the layout makes row the parent of both widgets, so they are deleted with it. The
    // stretch of 1 gives spare width to the field.
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

QGroupBox *listGroup(const QString &caption, QListWidget *list, QWidget *below, QWidget *extra)
{
    auto *box = new QGroupBox(caption);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(list, 1);
    layout->addWidget(below);
    if (extra)
        layout->addWidget(extra);
    return box;
}

QHBoxLayout *closingButtons(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The stretch added first takes the spare width, which pushes the buttons right.
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace toolcommon
