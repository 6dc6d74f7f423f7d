#pragma once
// What core code tells the user: one type for every program. Core routines return or emit
// notices; windows turn them into each family's documented message boxes.
#include "platform/status.h"

#include <QList>
#include <QString>
#include <functional>

namespace platform
{

// Plain: a box with no icon, as some programs show their messages.
enum class Severity { Plain, Information, Question, Warning, Critical };

struct Notice {
    Severity severity = Severity::Information;
    QString title; // caption of the box, when the family shows one
    QString text;  // the documented message text
    Status where;  // the file, line and column concerned, when there is one
    // A question whose Yes throws work away (delete, reset, overwrite, leave unsaved edits):
    // a box asking it makes No the answer Enter gives.
    bool losesWork = false;

    static Notice plain(const QString &text, const QString &title = {}, Status where = {})
    {
        return Notice{Severity::Plain, title, text, std::move(where)};
    }
    static Notice info(const QString &text, const QString &title = {})
    {
        return Notice{Severity::Information, title, text, {}};
    }
    static Notice warning(const QString &text, const QString &title = {}, Status where = {})
    {
        return Notice{Severity::Warning, title, text, std::move(where)};
    }
    static Notice question(const QString &text, const QString &title = {})
    {
        return Notice{Severity::Question, title, text, {}};
    }
    static Notice questionLosingWork(const QString &text, const QString &title = {})
    {
        Notice n{Severity::Question, title, text, {}};
        n.losesWork = true;
        return n;
    }
    static Notice critical(const QString &text, const QString &title = {}, Status where = {})
    {
        return Notice{Severity::Critical, title, text, std::move(where)};
    }
    // The text followed by where it happened, for a log or a test's failure message.
    QString fullText() const
    {
        if (where.file.isEmpty())
            return text;
        QString place = QStringLiteral("File: ") + where.file;
        if (where.line > 0)
            place += QStringLiteral(", line %1").arg(where.line);
        return text + QLatin1Char('\n') + place;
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
    // A question (Severity::Question) answered Yes (true) or No. A sink that cannot ask the
    // user reports the question and answers No, so nothing changes without consent.
    virtual bool ask(const Notice &question)
    {
        notify(question);
        return false;
    }
    // A line for the program's log, for programs that keep one; not shown to the user.
    virtual void log(const QString &line) { (void)line; }
};

// Collects every notice; the default sink for tests and for work whose caller shows them after.
class CollectingSink : public NoticeSink
{
public:
    void notify(const Notice &notice) override { notices.append(notice); }
    // Questions are collected too and answered from `answers` in turn, Yes when it runs out.
    bool ask(const Notice &question) override
    {
        notices.append(question);
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void log(const QString &line) override { logLines.append(line); }
    Notices notices;
    QList<bool> answers;
    QList<QString> logLines;
};

// Keeps notices and log lines in order for another sink: work on a worker thread reports into
// it, and the window's thread replays it once the work has ended. Questions cannot wait for an
// answer there: they are kept and answered No.
class DeferredSink : public NoticeSink
{
public:
    void notify(const Notice &notice) override { m_entries.append({notice, {}, false}); }
    bool ask(const Notice &question) override
    {
        notify(question);
        return false;
    }
    void log(const QString &line) override { m_entries.append({{}, line, true}); }
    void replay(NoticeSink &to) const
    {
        for (const Entry &e : m_entries) {
            if (e.isLog)
                to.log(e.line);
            else
                to.notify(e.notice);
        }
    }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    struct Entry {
        Notice notice;
        QString line;
        bool isLog = false;
    };
    QList<Entry> m_entries;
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
