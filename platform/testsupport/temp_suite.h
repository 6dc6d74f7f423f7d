#pragma once
// A suite folder of its own for one test: a copy of what the test reads of demo/ in a temporary
// folder, with KAVEL45_HOME and the settings store pointed into it. Removed when the test ends.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>

namespace testsupport
{

class TempSuite
{
public:
    // copyDemo: the whole demo suite folder, for a test that reads the suite as a user's (one
    // that installs the programs into it); otherwise an empty suite folder.
    explicit TempSuite(bool copyDemo = true);
    // Only the parts of the demo the test reads: files and folders (with all they hold) by their
    // path in the demo folder, "Maize" or "Weather/DEMO2601.WTH"; a folder with a final '/'
    // ("Tools/") is made empty, for a test whose program looks into it or writes there. A part
    // the demo does not have ends the test program, naming it.
    explicit TempSuite(const QStringList &parts);
    TempSuite(std::initializer_list<const char *> parts);
    ~TempSuite();
    // The suite folder (holds KAVELPRO.v45 when the demo was copied).
    QString path() const { return m_suite; }
    QString file(const QString &relative) const;
    // The folder that stands for the drive the suite lies on.
    QString driveRoot() const { return m_root.path(); }
    QString settingsFolder() const { return m_root.path() + QStringLiteral("/settings"); }

    // The suite folders made from now on lie in folder instead of the temporary folder (which
    // ctest gives each test program in the build tree): for the tests whose windows show whole
    // paths, which a user's suite folder keeps short. Each is removed with its suite all the same.
    static void placeIn(const QString &folder);

private:
    void pointInto();
    static QString rootTemplate();

    QTemporaryDir m_root{rootTemplate()};
    QString m_suite;
    QByteArray m_oldHome;
};

// The source tree's demo/ folder and a test fixture folder.
QString demoFolder();
QString sourcePath(const QString &relative);
// Copies a folder tree; false on any failure.
bool copyTree(const QString &from, const QString &to);

} // namespace testsupport
