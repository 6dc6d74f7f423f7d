#pragma once
// The console side of the two generator programs: one question a line, one answer a line.
#include <QString>

#include <iosfwd>
#include <optional>
#include <string>

namespace wxgen::dialogue
{

// Writes the question and reads the answer line (a trailing CR removed); nothing at the end of
// the input.
std::optional<std::string> ask(std::istream &in, std::ostream &out, const std::string &question);

// The answer as a file name: blanks around it and enclosing quotes removed.
std::string unquoted(const std::string &answer);

// The file of that name in its folder, found ignoring case when the exact name is missing;
// empty when there is none.
QString findIgnoringCase(const QString &name);

// The station code of a file name: the first four characters of its base name, blank-padded.
std::string codeOf(const QString &fileName);

// After a failure on a terminal: waits for Enter, so a window opened for the program stays
// until its message is read.
void pauseOnTerminal(std::istream &in, std::ostream &out);

} // namespace wxgen::dialogue
