// The debug console's probe of a program's header (DOS/Windows images, ELF images, "#!"
// scripts): it reads a few bytes at offsets the header gives and never runs anything. The kind
// it reports follows the file's first bytes, a refusal says why, a script's interpreter is text
// of its first line, and probing the file gives what probing its bytes in memory gives.
#include "utilities/debug_console/core/exe_probe.h"
#include "fuzz/fuzz_support.h"

#include <QBuffer>

KAVEL_FUZZ_TARGET(exe_probe)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const munteo::ProbeResult r = munteo::probeExecutable(buffer);
    if (r.ok == !r.error.isEmpty())
        kavelfuzz::fail("a probe neither reads a kind nor says why not");
    const bool elf = bytes.startsWith("\x7f"
                                      "ELF");
    const bool script = !elf && bytes.startsWith("#!");
    const bool dos = !elf && !script && bytes.startsWith("MZ");
    if (!elf && !script && !dos && (r.ok || r.error != QStringLiteral("Dos signature not present")))
        kavelfuzz::fail("a file without a known signature is taken for a program");
    if (r.ok) {
        const munteo::ImageFamily expected = elf      ? munteo::ImageFamily::Elf
                                             : script ? munteo::ImageFamily::Script
                                                      : munteo::ImageFamily::Windows;
        if (r.kind.family != expected)
            kavelfuzz::fail("the kind reported is not the one the first bytes give");
        if (script) {
            // Bytes that are not text of the system's encoding are shown replaced.
            if (r.kind.interpreter.contains(QLatin1Char('\n')) || r.kind.interpreter.size() > 256)
                kavelfuzz::fail("a script's interpreter is not text of its first line");
        }
        if (munteo::exeTypeText(r.kind).isEmpty())
            kavelfuzz::fail("a kind without a text");
    }
    const munteo::ProbeResult fromFile =
        munteo::probeExecutable(kavelfuzz::writeInput("PROGRAM.EXE", data, size));
    if (fromFile.ok != r.ok || fromFile.error != r.error ||
        munteo::exeTypeText(fromFile.kind) != munteo::exeTypeText(r.kind))
        kavelfuzz::fail("the file probes as another kind than its bytes");
    return 0;
}
