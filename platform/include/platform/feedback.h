#pragma once
// Progress and cancel for long work. Windows drive a progress dialog from it; tests pass a
// silent one. Work polls isCancelled() in every loop that can run long and, when it is set,
// stops and leaves files and tables as they were.
#include <QString>
#include <atomic>
#include <functional>

namespace platform
{

class Feedback
{
public:
    virtual ~Feedback() = default;
    virtual void progress(int percent) { (void)percent; }
    virtual void message(const QString &text) { (void)text; }
    virtual bool isCancelled() const { return false; }
};

// Reports progress to a callback; never cancels.
class CallbackFeedback : public Feedback
{
public:
    explicit CallbackFeedback(std::function<void(int)> onProgress)
        : m_onProgress(std::move(onProgress))
    {
    }
    void progress(int percent) override
    {
        if (m_onProgress)
            m_onProgress(percent);
    }

private:
    std::function<void(int)> m_onProgress;
};

// A feedback whose cancel flag can be set from another thread (a Cancel button, a test).
class CancellableFeedback : public Feedback
{
public:
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const override { return m_cancelled.load(); }

private:
    std::atomic<bool> m_cancelled{false};
};

// Polls a feedback that may be null.
inline bool cancelled(const Feedback *feedback)
{
    return feedback && feedback->isCancelled();
}

} // namespace platform
