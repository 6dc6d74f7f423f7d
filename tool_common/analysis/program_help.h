#pragma once
// How both analysis programs open their text reports and show their manuals.
#include <QString>

class QWidget;

namespace toolcommon
{
class Desktop;
}

namespace analysis::ui
{

// Opens a text file for reading through the window's desktop service: the text viewer of the
// settings when it can be started, else the desktop's opener; false when neither works.
bool openTextFile(toolcommon::Desktop &desktop, const QString &viewerSetting, const QString &path);

// Shows a program's manual (an HTML page beside the program) in a help window, or "There was an
// error accessing" and the page's name when it is missing; context names a topic in that message.
void showProgramHelp(QWidget *parent, const QString &helpFile, int context);

} // namespace analysis::ui
