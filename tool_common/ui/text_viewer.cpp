#include "tool_common/ui/text_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

namespace toolcommon
{

namespace
{

// A plain-text view with the line numbers in a margin on its left.
class NumberedText : public QPlainTextEdit
{
public:
    NumberedText() : m_margin(new Margin(this))
    {
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateWidth(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
            if (dy)
                m_margin->scroll(0, dy);
            else
                m_margin->update(0, rect.y(), m_margin->width(), rect.height());
        });
        updateWidth();
    }

    int marginWidth() const
    {
        const int digits = QString::number(std::max(1, blockCount())).size();
        return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        const QRect r = contentsRect();
        m_margin->setGeometry(QRect(r.left(), r.top(), marginWidth(), r.height()));
    }

private:
    class Margin : public QWidget
    {
    public:
        explicit Margin(NumberedText *text) : QWidget(text), m_text(text) {}

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            QPainter painter(this);
            painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
            painter.setPen(palette().color(QPalette::PlaceholderText));
            QTextBlock block = m_text->firstVisibleBlock();
            int top = qRound(
                m_text->blockBoundingGeometry(block).translated(m_text->contentOffset()).top());
            while (block.isValid() && top <= event->rect().bottom()) {
                const int height = qRound(m_text->blockBoundingRect(block).height());
                if (block.isVisible())
                    painter.drawText(0, top, width() - 4, height, Qt::AlignRight,
                                     QString::number(block.blockNumber() + 1));
                top += height;
                block = block.next();
            }
        }

    private:
        NumberedText *m_text;
    };

    void updateWidth() { setViewportMargins(marginWidth(), 0, 0, 0); }

    Margin *m_margin;
};

} // namespace

QString textWithLineEnds(const QByteArray &bytes)
{
    QString text = QString::fromLocal8Bit(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

TextViewer::TextViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("textViewer"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_text = new NumberedText;
    m_text->setObjectName(QStringLiteral("viewerText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("findText"));
    m_find->setPlaceholderText(QStringLiteral("Find"));
    m_find->setClearButtonEnabled(true);
    auto *next = new QPushButton(QStringLiteral("Find &Next"));
    next->setObjectName(QStringLiteral("findNextButton"));
    auto *notFound = new QLabel;
    notFound->setObjectName(QStringLiteral("findResult"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    const auto find = [this, notFound] {
        notFound->setText(m_find->text().isEmpty() || findNext(m_find->text())
                              ? QString()
                              : QStringLiteral("Not found"));
    };
    connect(next, &QPushButton::clicked, this, find);
    connect(m_find, &QLineEdit::returnPressed, this, find);
    auto *focusFind = new QShortcut(QKeySequence::Find, this);
    connect(focusFind, &QShortcut::activated, this, [this] {
        m_find->setFocus();
        m_find->selectAll();
    });
    auto *again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, find);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_find, 1);
    bar->addWidget(next);
    bar->addWidget(notFound);
    bar->addStretch(1);
    bar->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(bar);
    resize(760, 560);
}

bool TextViewer::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_path = path;
    m_text->setPlainText(textWithLineEnds(file.readAll()));
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" (read-only)"));
    setToolTip(QString());
    return true;
}

QString TextViewer::text() const
{
    return m_text->toPlainText();
}

bool TextViewer::findNext(const QString &text)
{
    if (text.isEmpty())
        return false;
    if (m_text->find(text))
        return true;
    // From the top once more.
    QTextCursor start = m_text->textCursor();
    start.movePosition(QTextCursor::Start);
    m_text->setTextCursor(start);
    return m_text->find(text);
}

} // namespace toolcommon
