#include "graph_tool/ui/file_preview.h"

#include "graph_tool/core/program_state.h"
#include "graph_tool/ui/graph_windows.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace penvik
{

FilePreviewWindow::FilePreviewWindow(const ProgramState &state, QWidget *parent)
    : QDialog(parent), m_state(state), m_text(new QPlainTextEdit), m_ok(new QPushButton("OK"))
{
    setObjectName(QStringLiteral("filePreviewWindow"));
    setWindowTitle(QStringLiteral("File Preview"));
    m_text->setObjectName(QStringLiteral("previewText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);
    m_text->setFont(fixed);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    m_ok->setToolTip(strings().text(1014, QStringLiteral("Close the screen")));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    move(0, 0);
    resize(toPixels(9450, this), toPixels(7200, this, true));
    ScaleForm(this, state.ScaleX, state.ScaleY, true);

    QFile file(state.PreviewFileName);
    if (state.PreviewFileName.isEmpty())
        m_text->setPlainText(QString());
    else if (!file.open(QIODevice::ReadOnly))
        m_text->setPlainText(QStringLiteral("Cannot read ") + state.PreviewFileName +
                             QStringLiteral(": ") + file.errorString());
    else
        m_text->setPlainText(platform::fromCp1252(file.readAll()));
}

void FilePreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp(this, m_state);
        return;
    }
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_O) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace penvik
