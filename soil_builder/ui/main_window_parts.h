#pragma once
// What the main window's source files share: the caption words, the soil-file filter and the
// message boxes its commands ask and tell with.
#include "tool_common/ui/message_box.h"

#include <QString>

namespace druma::ui::mainparts
{

inline const QString kProgramTitle = QStringLiteral("Druma");
inline const QString kWorkingText = QStringLiteral("Working with file");
inline const QString kSoilFilter = QStringLiteral("Soil Files (*.SOL)");
inline const QString kCloseProfileFirst =
    QStringLiteral("Please close the profile AND THEN close the file.");

using Box = QMessageBox;

inline void say(QWidget *parent, const QString &text, Box::Icon icon = Box::NoIcon)
{
    toolcommon::messageBox(parent, icon, text, Box::Ok);
}

inline bool ask(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, Box::Question, text, Box::Yes | Box::No) == Box::Yes;
}

// A question whose Yes throws work away (delete, close or exit over unsaved edits,
// overwrite): Enter keeps the work.
inline bool askLosingWork(QWidget *parent, const QString &text)
{
    return toolcommon::askLosingWork(parent, text);
}

// A closed page lives on until its deferred deletion; it no longer counts as open.
inline constexpr char kClosedProperty[] = "pageClosed";

} // namespace druma::ui::mainparts
