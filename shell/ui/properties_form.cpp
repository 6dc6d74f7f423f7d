/*
 * Fills a read-only dialog from an experiment file, taking the name from fixed columns of the
 * first line and the time from the file system. loadExperiment() reads the file once and uses the
 * same bytes for the name and the text.
 */
#include "properties_form.h"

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

TProperties::TProperties(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(QStringLiteral("Properties"));
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Memo1, 1);
    layout->addWidget(buttons);
    resize(760, 520);
}

bool TProperties::loadExperiment(const QString &path)
{
    QFile file(path);
    // The isFile() test turns away directories as well as missing paths, before the labels change.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QByteArray first = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (first.endsWith('\r'))
        first.chop(1);
    // mid() counts from 0, so 25 and 44 take characters 26 to 69 of the line. A line of 30
    // characters gives its last 5, and one of 25 or fewer gives an empty name.
    Label1->setText(QStringLiteral("Experiment : ") + QString::fromLatin1(first.mid(25, 44)));
    Label2->setText(
        QStringLiteral("Date : ") +
        QLocale::c().toString(QFileInfo(path).lastModified(), QStringLiteral("d/MM/yyyy h:mm:ss")));
    // Dropping the carriage returns leaves one line feed per line of a CR LF file.
    Memo1->setPlainText(QString::fromLatin1(bytes).remove(QLatin1Char('\r')));
    return true;
}

} // namespace shell
