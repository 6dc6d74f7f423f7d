/*
 * Supplies the questions that settings dialogs ask as replaceable functions, and works out the
 * folder in which a file dialog opens. The standard set forwards file and folder questions to the
 * desktop service and asks for text with Qt's input dialog.
 */
#include "tool_common/ui/choosers.h"

#include "tool_common/core/program_settings.h"
#include "tool_common/ui/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>

namespace toolcommon
{

Choosers Choosers::standard(Desktop &desktop)
{
    Choosers c;
    // The lambdas copy this pointer, so they depend on the service itself and not on the
    // parameter.
    Desktop *service = &desktop;
    c.openFile = [service](QWidget *parent, const QString &title, const QString &start,
                           const QString &filters) {
        return service->openFileName(parent, title, start, filters);
    };
    c.folder = [service](QWidget *parent, const QString &title, const QString &start) {
        return service->folderName(parent, title, start);
    };
    c.text = [](QWidget *parent, const QString &title, const QString &prompt,
                const QString &value) -> std::optional<QString> {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
        // Tells a cancelled question from an empty text that was confirmed.
        if (!ok)
            return std::nullopt;
        return answer;
    };
    return c;
}

QString dialogStart(const QString &path, const QString &fallback)
{
    const QString text = path.trimmed();
    if (text.isEmpty() || QDir::isRelativePath(text))
        return fallback;
    const QString clean = QDir::cleanPath(text);
    if (QFileInfo::exists(clean))
        return clean;
    // Climbs until a folder exists. If only /data is left of /data/runs/old/a.txt, the result is
    // /data; reaching the root counts as nothing found and gives the fallback.
    QDir folder = QFileInfo(clean).dir();
    while (!folder.exists() && !folder.isRoot())
        folder.setPath(QFileInfo(folder.path()).path());
    return folder.isRoot() ? fallback : folder.path();
}

QString Choosers::skinFile(QWidget *parent, const QString &start) const
{
    const QString chosen = openFile(parent, QStringLiteral("Open skin"), start,
                                    QStringLiteral("Skin (") + skinMask() + QLatin1Char(')'));
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
}

} // namespace toolcommon
