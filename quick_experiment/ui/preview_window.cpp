/*
 * Writes the experiment in preview mode to a temporary file and shows the same text in a read-only
 * view. writePreviewFile does the work from writer to file to text, and PreviewWindow calls it on
 * opening and at each refresh. The file's path comes from one helper, so the destructor removes
 * the file that refresh wrote. printExperimentText stands apart from the window and prints the
 * text it is given.
 */
#include "quick_experiment/ui/preview_window.h"

#include "quick_experiment/core/file_writer/writer.h"
#include "quick_experiment/ui/scaler.h"
#include "quick_experiment/ui/strings.h"

#include "platform/cp1252.h"
#include "platform/text_io.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

namespace halvo::ui
{

namespace
{
QString tempPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Temp.txt"));
}
} // namespace

// Stops at the first failure and returns its status; text is assigned only after the file has been
// written, so the caller's string is unchanged on failure.
platform::Status writePreviewFile(const QSqlDatabase &db, writer::QuickState &state,
                                  const QString &programFolder, QString &text)
{
    const QString path = tempPath(programFolder);
    const writer::WriteResult r = writer::WriteFileX(db, state, path, writer::WriteMode::Preview);
    if (!r.ok())
        return r.status;
    if (const platform::Status saved = platform::writeFileAtomically(path, r.bytes); !saved)
        return saved;
    text = platform::fromCp1252(r.bytes);
    // Only the returned text loses its carriage returns, "A\r\nB" becoming "A\nB"; the file keeps
    // the writer's bytes.
    text.remove(QLatin1Char('\r'));
    return platform::Status::success();
}

void printExperimentText(const QString &text, QPrinter &printer)
{
    QTextDocument document;
    document.setDefaultFont(fixedPitchFont(8));
    document.setPlainText(text + QLatin1Char('\n'));
    document.print(&printer);
}

// state is kept by reference and must outlive the window, while the database handle and the folder
// are copied.
PreviewWindow::PreviewWindow(const QSqlDatabase &db, writer::QuickState &state,
                             QString programFolder, QWidget *parent)
    : QWidget(parent), m_db(db), m_state(state), m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("File Preview"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("previewText"));
    m_text->setReadOnly(true);
    // Without wrapping, and with a fixed-pitch font, the columns of the file stay aligned.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(fixedPitchFont(9));
    layout->addWidget(m_text, 1);
    m_refresh = new QPushButton(QStringLiteral("&Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setProperty(firstfamily::kTagProperty, 1030);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setProperty(firstfamily::kTagProperty, 1001);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    firstfamily::LoadFormStrings(this, strings());
    resize(static_cast<int>(firstfamily::twipsToPixels(9150, logicalDpiX())),
           static_cast<int>(firstfamily::twipsToPixels(6400, logicalDpiY())));
    scaleWindow(this, screenFactors(this));

    connect(m_refresh, &QPushButton::clicked, this, &PreviewWindow::refresh);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The parent is looked up at the click, because the window may be put into an MDI frame
        // after its construction. If there is a frame, the frame is closed.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    auto *ctrlO = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    ctrlO->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlO, &QShortcut::activated, m_ok, &QPushButton::click);
    auto *ctrlR = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    ctrlR->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlR, &QShortcut::activated, this, &PreviewWindow::refresh);
    // Comes last, since it needs m_text. If it fails, the user gets the message and the view
    // starts empty.
    refresh();
}

// The file goes when the object is destroyed; hiding the window does not remove it.
PreviewWindow::~PreviewWindow()
{
    QFile::remove(tempFile());
}

QString PreviewWindow::tempFile() const
{
    return tempPath(m_programFolder);
}

// On failure the view keeps the text of the last successful refresh, since setPlainText is not
// reached.
void PreviewWindow::refresh()
{
    QString text;
    if (platform::Status s = writePreviewFile(m_db, m_state, m_programFolder, text); !s) {
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
        return;
    }
    m_text->setPlainText(text);
}

} // namespace halvo::ui
