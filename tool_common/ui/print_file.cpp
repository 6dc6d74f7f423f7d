#include "tool_common/ui/print_file.h"

#include "tool_common/core/handle_error.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_setup.h"
#include "tool_common/ui/text_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>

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

void PrintFileCommand::run(QWidget *parent, Desktop &desktop,
                           const std::function<void(quint32, const QString &)> &handleError) const
{
    QString printer;
    QPrinter device;
    bool deviceChosen = false;
    if (choosePrinter) {
        if (!choosePrinter(printer))
            return;
    } else {
        if (!toolcommon::choosePrinter(device, parent,
                                       toolcommon::PrintSetup().titled(QStringLiteral("Print"))))
            return;
        printer = device.printerName();
        deviceChosen = true;
    }
    const QString filter = QStringLiteral("All files (*)");
    const QString file =
        chooseFile ? chooseFile(QStringLiteral("Open file"), filter)
                   : desktop.openFileName(parent, QStringLiteral("Open file"), QString(), filter);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const QString lp = program();
    const bool found =
        programFound ? programFound(lp) : !QStandardPaths::findExecutable(lp).isEmpty();
    if (!found) {
        QFile text(file);
        const QByteArray bytes = text.open(QIODevice::ReadOnly) ? text.readAll() : QByteArray();
        if (deviceChosen && !bytes.isEmpty() && !bytes.left(8192).contains('\0')) {
            QTextDocument document;
            document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            document.setPlainText(textWithLineEnds(bytes));
            document.print(&device);
            return;
        }
        showInformation(parent, QStringLiteral("There is no print program on this computer (the "
                                               "command \"") +
                                    lp + QStringLiteral("\" was not found), so ") +
                                    QDir::toNativeSeparators(file) +
                                    QStringLiteral(" cannot be printed from here. Open it in its "
                                                   "own program and print it there."));
        return;
    }
    const QString folder = QFileInfo(file).absolutePath();
    const platform::LaunchResult result = start
                                              ? start(lp, arguments(printer, file), folder)
                                              : desktop.start(lp, arguments(printer, file), folder);
    if (handleError)
        handleError(startResultCode(result, lp), file);
}

} // namespace toolcommon
