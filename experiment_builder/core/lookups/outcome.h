#pragma once
// What a lookup routine has to tell the user: the messages to show, in order, and whether the
// program cannot go on. Routines never show a box themselves; the main window does.
#include "platform/notice.h"
#include "platform/status.h"
#include <QString>
#include <vector>

namespace ostrel::lookups
{

using Notice = platform::Notice;

struct Outcome {
    std::vector<Notice> notices;
    bool endProgram = false; // a lookup the builder cannot work without is missing
    bool cancelled = false;  // the user cancelled: the tables are as they were

    bool ok() const { return notices.empty() && !endProgram; }
    void add(Notice notice) { notices.push_back(std::move(notice)); }
    void add(const QString &text, const platform::Status &where = {})
    {
        notices.push_back(Notice::plain(text, {}, where));
    }
    void fatal(Notice notice)
    {
        notices.push_back(std::move(notice));
        endProgram = true;
    }
    void append(const Outcome &other)
    {
        notices.insert(notices.end(), other.notices.begin(), other.notices.end());
        endProgram = endProgram || other.endProgram;
        cancelled = cancelled || other.cancelled;
    }
};

} // namespace ostrel::lookups
