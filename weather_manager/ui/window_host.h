#pragma once
// The weather core's questions and notices shown as the manager's message boxes. Work on a
// worker thread asks through the window's thread, the progress dialog stepping aside, and
// waits for the answer.
#include "weather_manager/core/wm_state.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace skyrel
{

class WindowHost : public Host
{
public:
    explicit WindowHost(QWidget *window) : m_window(window) {}
    bool ask(const platform::Notice &question) override;
    void notify(const platform::Notice &notice) override;
    std::optional<QString> inputValue(const QString &title, const QString &prompt,
                                      const QString &proposed) override;

private:
    QPointer<QWidget> m_window;
};

// The manager's message box: "Skyrel" as title, the text, OK (or Yes and No when asked).
void information(QWidget *parent, const QString &text);
// The same without an icon, for a text shown as it is (a name, a value).
void plainMessage(QWidget *parent, const QString &text);
void warning(QWidget *parent, const QString &text);
// A failure's message with the file, line and column it names on a line of its own.
void warning(QWidget *parent, const platform::Status &failure);
bool confirm(QWidget *parent, const QString &text);
// A question whose Yes loses work (delete, overwrite): Enter answers No.
bool confirmDelete(QWidget *parent, const QString &text);
// Save before the work goes? Yes (keeps the work) or No; Enter answers Yes.
bool confirmSaveFirst(QWidget *parent, const QString &text);
// Save before the work goes? Yes, No or Cancel; Enter answers Yes, which keeps the work.
QMessageBox::StandardButton askSaveFirst(QWidget *parent, const QString &text);

} // namespace skyrel
