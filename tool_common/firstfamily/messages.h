#pragma once
// How first-family programs report errors and notices: the description, " in ", the procedure
// (and "/" and the window, for window procedures) and ".", in a box with an OK button, no icon
// and the program's title. Boxes go through tool_common's message boxes, so window tests can
// answer them.
#include "platform/notice.h"

#include <QString>

class QWidget;

namespace firstfamily
{

// "description in procedure/window." ("description in procedure." without a window).
QString errorText(const QString &description, const QString &procedure, const QString &window = {});
// Shows errorText in an OK box without icon.
void showError(QWidget *parent, const QString &description, const QString &procedure,
               const QString &window = {});
// Shows a text in an OK box without icon (the family's plain message).
void showMessage(QWidget *parent, const QString &text);
// Shows a core notice: its text (and, when it names one, the file and line) with the icon of
// its severity.
void showNotice(QWidget *parent, const platform::Notice &notice);

// The message every grid and box shows for a value the database's field rules refuse.
inline constexpr char kInvalidEntry[] = "Invalid entry.";

} // namespace firstfamily
