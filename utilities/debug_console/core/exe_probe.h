#pragma once
// The kind of an executable file read from its first bytes: DOS/Windows images (MZ with PE, NE
// or LE headers), ELF images and "#!" scripts. Pure byte reading; nothing is run.
#include <QIODevice>
#include <QString>

namespace munteo
{

enum class ImageFamily { Windows, Elf, Script };

struct ExeKind {
    ImageFamily family = ImageFamily::Windows;
    // Windows images: the type code (0 32-bit, 1 DOS, 2 WOW, 5 OS/2, 6 VxD, 7 DLL, 8 DPMI) and
    // the subsystem (2 GUI, 3 console, ...).
    int type = 0;
    int subsystem = 0;
    // ELF images.
    bool elfExecutable = false; // an executable (with an interpreter or fixed address)
    int elfBits = 0;
    int elfMachine = 0;
    // Scripts: the interpreter line after "#!".
    QString interpreter;
};

struct ProbeResult {
    bool ok = false;
    QString error; // "Dos signature not present", "File is not executable"
    ExeKind kind;
};

// Reads the headers from the start of the device (seekable).
ProbeResult probeExecutable(QIODevice &file);
ProbeResult probeExecutable(const QString &path);
// The text the window shows for a kind.
QString exeTypeText(const ExeKind &kind);
// Whether the console can run the kind: an ELF executable or a script.
bool runnable(const ExeKind &kind);

} // namespace munteo
