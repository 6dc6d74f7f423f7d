/*
 * Shows the soil data's output text in a read-only window and prints it. The text travels through
 * a file: writeAndLoad has SoilData write Temp.txt in the program folder and reads it back into
 * the box. Printing takes the text from the box, so paper and screen agree. What the output covers
 * is settled by the state of the data beforehand; showProfile only affects the profile label.
 */
#include "soil_builder/ui/preview_window.h"

#include "soil_builder/core/database/soil_data.h"
#include "tool_common/firstfamily/string_table.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace druma::ui
{

namespace
{

QLabel *titleLabel(const QString &text, int tag, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty(firstfamily::kTagProperty, tag);
    QFont f = label->font();
    f.setBold(true);
    f.setUnderline(true);
    // One and a half times 6.75, which is 10.125 points.
    f.setPointSizeF(6.75 * 1.5);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0)"));
    return label;
}

} // namespace

PreviewWindow::PreviewWindow(soildb::SoilData &data, const QString &soilFilePath, bool showProfile,
                             const firstfamily::StringTable &strings, QWidget *parent)
    : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("Preview "));
    setProperty(firstfamily::kTagProperty, 1005);
    m_fileLabel = titleLabel(QStringLiteral("Preview File:"), 1167, this);
    m_profileLabel = titleLabel(QStringLiteral("Profile:"), 1168, this);
    m_box = new QPlainTextEdit(this);
    m_box->setObjectName(QStringLiteral("previewText"));
    m_box->setReadOnly(true);
    m_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_refresh = new QPushButton(QStringLiteral("&Refresh"), this);
    m_refresh->setProperty(firstfamily::kTagProperty, 1050);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty(firstfamily::kTagProperty, 1054);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_profileLabel);
    layout->addWidget(m_box, 1);
    layout->addLayout(buttons);
    // Must run before the file and profile names are appended below, or loading the tagged texts
    // would replace them.
    firstfamily::LoadFormStrings(this, strings);
    resize(633, 459); // 9500 x 6880 twips

    // Runs once, before the first write; refresh writes again without repeating it.
    m_data.changeDepthAndTexture();
    // The name is fixed, so all preview windows write to the same file. Each box keeps its own
    // text once loaded.
    m_path = m_data.ProgramFolder + QStringLiteral("/Temp.txt");
    writeAndLoad();
    m_fileLabel->setText(m_fileLabel->text() + QStringLiteral("  ") + soilFilePath);
    m_profileLabel->setVisible(showProfile);
    // The caption is read after writeAndLoad, so the label shows it as it stands once the output
    // is written.
    if (showProfile)
        m_profileLabel->setText(m_profileLabel->text() + QStringLiteral("  ") +
                                m_data.LastProfileCaption);
    connect(m_refresh, &QPushButton::clicked, this, &PreviewWindow::refresh);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
}

QString PreviewWindow::text() const
{
    return m_box->toPlainText();
}

void PreviewWindow::writeAndLoad()
{
    // A preview that could not be written shows why, never an older file left in its place.
    if (const platform::Status st = m_data.writeOutputFile(m_path); !st) {
        m_box->setPlainText(st.describe());
        return;
    }
    QFile f(m_path);
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray bytes = f.readAll();
        // Line ends become single newlines and one final newline is dropped: "a\r\nb\r\n" turns
        // into "a\nb", which shows no empty last line.
        bytes.replace("\r\n", "\n");
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        // Latin-1 maps each byte to one character, so no byte is lost in decoding.
        m_box->setPlainText(QString::fromLatin1(bytes));
    } else {
        m_box->clear();
    }
}

void PreviewWindow::refresh()
{
    // Removed first, so that whatever is loaded next comes from the new write.
    QFile::remove(m_path);
    writeAndLoad();
}

// Lays the text out in a document of its own with a fixed-width 10-point font, which keeps columns
// aligned. If the box holds an error message, that is what gets printed.
void PreviewWindow::print(QPrinter &printer) const
{
    QTextDocument document;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setBold(false);
    document.setDefaultFont(font);
    document.setPlainText(text());
    printer.setPageOrientation(QPageLayout::Portrait);
    document.print(&printer);
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    // Tests for Ctrl among the modifiers, so Ctrl+Shift+R refreshes as well.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_O) {
            close();
            return;
        }
        if (event->key() == Qt::Key_R) {
            refresh();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace druma::ui
