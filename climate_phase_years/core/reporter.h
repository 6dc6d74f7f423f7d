#pragma once
// Where a run reports: a notice sink whose log lines are the Activity Log's and whose notices
// are the faults the window shows.
#include "climate_phase_years/core/faults.h"

#include <QStringList>
#include <vector>

namespace olbrek
{

class Reporter : public platform::NoticeSink
{
public:
    // A fault reaches the sink as its notice; the code stays with the fault for readers that
    // look at codes (tests, the benchmark).
    virtual void fault(const Fault &fault) { notify(fault.notice); }
};

// Keeps everything; tests and the benchmark read it afterwards.
class CollectingReporter : public Reporter
{
public:
    void log(const QString &line) override { lines.append(line); }
    void notify(const platform::Notice &notice) override { notices.append(notice); }
    void fault(const Fault &f) override { faults.push_back(f); }
    platform::Notices notices;
    QStringList lines;
    std::vector<Fault> faults;
};

} // namespace olbrek
