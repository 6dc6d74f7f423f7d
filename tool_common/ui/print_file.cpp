#include "tool_common/ui/print_file.h"

#include "tool_common/core/handle_error.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace toolcommon
{

QString PrintFileCommand::program()
{
    return QStringLiteral("lp");
}

QStringList PrintFileCommand::arguments(const QString &printerName, const QString &file)
{
    QStringList a;
    if (!printerName.isEmpty())
        a << QStringLiteral("-d") << printerName;
    // "--" keeps a file name that begins with "-" from being read as an option.
    a << QStringLiteral("--") << file;
    return a;
}

void PrintFileCommand::run(QWidget *parent,
                           const std::function<void(quint32, const QString &)> &handleError) const
{
    QString printer;
    if (choosePrinter) {
        if (!choosePrinter(printer))
            return;
    } else {
        QPrinter device;
        QPrintDialog dialog(&device, parent);
        dialog.setWindowTitle(QStringLiteral("Print"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        printer = device.printerName();
    }
    const QString filter = QStringLiteral("All files (*)");
    const QString file =
        chooseFile
            ? chooseFile(QStringLiteral("Open file"), filter)
            : QFileDialog::getOpenFileName(parent, QStringLiteral("Open file"), QString(), filter);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const QString lp = program();
    const QString folder = QFileInfo(file).absolutePath();
    const platform::LaunchResult result =
        start ? start(lp, arguments(printer, file), folder)
              : platform::startDetached(lp, arguments(printer, file), folder);
    if (handleError)
        handleError(startResultCode(result, lp), file);
}

} // namespace toolcommon
