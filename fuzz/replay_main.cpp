// Replays every file of fuzz/corpus/<target> and fuzz/crashes/<target> through each registered
// target: the seeds must pass, and every fault found once stays fixed.
#include "fuzz/fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>
#include <map>

namespace kavelfuzz
{

std::map<std::string, Target> &targets()
{
    // Built at the first call, since the targets register from static initialisers of other source
    // files, which may run before this file's own statics are set up.
    static std::map<std::string, Target> registered;
    return registered;
}

bool registerTarget(const char *name, Target target)
{
    // A name registered twice keeps the later target. The result only gives the macro's static
    // bool something to be initialised from.
    targets()[name] = target;
    return true;
}

} // namespace kavelfuzz

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    int inputs = 0;
    for (const auto &[name, target] : kavelfuzz::targets()) {
        if (!only.isEmpty() && only != QString::fromStdString(name))
            continue;
        for (const char *kind : {"corpus", "crashes"}) {
            // With no arguments, kelmar_input reads ./corpus/kelmar_input, then
            // ./crashes/kelmar_input; a folder that does not exist yields no files.
            const QString folder = root + "/" + kind + "/" + QString::fromStdString(name);
            QDirIterator files(folder, QDir::Files);
            while (files.hasNext()) {
                QFile file(files.next());
                if (!file.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                    return 1;
                }
                const QByteArray data = file.readAll();
                // Printed before the call: when a target aborts, the last such line names the
                // input that did it.
                std::fprintf(stderr, "%s: %s\n", name.c_str(), qPrintable(file.fileName()));
                // The return value is ignored, as a target reports a finding by aborting through
                // fail.
                target(reinterpret_cast<const uint8_t *>(data.constData()),
                       static_cast<size_t>(data.size()));
                ++inputs;
            }
        }
    }
    // Has to run while app still exists.
    kavelfuzz::runAtEnd();
    std::printf("%d inputs replayed through %zu targets\n", inputs, kavelfuzz::targets().size());
    return 0;
}
