#include "tool_common/ui/print_setup.h"

#include <QAbstractPrintDialog>
#include <QDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace toolcommon
{

namespace
{
PrintDialogAnswer *answering = nullptr;
} // namespace

PrintDialogAnswer::PrintDialogAnswer(bool print, QString outputFile)
    : print(print), outputFile(std::move(outputFile))
{
    answering = this;
}

PrintDialogAnswer::~PrintDialogAnswer()
{
    if (answering == this)
        answering = nullptr;
}

bool choosePrinter(QPrinter &printer, QWidget *parent, const PrintSetup &setup)
{
    if (setup.orientation)
        printer.setPageOrientation(*setup.orientation);
    if (answering) {
        answering->asked.push_back(setup);
        if (answering->print && !answering->outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answering->outputFile);
        }
        return answering->print;
    }
    QPrintDialog dialog(&printer, parent);
    if (!setup.title.isEmpty())
        dialog.setWindowTitle(setup.title);
    if (!setup.offerSelection)
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

void showPrintPreview(QWidget *parent, const QString &title,
                      const std::function<void(QPrinter *)> &paint)
{
    QPrinter printer;
    if (answering) {
        answering->asked.push_back(PrintSetup().titled(title));
        if (answering->print && !answering->outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answering->outputFile);
            paint(&printer);
        }
        return;
    }
    QPrintPreviewDialog preview(&printer, parent);
    if (!title.isEmpty())
        preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, paint);
    preview.exec();
}

} // namespace toolcommon
