#pragma once
// How core routines of the shell speak to the user without owning a window: the main window
// implements this with its message boxes and application log; tests record what was said.
#include <QString>

namespace shell
{

class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // Information box with an OK button.
    virtual void information(const QString &text) = 0;
    // Warning box with an OK button.
    virtual void warning(const QString &text) = 0;
    // Confirmation box with Yes and No; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // One line of the application log.
    virtual void log(const QString &text) { (void)text; }
};

// Says nothing and answers every question with the given answer (tests, batch use).
class SilentMessages : public MessageSink
{
public:
    explicit SilentMessages(bool answer = true) : m_answer(answer) {}
    void information(const QString &) override {}
    void warning(const QString &) override {}
    bool confirm(const QString &) override { return m_answer; }

private:
    bool m_answer;
};

} // namespace shell
