/*
 * Shows a PDF in a scrolling multi-page view inside a dialog. The QPdfDocument holds the content
 * and the view draws from it, so load() only has to fill the document and the pages appear.
 */
#include "shell/ui/pdf_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell
{

PdfViewer::PdfViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pdfViewer"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_document = new QPdfDocument(this);
    m_view = new QPdfView;
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto *close = new QPushButton(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(bar);
    resize(760, 820);
}

// A document without pages counts as a failure too. The path and the window title are set only
// after success, so path() never names a file that failed to load.
bool PdfViewer::load(const QString &path)
{
    if (m_document->load(path) != QPdfDocument::Error::None || m_document->pageCount() < 1)
        return false;
    m_path = path;
    setWindowTitle(QFileInfo(path).fileName());
    return true;
}

int PdfViewer::pageCount() const
{
    return m_document->pageCount();
}

} // namespace shell
