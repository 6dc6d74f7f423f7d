// The user's program list in the shell, an entry a line: kept as stored however odd the names,
// and no section of the bar holds more than it can show.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/files.h"
#include "shell/core/application_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

void applications(const std::vector<std::string> &lines)
{
    QStringList targets;
    for (size_t i = 0; i < lines.size() && i < 32; ++i)
        targets << QString::fromLatin1(lines[i]);
    shell::ApplicationList list;
    list.loadUserEntries(targets);
    static const QString folder = [] {
        // The local time zone named for what it is already: the program list dates each
        // program, and the C library otherwise looks the zone file up again for every date.
        if (!qEnvironmentVariableIsSet("TZ"))
            qputenv("TZ", ":/etc/localtime");
        const QString programs =
            QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("Programs"));
        QDir().mkpath(programs);
        // The suite's own tools and documents are installed where the list names them, as in
        // a suite folder: each is found at once rather than searched for, letter case and
        // all, in a folder that does not exist, and the bar's sections fill up before the
        // user's entries come.
        const shell::ApplicationList suite;
        for (const shell::ApplicationNode &node : suite.nodes()) {
            if (node.group)
                continue;
            const QString file =
                platform::nativeFromStored(node.target, kavelfuzz::scratchFolder());
            QDir().mkpath(QFileInfo(file).path());
            QFile made(file);
            if (!made.open(QIODevice::WriteOnly))
                kavelfuzz::fail("cannot install " + file.toStdString());
        }
        return programs;
    }();
    // Run from the program folder, as the shell is: a relative entry is looked up there, not
    // in whatever folder the fuzzer was started from (a large one makes every look-up slow and
    // the result depend on where it ran).
    static const QString started = QDir::currentPath(); // the fuzzer's own, asked once
    QDir::setCurrent(folder);
    const shell::ApplicationsView view = list.ReadApplications(folder, kavelfuzz::scratchFolder());
    QDir::setCurrent(started);
    for (int s = 0; s < shell::BarSectionCount; ++s)
        if (static_cast<int>(view.sections[size_t(s)].size()) > shell::barSectionCapacity(s))
            kavelfuzz::fail("a bar section holds more items than it can show");
    if (list.userTargets() != targets)
        kavelfuzz::fail("the user's program entries are not kept as stored");
}

} // namespace

KAVEL_FUZZ_TARGET(shell_applications)
{
    applications(kavelfuzz::inputLines(data, size));
    return 0;
}
