#pragma once
// Progress and cancel for long work. Windows drive a progress bar from it; tests pass a silent one.
#include <functional>

namespace platform {

class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void progress(int percent) { (void)percent; }
    virtual void message(const char *text) { (void)text; }
    virtual bool cancelled() const { return false; }
};

// Reports progress to a callback; never cancels.
class CallbackFeedback : public Feedback {
public:
    explicit CallbackFeedback(std::function<void(int)> onProgress) : m_onProgress(std::move(onProgress)) {}
    void progress(int percent) override
    {
        if (m_onProgress)
            m_onProgress(percent);
    }

private:
    std::function<void(int)> m_onProgress;
};

} // namespace platform
