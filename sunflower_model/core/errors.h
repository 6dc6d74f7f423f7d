#pragma once
// MODEL.ERR look-up and the console conventions of the model.
#include "sunflower_model/core/stop.h"

#include <QString>
#include <iosfwd>
#include <string>

namespace kelmar
{

// The text ShowErrorMessage prints for a stop, from the message file at modelErrPath, up to and
// including the prompt for Enter (without a line end after the prompt).
std::string errorMessageText(const Stop &stop, const QString &modelErrPath);
// The message lines of key/number in MODEL.ERR; false when the entry is not there.
bool lookUpMessage(const QString &modelErrPath, const std::string &key, int number,
                   std::vector<std::string> &lines);

// " ESC[2J" and six empty lines.
std::string clearScreenText();

// Where the model writes its console lines and reads its pauses. Reading never hangs at the end
// of input.
struct Console {
    std::ostream *out = nullptr;
    std::istream *in = nullptr;
    void line(const std::string &text) const;
    void write(const std::string &text) const;
    void clearScreen() const;
    // Waits for one line (Enter); returns at once when the input has ended.
    void waitForEnter() const;
};

} // namespace kelmar
