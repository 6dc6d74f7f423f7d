/*
 * Builds a set of simulation defaults, either from a fixed-column text file or from the values a
 * default-constructed SimDefaults holds. ReadSimDefaults picks the file by experiment type, loads
 * its lines and hands them to readSimDefaultsLines, which finds the "*SIM" line and cuts values
 * out of data lines at fixed distances below it. The result is all or nothing: a missing file, a
 * missing section or a value that fails a strict check gives the built-in set, not a mixture.
 * Separately, one table of member pointers lets callers fetch a default by its column name.
 */
#include "experiment_builder/core/simctl/sim_defaults.h"

#include "experiment_builder/core/expfile/numbers.h"
#include "platform/files.h"
#include "platform/text_io.h"

#include <QDir>
#include <array>
#include <cmath>
#include <optional>
#include <variant>

namespace ostrel::simctl
{

using namespace ostrel::expfile;
namespace
{

using Member = std::variant<int SimDefaults::*, float SimDefaults::*, QString SimDefaults::*>;

// Pairs a column name with a pointer to the member holding its value. The variant lets int, float
// and text members share one table.
struct NamedMember {
    const char *name;
    Member member;
};

// The name is the member's own identifier turned into text, so renaming a SimDefaults member also
// changes the name that value() answers to.
#define M(x)                                                                                       \
    NamedMember                                                                                    \
    {                                                                                              \
#x, &SimDefaults::x                                                                        \
    }
// The size must match the number of entries. One entry too many does not compile, but one too few
// compiles and leaves a null name at the end, so change the size here and in names together.
const std::array<NamedMember, 71> members{
    M(NYRS),   M(NREPSQ), M(ISIMI),  M(YRSIM),  M(RSEED),  M(TITSIM), M(Crop_Model), M(ISWWAT),
    M(ISWNIT), M(ISWSYM), M(ISWPHO), M(ISWPOT), M(ISWDIS), M(ISCHEM), M(ISTILL),     M(ISCO2),
    M(MEWTH),  M(MESIC),  M(MELI),   M(MEEVP),  M(MEINF),  M(MEPHO),  M(HYDRO),      M(NSWIT),
    M(MESOM),  M(MESEV),  M(MESOL),  M(IPLTI),  M(IIRRI),  M(IFERI),  M(IRESI),      M(IHARI),
    M(IOX),    M(IDETO),  M(IDETS),  M(FROP),   M(IDETG),  M(IDETC),  M(IDETW),      M(IDETN),
    M(IDETP),  M(IDETD),  M(VBOSE),  M(CHOUT),  M(OPOUT),  M(PWDINF), M(PWDINL),     M(SWPLTL),
    M(SWPLTH), M(SWPLTD), M(PTX),    M(PTTN),   M(DSOIL),  M(THETAC), M(IEPT),       M(IOFF),
    M(IAME),   M(AIRAMT), M(EFFIRR), M(DSOILN), M(SOILNC), M(SOILNX), M(NCODE),      M(NEND),
    M(RIP),    M(NRESDL), M(DRESMG), M(HDLAY),  M(HLATE),  M(HPP),    M(HRP),
};
#undef M

// Copied from members at start-up, which works because members is defined earlier in this same
// file. Both arrays keep the same order.
const std::array<const char *, 71> names = [] {
    std::array<const char *, 71> n{};
    for (size_t i = 0; i < members.size(); ++i)
        n[i] = members[i].name;
    return n;
}();

// Thrown by the column readers and by lineAt to abandon a file; readSimDefaultsLines catches it.
struct ReadFailure {
};

// One value of the defaults file, from its data line and columns.
class DefaultsLine
{
public:
    explicit DefaultsLine(std::string line) : m_line(std::move(line)) {}
    QString text(int start, int width) const { return columnSlice(m_line, start, width); }
    // The lenient reader: it takes what leadingNumber makes of the columns and raises no failure
    // itself, where strictNumber gives up the whole file.
    float number(int start, int width) const
    {
        return static_cast<float>(leadingNumber(text(start, width)));
    }
    int wholeNumber(int start, int width) const { return toInt16(number(start, width)); }
    int strictWholeNumber(int start, int width) const { return toInt16(wholly(start, width)); }
    float strictNumber(int start, int width) const
    {
        return static_cast<float>(wholly(start, width));
    }

private:
    // The columns must hold a number and nothing else, or the file is not used.
    double wholly(int start, int width) const
    {
        const auto v = parseNumber(text(start, width));
        if (!v)
            throw ReadFailure{};
        return *v;
    }
    static int toInt16(double v)
    {
        // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range is tested
        // after rounding, so 32767.4 passes as 32767 while 32767.5 becomes 32768 and fails.
        const double r = std::nearbyint(v); // halves to the even neighbour
        if (r < -32768 || r > 32767)
            throw ReadFailure{};
        return static_cast<int>(r);
    }
    std::string m_line;
};

} // namespace

// Searches the table in order, ignoring case, so "nyrs" finds NYRS. The QVariant carries the
// member's own type (int, float or QString), and an unknown name gives an invalid one.
QVariant SimDefaults::value(const QString &column) const
{
    for (const auto &m : members) {
        if (column.compare(QLatin1String(m.name), Qt::CaseInsensitive) != 0)
            continue;
        return std::visit([this](auto ptr) -> QVariant { return QVariant::fromValue(this->*ptr); },
                          m.member);
    }
    return {};
}

// The span points at a static array, so it stays valid while the program runs.
std::span<const char *const> SimDefaults::memberNames()
{
    return names;
}

SimDefaults builtInSimDefaults()
{
    return SimDefaults{};
}

QString simDefaultsFileName(ExperimentFileType type)
{
    switch (type) {
    case ExperimentFileType::Experimental:
        return QStringLiteral("Simulate.def");
    case ExperimentFileType::Sequence:
        return QStringLiteral("Simulate_Sequence.def");
    case ExperimentFileType::Seasonal:
        return QStringLiteral("Simulate_Seasonal.def");
    case ExperimentFileType::Spatial:
        return QStringLiteral("Simulate_Spatial.def");
    }
    return {};
}

// usedBuiltIn may be null. It is set to true first, so every early return reports the built-in set
// without further work.
SimDefaults readSimDefaultsLines(std::span<const std::string> lines,
                                 const CropModelCheck &checkModel, bool *usedBuiltIn)
{
    constexpr int MaxLines = 30;
    if (usedBuiltIn)
        *usedBuiltIn = true;
    if (lines.size() > MaxLines)
        return builtInSimDefaults();
    // Lines by their 1-based number in the file; everything up to the "*SIM" line is skipped.
    size_t sim = 0;
    // The match is case-sensitive and must start in the first column; an empty line simply does
    // not match.
    while (sim < lines.size() && lines[sim].compare(0, 4, "*SIM") != 0)
        ++sim;
    if (sim == lines.size())
        return builtInSimDefaults();
    // Takes a 1-based line number. A line past the end of a short file reads as empty, but a
    // number above 30 fails the read. As the last request is b + 21, b can be at most 9.
    auto lineAt = [&](int number) -> std::string {
        if (number > MaxLines)
            throw ReadFailure{};
        const size_t i = static_cast<size_t>(number - 1);
        return i < lines.size() && i > sim ? lines[i] : std::string();
    };
    int b = 0;
    for (int n = static_cast<int>(sim) + 2; n <= static_cast<int>(lines.size()); ++n)
        if (!lines[static_cast<size_t>(n - 1)].empty()) {
            b = n;
            break;
        }
    if (b == 0)
        return builtInSimDefaults();
    try {
        SimDefaults d;
        const DefaultsLine general(lineAt(b + 1));
        d.NYRS = general.wholeNumber(19, 2);
        d.NREPSQ = general.wholeNumber(25, 2);
        d.ISIMI = general.text(32, 1);
        d.YRSIM = general.text(34, 5);
        d.RSEED = general.number(40, 5);
        d.TITSIM = general.text(46, 24);
        // The code is looked up without the blanks around it, so a code written under its
        // header word (from column 72) is found.
        const QString model = general.text(71, 8).trimmed();
        // With no code in the columns or no checker supplied the model stays empty; otherwise
        // whatever the checker returns is stored.
        d.Crop_Model = model.isEmpty() || !checkModel ? QString() : checkModel(model);

        const DefaultsLine options(lineAt(b + 3));
        d.ISWWAT = options.text(20, 1);
        d.ISWNIT = options.text(26, 1);
        d.ISWSYM = options.text(32, 1);
        d.ISWPHO = options.text(38, 1);
        d.ISWPOT = options.text(44, 1);
        d.ISWDIS = options.text(50, 1);
        d.ISCHEM = options.text(56, 1);
        d.ISTILL = options.text(62, 1);
        d.ISCO2 = options.text(68, 1);

        const DefaultsLine methods(lineAt(b + 5));
        d.MEWTH = methods.text(20, 1);
        d.MESIC = methods.text(26, 1);
        d.MELI = methods.text(32, 1);
        d.MEEVP = methods.text(38, 1);
        d.MEINF = methods.text(44, 1);
        d.MEPHO = methods.text(50, 1);
        d.HYDRO = methods.text(56, 1);
        // A strict field among lenient ones: a bad value here discards everything read so far, as
        // it does for FROP below.
        d.NSWIT = methods.strictWholeNumber(62, 1);
        d.MESOM = methods.text(68, 1);
        d.MESEV = methods.text(74, 1);
        d.MESOL = methods.text(80, 1);

        const DefaultsLine management(lineAt(b + 7));
        d.IPLTI = management.text(20, 1);
        d.IIRRI = management.text(26, 1);
        d.IFERI = management.text(32, 1);
        d.IRESI = management.text(38, 1);
        d.IHARI = management.text(44, 1);

        const DefaultsLine outputs(lineAt(b + 9));
        d.IOX = outputs.text(20, 1);
        d.IDETO = outputs.text(26, 1);
        d.IDETS = outputs.text(32, 1);
        d.FROP = outputs.strictWholeNumber(37, 2);
        d.IDETG = outputs.text(44, 1);
        d.IDETC = outputs.text(50, 1);
        d.IDETW = outputs.text(56, 1);
        d.IDETN = outputs.text(62, 1);
        d.IDETP = outputs.text(68, 1);
        d.IDETD = outputs.text(74, 1);
        d.VBOSE = outputs.text(80, 1);
        d.CHOUT = outputs.text(86, 1);
        d.OPOUT = outputs.text(92, 1);

        // The step is four lines here, not two; lines b + 10 to b + 12 are not read.
        const DefaultsLine planting(lineAt(b + 13));
        // These two are fixed texts, five characters wide, whatever the file holds; HLATE below is
        // treated the same way.
        d.PWDINF = QStringLiteral("-99  ");
        d.PWDINL = QStringLiteral("-99  ");
        d.SWPLTL = planting.number(28, 5);
        d.SWPLTH = planting.number(34, 5);
        d.SWPLTD = planting.number(40, 5);
        d.PTX = planting.number(46, 5);
        d.PTTN = planting.number(52, 5);

        const DefaultsLine irrigation(lineAt(b + 15));
        d.DSOIL = irrigation.number(16, 5);
        d.THETAC = irrigation.number(22, 5);
        d.IEPT = irrigation.number(28, 5);
        d.IOFF = irrigation.text(34, 5);
        d.IAME = irrigation.text(40, 5);
        d.AIRAMT = irrigation.number(46, 5);
        d.EFFIRR = irrigation.number(52, 5);

        const DefaultsLine nitrogen(lineAt(b + 17));
        d.DSOILN = nitrogen.number(16, 5);
        d.SOILNC = nitrogen.number(22, 5);
        d.SOILNX = nitrogen.number(28, 5);
        d.NCODE = nitrogen.text(34, 5);
        d.NEND = nitrogen.text(40, 5);

        const DefaultsLine residues(lineAt(b + 19));
        // All three values on this line are strict, as is HDLAY on the next data line, while HPP
        // and HRP are read leniently.
        d.RIP = residues.strictNumber(16, 5);
        d.NRESDL = residues.strictNumber(22, 5);
        d.DRESMG = residues.strictNumber(28, 5);

        const DefaultsLine harvest(lineAt(b + 21));
        d.HDLAY = harvest.strictNumber(16, 5);
        d.HLATE = QStringLiteral("-99  ");
        d.HPP = harvest.number(28, 5);
        d.HRP = harvest.number(34, 5);
        // Cleared only here, after the last read that can throw, so false means the whole file was
        // accepted.
        if (usedBuiltIn)
            *usedBuiltIn = false;
        return d;
    } catch (const ReadFailure &) {
        // The half-filled d is dropped with the try block. Only ReadFailure is caught, so another
        // exception, such as one from checkModel, reaches the caller.
        return builtInSimDefaults();
    }
}

SimDefaults ReadSimDefaults(const QString &programFolder, ExperimentFileType type,
                            const CropModelCheck &checkModel)
{
    const QString path =
        platform::findFileCaseInsensitive(programFolder, simDefaultsFileName(type));
    if (path.isEmpty())
        return builtInSimDefaults();
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return builtInSimDefaults();
    // The usedBuiltIn argument is not passed, so callers of this function are not told which set
    // they received.
    return readSimDefaultsLines(lines, checkModel);
}

} // namespace ostrel::simctl
