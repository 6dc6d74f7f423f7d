/*
 * Shows a local manual in a browser window of its own, once the file is known to exist.
 */
#include "tool_common/firstfamily/help_viewer.h"

#include "tool_common/firstfamily/messages.h"

#include <QFileInfo>
#include <QUrl>

namespace firstfamily
{

HelpViewer::HelpViewer(const QString &helpFile, QWidget *parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    // Closing deletes the viewer, so a pointer kept from showHelpContents dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpViewer"));
    setOpenExternalLinks(true);
    setSource(QUrl::fromLocalFile(helpFile));
    // The title comes from the loaded page, so this must follow setSource.
    setWindowTitle(documentTitle().isEmpty() ? QFileInfo(helpFile).fileName() : documentTitle());
    resize(720, 540);
}

HelpViewer *showHelpContents(QWidget *parent, const QString &helpFile)
{
    if (!QFileInfo(helpFile).isFile()) {
        showMessage(parent, QStringLiteral("Cannot find ") + helpFile);
        return nullptr;
    }
    auto *viewer = new HelpViewer(helpFile, parent);
    viewer->show();
    viewer->raise();
    return viewer;
}

} // namespace firstfamily
