#pragma once
// A numeric locale with a decimal comma for the duration of a test: compiled with localedef
// into a temporary folder (no system locale needed), made the process's LC_NUMERIC, and the
// previous one restored afterwards. Readers must parse numbers the same under it.
#include <QByteArray>
#include <QTemporaryDir>
#include <string>

namespace testsupport
{

// Compiles the numeric locale with a decimal comma as folder/name, for a process started with
// LOCPATH=folder and LC_NUMERIC=name (a name such as "de_DE", which Qt knows as well).
// False, with the reason, when localedef is missing or failed.
bool makeCommaLocale(const QString &folder, const QString &name, std::string &reason);

class CommaDecimalLocale
{
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale &) = delete;
    CommaDecimalLocale &operator=(const CommaDecimalLocale &) = delete;
    // False (with the reason) when localedef is missing or the locale could not be made.
    bool active() const { return m_active; }
    const std::string &reason() const { return m_reason; }

private:
    QTemporaryDir m_dir;
    std::string m_previous, m_reason;
    QByteArray m_oldLocpath;
    bool m_hadLocpath = false, m_active = false;
};

} // namespace testsupport
