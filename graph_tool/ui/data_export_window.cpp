#include "graph_tool/ui/data_export_window.h"

#include "graph_tool/core/chart/workbook.h"
#include "graph_tool/core/plot_export.h"
#include "graph_tool/ui/graph_windows.h"
#include "platform/cp1252.h"
#include "platform/text_io.h"
#include "tool_common/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace penvik
{

namespace
{

QString source(const ProgramState &s)
{
    return QDir(s.ProgramFolder).filePath(QString::fromLatin1(GraphDataFileName));
}

} // namespace

DataExportWindow::DataExportWindow(ProgramState &state, QWidget *parent)
    : QDialog(parent), m_state(state), m_file(new QLabel), m_text(new QPlainTextEdit),
      m_save(new QPushButton(QStringLiteral("Save file"))),
      m_cancel(new QPushButton(QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("dataExportWindow"));
    m_save->setObjectName(QStringLiteral("saveFile"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setDefault(true);
    m_target = chart::nextExportName(m_state.LastFileFolder, QStringLiteral(".txt"));
    setWindowTitle(m_target);
    m_file->setText(QStringLiteral("File: ") + QDir::toNativeSeparators(m_target));
    QFont big = m_file->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    m_file->setFont(big);
    m_file->setStyleSheet(QStringLiteral("color: #000080"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(toPixels(9450, this), toPixels(7200, this, true));
    ScaleForm(this, m_state.ScaleX, m_state.ScaleY, true);
    connect(m_save, &QPushButton::clicked, this, &DataExportWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    QFile f(source(m_state));
    if (f.open(QIODevice::ReadOnly))
        m_text->setPlainText(platform::fromCp1252(f.readAll()));
    else
        toolcommon::messageBox(this, QMessageBox::Information,
                               QStringLiteral("No data available."));
}

void DataExportWindow::save()
{
    QFile f(source(m_state));
    platform::Status st;
    if (!f.open(QIODevice::ReadOnly))
        st = platform::Status::failure(QStringLiteral("No data available."), source(m_state));
    else
        st = platform::writeFileAtomically(m_target, f.readAll());
    if (!st) {
        toolcommon::messageBox(this, QMessageBox::Critical, st.describe());
        return;
    }
    accept();
}

void DataExportWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_S) {
            save();
            return;
        }
        if (event->key() == Qt::Key_N) {
            reject();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace penvik
