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
// The widget's tree as text, one line a visible widget or action: class, object name, the text
// it shows and its place. Two outlines of one window compare what a picture cannot name.
QString widgetOutline(QWidget *widget);
// Saves widgetOutline as <folder>/<name> when pictures are wanted; true when saved.
bool saveWidgetOutline(QWidget *widget, const QString &name);
// Both: <folder>/<baseName>.png and <folder>/<baseName>.txt.
bool saveScreenshotAndOutline(QWidget *widget, const QString &baseName);

} // namespace testsupport
