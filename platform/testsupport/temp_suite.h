#pragma once
// A suite folder of its own for one test: a copy of demo/ in a temporary folder, with
// KAVEL45_HOME and the settings store pointed into it. Removed when the test ends.
#include <QString>
#include <QTemporaryDir>

namespace testsupport
{

class TempSuite
{
public:
    // copyDemo: start from the bundled demo suite folder; otherwise an empty suite folder.
    explicit TempSuite(bool copyDemo = true);
    ~TempSuite();
    // The suite folder (holds KAVELPRO.v45 when the demo was copied).
    QString path() const { return m_suite; }
    QString file(const QString &relative) const;
    // The folder that stands for the drive the suite lies on.
    QString driveRoot() const { return m_root.path(); }
    QString settingsFolder() const { return m_root.path() + QStringLiteral("/settings"); }

private:
    QTemporaryDir m_root;
    QString m_suite;
    QByteArray m_oldHome;
};

// The source tree's demo/ folder and a test fixture folder.
QString demoFolder();
QString sourcePath(const QString &relative);
// Copies a folder tree; false on any failure.
bool copyTree(const QString &from, const QString &to);

} // namespace testsupport
