#pragma once
// Pictures of windows for a look by hand: saved only when KAVEL_SCREENSHOTS names a folder, so a
// test run leaves nothing behind in the system's temporary folder.
#include <QString>

class QWidget;

namespace testsupport
{

// The folder KAVEL_SCREENSHOTS names, or empty when no pictures are wanted.
QString screenshotFolder();
// Saves the widget's picture as <folder>/<name> when pictures are wanted; true when saved.
bool saveScreenshot(QWidget *widget, const QString &name);

} // namespace testsupport
