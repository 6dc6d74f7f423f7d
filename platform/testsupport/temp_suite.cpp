/*
 * Builds a suite folder KAVEL45 under a temporary root, filled with the whole demo folder, with
 * chosen parts of it or with nothing, then points the process at it. Each constructor ends in
 * pointInto(), which sets KAVEL45_HOME and the settings store's root; the destructor puts the
 * variable back. Both settings are process-wide, so suites that overlap must end in the reverse
 * order of their creation for the variable to return to its first value.
 */
#include "platform/testsupport/temp_suite.h"

#include "platform/settings_store.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport
{

QString sourcePath(const QString &relative)
{
    return QStringLiteral(KAVEL_SOURCE_DIR) + QLatin1Char('/') + relative;
}

QString demoFolder()
{
    return sourcePath(QStringLiteral("demo"));
}

// Merges into a target that may already exist: files already there are kept. The first failure
// returns false and leaves what was copied so far.
bool copyTree(const QString &from, const QString &to)
{
    QDir src(from);
    if (!src.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // With from "/d" and to "/t", "/d/a/b.txt" lands in "/t/a/b.txt".
        const QString target = to + QLatin1Char('/') + src.relativeFilePath(info.filePath());
        if (info.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFileInfo::exists(target)) {
            // A file another part of the same list copied already is the demo's same file.
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::copy(info.filePath(), target))
                return false;
            // QFile::copy carries the source's permissions over, so a read-only demo file would
            // otherwise give a copy the test cannot change.
            QFile(target).setPermissions(QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
    return true;
}

namespace
{

// A static inside a function is built at its first use, so placeIn() can be called at any point of
// the start.
QString &placedIn()
{
    static QString folder;
    return folder;
}

} // namespace

void TempSuite::placeIn(const QString &folder)
{
    placedIn() = folder;
}

// QTemporaryDir's own name, <program>-XXXXXX, in the folder chosen.
QString TempSuite::rootTemplate()
{
    const QString folder = placedIn().isEmpty() ? QDir::tempPath() : placedIn();
    const QString program = QCoreApplication::applicationName();
    return folder + QLatin1Char('/') + (program.isEmpty() ? QStringLiteral("qt_temp") : program) +
           QStringLiteral("-XXXXXX");
}

TempSuite::TempSuite(bool copyDemo)
{
    m_suite = m_root.path() + QStringLiteral("/KAVEL45");
    if (copyDemo)
        copyTree(demoFolder(), m_suite);
    else
        QDir().mkpath(m_suite);
    pointInto();
}

// A part ending in a slash becomes an empty folder, a folder without one is copied whole, and a
// file is copied alone. List a file before the folder that holds it: QFile::copy does not
// overwrite, so the other order ends in qFatal, while copyTree() passes over files already there.
TempSuite::TempSuite(const QStringList &parts)
{
    m_suite = m_root.path() + QStringLiteral("/KAVEL45");
    QDir().mkpath(m_suite);
    const QString demo = demoFolder();
    for (const QString &part : parts) {
        const QFileInfo from(demo + QLatin1Char('/') + part);
        const QString to = m_suite + QLatin1Char('/') + part;
        // A misspelt part would give the test a suite without what it reads.
        if (!from.exists())
            qFatal("The demo suite folder has no %s", qPrintable(part));
        bool copied;
        // Tested before the plain folder case, since "data/" names a folder too and would be
        // copied whole there.
        if (part.endsWith(QLatin1Char('/'))) {
            copied = from.isDir() && QDir().mkpath(to);
        } else if (from.isDir()) {
            copied = copyTree(from.filePath(), to);
        } else {
            QDir().mkpath(QFileInfo(to).path());
            copied = QFile::copy(from.filePath(), to) &&
                     QFile(to).setPermissions(QFile::permissions(to) | QFileDevice::WriteOwner);
        }
        if (!copied)
            qFatal("Cannot copy %s of the demo suite folder", qPrintable(part));
    }
    pointInto();
}

TempSuite::TempSuite(std::initializer_list<const char *> parts)
    : TempSuite([parts] {
          QStringList list;
          for (const char *part : parts)
              list << QString::fromUtf8(part);
          return list;
      }())
{
}

void TempSuite::pointInto()
{
    QDir().mkpath(settingsFolder());
    // Read before the next line overwrites it, as the destructor needs the earlier value.
    m_oldHome = qgetenv("KAVEL45_HOME");
    qputenv("KAVEL45_HOME", m_suite.toLocal8Bit());
    platform::SettingsStore::setRootFolder(settingsFolder());
}

TempSuite::~TempSuite()
{
    // qgetenv gives an empty array for an unset variable, so empty here means there is no value to
    // put back.
    if (m_oldHome.isEmpty())
        qunsetenv("KAVEL45_HOME");
    else
        qputenv("KAVEL45_HOME", m_oldHome);
}

QString TempSuite::file(const QString &relative) const
{
    return m_suite + QLatin1Char('/') + relative;
}

} // namespace testsupport
