#pragma once
// The one rule that completes two-digit years everywhere in the suite: YY means 20YY when
// 2000 + YY is at most the current year + 10, else 19YY.

namespace platform
{

int currentYear();
// Tests fix the year the rule is measured from; 0 restores the clock.
void setReferenceYear(int year);
// Fixes the reference year while it lives; the year fixed before (or the clock) comes back when
// it ends, so a failing test cannot leave its year to the next one.
class ReferenceYearScope
{
public:
    explicit ReferenceYearScope(int year);
    ~ReferenceYearScope();
    ReferenceYearScope(const ReferenceYearScope &) = delete;
    ReferenceYearScope &operator=(const ReferenceYearScope &) = delete;

private:
    int m_previous;
};

// Completes a two-digit year (0..99); other values pass unchanged.
int completeYear(int year, int referenceYear = 0);
// yyddd (below 100000) becomes yyyyddd by the rule; yyyyddd passes unchanged; negatives
// (missing values) pass unchanged.
int completeYearDay(int yearDay, int referenceYear = 0);

} // namespace platform
