#include "experiment_builder/ui/preview_window.h"

#include "experiment_builder/ui/strings.h"

#include "platform/text_io.h"
#include "tool_common/firstfamily/string_table.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace ostrel::ui
{

void printText(QPrinter *printer, const QString &text)
{
    QTextDocument document;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(8);
    font.setBold(false);
    document.setDefaultFont(font);
    document.setPlainText(text + QLatin1Char('\n'));
    document.print(printer);
}

namespace
{

QPushButton *smallButton(int number, const QString &design, QWidget *parent)
{
    auto *b = new QPushButton(design, parent);
    b->setProperty("tag", number);
    QFont f(QStringLiteral("MS Serif"));
    f.setPointSizeF(6.75);
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(QString previewFilePath, std::function<QByteArray()> render,
                             std::function<QPrinter *()> choosePrinter, QWidget *parent)
    : QWidget(parent), m_path(std::move(previewFilePath)), m_render(std::move(render)),
      m_choosePrinter(std::move(choosePrinter))
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("File Preview"));
    m_view = new QPlainTextEdit(this);
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9);
    m_view->setFont(font);
    // Print File is reached by Ctrl+P only.
    m_print = smallButton(4194, QStringLiteral("&Print File"), this);
    m_print->hide();
    m_refresh = smallButton(1030, QStringLiteral("&Refresh"), this);
    m_ok = smallButton(1001, QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    firstfamily::LoadFormStrings(this, strings());
    connect(m_print, &QPushButton::clicked, this, &PreviewWindow::printShown);
    connect(m_refresh, &QPushButton::clicked, this, &PreviewWindow::refreshText);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 440);
    refreshText();
}

PreviewWindow::~PreviewWindow()
{
    QFile::remove(m_path);
}

QString PreviewWindow::text() const
{
    return m_view->toPlainText();
}

void PreviewWindow::refreshText()
{
    const QByteArray bytes = m_render ? m_render() : QByteArray();
    // The copy beside the program is a convenience for the user; the window shows the bytes.
    platform::AtomicTextWriter out(m_path);
    out.writeRaw(bytes);
    out.commit();
    QString shown = QString::fromLatin1(bytes);
    shown.remove(QLatin1Char('\r'));
    m_view->setPlainText(shown);
}

void PreviewWindow::printShown()
{
    if (!m_choosePrinter)
        return;
    QPrinter *printer = m_choosePrinter();
    if (!printer)
        return;
    printText(printer, text());
    delete printer;
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_O:
            close();
            return;
        case Qt::Key_P:
            printShown();
            return;
        case Qt::Key_R:
            refreshText();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace ostrel::ui
