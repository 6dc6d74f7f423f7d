#include "tool_common/ui/choosers.h"

#include "tool_common/core/program_settings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

namespace toolcommon
{

Choosers Choosers::standard()
{
    Choosers c;
    c.openFile = [](QWidget *parent, const QString &title, const QString &start,
                    const QString &filters) {
        return QFileDialog::getOpenFileName(parent, title, start, filters);
    };
    c.folder = [](QWidget *parent, const QString &title, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, title, start);
    };
    c.text = [](QWidget *parent, const QString &title, const QString &prompt,
                const QString &value) -> std::optional<QString> {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
        if (!ok)
            return std::nullopt;
        return answer;
    };
    return c;
}

QString Choosers::skinFile(QWidget *parent, const QString &start) const
{
    const QString chosen = openFile(parent, QStringLiteral("Open skin"), start,
                                    QStringLiteral("Skin (") + skinMask() + QLatin1Char(')'));
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
}

} // namespace toolcommon
