/*
 * Sets the application's style sheet from a .qss file or clears it; a wrong suffix or a file that
 * cannot be opened leaves the current sheet in force.
 */
#include "tool_common/ui/skin.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace toolcommon
{

bool applySkinFile(const QString &fileName, QString *error)
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("qss"), Qt::CaseInsensitive) != 0) {
        if (error)
            *error = QStringLiteral("not a skin file: ") + fileName;
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // Without a QApplication, as in a console program, nothing is styled and the result is still
    // true.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

void applyBuiltInSkin()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(QString());
}

} // namespace toolcommon
