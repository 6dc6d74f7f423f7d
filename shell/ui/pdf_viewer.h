#pragma once
// The suite's own PDF view: the last way to show a PDF (a manual, a guide) when no program
// could open it. Pages one under another, fitted to the window's width.
#include <QDialog>

class QPdfDocument;
class QPdfView;

namespace shell
{

class PdfViewer : public QDialog
{
    Q_OBJECT
public:
    explicit PdfViewer(QWidget *parent = nullptr);

    // Shows a PDF file; false when it cannot be read as one.
    bool load(const QString &path);
    QString path() const { return m_path; }
    int pageCount() const;

private:
    QPdfDocument *m_document = nullptr;
    QPdfView *m_view = nullptr;
    QString m_path;
};

} // namespace shell
