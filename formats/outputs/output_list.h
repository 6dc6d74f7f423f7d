#pragma once
// The output list OUTPUT.LST a model writes beside the outputs of a run: a title line, then
// one or more lists, each a "@FILENAME" heading over one line per file, the file's name in
// columns 1-14 and its description after it.
#include "platform/status.h"

#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace outputs
{

// One line of a list: the name it gives, upper-cased (ASCII letters only, so the name still
// names the file), empty for a blank or "!" line inside the list.
struct ListedFile {
    int line = 0; // 1-based
    QString name;
};

// Every list of the file. A heading is a line whose first nine characters are "@FILENAME",
// in any case; the file's first line is its title and never a heading. A list runs up to the
// next line with "*" in column 1 (which ends it and is no entry) or the file's end. The name is
// the first word of columns 1-14: what follows it within them, or from column 15 on, is the
// description.
std::vector<ListedFile> listedFiles(const std::vector<std::string> &lines);
// The same of a file; a file that cannot be read lists nothing and says why.
platform::Status readOutputList(const QString &path, std::vector<ListedFile> &files);
// The names of the entries that name a file, in file order.
QStringList listedNames(const std::vector<ListedFile> &files);

// The lines of the list a run writes: the title, a blank line, the heading and one line per
// file (name, description). A name of 14 characters or more is followed by one blank.
std::vector<std::string>
outputListLines(const std::vector<std::pair<std::string, std::string>> &files);

} // namespace outputs
