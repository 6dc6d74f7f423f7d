#pragma once
// One fuzz target per file format the suite reads. A target is written once:
//
//     KAVEL_FUZZ_TARGET(kelmar_input) { ... return 0; }
//
// In a fuzz build (KAVEL_FUZZ) it is the libFuzzer entry point of its own program; in every
// other build it registers itself with the replay program, which feeds it the seed corpus and
// the saved inputs of earlier findings.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kavelfuzz
{

using Target = int (*)(const uint8_t *data, size_t size);
bool registerTarget(const char *name, Target target);

// A scratch folder that lives as long as the process: the file under test is written there.
QString scratchFolder();
// Writes the input to name in the scratch folder and returns its path. An existing file is
// written over in place, so other names linked to it hold the input too.
QString writeInput(const char *name, const uint8_t *data, size_t size);
std::string text(const uint8_t *data, size_t size);
// Where two saves of one file part: 'line <n>: "<first's line>" then "<second's line>"', for a
// target's message when a second save differs from the first.
std::string firstDifferingLine(const QByteArray &first, const QByteArray &second);
// The same for two saves held as their lines.
std::string firstDifferingLine(const std::vector<std::string> &first,
                               const std::vector<std::string> &second);
// A file of the source tree (demo data, a shipped option file) that a target sets up from.
QString sourcePath(const char *relative);
// Copies a file of the source tree into the scratch folder (relative to it); fails when it
// cannot.
QString copySourceFile(const char *relative, const QString &scratchRelative);
// Work to do before the process ends (closing a database while Qt still runs); the replay
// program runs it after the last input, a fuzz run simply ends.
void atEnd(void (*cleanup)());
void runAtEnd();
// Aborts with the message: a broken invariant is a finding like a crash.
[[noreturn]] void fail(const std::string &message);

} // namespace kavelfuzz

#define KAVEL_FUZZ_CONCAT(a, b) a##b
#ifdef KAVEL_FUZZ_ENTRY
#define KAVEL_FUZZ_TARGET(name)                                                                    \
    static int KAVEL_FUZZ_CONCAT(kavelFuzz_, name)(const uint8_t *, size_t);                       \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                        \
    {                                                                                              \
        return KAVEL_FUZZ_CONCAT(kavelFuzz_, name)(data, size);                                    \
    }                                                                                              \
    static int KAVEL_FUZZ_CONCAT(kavelFuzz_, name)(const uint8_t *data, size_t size)
#else
#define KAVEL_FUZZ_TARGET(name)                                                                    \
    static int KAVEL_FUZZ_CONCAT(kavelFuzz_, name)(const uint8_t *, size_t);                       \
    [[maybe_unused]] static const bool KAVEL_FUZZ_CONCAT(kavelFuzzRegistered_, name) =             \
        kavelfuzz::registerTarget(#name, &KAVEL_FUZZ_CONCAT(kavelFuzz_, name));                    \
    static int KAVEL_FUZZ_CONCAT(kavelFuzz_, name)(const uint8_t *data, size_t size)
#endif
