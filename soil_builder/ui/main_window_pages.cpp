/*
 * Opens, frames, sizes and closes the profile pages in the MDI area. The pages do not know each
 * other: their signals come back here, and the handlers lead from site to layers to parameters and
 * back to site, with the More Inputs page opened beside the layers. A page is built anew each time
 * it opens and works on the shared m_data. Closing marks a page first and deletes it later, so the
 * accessors report only pages that are still open.
 */
#include "soil_builder/ui/main_window.h"

#include "soil_builder/ui/device_scaling.h"
#include "soil_builder/ui/layer_data_page.h"
#include "soil_builder/ui/main_window_parts.h"
#include "soil_builder/ui/more_inputs_page.h"
#include "soil_builder/ui/site_surface_page.h"
#include "soil_builder/ui/soil_parameters_page.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>

namespace druma::ui
{

using namespace mainparts;

namespace
{

// A closed page lives on until its deferred deletion; it no longer counts as open.
template <class Page> Page *openPage(const QPointer<Page> &page)
{
    // The QPointer covers a page already deleted; the property covers the time between closing and
    // deletion.
    return page && !page->property(kClosedProperty).toBool() ? page.data() : nullptr;
}

} // namespace

SiteSurfacePage *MainWindow::sitePage() const
{
    return openPage(m_sitePage);
}

LayerDataPage *MainWindow::layerPage() const
{
    return openPage(m_layerPage);
}

SoilParametersPage *MainWindow::parametersPage() const
{
    return openPage(m_parametersPage);
}

MoreInputsPage *MainWindow::moreInputsPage() const
{
    return openPage(m_moreInputsPage);
}

QMdiSubWindow *pageFrame(QWidget *page)
{
    // The search starts at the parent and climbs through the scroll area to the frame. A null
    // page, or one outside any frame, gives nullptr.
    for (QWidget *w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w))
            return frame;
    return nullptr;
}

void MainWindow::addPage(QWidget *page)
{
    // Scaling comes first, so that the size read next is the scaled one.
    setDeviceIndependent(page, m_state.Scale, true);
    const QSize designed = page->size();
    // A page larger than the work area scrolls inside its frame instead of running off screen.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    scroll->setWindowTitle(page->windowTitle());
    // The frame takes its title from the scroll area, its direct widget, so later changes of the
    // page's title have to be passed on.
    connect(page, &QWidget::windowTitleChanged, scroll, &QWidget::setWindowTitle);
    QMdiSubWindow *frame = m_mdi->addSubWindow(scroll);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->move(0, 0);
    scroll->show();
    page->show();
    // The frame takes the page's designed size plus its own border and title, within the area.
    // Before this window is shown (a caller's start opens the profile then) the area has no
    // size yet: the frame takes its full size, and showing the window fits it to the area.
    const QSize wanted = designed + (frame->size() - scroll->size());
    // A scaled page of 600 by 400 with 8 by 30 of border and title wants 608 by 430; in a work
    // area of 500 by 700 the frame becomes 500 by 430.
    frame->resize(isVisible() ? wanted.boundedTo(workArea()) : wanted);
}

QSize MainWindow::workArea() const
{
    // Never less than 200 by 150, taken side by side: a viewport of 100 by 600 counts as 200 by
    // 600.
    return m_mdi->viewport()->size().expandedTo(QSize(200, 150));
}

void MainWindow::fitPagesToWorkArea()
{
    // Frames are only made smaller, never larger. The name test picks out the profile pages and
    // leaves the preview and the help browser alone.
    for (QMdiSubWindow *frame : m_mdi->subWindowList())
        if (frame->widget() && frame->widget()->objectName() == QLatin1String("pageScroll"))
            frame->resize(frame->size().boundedTo(workArea()));
}

void MainWindow::closePage(QWidget *page)
{
    // Null and already closed pages are passed over, so callers need not check what is open.
    if (!page || page->property(kClosedProperty).toBool())
        return;
    page->setProperty(kClosedProperty, true);
    page->hide();
    // The frame deletes itself on closing and takes the scroll area and page with it. That
    // deletion is deferred, as is deleteLater below, which matters because a page is often closed
    // from a handler of its own signal.
    if (QMdiSubWindow *frame = pageFrame(page))
        frame->close();
    else
        page->deleteLater();
}

void MainWindow::closeProfilePages(bool site)
{
    closePage(m_moreInputsPage);
    closePage(m_layerPage);
    closePage(m_parametersPage);
    // openFile and the layer page's Cancel pass false to leave the site page out.
    if (site)
        closePage(m_sitePage);
}

void MainWindow::openSitePage(const QString &caption)
{
    closePage(m_sitePage);
    closePage(m_parametersPage);
    auto *page = new SiteSurfacePage(m_state, m_data, m_strings, caption);
    // The old page may still await deletion; its frame sees to that, so the pointer can move on to
    // the new one.
    m_sitePage = page;
    connect(page, &SiteSurfacePage::nextDone, this, [this] { openLayerPage(); });
    // Cancelling a new profile replaces the page with a fresh one under the caption for a new
    // profile.
    connect(page, &SiteSurfacePage::newCancelled, this,
            [this] { openSitePage(QStringLiteral("...Creating a new soil profile ...")); });
    addPage(page);
}

void MainWindow::openLayerPage()
{
    // Also closes the site page whose nextDone signal led here.
    closeProfilePages(true);
    auto *page = new LayerDataPage(m_data, m_strings, m_state.ProfileCaption);
    m_layerPage = page;
    connect(page, &LayerDataPage::nextDone, this, [this] { openParametersPage(); });
    connect(page, &LayerDataPage::cancelled, this, [this] {
        // openSitePage closes only the site and parameters pages, so the layer page and an open
        // More Inputs page have to go here.
        closeProfilePages(false);
        openSitePage(m_state.ProfileCaption);
    });
    connect(page, &LayerDataPage::moreInputsRequested, this, [this] { openMoreInputsPage(); });
    addPage(page);
}

void MainWindow::openMoreInputsPage()
{
    // A second request activates the page already open and keeps what it shows.
    if (moreInputsPage()) {
        m_mdi->setActiveSubWindow(pageFrame(m_moreInputsPage));
        return;
    }
    auto *page = new MoreInputsPage(m_data, m_strings, m_state.ProfileCaption);
    m_moreInputsPage = page;
    connect(page, &MoreInputsPage::closeRequested, this, [this] { closePage(m_moreInputsPage); });
    addPage(page);
}

void MainWindow::openParametersPage()
{
    closeProfilePages(true);
    auto *page = new SoilParametersPage(m_data, m_strings, m_state.ProfileCaption);
    m_parametersPage = page;
    // For a current profile P1, and with the fallback text, the new caption reads "... Editing
    // soil profile : P1 ...". The identifier is read when the signal arrives, not when the page
    // opens.
    connect(page, &SoilParametersPage::finished, this, [this] {
        closePage(m_parametersPage);
        openSitePage(QStringLiteral("... ") +
                     m_strings.text(1142, QStringLiteral("Editing soil profile")) +
                     QStringLiteral(" : ") + m_data.CurrentProfileID + QStringLiteral(" ..."));
    });
    // Cancel goes one step back, to a newly built layer page; openLayerPage closes this one.
    connect(page, &SoilParametersPage::cancelled, this, [this] { openLayerPage(); });
    addPage(page);
}

} // namespace druma::ui
