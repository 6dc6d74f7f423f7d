#include "platform/testsupport/screenshots.h"

#include <QDir>
#include <QWidget>

namespace testsupport
{

QString screenshotFolder()
{
    return qEnvironmentVariable("KAVEL_SCREENSHOTS");
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty() || !widget)
        return false;
    QDir().mkpath(folder);
    return widget->grab().save(QDir(folder).filePath(name));
}

} // namespace testsupport
