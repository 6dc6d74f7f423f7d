/*
 * Shows an experiment file in a dialog: a name cut from its first line, its modification time and
 * its full text, read-only. The constructor builds empty widgets and loadExperiment() fills them.
 */
#include "shell/ui/properties_dialog.h"

#include "platform/fixed_format.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace shell
{

PropertiesDialog::PropertiesDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(QStringLiteral("Properties"));
    fileNameLabel = new QLabel;
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    fileInfoLabel = new QLabel;
    fileInfoLabel->setObjectName(QStringLiteral("fileInfoLabel"));
    fileText = new QPlainTextEdit;
    fileText->setObjectName(QStringLiteral("fileText"));
    fileText->setReadOnly(true);
    fileText->setLineWrapMode(QPlainTextEdit::NoWrap);
    fileText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileNameLabel);
    layout->addWidget(fileInfoLabel);
    layout->addWidget(fileText, 1);
    layout->addWidget(buttons);
    resize(760, 520);
}

bool PropertiesDialog::loadExperiment(const QString &path)
{
    QFile file(path);
    // Returns before any widget is touched, so a failed load leaves the earlier content in place.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Without a line feed the whole file is the first line. The carriage return of a CR LF file is
    // cut off next.
    QByteArray first = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (first.endsWith('\r'))
        first.chop(1);
    // The string_view only points into first, which therefore has to stay unchanged during the
    // call.
    fileNameLabel->setText(QStringLiteral("Experiment : ") +
                           QString::fromLatin1(platform::fixed::columns(
                               std::string_view(first.constData(), size_t(first.size())), 26, 69)));
    // The C locale keeps the form the same under any user setting; hours have no leading zero, so
    // nine o'clock starts with "9:".
    fileInfoLabel->setText(
        QStringLiteral("Date : ") +
        QLocale::c().toString(QFileInfo(path).lastModified(), QStringLiteral("d/MM/yyyy h:mm:ss")));
    fileText->setPlainText(QString::fromLatin1(bytes).remove(QLatin1Char('\r')));
    return true;
}

} // namespace shell
