/*
 * Classifies a file from a few short reads at fixed offsets and puts the result into words.
 * probeExecutable branches on the leading bytes: ELF images go to elf(), a "#!" line becomes a
 * script, and an MZ image is followed to its second header. The resulting kind feeds exeTypeText
 * for display and runnable for the decision to start it. Bytes past the end of a file read as
 * zero, so a truncated header ends in a default kind or an error. Nothing is kept between calls,
 * but the device's read position moves.
 */
#include "utilities/debug_console/core/exe_probe.h"

#include <QFile>

namespace munteo
{

namespace
{

// Little-endian: the bytes 4D 5A give 0x5A4D. A field not wholly inside the array gives 0, so a
// caller that must tell a real zero from a missing one checks the size first. The quint8 casts
// stop bytes from 0x80 up being sign-extended.
quint16 word(const QByteArray &b, int at)
{
    return at + 1 < b.size() ? static_cast<quint16>(static_cast<quint8>(b[at]) |
                                                    static_cast<quint8>(b[at + 1]) << 8)
                             : 0;
}

quint32 dword(const QByteArray &b, int at)
{
    // The high half is widened before the shift; as a plain int, a half of 0x8000 or more would
    // run into the sign bit.
    return static_cast<quint32>(word(b, at)) | static_cast<quint32>(word(b, at + 2)) << 16;
}

// Reads n bytes at offset; fewer (or none) when the file is shorter.
QByteArray readAt(QIODevice &file, qint64 offset, qint64 n)
{
    // A 64-bit ELF table offset with its top bit set arrives here as a negative number and yields
    // no bytes.
    if (offset < 0 || !file.seek(offset))
        return {};
    return file.read(n);
}

ProbeResult elf(QIODevice &file, const QByteArray &head)
{
    ProbeResult r;
    r.ok = true;
    r.kind.family = ImageFamily::Elf;
    // Byte 4 is the file class, 2 for 64-bit; it decides which offsets the header fields below are
    // read from.
    const bool is64 = head.size() > 4 && head[4] == 2;
    r.kind.elfBits = is64 ? 64 : 32;
    const int type = word(head, 16);
    r.kind.elfMachine = word(head, 18);
    // An executable has a fixed address (ET_EXEC) or, position independent (ET_DYN), asks for
    // a program interpreter; a shared library has none.
    if (type == 2) {
        r.kind.elfExecutable = true;
    } else if (type == 3) {
        const qint64 phoff =
            is64 ? static_cast<qint64>(dword(head, 32)) | static_cast<qint64>(dword(head, 36)) << 32
                 : dword(head, 28);
        const int entrySize = word(head, is64 ? 54 : 42);
        const int count = word(head, is64 ? 56 : 44);
        // An entry size of 0 would read the same entry again and again, and the cap of 256 bounds
        // the work for a damaged count. With a table at 64 and entries of 56 bytes, entry 2 is
        // read at 64 + 2 * 56 = 176.
        for (int k = 0; k < count && k < 256 && entrySize > 0; ++k) {
            const QByteArray ph = readAt(file, phoff + static_cast<qint64>(k) * entrySize, 4);
            if (ph.size() < 4)
                break;
            if (dword(ph, 0) == 3) { // PT_INTERP
                r.kind.elfExecutable = true;
                break;
            }
        }
    }
    // A shared library also leaves with ok set; only elfExecutable tells it apart.
    return r;
}

} // namespace

ProbeResult probeExecutable(QIODevice &file)
{
    ProbeResult r;
    const QByteArray head = readAt(file, 0, 64);
    // The literal is in two pieces because E is a hex digit and would otherwise be taken into the
    // \x7f escape.
    if (head.startsWith("\x7f"
                        "ELF"))
        return elf(file, head);
    if (head.startsWith("#!")) {
        // Only 256 bytes are searched for the line end, so a longer line is cut there. Arguments
        // after the interpreter stay in the text, and trimmed() drops a carriage return.
        QByteArray line = readAt(file, 2, 256);
        const int end = line.indexOf('\n');
        if (end >= 0)
            line.truncate(end);
        r.ok = true;
        r.kind.family = ImageFamily::Script;
        r.kind.interpreter = QString::fromLocal8Bit(line.trimmed());
        return r;
    }
    if (head.size() < 2 || word(head, 0) != 0x5A4D) {
        r.error = QStringLiteral("Dos signature not present");
        return r;
    }
    const qint64 offset = dword(head, 60);
    // Bytes 60 to 63 hold the second header's offset. A file too short for them, or an offset past
    // its end, leaves the signature 0, which ends as type 1, plain DOS.
    const QByteArray sigBytes = head.size() >= 64 ? readAt(file, offset, 4) : QByteArray();
    const quint16 signature = sigBytes.size() == 4 ? word(sigBytes, 0) : 0;
    ExeKind &k = r.kind;
    if (signature == 0x454C) {
        k.type = 6;
    } else if (signature == 0x454E) {
        const QByteArray target = readAt(file, offset + 54, 1);
        const int os = target.isEmpty() ? 0 : static_cast<quint8>(target[0]);
        // A target byte of 1 gives DPMI and 2 gives WOW; other values, and a missing byte, count
        // as OS/2.
        k.type = os == 1 ? 8 : os == 2 ? 2 : 5;
    } else if (signature == 0x4550) {
        k.type = 0;
        const QByteArray header = readAt(file, offset + 4, 20);
        // A truncated header reads as 0 here, lacks the executable bit and is refused below.
        const quint16 characteristics = word(header, 18);
        if (!(characteristics & 0x0002)) {
            r.error = QStringLiteral("File is not executable");
            return r;
        }
        if (characteristics & 0x2000) {
            k.type = 7;
        } else {
            // The optional header follows the 4-byte signature and the 20-byte file header, hence
            // 24. The subsystem is at byte 68 in both 32-bit and 64-bit images.
            const QByteArray optional = readAt(file, offset + 24, 224);
            k.subsystem = word(optional, 68);
        }
    } else {
        k.type = 1;
    }
    r.ok = true;
    return r;
}

ProbeResult probeExecutable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ProbeResult r;
        r.error = file.errorString();
        return r;
    }
    return probeExecutable(file);
}

// Check the probe's ok first: a default ExeKind, as a failed probe leaves it, reads like a 32-bit
// Windows image of unknown subsystem.
QString exeTypeText(const ExeKind &k)
{
    if (k.family == ImageFamily::Script)
        return QStringLiteral("Script (interpreter %1)").arg(k.interpreter);
    if (k.family == ImageFamily::Elf) {
        QString machine;
        switch (k.elfMachine) {
        case 3:
            machine = QStringLiteral("x86");
            break;
        case 62:
            machine = QStringLiteral("x86-64");
            break;
        case 40:
            machine = QStringLiteral("ARM");
            break;
        case 183:
            machine = QStringLiteral("AArch64");
            break;
        default:
            machine = QStringLiteral("machine %1").arg(k.elfMachine);
        }
        return QStringLiteral("ELF %1 (%2-bit, %3)")
            .arg(k.elfExecutable ? QStringLiteral("executable") : QStringLiteral("shared object"))
            .arg(k.elfBits)
            .arg(machine);
    }
    // Indexed by ExeKind::type, so the order of the names must match the codes set in
    // probeExecutable.
    static const char *const types[] = {"SCS_32BIT_BINARY", "SCS_DOS_BINARY",   "SCS_WOW_BINARY",
                                        "SCS_PIF_BINARY",   "SCS_POSIX_BINARY", "SCS_OS216_BINARY",
                                        "SCS_VXD_BINARY",   "SCS_WIN32_DLL",    "SCS_DPMI_BINARY"};
    QString text = k.type >= 0 && k.type <= 8 ? QString::fromLatin1(types[k.type])
                                              : QStringLiteral("unknown binary");
    if (k.type == 0) {
        switch (k.subsystem) {
        case 0:
            text += QStringLiteral(" (IMAGE_SUBSYSTEM_UNKNOWN)");
            break;
        case 1:
            text += QStringLiteral(" (IMAGE_SUBSYSTEM_NATIVE)");
            break;
        case 2:
            text += QStringLiteral(" (IMAGE_SUBSYSTEM_WINDOWS_GUI)");
            break;
        case 3:
            text += QStringLiteral(" (IMAGE_SUBSYSTEM_WINDOWS_CUI)");
            break;
        case 5:
            text += QStringLiteral(" (IMAGE_SUBSYSTEM_OS2_CUI)");
            break;
        case 7:
            text += QStringLiteral(" (IMAGE_SUBSYSTEM_POSIX_CUI)");
            break;
        case 8:
            text += QStringLiteral(" (IMAGE_SUBSYSTEM_RESERVED8)");
            break;
        default:
            break;
        }
    }
    return text;
}

// Windows images are refused even when their probe succeeded. File permissions play no part here.
bool runnable(const ExeKind &k)
{
    return (k.family == ImageFamily::Elf && k.elfExecutable) || k.family == ImageFamily::Script;
}

} // namespace munteo
