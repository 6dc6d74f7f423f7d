/*
 * Turns Option.txt in the program folder into plot options and data folders, and back into its two
 * lines. Options and folders exist twice in ProgramState: the live values in use and the Saved
 * copies that go to the file. Reading starts at readOptionFile, which fetches or reuses the file's
 * lines and hands them to one reader for option lines and one for folder lines; bad option values
 * become notices and defaults. Writing takes only the Saved copies, so a change to a live value
 * alone does not reach the file.
 */
#include "graph_tool/core/option_file.h"

#include "formats/codes/data_cde.h"
#include "graph_tool/core/text_rules.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <cctype>
#include <cmath>

namespace penvik
{

using platform::Notice;
using platform::Status;

// Sets the live and the Saved copy of each option together; nothing is written to disk here, and
// CustomMarkerSize keeps its value.
void setDefaultOptions(ProgramState &s)
{
    s.OptExpDataPlot = s.SavedExpDataPlot = 1;
    s.OptStatistics = s.SavedStatistics = 1;
    s.OptXAxis = s.SavedXAxis = 1;
    s.OptTimeSeries = s.SavedTimeSeries = 1;
    s.OptShowLine = s.SavedShowLine = 1;
    s.OptSimVsObs = s.SavedSimVsObs = 0;
    s.OptGridlines = s.SavedGridlines = 0;
    s.OptMarkerSize = s.SavedMarkerSize = 1;
}

namespace
{

QString optionPath(const ProgramState &s)
{
    return filePathIn(s.ProgramFolder, QString::fromLatin1(OptionFileName));
}

// The option file's own number rule: blanks anywhere skipped, then a leading number (sign,
// digits, one ".", exponent); conversion stops at the first other character; nothing gives 0.
double zoneNumber(std::string_view field)
{
    // Blanks go first, so "- 1 2" reads as -12, and a field of blanks becomes empty, which gives
    // 0.
    std::string s;
    for (char c : field)
        if (c != ' ')
            s += c;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool point = false;
    size_t digits = 0;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i])))
            ++digits;
        else if (s[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return 0;
    size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent counts only if a digit follows it: "1.5E2x" gives 150, while "2E+" stops
        // before the E and gives 2.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const size_t expStart = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j;
        if (j > expStart)
            end = j;
    }
    return parseNumber(std::string_view(s).substr(0, end)).value_or(0);
}

struct IntOption {
    int item;        // position on the line, 1-based
    int firstColumn; // zone start
    int ProgramState::*option;
    int ProgramState::*saved;
    int low, high, fallback;
    const char *name;
};

// A zone starts at (item - 1) * 14 + 1, so item 3 starts at column 29. Items 2 and 8 are absent
// because readOptionLine treats them by rules of their own.
const IntOption intOptions[] = {
    {1, 1, &ProgramState::OptExpDataPlot, &ProgramState::SavedExpDataPlot, 0, 1, 1,
     "observed data"},
    {3, 29, &ProgramState::OptXAxis, &ProgramState::SavedXAxis, 0, 2, 1, "X axis"},
    {4, 43, &ProgramState::OptTimeSeries, &ProgramState::SavedTimeSeries, 0, 1, 1, "time series"},
    {5, 57, &ProgramState::OptShowLine, &ProgramState::SavedShowLine, 0, 1, 1, "lines"},
    {6, 71, &ProgramState::OptSimVsObs, &ProgramState::SavedSimVsObs, 0, 1, 0,
     "simulated vs observed"},
    {7, 85, &ProgramState::OptGridlines, &ProgramState::SavedGridlines, 0, 1, 0, "gridlines"},
};

constexpr double MaxMarkerSize = 100;

void readOptionLine(ProgramState &s, const std::string &line, const QString &path, int lineNo,
                    platform::NoticeSink &notices)
{
    auto outOfRange = [&](int item, const QString &value, const QString &fallback) {
        notices.notify(Notice::warning(
            QStringLiteral("Option %1 in %2 is %3, which is no allowed value; %4 is used.")
                .arg(item)
                .arg(path, value, fallback),
            {}, Status::failure({}, path, lineNo)));
    };
    for (const IntOption &o : intOptions) {
        // Each zone is read 13 columns wide and rounded: 0.6 becomes 1. A blank zone reads as 0,
        // which lies in the range of every option in the table and so raises no notice.
        const double v = std::nearbyint(
            zoneNumber(platform::fixed::columns(line, o.firstColumn, o.firstColumn + 12)));
        int value = o.fallback;
        // The range is tested on the double, so a huge number is refused before the conversion to
        // int could overflow.
        if (v >= o.low && v <= o.high)
            value = static_cast<int>(v);
        else
            outOfRange(o.item, QString::number(v), QString::number(o.fallback));
        s.*(o.option) = s.*(o.saved) = value;
    }
    // The second number is not looked at: statistics are on after each option line, whatever it
    // holds.
    s.OptStatistics = s.SavedStatistics = 1;
    // Unlike the options above, a blank zone is refused here, since 0 is no marker size; it gives
    // a notice and size 1.
    double marker = zoneNumber(platform::fixed::columns(line, 99, 111));
    // The file keeps the size in single precision: a size too small for it would be saved as 0,
    // which reads back as no allowed value.
    if (!(marker > 0 && marker <= MaxMarkerSize && static_cast<float>(marker) > 0)) {
        outOfRange(8, QString::number(marker), QStringLiteral("1"));
        marker = 1;
    }
    s.OptMarkerSize = s.SavedMarkerSize = marker;
    if (marker != 1)
        s.CustomMarkerSize = marker;
}

QString defaultDataFolder(const QString &suiteFolder)
{
    if (!suiteFolder.isEmpty() && !datacodes::dataCdePath(suiteFolder).isEmpty())
        return QDir::cleanPath(suiteFolder);
    return {};
}

// Expects a line that begins with "@". The Saved copies get the folder text as the file has it;
// the live folders get the native form, and only when the program was not started by a caller and
// has no data folder yet.
void readFolderLine(ProgramState &s, const std::string &line, const QString &suiteFolder,
                    platform::NoticeSink &notices)
{
    const QString text = QString::fromLatin1(line);
    const QString root = platform::driveRoot(suiteFolder);
    auto native = [&](const QString &stored) {
        return stored.isEmpty() ? QString() : platform::nativeFromStored(stored, root);
    };
    const QString rest = text.mid(1);
    // "@1" alone stands for the default folders; "@1x" or "@ 1x" name a folder "1x".
    if (rest.trimmed() == QLatin1String("1")) {
        s.SavedDataFolder.clear();
        s.SavedOutputFolder.clear();
        if (!s.StartedByCaller && s.DataFolder.isEmpty()) {
            s.DataFolder = defaultDataFolder(suiteFolder);
            if (s.DataFolder.isEmpty())
                notices.notify(Notice::warning(
                    QStringLiteral("Cannot find file ") +
                    QDir(suiteFolder).filePath(QStringLiteral("DATA.CDE")) +
                    QStringLiteral("\n\rPlease, select 'Option' menu button and the files in "
                                   "'Data Files'.")));
        }
        return;
    }
    // The first comma divides the folders: "@data,out" gives "data" and "out", and "@data" leaves
    // the output folder empty.
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    const QString a = (comma < 0 ? rest : rest.left(comma)).trimmed();
    const QString b = comma < 0 ? QString() : rest.mid(comma + 1).trimmed();
    // Stored before the test below, so the file's folders survive a later save even when the live
    // ones stay as they are.
    s.SavedDataFolder = a;
    s.SavedOutputFolder = b;
    if (!s.StartedByCaller && s.DataFolder.isEmpty()) {
        // "@,out" keeps the default data folder beside its own output folder.
        s.DataFolder = a.isEmpty() ? defaultDataFolder(suiteFolder) : native(a);
        s.OutputFolder = native(b);
    }
}

} // namespace

QString missingOptionFileMessage(const ProgramState &state)
{
    return QStringLiteral("Cannot find file ") + optionPath(state);
}

// Missing comes without a notice, Failed with a critical one; Ok may still come with warnings
// about single values. With withFolders false the folder lines are passed over and only the
// options change.
OptionRead readOptionFile(ProgramState &s, const QString &suiteFolder, bool withFolders,
                          platform::NoticeSink &notices)
{
    const QString path = optionPath(s);
    const std::optional<FileStamp> stamp = regularFileStamp(path);
    if (!stamp)
        return OptionRead::Missing;
    std::shared_ptr<const KeptLines> kept = s.OptionLines;
    if (!kept || kept->stamp != *stamp || kept->path != path) {
        auto read = std::make_shared<KeptLines>();
        const Status st = platform::readTextLines(path, read->lines);
        if (!st.ok) {
            s.OptionLines.reset();
            notices.notify(Notice::critical(st.describe(), {}, st));
            return OptionRead::Failed;
        }
        read->path = path;
        // The stamp was taken before the lines were read, so a write during the read shows as a
        // different stamp next time.
        read->stamp = *stamp;
        kept = read;
        // Lines under a stamp that is not settled are used now but not kept, so the next call
        // reads the file again.
        if (platform::stampSettled(*stamp))
            s.OptionLines = kept;
        else
            s.OptionLines.reset();
    }
    const std::vector<std::string> &lines = kept->lines;
    bool folderLineSeen = false;
    // Lines go in pairs, options then folders; with more than one pair, later option values
    // replace earlier ones.
    for (size_t i = 0; i < lines.size(); i += 2) {
        const std::string &a = lines[i];
        const bool optionLine =
            !(a.size() > 0 && a[0] == '@') && !blank(platform::fixed::columns(a, 1, 3));
        if (optionLine)
            readOptionLine(s, a, path, static_cast<int>(i) + 1, notices);
        if (i + 1 >= lines.size())
            break;
        const std::string &b = lines[i + 1];
        if (withFolders && !b.empty() && b[0] == '@') {
            readFolderLine(s, b, suiteFolder, notices);
            folderLineSeen = true;
        }
    }
    if (withFolders && !folderLineSeen) {
        notices.notify(Notice::warning(
            QStringLiteral("%1 has no folder line; the default folders are used.").arg(path), {},
            Status::failure({}, path, 2)));
        if (!s.StartedByCaller && s.DataFolder.isEmpty())
            s.DataFolder = defaultDataFolder(suiteFolder);
    }
    return OptionRead::Ok;
}

QString optionNumber(double value)
{
    QString digits;
    // Whole numbers skip the seven-digit form below, and the limit keeps the cast to qint64 in
    // range.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        digits = QString::number(static_cast<qint64>(std::fabs(value)));
    } else {
        // Goes through single precision: 0.5 ends up as " .5 " and -0.25 as "-.25 ".
        digits = QString::number(static_cast<double>(static_cast<float>(std::fabs(value))), 'g', 7)
                     .toUpper();
        if (digits.startsWith(QLatin1String("0.")))
            digits.remove(0, 1);
    }
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

QByteArray optionFileBytes(const ProgramState &s, bool defaultsChosen)
{
    const double items[] = {double(s.SavedExpDataPlot), double(s.SavedStatistics),
                            double(s.SavedXAxis),       double(s.SavedTimeSeries),
                            double(s.SavedShowLine),    double(s.SavedSimVsObs),
                            double(s.SavedGridlines),   s.SavedMarkerSize};
    // Each number starts its own print zone of 14 columns, where the reader looks for it: a
    // number that fills its zone is followed at once by the next one, never a zone further on,
    // which would move every later option out of its columns.
    const int zone = 14;
    QString line;
    for (int k = 0; k < 8; ++k) {
        // Pads up to the zone start without cutting a longer line: for k = 2 the text grows to 28
        // characters and the number begins in column 29.
        line = line.leftJustified(k * zone, QLatin1Char(' '));
        line += optionNumber(items[k]);
    }
    QString folders;
    if (defaultsChosen || (s.SavedDataFolder.isEmpty() && s.SavedOutputFolder.isEmpty()))
        folders = QStringLiteral("@1");
    else if (!s.SavedOutputFolder.isEmpty())
        folders = QLatin1Char('@') + s.SavedDataFolder + QLatin1Char(',') + s.SavedOutputFolder;
    else
        folders = QLatin1Char('@') + s.SavedDataFolder;
    return line.toLatin1() + "\r\n" + folders.toLatin1() + "\r\n";
}

Status SaveOptionFile(const ProgramState &state, bool defaultsChosen)
{
    return platform::writeFileAtomically(optionPath(state), optionFileBytes(state, defaultsChosen));
}

} // namespace penvik
