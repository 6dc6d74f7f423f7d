#pragma once
// What core code tells the user: one type for every program. Core routines return or emit
// notices; windows turn them into each family's documented message boxes.
#include "platform/status.h"

#include <QList>
#include <QString>
#include <functional>

namespace platform
{

enum class Severity { Information, Question, Warning, Critical };

struct Notice {
    Severity severity = Severity::Information;
    QString title; // caption of the box, when the family shows one
    QString text;  // the documented message text
    Status where;  // the file, line and column concerned, when there is one

    static Notice info(const QString &text, const QString &title = {})
    {
        return Notice{Severity::Information, title, text, {}};
    }
    static Notice warning(const QString &text, const QString &title = {}, Status where = {})
    {
        return Notice{Severity::Warning, title, text, std::move(where)};
    }
    static Notice critical(const QString &text, const QString &title = {}, Status where = {})
    {
        return Notice{Severity::Critical, title, text, std::move(where)};
    }
    bool operator==(const Notice &other) const
    {
        return severity == other.severity && title == other.title && text == other.text;
    }
};

using Notices = QList<Notice>;

// Where notices go while work runs: a window shows them, a test collects them.
class NoticeSink
{
public:
    virtual ~NoticeSink() = default;
    virtual void notify(const Notice &notice) = 0;
};

// Collects every notice; the default sink for tests and for work whose caller shows them after.
class CollectingSink : public NoticeSink
{
public:
    void notify(const Notice &notice) override { notices.append(notice); }
    Notices notices;
};

// Forwards to a function.
class FunctionSink : public NoticeSink
{
public:
    explicit FunctionSink(std::function<void(const Notice &)> f) : m_f(std::move(f)) {}
    void notify(const Notice &notice) override
    {
        if (m_f)
            m_f(notice);
    }

private:
    std::function<void(const Notice &)> m_f;
};

} // namespace platform
