/*
 * Turns a fatal stop into the text shown to the user and wraps the console streams. raiseStop
 * throws the stop; errorMessageText later formats it, using lookUpMessage to find its wording in
 * the message file. Console works on streams it does not own, and a null stream turns its calls
 * into no-ops.
 */
#include "sunflower_model/core/errors.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <istream>
#include <ostream>

namespace kelmar
{

using namespace platform::fixed;

// Never returns normally. The key is brought to six columns, the width that lookUpMessage
// compares.
void raiseStop(const std::string &key, int number, const std::string &file, int line,
               const std::string &detail)
{
    throw StopError(Stop{fmtText(key, 6), number, file, line, detail, {}});
}

// An entry starts with the key in columns 1-6 and the number in columns 7-11, as in "KELMAR    1",
// and its text runs to the next blank line or the end of the file. The first match wins, and lines
// is left unchanged when nothing is found.
bool lookUpMessage(const QString &modelErrPath, const std::string &key, int number,
                   std::vector<std::string> &lines)
{
    std::vector<std::string> all;
    if (!platform::readTextLines(modelErrPath, all))
        return false;
    const std::string searchKey = fmtText(key, 6);
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string &l = all[i];
        if (field(l, 1, 6) != searchKey)
            continue;
        int n = 0;
        // A blank number field can read as 0, so it is ruled out separately; otherwise such a line
        // would match number 0.
        if (!readInt(columns(l, 7, 11), n) || trimmed(columns(l, 7, 11)).empty() || n != number)
            continue;
        lines.clear();
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (trimmed(all[j]).empty())
                break;
            lines.push_back(platform::rightTrimmed(all[j]));
        }
        return true;
    }
    return false;
}

std::string errorMessageText(const Stop &stop, const QString &modelErrPath)
{
    std::string text;
    auto line = [&text](const std::string &l) { text += l + "\n"; };
    const std::string key = fmtText(stop.key, 6);
    const bool blankFile = trimmed(stop.file).empty();
    if (!QFileInfo::exists(modelErrPath)) {
        line(" Could not locate error file:  " +
             fmtText(modelErrPath.toLocal8Bit().toStdString(), 50));
        line("");
        line(" Error while reading input file.");
        line("");
        line(" File: " + fmtText(stop.file, 12) + "   Line: " + fmtInt(stop.line, 5) +
             " Error key: " + rightIn(key, 8));
        line("");
    } else {
        // Numbers outside 0 to 6000 are looked up under MISC with the number unchanged, so 6001 is
        // sought as MISC 6001. The text printed below still shows the stop's own key.
        const std::string searchKey = (stop.number < 0 || stop.number > 6000) ? "MISC  " : key;
        std::vector<std::string> message;
        if (lookUpMessage(modelErrPath, searchKey, stop.number, message)) {
            line("");
            for (const auto &m : message)
                line(" " + m);
        } else {
            line("");
            line(" Unknown ERROR.                 Error number: " + fmtInt(stop.number, 5));
            line("");
        }
        if (blankFile) {
            line(" Error key: " + key);
        } else {
            line(" File: " + stop.file + "   Line: " + fmtInt(stop.line, 5) +
                 "   Error key: " + key);
        }
        if (!stop.detail.empty())
            line(" " + stop.detail);
        line("");
    }
    line(" \a");
    text += " Please press < ENTER > key to continue   ";
    return text;
}

std::string clearScreenText()
{
    return std::string(" \x1b[2J") + "\n\n\n\n\n\n\n";
}

void Console::line(const std::string &text) const
{
    if (out)
        *out << text << '\n';
}

// Flushes, unlike line(), because a prompt without a line end could otherwise stay in the buffer.
void Console::write(const std::string &text) const
{
    if (out)
        *out << text << std::flush;
}

void Console::clearScreen() const
{
    if (out)
        *out << clearScreenText();
}

void Console::waitForEnter() const
{
    // Buffered lines must be visible before the program waits.
    if (out)
        out->flush();
    if (!in || !*in)
        return;
    std::string ignored;
    std::getline(*in, ignored);
}

} // namespace kelmar
