/*
 * Gives the editor windows one way to close, whichever route starts it: a button's work ends in
 * finish(), while a close from outside goes through runOk() and is turned down when that returns
 * false. Both routes meet at m_closedByButton, which tells closeEvent() that no further OK run is
 * needed.
 */
#include "quick_experiment/ui/editor_window.h"

#include "tool_common/ui/message_box.h"

#include "tool_common/firstfamily/string_table.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>

namespace halvo::ui
{

bool EditorWindow::closeByOk()
{
    return m_closedByButton || runOk();
}

bool EditorWindow::endCancel(const platform::Status &cancelled)
{
    if (!cancelled) {
        toolcommon::messageBox(this, QMessageBox::Warning, cancelled.describe());
        return false;
    }
    finish();
    return true;
}

void EditorWindow::finish()
{
    // Set before the close below, which comes back through closeEvent(): were it still false
    // there, OK would run again, even after Cancel.
    m_closedByButton = true;
    emit finished();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closedByButton && !runOk()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QHBoxLayout *okCancelRow(QWidget *parent, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(QStringLiteral("&OK"), parent);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setProperty(firstfamily::kTagProperty, 1001);
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Ca&ncel"), parent);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty(firstfamily::kTagProperty, 1000);
    // Tab passes over Cancel; a click can still give it the focus.
    cancel->setFocusPolicy(Qt::ClickFocus);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

} // namespace halvo::ui
