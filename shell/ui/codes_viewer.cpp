/*
 * Lists the code files named in the settings and loads the chosen one into a text box. The list is
 * rebuilt on each show event, which also returns the choice to the first file and reads it again
 * from disk. Showing and editing both take their path from the selected entry through
 * selectedPath.
 */
#include "shell/ui/codes_viewer.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell
{

CodesViewer::CodesViewer(ShellContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("codesViewer"));
    setWindowTitle(QStringLiteral("Codes Viewer"));
    auto *edit = new QToolButton;
    edit->setText(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("editButton"));
    auto *exit = new QToolButton;
    exit->setText(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("exitButton"));
    m_files = new QComboBox;
    m_files->setObjectName(QStringLiteral("codeFileBox"));
    m_files->setMinimumContentsLength(24);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("codeText"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *bar = new QHBoxLayout;
    bar->addWidget(edit);
    bar->addWidget(exit);
    bar->addWidget(m_files);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_text, 1);
    resize(760, 560);
    connect(edit, &QToolButton::clicked, this, &CodesViewer::editSelected);
    connect(exit, &QToolButton::clicked, this, &QDialog::close);
    connect(m_files, &QComboBox::currentIndexChanged, this, &CodesViewer::showSelected);
}

void CodesViewer::showEvent(QShowEvent *event)
{
    fillFiles();
    QDialog::showEvent(event);
}

void CodesViewer::fillFiles()
{
    // Adding the first entry to an empty box changes its index, which would already call
    // showSelected. With signals blocked the file is loaded once, by the call at the end.
    const QSignalBlocker block(m_files);
    m_files->clear();
    for (const QString &stored : m_context.settings->CodeFiles) {
        const QString path = m_context.native(stored);
        // The box shows the bare file name and keeps the full path as item data, so equal names in
        // different folders stay distinct.
        m_files->addItem(QFileInfo(path).fileName(), path);
    }
    m_files->setCurrentIndex(0);
    showSelected();
}

QString CodesViewer::selectedPath() const
{
    // With no entry selected this is an empty string, which showSelected cannot open and
    // editSelected does not accept as a file.
    return m_files->currentData().toString();
}

void CodesViewer::showSelected()
{
    // A file that is not there leaves the viewer as it was.
    QFile file(selectedPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Latin-1 maps each byte to one character, so no byte is rejected. Dropping the carriage
    // returns turns "A\r\nB" into "A\nB".
    m_text->setPlainText(QString::fromLatin1(file.readAll()).remove(QLatin1Char('\r')));
    setWindowTitle(QStringLiteral("Codes Viewer - ") + selectedPath());
}

void CodesViewer::editSelected()
{
    if (QFileInfo(selectedPath()).isFile())
        openInTextEditor(this, m_context, selectedPath());
}

} // namespace shell
