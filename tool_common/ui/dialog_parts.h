#pragma once
// The pieces the settings dialogs are built from, so that every dialog's browse buttons,
// fields and button rows look and behave alike.
#include <QString>
#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace toolcommon
{

// A "..." button that opens a chooser for the field beside it.
QToolButton *browseButton(const QString &name);

// A push button with its object name and, when given, a hint.
QPushButton *pushButton(const QString &text, const QString &name, const QString &hint = {});

// A field with its browse button at its right, as one row without margins of its own.
QWidget *editWithButton(QLineEdit *edit, QToolButton *button);

// A captioned box: a list over the widget that edits its selected entry, and one more widget
// below when given.
QGroupBox *listGroup(const QString &caption, QListWidget *list, QWidget *below,
                     QWidget *extra = nullptr);

// A dialog's closing buttons, in the order given, at the right of their row.
QHBoxLayout *closingButtons(std::initializer_list<QPushButton *> buttons);

} // namespace toolcommon
