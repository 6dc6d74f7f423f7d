#pragma once
// What the quick experiment's editor windows (environment, management) share: OK and Cancel
// close the window through finish(), and a close from outside runs OK, so the window closes only
// when what it shows went into the tables.
#include "platform/status.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace halvo::ui
{

// The property holding a window's caption before its file part: a change of the experiment's
// identification puts the new file title after it in every window that has it.
inline constexpr const char *kCaptionWithoutFile = "captionWithoutFile";

class EditorWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // OK as its button runs it: true when the window closed.
    virtual bool runOk() = 0;
    // A close from outside: runs OK unless a button already closed the window.
    bool closeByOk();

signals:
    void finished();

protected:
    // Cancel's end: a refused cancel is told and keeps the window; otherwise it closes.
    bool endCancel(const platform::Status &cancelled);
    // Closes the window (its sub-window in the work area) once a button has done its work.
    void finish();
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closedByButton = false;
};

// The OK (default) and Cancel buttons at the right of a row, with their names and tags.
QHBoxLayout *okCancelRow(QWidget *parent, QPushButton *&ok, QPushButton *&cancel);

} // namespace halvo::ui
