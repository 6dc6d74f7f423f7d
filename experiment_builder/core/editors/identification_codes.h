#pragma once
// The identification editor's rules without its window: the experiment code made of year and
// number and split back, the checks of the code and plot boxes, the crops offered, and the
// general and plot rows stored when the editor closes.
#include "experiment_builder/core/frame/start_command.h"
#include "platform/status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace ostrel::editors
{

// The four-character experiment code: the year's last two digits and the number, "0n" for one
// character, "00" for a blank number. A year that is not four characters leaves `current`.
QString composeExperimentCode(const QString &year, const QString &number, const QString &current);

struct YearAndNumber {
    QString year;   // four digits, by the suite's two-digit-year rule
    QString number; // without leading zeros
};
// The inverse of composeExperimentCode.
YearAndNumber splitExperimentCode(const QString &code);

// The checks on leaving a box: the message to show, or an empty text when the entry stands.
// Codes: blank or two letters and digits ("Institude Code should be two characters." /
// "Site Code should be two characters.").
QString checkCode(const QString &text, bool institute);
// Year: blank, or four digits from 1910 to 3000 whose two-digit form reads back as the same
// year ("Year is incorrect."); one to three characters: "Enter a four digit year.".
QString checkYear(const QString &text);
// Number: blank or a whole number from 0 to 99 ("Invalid entry.").
QString checkNumber(const QString &text);
// Plot values: blank or -99 pass; else the whole text must be a number from 0 to `maximum`
// ("Invalid entry.").
QString checkPlotValue(const QString &text, double maximum);

// The ten plot boxes in their file order: PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO,
// HLEN, HARM; the largest value each numeric one takes (0: a text box).
inline constexpr std::array<const char *, 10> kPlotColumns{
    "PAREA", "PRNO", "PLEN", "PLDR", "PLSP", "PLAY", "HAREA", "HRNO", "HLEN", "HARM"};
inline constexpr std::array<double, 10> kPlotMaximum{99999, 32767, 9999,  32767, 32767,
                                                     0,     9999,  32767, 99999, 0};

struct GeneralAndPlot {
    QString people, address, site;
    std::array<QString, 10> plot;
    bool operator==(const GeneralAndPlot &) const = default;
};
GeneralAndPlot loadGeneralAndPlot(const QSqlDatabase &db);
// Stores the first rows of GeneralInfo and PlotInfo (adding them when missing), in one
// transaction. A numeric plot box that holds no number stores Null.
platform::Status storeGeneralAndPlot(const QSqlDatabase &db, const GeneralAndPlot &values);

struct CropChoice {
    QString name, code, folder;
};
// The crops of CropLookup that the code tables list as "Crop and Weed Species", by name.
QList<CropChoice> cropChoices(const QSqlDatabase &db);

// The folder a new file of this type is saved in: the crop's folder for crop experiments,
// else "Sequence", "Seasonal" or "Spatial", below the suite folder.
QString newFileFolder(const QString &suiteFolder, exptables::FileType type,
                      const QString &cropFolder);

} // namespace ostrel::editors
