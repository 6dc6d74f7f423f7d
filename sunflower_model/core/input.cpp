/*
 * Fills the state for one season from the fixed-column lines of the simulation input: controls,
 * file names, management tables, soil profile and cultivar. Reading is strictly sequential, each
 * step taking the line after the last one consumed, so the order of the calls is the layout of the
 * input. For seasons after the first, MRUN then moves the dates and the weather file name forward,
 * and derived values come last. The path helpers turn stored folder fields into paths of the
 * running system.
 */
#include "sunflower_model/core/input.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/field_reader.h"
#include "sunflower_model/core/stop.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/suite_folder.h"

#include <QDir>
#include <QFileInfo>

namespace kelmar::input
{

using namespace platform::fixed;

namespace
{

const char *const InputKey = "KELMAR";

char flag(const FieldLine &l, int column)
{
    return l.a(column, column)[0];
}

} // namespace

// Each position in the array stands for one output, so callers depend on the index. Positions 8, 9
// and 11 stay empty in both naming schemes. The base name "OVERVIEW" selects the fixed names;
// another base is joined with the crop code and one letter per output.
std::array<std::string, 14> outputFileNames(const std::string &base,
                                            const std::string &experimentFile)
{
    std::array<std::string, 14> names;
    const std::string b = trimmed(fmtText(base, 8), Spaces, Ends::Right);
    if (b == "OVERVIEW") {
        names[0] = "OVERVIEW.OUT";
        names[1] = "SUMMARY.OUT";
        names[2] = "GROWTH.OUT";
        names[3] = "CARBON.OUT";
        names[4] = "WATER.OUT";
        names[5] = "NITROGEN.OUT";
        names[6] = "PHOSPHOR.OUT";
        names[7] = "PEST.OUT";
        names[10] = "OPERAT.OUT";
        names[12] = "CHEMICAL.OUT";
        names[13] = "ENVIRON.OUT";
        return names;
    }
    // The code comes from the extension of the experiment file name: base RUN1 with ABCD9901.SUX
    // gives RUN1.SUO for the first output and RUN1.SUS for the second.
    const std::string code = field(experimentFile, 10, 11);
    const std::string stem = b + "." + code;
    const char letters[14] = {'O', 'S', 'G', 'C', 'W', 'N', 'P', 'D', 0, 0, 'R', 0, 'H', 'E'};
    for (int i = 0; i < 14; ++i)
        if (letters[i])
            names[static_cast<size_t>(i)] = stem + letters[i];
    return names;
}

// A linear search for an exact match on the two-character code. An unknown code is no error: it
// returns an empty name, formatted to the same width as the others.
std::string cropNameOf(const std::string &code)
{
    static const std::pair<const char *, const char *> table[] = {
        {"BN", "DRY BEAN"},  {"PN", "PEANUT"},   {"SB", "SOYBEAN"},   {"CP", "COWPEA"},
        {"PE", "PEA"},       {"CH", "CHICKPEA"}, {"PP", "PIGEONPEA"}, {"PR", "PEPPER"},
        {"RI", "RICE"},      {"FA", "FALLOW"},   {"MZ", "MAIZE"},     {"WH", "WHEAT"},
        {"ML", "MILLET"},    {"SG", "SORGHUM"},  {"BA", "BARLEY"},    {"CS", "CASSAVA"},
        {"PT", "POTATO"},    {"TM", "TOMATO"},   {"C3", "C3-CROPS"},  {"C4", "C4-CROPS"},
        {"G0", "BAHIA"},     {"G1", "GRASS-1"},  {"G2", "GRASS-2"},   {"G3", "GRASS-3"},
        {"G4", "GRASS-4"},   {"G5", "GRASS-5"},  {"G6", "GRASS-6"},   {"G7", "GRASS-7"},
        {"G8", "GRASS-8"},   {"G9", "GRASS-9"},  {"SC", "SUGARCANE"}, {"SU", "SUNFLOWER"},
        {"PI", "PINEAPPLE"},
    };
    for (const auto &[c, name] : table)
        if (code == c)
            return fmtText(name, 10);
    return fmtText("", 10);
}

// An empty field gives an empty path, which pathOf takes as the current folder. Text with a drive
// letter or a leading backslash goes through the stored-path conversion; anything else is taken
// relative to the current directory, so DATA\WTH becomes DATA/WTH below it, matched without regard
// to case.
QString nativeFolder(const std::string &folderField)
{
    const std::string text = trimmed(folderField);
    if (text.empty())
        return {};
    // Latin-1 maps each byte to one character, so decoding cannot fail on bytes outside ASCII.
    const QString stored = QString::fromLatin1(text.c_str());
    const bool windowsForm = (stored.size() >= 2 && stored[1] == QLatin1Char(':')) ||
                             stored.startsWith(QLatin1Char('\\'));
    if (windowsForm)
        return platform::nativeFromStored(stored, platform::driveRoot());
    QString native = stored;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return platform::resolvePathCaseInsensitive(QDir::current().absoluteFilePath(native));
}

QString pathOf(const std::string &folderField, const std::string &name)
{
    const QString fileName = QString::fromLatin1(trimmed(name).c_str());
    const QString folder = nativeFolder(folderField);
    if (folder.isEmpty())
        return platform::pathInFolder(QDir::currentPath(), fileName);
    return platform::pathInFolder(folder, fileName);
}

// The trailing numbers count the consumed lines; adding or dropping one src.next() shifts every
// field after it. Tables are read by callbacks that parse one row each, and the lists are cleared
// first because the same state may still hold the rows of an earlier season.
void ReadSimulationInput(const std::vector<std::string> &lines, const std::string &fileName,
                         State &s)
{
    FieldSource src(lines, fileName, InputKey);
    auto &id = s.id;
    auto &c = s.controls;
    auto &m = s.management;
    auto &soil = s.soil;

    FieldLine l = src.next(); // 1
    id.inputHeaderNumber = l.i(56, 60, "header number");
    src.next(); // 2
    id.modelName = src.next().a(16, 23);
    id.experimentFileName = src.next().a(16, 27);
    id.aFileName = src.next().a(16, 27);
    id.tFileName = src.next().a(16, 27);
    l = src.next(); // 7
    id.speciesFileName = l.a(16, 27);
    id.speciesFolder = l.a(29, 108);
    src.next();     // 8
    src.next();     // 9
    l = src.next(); // 10
    id.pestFileName = l.a(16, 27);
    id.pestFolder = l.a(29, 108);
    src.next();     // 11
    l = src.next(); // 12
    id.weatherFileName = l.a(16, 27);
    id.weatherFolder = l.a(29, 108);
    id.outputBaseName = src.next().a(16, 23);
    // Needs the experiment file name from the fourth line, so it cannot move above that read.
    id.outputFileNames = outputFileNames(id.outputBaseName, id.experimentFileName);
    src.next();     // 14
    l = src.next(); // 15
    c.NYERS = l.i(19, 20, "NYERS");
    // The result is dropped. Here and below, such calls parse the field without storing it.
    l.i(23, 26, "NREPS");
    c.SDATE = dates::completeDate(l.date(34, 38, "SDATE"));
    c.RSEED = l.i(40, 44, "RSEED");
    l = src.next(); // 16
    // The pointers tie each option to its column: the flags stand six columns apart from column
    // 20, so the order in the array is the order in the line. WATER is in column 20, NITRO in 26
    // and TILL in 62. The three arrays after it work the same way, the last one from column 44.
    char *options[] = {&c.WATER, &c.NITRO, &c.SYMBI, &c.PHOSP,
                       &c.POTAS, &c.DISES, &c.CHEM,  &c.TILL};
    for (int k = 0; k < 8; ++k)
        *options[k] = flag(l, 20 + 6 * k);
    l = src.next(); // 17
    char *methods[] = {&c.WTHER, &c.INCON, &c.LIGHT, &c.EVAPO, &c.INFIL, &c.PHOTO, &c.HYDRO};
    for (int k = 0; k < 7; ++k)
        *methods[k] = flag(l, 20 + 6 * k);
    l = src.next(); // 18
    char *mgmt[] = {&c.PLANT, &c.IRRIG, &c.FERTI, &c.RESID, &c.HARVS};
    for (int k = 0; k < 5; ++k)
        *mgmt[k] = flag(l, 20 + 6 * k);
    l = src.next(); // 19
    c.FNAME = flag(l, 20);
    c.OVVEW = flag(l, 26);
    c.SUMRY = flag(l, 32);
    c.FROPT = l.i(37, 38, "FROPT");
    char *outs[] = {&c.GROUT, &c.CAOUT, &c.WAOUT, &c.NIOUT, &c.MIOUT,
                    &c.DIOUT, &c.VBOSE, &c.CHOUT, &c.OPOUT};
    for (int k = 0; k < 9; ++k)
        *outs[k] = flag(l, 44 + 6 * k);
    src.next();     // 20
    l = src.next(); // 21
    m.PFRST = dates::completeDayOrDate(l.i(16, 20, "PFRST"));
    m.PLAST = dates::completeDayOrDate(l.i(22, 26, "PLAST"));
    m.PH2OL = l.f(28, 32, 0, "PH2OL");
    m.PH2OU = l.f(34, 38, 0, "PH2OU");
    m.PH2OD = l.f(40, 44, 0, "PH2OD");
    m.PSTMX = l.f(46, 50, 0, "PSTMX");
    m.PSTMN = l.f(52, 56, 0, "PSTMN");
    l = src.next(); // 22
    m.IMDEP = l.f(16, 20, 0, "IMDEP");
    m.ITHRL = l.f(22, 26, 0, "ITHRL");
    l.f(28, 32, 0, "ITHRU");
    m.IMETH = l.a(40, 44);
    m.IRAMT = l.f(46, 50, 1, "IRAMT");
    m.IREFF = l.f(52, 56, 3, "IREFF");
    l = src.next(); // 23
    m.NMDEP = l.f(16, 20, 0, "NMDEP");
    m.NMTHR = l.f(22, 26, 0, "NMTHR");
    m.NAMNT = l.f(28, 32, 0, "NAMNT");
    m.NCODE = l.a(34, 38);
    l = src.next(); // 24
    l.f(16, 20, 0, "RIPCN");
    m.RTIME = l.i(22, 26, "RTIME");
    m.RIDEP = l.f(28, 32, 0, "RIDEP");
    l = src.next(); // 25
    m.HFRST = l.i(16, 20, "HFRST");
    m.HLAST = dates::completeDate(l.i(22, 26, "HLAST"));
    m.HPCNP = l.f(28, 32, 0, "HPCNP");
    m.HPCNR = l.f(34, 38, 0, "HPCNR");
    src.next();     // 26
    l = src.next(); // 27
    id.experimentName = l.a(4, 11);
    id.experimentCropCode = l.a(13, 14);
    id.experimentTitle = l.a(16, 75);
    src.next();     // 28
    l = src.next(); // 29
    id.TN = l.i(1, 3, "TN");
    id.R = l.i(4, 4, "R");
    id.O = l.i(6, 6, "O");
    id.C = l.i(8, 8, "C");
    id.TNAM = l.a(10, 34);
    src.next();     // 30
    l = src.next(); // 31
    id.CR = l.a(4, 5);
    id.INGENO = l.a(7, 12);
    id.CNAME = l.a(14, 29);
    src.next();     // 32
    l = src.next(); // 33
    id.ID_FIELD = l.a(4, 11);
    src.next();     // 34 coordinates, not used
    src.next();     // 35
    l = src.next(); // 36
    m.ICDAT = dates::completeDate(l.date(10, 14, "ICDAT"));
    m.ICRT = l.f(16, 20, 0, "ICRT");
    m.ICRN = l.f(28, 32, 2, "ICRN");
    m.ICRE = l.f(34, 38, 2, "ICRE");
    m.ICWD = l.f(40, 44, 1, "ICWD");
    m.ICRES = l.f(46, 50, 0, "ICRES");
    m.ICREN = l.f(52, 56, 2, "ICREN");
    m.ICRIP = l.f(64, 68, 0, "ICRIP");
    m.ICRID = l.f(70, 74, 0, "ICRID");

    // 1. Initial soil layers.
    soil.initialWater.fill(0);
    // Layers without a row in the table keep 0, so these fills must come before it is read.
    soil.initialNH4.fill(0);
    soil.initialNO3.fill(0);
    {
        int n = 0;
        src.table(20, "initial soil layers", [&](const FieldLine &row) {
            row.f(4, 8, 0, "ICBL");
            const double sw = row.f(10, 14, 3, "SH2O");
            const double nh4 = row.f(16, 20, 1, "SNH4");
            const double no3 = row.f(22, 26, 1, "SNO3");
            if (n >= MaxLayers)
                return true; // the table refuses the extra row
            soil.initialWater[static_cast<size_t>(n)] = sw;
            soil.initialNH4[static_cast<size_t>(n)] = nh4;
            soil.initialNO3[static_cast<size_t>(n)] = no3;
            ++n;
            return true;
        });
    }
    // 2. Planting (its header ended the table above).
    l = src.next();
    // Kept because l is reused by later sections, while the PPOE check that reports this line
    // comes only after the cultivar.
    const int plantingLine = l.lineNumber();
    s.PDATE = dates::completeDate(l.date(4, 8, "PDATE"));
    m.PPOP = l.f(16, 20, 1, "PPOP");
    m.PPOE = l.f(22, 26, 1, "PPOE");
    m.PLME = l.a(32, 32);
    l.f(40, 44, 0, "PLRS");
    l.f(46, 50, 0, "PLRD");
    m.PLDP = l.f(52, 56, 1, "PLDP");
    // 3. Irrigation line.
    src.next();
    l = src.next();
    // These four stay local for now; near the end they replace the automatic irrigation settings,
    // but only for IRRIG 'R' or 'D' and only where positive.
    const double EFIR = l.f(4, 8, 3, "EFIR");
    const double IDEP = l.f(10, 14, 0, "IDEP");
    const double ITHR = l.f(16, 20, 0, "ITHR");
    const double IAMT = l.f(40, 44, 1, "IAMT");
    // 4. Irrigation table.
    m.irrigationDates.clear();
    m.irrigationAmounts.clear();
    m.irrigationOps.clear();
    m.floodDates.clear();
    // With 'D' the date field holds days after planting, a count that must not be completed to a
    // calendar date. Fertiliser, residue and harvest rows follow the same rule with their own
    // option.
    const bool daysAfterPlanting = c.IRRIG == 'D';
    src.table(150, "irrigation", [&](const FieldLine &row) {
        int date = row.i(4, 8, "IDATE");
        const int op = row.i(14, 14, "IROP");
        const double value = row.f(16, 20, 0, "IRVAL");
        if (!daysAfterPlanting)
            date = dates::completeDate(date);
        // Operations up to 5 fill three lists that run in parallel, one entry in each per row.
        // Operation 7 keeps only its date, in floodDates, and its value is dropped. Rows with
        // other codes, such as 6 or 8, are parsed but not stored.
        if (op <= 5) {
            m.irrigationDates.push_back(date);
            m.irrigationAmounts.push_back(value);
            m.irrigationOps.push_back(op);
        } else if (op == 7) {
            m.floodDates.push_back(date);
        }
        return true;
    });
    // Counts the entries of the parallel lists only, so flood rows are not included.
    m.irrigationEventCount = static_cast<int>(m.irrigationDates.size());
    // 5. Fertiliser.
    m.fertilisers.clear();
    src.table(25, "fertiliser", [&](const FieldLine &row) {
        Management::Fertiliser f;
        f.date = row.i(4, 8, "FDATE");
        f.materialNumber = row.i(13, 14, "FMCD");
        f.FDEP = row.f(22, 26, 0, "FDEP");
        f.FAMN = row.f(28, 32, 0, "FAMN");
        if (c.FERTI != 'D')
            f.date = dates::completeDate(f.date);
        f.FACD = row.a(16, 20);
        m.fertilisers.push_back(f);
        return true;
    });
    // 6. Residues.
    m.residues.clear();
    src.table(10, "residue", [&](const FieldLine &row) {
        Management::Residue r;
        r.date = row.i(4, 8, "RDATE");
        r.RAMT = row.f(16, 20, 0, "RAMT");
        r.RESN = row.f(22, 26, 2, "RESN");
        r.RINP = row.f(40, 44, 0, "RINP");
        r.RDEP = row.f(46, 50, 0, "RDEP");
        if (c.RESID != 'D')
            r.date = dates::completeDate(r.date);
        r.RCOD = row.a(10, 14);
        // Forces the prefix and keeps the rest of the code: IB001 becomes RE001.
        if (r.RCOD.substr(0, 2) != "RE")
            r.RCOD = "RE" + r.RCOD.substr(2);
        r.RMET = row.a(52, 56);
        m.residues.push_back(r);
        return true;
    });
    // 7. Chemicals.
    m.chemicals.clear();
    src.table(10, "chemical", [&](const FieldLine &row) {
        Management::Chemical ch;
        ch.date = row.i(4, 8, "CDATE");
        ch.CHAMT = row.f(16, 20, 0, "CHAMT");
        // Completed whatever the CHEM option is: chemical rows, like tillage rows, have no
        // days-after-planting form here.
        ch.date = dates::completeDate(ch.date);
        ch.CHCOD = row.a(10, 14);
        ch.CHME = row.a(22, 26);
        m.chemicals.push_back(ch);
        return true;
    });
    // 8. Tillage.
    m.tillages.clear();
    src.table(10, "tillage", [&](const FieldLine &row) {
        Management::Tillage t;
        t.date = row.i(4, 8, "TDATE");
        row.f(16, 20, 0, "TDEP");
        t.date = dates::completeDate(t.date);
        t.TIMPL = row.a(10, 14);
        m.tillages.push_back(t);
        return true;
    });
    // 9. Environment modifications.
    m.modifications.clear();
    src.table(10, "environment modification", [&](const FieldLine &row) {
        ModificationEntry e;
        e.date = dates::completeDate(row.i(4, 8, "ODATE"));
        static const char *const names[] = {"EDAY",  "ERAD", "EMAX", "EMIN",
                                            "ERAIN", "ECO2", "EDEW", "EWIND"};
        for (int k = 0; k < 8; ++k) {
            // Each variable takes six columns: the operator, a four-column value and a gap. The
            // first has its operator in column 10 and its value in 11-14, the last in 52 and
            // 53-56.
            const int col = 10 + 6 * k;
            e.op[static_cast<size_t>(k)] = row.a(col, col)[0];
            // A variable without an operator is not modified: its value is not read, so a row
            // may end after the last variable it modifies.
            if (e.op[static_cast<size_t>(k)] == ' ')
                continue;
            e.value[static_cast<size_t>(k)] =
                row.f(col + 1, col + 4, k == 5 ? 0 : 1, names[static_cast<size_t>(k)]);
        }
        m.modifications.push_back(e);
        return true;
    });
    // 10. Harvest.
    m.harvests.clear();
    src.table(3, "harvest", [&](const FieldLine &row) {
        Management::Harvest h;
        h.date = row.i(4, 8, "HDATE");
        h.stage = row.i(13, 14, "HSTG");
        h.HPC = row.f(28, 32, 0, "HPC");
        h.HBPC = row.f(34, 38, 0, "HBPC");
        if (c.HARVS != 'D')
            h.date = dates::completeDate(h.date);
        // The fifth character of the field, column 20 of the row.
        h.HCOM = row.a(16, 20)[4];
        m.harvests.push_back(h);
        return true;
    });
    // 11-13. Soil profile, site and surface lines.
    src.next();
    src.next();
    l = src.next();
    soil.SALB = l.f(8, 12, 2, "SALB");
    soil.SLU1 = l.f(14, 18, 1, "SLU1");
    soil.SLDR = l.f(20, 24, 2, "SLDR");
    soil.SLRO = l.f(26, 30, 0, "SLRO");
    soil.SLNF = l.f(32, 36, 2, "SLNF");
    soil.SLPF = l.f(38, 42, 2, "SLPF");
    // 14. Soil layers.
    soil.layerCount = 0;
    // Lets a first layer with depth 0 pass the comparisons below.
    double previous = -1;
    while (true) {
        l = src.next();
        double slb = 0;
        // The list has no count: it ends at the first line whose depth is not a number or is
        // smaller than the last one. After 5, 15, 30 a line with 5 ends it, whereas a second 30 is
        // an error.
        if (!l.tryF(2, 6, 0, slb) || slb < previous)
            break; // the line that ends the list is consumed
        if (slb == previous)
            l.fail(FileLayer::BadValue, "SLB", 2, 6, "does not increase");
        const auto i = static_cast<size_t>(soil.layerCount);
        soil.depth[i] = slb;
        soil.LL[i] = l.f(14, 18, 3, "SLLL");
        soil.DUL[i] = l.f(20, 24, 3, "SDUL");
        soil.SAT[i] = l.f(26, 30, 3, "SSAT");
        soil.SRGF[i] = l.f(32, 36, 3, "SRGF");
        soil.SKS[i] = l.f(38, 42, 1, "SSKS");
        soil.BD[i] = l.f(44, 48, 2, "SBDM");
        soil.OC[i] = l.f(50, 54, 2, "SLOC");
        soil.NI[i] = l.f(74, 78, 2, "SLNI");
        soil.PH[i] = l.f(80, 84, 1, "SLHW");
        soil.ADC[i] = l.f(98, 102, 1, "SADC");
        // Written as a negated condition so that a value that is not a number, for which each
        // comparison is false, is refused too.
        if (!(soil.LL[i] < soil.DUL[i] && soil.DUL[i] < soil.SAT[i]))
            l.fail(FileLayer::BadValue, "SLLL/SDUL/SSAT", 14, 30, "needs SLLL < SDUL < SSAT");
        previous = slb;
        // Stops before the arrays overflow. One more line is dropped because the other exit also
        // consumes the line that ends the list; both leave the reader at the same place.
        if (++soil.layerCount == MaxLayers) {
            src.next(); // read and discarded
            break;
        }
    }
    if (soil.layerCount == 0)
        l.fail(FileLayer::BadValue, "SLB", 2, 6, "no soil layer");
    // 15. Second layer table.
    for (int k = 0; k < soil.layerCount; ++k) {
        // Goes through the second table only to get past it: the depth is tested but nothing is
        // stored. There is at most one line per layer of the first table.
        l = src.next();
        double slb;
        if (!l.tryF(2, 6, 0, slb)) {
            // A shorter table ends at a line that belongs to the next section. It is put back, so
            // the cultivar part finds its header whether this loop ended early or ran through.
            src.unread();
            break;
        }
    }
    // 16. Cultivar.
    if (id.CR != "FA") {
        src.next();
        if (id.CR == "SU") {
            l = src.next();
            // Replaces the cultivar code read earlier from the treatment part, so for sunflower
            // the code in the cultivar line is the one that counts.
            id.INGENO = l.a(1, 6);
            id.cultivar[0] = l.f(32, 36, 1, "P1");
            id.cultivar[1] = l.f(38, 42, 2, "P2");
            id.cultivar[2] = l.f(44, 48, 1, "P5");
            id.cultivar[3] = l.f(50, 54, 0, "G2");
            id.cultivar[4] = l.f(56, 60, 2, "G3");
            id.cultivar[5] = l.f(62, 66, 0, "O1");
        }
    }
    // Checked for sunflower only; other crops pass with a zero or negative density.
    if (id.CR == "SU" && m.PPOE <= 0)
        raiseStop(InputKey, FileLayer::BadValue, fileName, plantingLine,
                  "Field PPOE (plants per m2 at emergence) must be above 0");

    // The lines hold the dates of the first season and have just been read anew, so the shift
    // always starts from the originals and does not build up. It must follow the tables, whose
    // dates it changes.
    if (s.run.seasonCounter > 1)
        MRUN(s);

    // Derived values.
    if (m.NAMNT > 0) {
        int code = 0;
        // The number is in the last two characters of the code: FE005 gives 5. If they do not read
        // as an integer, NCODENumber keeps its earlier value.
        if (readInt(columns(m.NCODE, 4, 5), code))
            m.NCODENumber = code;
    }
    if (c.IRRIG == 'R' || c.IRRIG == 'D') {
        // Zero or less means not given, and the value from the automatic management lines stays.
        if (EFIR > 0)
            m.IREFF = EFIR;
        if (ITHR > 0)
            m.ITHRL = ITHR;
        if (IDEP > 0)
            m.IMDEP = IDEP;
        if (IAMT > 0)
            m.IRAMT = IAMT;
    }
    // Depths are lower boundaries measured from the surface: 5, 15, 30 give thicknesses 5, 10, 15
    // and a profile depth of 30. The check for at least one layer above keeps the last index from
    // wrapping below 0.
    soil.thickness[0] = soil.depth[0];
    for (int k = 1; k < soil.layerCount; ++k)
        soil.thickness[static_cast<size_t>(k)] =
            soil.depth[static_cast<size_t>(k)] - soil.depth[static_cast<size_t>(k - 1)];
    soil.profileDepth = soil.depth[static_cast<size_t>(soil.layerCount - 1)];
    s.water.waterTableDepth = m.ICWD;
    // Without harvest rows the percentages come from the automatic harvest line; otherwise only
    // the first row counts, even if there are more.
    if (m.harvests.empty()) {
        m.HPC = m.HPCNP;
        m.HBPC = m.HPCNR;
    } else {
        m.HPC = m.harvests[0].HPC;
        m.HBPC = m.harvests[0].HBPC;
    }
    id.cropName = cropNameOf(id.CR);
}

// Moves the season k years on, where k is the number of seasons since the first: season 3 gives k
// = 2. The run number also rises, which matters to WGEN, as modes 'Q' and 'F' set the seeds only
// in run 1.
void MRUN(State &s)
{
    const int k = s.run.seasonCounter - 1;
    s.run.runNumber += 1;
    auto &c = s.controls;
    auto &name = s.id.weatherFileName;
    // Applies only to names with a two-digit year in characters 5-6 followed by 01. With k = 2,
    // ABCD9901.WTH becomes ABCD0101.WTH, since (99 + 2) % 100 is 1; the century is not kept in the
    // name. Other names stay as they are and are not checked here.
    if ((c.WTHER == 'M' || c.WTHER == 'G') && name.size() >= 8 && name.substr(6, 2) == "01") {
        int year = 0;
        if (readInt(name.substr(4, 2), year)) {
            const int shifted = (year + k) % 100;
            name[4] = static_cast<char>('0' + shifted / 10);
            name[5] = static_cast<char>('0' + shifted % 10);
        }
        // Stops at once if the file for the shifted year does not exist.
        if (!QFileInfo::exists(pathOf(s.id.weatherFolder, name)))
            raiseStop("MRUN", 1, name, 0);
    }
    // Dates hold the year above the last three digits, so 1000 is one year: 1999120 with k = 2
    // becomes 2001120. Values below 1000 carry no year, such as an empty 0 or a plain day number,
    // and stay unchanged.
    auto shift = [k](int &date) {
        if (date >= 1000)
            date += 1000 * k;
    };
    shift(c.SDATE);
    shift(s.PDATE);
    shift(s.management.ICDAT);
    auto &m = s.management;
    // Rows given in days after planting move with the planting date, which is already shifted, so
    // they are left alone. Fertiliser, residue and harvest rows are treated alike.
    if (c.IRRIG != 'D')
        for (auto &d : m.irrigationDates)
            shift(d);
    if (c.FERTI != 'D')
        for (auto &f : m.fertilisers)
            shift(f.date);
    if (c.RESID != 'D')
        for (auto &r : m.residues)
            shift(r.date);
    if (c.HARVS != 'D')
        for (auto &h : m.harvests)
            shift(h.date);
    // Tillage and chemical dates are always calendar dates, so the only case left out is the
    // option 'N'.
    if (c.TILL != 'N')
        for (auto &t : m.tillages)
            shift(t.date);
    if (c.CHEM != 'N')
        for (auto &ch : m.chemicals)
            shift(ch.date);
    shift(m.HLAST);
    shift(m.PFRST);
    shift(m.PLAST);
}

} // namespace kelmar::input
