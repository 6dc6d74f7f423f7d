#pragma once
// Skins are Qt style sheets (".qss" files, usually in the program's Skins folder). Loading one
// restyles every open window at once.
#include <QString>

namespace toolcommon
{

// Applies the style sheet in fileName to the application. Any other kind of file, or a file
// that cannot be read, loads nothing and leaves the current skin; returns whether it loaded.
bool applySkinFile(const QString &fileName, QString *error = nullptr);

// The skin built into the program, used when no skin file is loaded.
void applyBuiltInSkin();

} // namespace toolcommon
