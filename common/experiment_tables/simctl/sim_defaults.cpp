/*
 * Supplies the default simulation controls that stand in for blank or missing fields, either from
 * a defaults file in the program folder or from the values built into SimDefaults. ReadSimDefaults
 * finds the file and keeps its lines between calls, and readSimDefaultsLines turns those lines
 * into a SimDefaults through one DefaultsLine per block. The outcome is all or nothing: a failed
 * strict check raises DefaultsReadFailure, and the caller gets the built-in set, not a mixture. A
 * table pairing column names with member pointers lets the other code fetch a default by its
 * column name.
 */
#include "common/experiment_tables/simctl/sim_defaults.h"

#include "common/experiment_tables/simctl/block_readers.h"

#include "formats/experiment/numbers.h"
#include "platform/cp1252.h"
#include "platform/file_stamp.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QDir>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace exptables
{

using namespace expfile;
namespace
{

using Member = std::variant<int SimDefaults::*, float SimDefaults::*, QString SimDefaults::*>;

// Ties a column name to the SimDefaults member holding its default. The variant keeps the member's
// type, so one table can serve int, float and text members.
struct NamedMember {
    const char *name;
    Member member;
};

// The name is made from the same token as the member pointer, so the two cannot drift apart.
#define M(x)                                                                                       \
    NamedMember                                                                                    \
    {                                                                                              \
#x, &SimDefaults::x                                                                        \
    }
// The size must be kept in step with the list by hand: too many entries fail to compile, but too
// few compile and leave null names and null pointers at the end.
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

// Built from the table above, which must stay earlier in this file because objects in one file are
// initialised in order of definition.
const std::array<const char *, 71> memberNameList = [] {
    std::array<const char *, 71> n{};
    for (size_t i = 0; i < members.size(); ++i)
        n[i] = members[i].name;
    return n;
}();

// Carries no reason: readSimDefaultsLines catches it and answers with the built-in values.
struct DefaultsReadFailure {
};

// One value of the defaults file, from its data line. The defaults file is laid out like a
// level of the experiment file's simulation controls, so each value is taken from the columns
// the experiment reader takes it from; `width` > 0 takes fewer of them.
class DefaultsLine
{
public:
    DefaultsLine(std::string line, SimBlock block) : m_line(std::move(line)), m_block(block) {}
    QString text(const char *column, int width = 0) const
    {
        const auto [start, w] = simFieldColumns(m_block, column, width);
        // The end column is inclusive, hence the -1: start 5 and width 3 take columns 5 to 7.
        return platform::fromCp1252(platform::fixed::columns(m_line, start, start + w - 1));
    }
    float number(const char *column) const
    {
        return static_cast<float>(platform::leadingNumber(text(column)));
    }
    // Lenient about what the columns hold, unlike strictWholeNumber, but the range check still
    // applies and can reject the whole file.
    int wholeNumber(const char *column) const { return toInt16(number(column)); }
    int strictWholeNumber(const char *column, int width = 0) const
    {
        return toInt16(wholly(column, width));
    }
    float strictNumber(const char *column) const { return static_cast<float>(wholly(column, 0)); }

private:
    // The columns must hold a number and nothing else, or the file is not used.
    double wholly(const char *column, int width) const
    {
        const auto v = parseNumber(text(column, width));
        if (!v)
            throw DefaultsReadFailure{};
        return *v;
    }
    static int toInt16(double v)
    {
        // The range is tested after rounding: 32767.4 becomes 32767 and is accepted, while 32767.5
        // becomes 32768 and is refused.
        const double r = std::nearbyint(v); // halves to the even neighbour
        if (r < -32768 || r > 32767)
            throw DefaultsReadFailure{};
        return static_cast<int>(r);
    }
    std::string m_line;
    SimBlock m_block;
};

} // namespace

// Finds the member by name, ignoring case, and returns it with its own type (int, float or text).
// An unknown column gives an invalid QVariant, which callers can tell apart from an empty text.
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

// The span views a static array, so it stays valid after the call; its order is that of the member
// table.
std::span<const char *const> SimDefaults::memberNames()
{
    return memberNameList;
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

// Locates the blocks by counting lines from the first non-empty line after "*SIM"; the header
// words themselves are not checked. The flag behind usedBuiltIn is set to true at the start and
// cleared just before the parsed values are returned, so each early return and each failure
// reports the built-in set.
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
    // Compares only the first four characters, with case; a shorter line simply does not match.
    while (sim < lines.size() && lines[sim].compare(0, 4, "*SIM") != 0)
        ++sim;
    if (sim == lines.size())
        return builtInSimDefaults();
    // A number past the end of the file gives an empty line, so a short file fails only where a
    // strict check refuses the blank; a number above 30 rejects the file outright.
    auto lineAt = [&](int number) -> std::string {
        if (number > MaxLines)
            throw DefaultsReadFailure{};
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
        const DefaultsLine general(lineAt(b + 1), SimBlock::General);
        d.NYRS = general.wholeNumber("NYRS");
        d.NREPSQ = general.wholeNumber("NREPSQ");
        d.ISIMI = general.text("ISIMI");
        d.YRSIM = general.text("YRSIM");
        d.RSEED = general.number("RSEED");
        d.TITSIM = general.text("TITSIM", 24);
        // The code is looked up without the blanks around it, so a code written under its
        // header word (from column 72) is found.
        const QString model = general.text("Crop_Model").trimmed();
        // An empty code, or a call without a check function, leaves the model empty; otherwise the
        // check's answer is stored, not the text from the file.
        d.Crop_Model = model.isEmpty() || !checkModel ? QString() : checkModel(model);

        const DefaultsLine options(lineAt(b + 3), SimBlock::Options);
        d.ISWWAT = options.text("ISWWAT");
        d.ISWNIT = options.text("ISWNIT");
        d.ISWSYM = options.text("ISWSYM");
        d.ISWPHO = options.text("ISWPHO");
        d.ISWPOT = options.text("ISWPOT");
        d.ISWDIS = options.text("ISWDIS");
        d.ISCHEM = options.text("ISCHEM");
        d.ISTILL = options.text("ISTILL");
        d.ISCO2 = options.text("ISCO2");

        const DefaultsLine methods(lineAt(b + 5), SimBlock::Methods);
        d.MEWTH = methods.text("MEWTH");
        d.MESIC = methods.text("MESIC");
        d.MELI = methods.text("MELI");
        d.MEEVP = methods.text("MEEVP");
        d.MEINF = methods.text("MEINF");
        d.MEPHO = methods.text("MEPHO");
        d.HYDRO = methods.text("HYDRO");
        // Reads a single column and insists on a number there, so a letter or a blank rejects the
        // whole file.
        d.NSWIT = methods.strictWholeNumber("NSWIT", 1);
        d.MESOM = methods.text("MESOM");
        d.MESEV = methods.text("MESEV");
        d.MESOL = methods.text("MESOL");

        const DefaultsLine management(lineAt(b + 7), SimBlock::Management);
        d.IPLTI = management.text("IPLTI");
        d.IIRRI = management.text("IIRRI");
        d.IFERI = management.text("IFERI");
        d.IRESI = management.text("IRESI");
        d.IHARI = management.text("IHARI");

        const DefaultsLine outputs(lineAt(b + 9), SimBlock::Outputs);
        d.IOX = outputs.text("IOX");
        d.IDETO = outputs.text("IDETO");
        d.IDETS = outputs.text("IDETS");
        d.FROP = outputs.strictWholeNumber("FROP");
        d.IDETG = outputs.text("IDETG");
        d.IDETC = outputs.text("IDETC");
        d.IDETW = outputs.text("IDETW");
        d.IDETN = outputs.text("IDETN");
        d.IDETP = outputs.text("IDETP");
        d.IDETD = outputs.text("IDETD");
        d.VBOSE = outputs.text("VBOSE");
        d.CHOUT = outputs.text("CHOUT");
        d.OPOUT = outputs.text("OPOUT");

        // The offset grows by 4 here instead of 2, because two more lines stand between the
        // OUTPUTS data and the PLANTING header.
        const DefaultsLine planting(lineAt(b + 13), SimBlock::AutoPlanting);
        // The two window dates are always set to missing, whatever the file holds in their
        // columns; HLATE below is treated the same way.
        d.PWDINF = QStringLiteral("-99  ");
        d.PWDINL = QStringLiteral("-99  ");
        d.SWPLTL = planting.number("SWPLTL");
        d.SWPLTH = planting.number("SWPLTH");
        d.SWPLTD = planting.number("SWPLTD");
        d.PTX = planting.number("PTX");
        d.PTTN = planting.number("PTTN");

        const DefaultsLine irrigation(lineAt(b + 15), SimBlock::AutoIrrigation);
        d.DSOIL = irrigation.number("DSOIL");
        d.THETAC = irrigation.number("THETAC");
        d.IEPT = irrigation.number("IEPT");
        d.IOFF = irrigation.text("IOFF");
        d.IAME = irrigation.text("IAME");
        d.AIRAMT = irrigation.number("AIRAMT");
        d.EFFIRR = irrigation.number("EFFIRR");

        const DefaultsLine nitrogen(lineAt(b + 17), SimBlock::AutoNitrogen);
        d.DSOILN = nitrogen.number("DSOILN");
        d.SOILNC = nitrogen.number("SOILNC");
        d.SOILNX = nitrogen.number("SOILNX");
        d.NCODE = nitrogen.text("NCODE");
        d.NEND = nitrogen.text("NEND");

        const DefaultsLine residues(lineAt(b + 19), SimBlock::AutoResidues);
        d.RIP = residues.strictNumber("RIP");
        d.NRESDL = residues.strictNumber("NRESDL");
        d.DRESMG = residues.strictNumber("DRESMG");

        const DefaultsLine harvest(lineAt(b + 21), SimBlock::AutoHarvest);
        d.HDLAY = harvest.strictNumber("HDLAY");
        d.HLATE = QStringLiteral("-99  ");
        d.HPP = harvest.number("HPP");
        d.HRP = harvest.number("HRP");
        if (usedBuiltIn)
            *usedBuiltIn = false;
        return d;
    } catch (const DefaultsReadFailure &) {
        // The partly filled d is dropped with the try block, so no value read before the failure
        // survives.
        return builtInSimDefaults();
    }
}

namespace
{

// A defaults file as last found and read: a read of an experiment and every rendering ask for
// the defaults, and the folder is listed and the file read again only when either changed.
struct KeptFile {
    std::optional<platform::FileStamp> folder; // none: to be listed again
    QString path;                              // empty: no defaults file in the folder
    std::optional<platform::FileStamp> file;
    std::shared_ptr<const std::vector<std::string>> lines; // null until read
};

} // namespace

// Works in two steps: under the lock it refreshes the kept path and lines when a stamp differs,
// then it parses outside the lock. Only the raw lines are kept, so checkModel is asked afresh on
// each call that has a file to parse.
SimDefaults ReadSimDefaults(const QString &programFolder, ExperimentFileType type,
                            const CropModelCheck &checkModel)
{
    static std::mutex guard;
    static std::map<std::pair<QString, int>, KeptFile> kept;
    std::shared_ptr<const std::vector<std::string>> lines;
    {
        const std::lock_guard<std::mutex> lock(guard);
        // The stamp is taken before the folder is listed, so a change made during the listing
        // shows up as a different stamp on the next call. The file's stamp is likewise taken
        // before reading.
        const std::optional<platform::FileStamp> folder = platform::fileStamp(programFolder);
        KeptFile &k = kept[{programFolder, int(type)}];
        if (!folder || folder != k.folder) {
            // Clearing the whole entry also drops the kept lines, since the new listing may lead
            // to another file.
            k = KeptFile{};
            k.path = platform::findFileCaseInsensitive(programFolder, simDefaultsFileName(type));
            // A folder that cannot be looked at, or changed a moment ago, is listed again next
            // time.
            if (folder && platform::stampSettled(*folder))
                k.folder = folder;
        }
        // The absence of a file is remembered too: while the folder's stamp holds, later calls
        // return here without listing it again.
        if (k.path.isEmpty())
            return builtInSimDefaults();
        const std::optional<platform::FileStamp> file = platform::fileStamp(k.path);
        if (!file || !k.lines || file != k.file) {
            // Dropped before the read, so if it fails the next call tries again instead of using
            // old lines.
            k.lines.reset();
            auto read = std::make_shared<std::vector<std::string>>();
            if (!platform::readTextLines(k.path, *read))
                return builtInSimDefaults();
            // A file changed a moment ago could change again under the same stamp, so its lines
            // serve this call but are not kept.
            if (file && platform::stampSettled(*file)) {
                k.lines = read;
                k.file = file;
            }
            lines = std::move(read);
        } else {
            lines = k.lines;
        }
    }
    // The shared pointer held here keeps the lines alive even if another thread replaces the kept
    // entry meanwhile.
    return readSimDefaultsLines(*lines, checkModel);
}

} // namespace exptables
