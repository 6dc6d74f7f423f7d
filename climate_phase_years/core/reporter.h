#pragma once
// Where a run reports: the Activity Log's lines and the faults the window shows.
#include "climate_phase_years/core/faults.h"

#include <QStringList>
#include <vector>

namespace olbrek
{

class Reporter
{
public:
    virtual ~Reporter() = default;
    virtual void log(const QString &line) = 0;
    virtual void fault(const Fault &fault) = 0;
};

// Keeps everything; tests and the benchmark read it afterwards.
class CollectingReporter : public Reporter
{
public:
    void log(const QString &line) override { lines.append(line); }
    void fault(const Fault &f) override { faults.push_back(f); }
    QStringList lines;
    std::vector<Fault> faults;
};

} // namespace olbrek
