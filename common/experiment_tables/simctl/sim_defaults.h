#pragma once
// Default simulation controls of a file type: one complete simulation-control level (five
// control blocks and five automatic-management blocks). They stand in wherever a file or a user
// gives no value: blank fields of the block readers, whole rows of a line that cannot be read,
// missing values when the experiment file is written, and the controls of a new experiment.
#include <QString>
#include <QVariant>
#include <functional>
#include <span>

namespace exptables
{

// The four kinds of experiment file; each has its own defaults file.
enum class ExperimentFileType { Experimental, Sequence, Seasonal, Spatial };

struct SimDefaults {
    // GENERAL
    int NYRS = 1;
    int NREPSQ = 1;
    QString ISIMI = QStringLiteral("S");
    QString YRSIM = QStringLiteral("-99");
    float RSEED = 2150;
    QString TITSIM = QStringLiteral("Default Simulation Control.");
    QString Crop_Model;
    // OPTIONS
    QString ISWWAT = QStringLiteral("Y"), ISWNIT = QStringLiteral("Y"),
            ISWSYM = QStringLiteral("Y");
    QString ISWPHO = QStringLiteral("N"), ISWPOT = QStringLiteral("N"),
            ISWDIS = QStringLiteral("N");
    QString ISCHEM = QStringLiteral("N"), ISTILL = QStringLiteral("N"), ISCO2 = QStringLiteral("W");
    // METHODS
    QString MEWTH = QStringLiteral("M"), MESIC = QStringLiteral("M"), MELI = QStringLiteral("E");
    QString MEEVP = QStringLiteral("R"), MEINF = QStringLiteral("S"), MEPHO = QStringLiteral("C");
    QString HYDRO = QStringLiteral("R");
    int NSWIT = 1;
    QString MESOM = QStringLiteral("G"), MESEV = QStringLiteral("S"), MESOL = QStringLiteral("2");
    // MANAGEMENT
    QString IPLTI = QStringLiteral("R"), IIRRI = QStringLiteral("R"), IFERI = QStringLiteral("R");
    QString IRESI = QStringLiteral("N"), IHARI = QStringLiteral("M");
    // OUTPUTS
    QString IOX = QStringLiteral("N"), IDETO = QStringLiteral("Y"), IDETS = QStringLiteral("Y");
    int FROP = 1;
    QString IDETG = QStringLiteral("Y"), IDETC = QStringLiteral("N"), IDETW = QStringLiteral("Y");
    QString IDETN = QStringLiteral("Y"), IDETP = QStringLiteral("Y"), IDETD = QStringLiteral("N");
    QString VBOSE = QStringLiteral("Y"), CHOUT = QStringLiteral("N"), OPOUT = QStringLiteral("Y");
    // PLANTING
    QString PWDINF = QStringLiteral("-99  "), PWDINL = QStringLiteral("-99  ");
    float SWPLTL = 40, SWPLTH = 100, SWPLTD = 30, PTX = 40, PTTN = 10;
    // IRRIGATION
    float DSOIL = 30, THETAC = 50, IEPT = 100;
    QString IOFF = QStringLiteral("GS000"), IAME = QStringLiteral("IR001");
    float AIRAMT = 10, EFFIRR = 1;
    // NITROGEN
    float DSOILN = 30, SOILNC = 50, SOILNX = 25;
    QString NCODE = QStringLiteral("FE001"), NEND = QStringLiteral("GS000");
    // RESIDUES
    float RIP = 100, NRESDL = 1, DRESMG = 20;
    // HARVEST
    float HDLAY = 0;
    QString HLATE = QStringLiteral("-99  ");
    float HPP = 100, HRP = 0;

    // The member named after a table column (any letter case), as a value: int, float or text.
    // An invalid QVariant for a column without a member (LNSIM, the block titles).
    QVariant value(const QString &column) const;
    // Names of all 71 members, in block order.
    static std::span<const char *const> memberNames();

    bool operator==(const SimDefaults &) const = default;
};

// The built-in values, used when no defaults file can be read.
SimDefaults builtInSimDefaults();

// "Simulate.def", "Simulate_Sequence.def", "Simulate_Seasonal.def" or "Simulate_Spatial.def".
QString simDefaultsFileName(ExperimentFileType type);

// Looks a crop-model code up among the known crop models: the code when known, else "".
using CropModelCheck = std::function<QString(const QString &code)>;

// Reads the defaults of a file type from its defaults file in the program's folder. Any failure
// (missing file, no "*SIM" line, more than 30 lines, a block that does not fit in them, a strict
// number that is blank or not a number) gives the built-in values for all members, silently:
// the defaults file is optional data beside the program.
SimDefaults ReadSimDefaults(const QString &programFolder, ExperimentFileType type,
                            const CropModelCheck &checkModel);

// The same from lines already read (for a file given by path, or tests).
SimDefaults readSimDefaultsLines(std::span<const std::string> lines,
                                 const CropModelCheck &checkModel, bool *usedBuiltIn = nullptr);

} // namespace exptables
