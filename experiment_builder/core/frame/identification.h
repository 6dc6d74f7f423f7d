#pragma once
// The experiment's identification as the file commands use it: the codes and name stored in
// ExpDetails, the people, address, site and plot values of GeneralInfo and PlotInfo, the path
// the experiment is saved under and the captions that show it.
#include "common/experiment_tables/expfile/loaders.h"
#include "experiment_builder/core/frame/start_command.h"

#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>

namespace ostrel::frame
{

struct Identification {
    QString INSTE, SITEE, EXPTNO, ENAME;
    QString cropCode; // two letters, any case; empty while no crop is chosen
};

// The first ExpDetails row (crop code from its CODE for crop experiments).
Identification loadIdentification(const QSqlDatabase &db, exptables::FileType type);
// Stores the identification in the first ExpDetails row (adding it when the table is empty):
// CODE is "sq", "sn" or "gs" for those file types, else the crop code lower-cased; ENAME keeps
// its first 70 characters.
platform::Status storeIdentification(const QSqlDatabase &db, const Identification &id,
                                     exptables::FileType type);

// The check Save, Save As, Close and Exit make before writing: which value is missing, in this
// order (crop for crop experiments only, institute, site, experiment number); 0 when none is.
// The result is the number of the message in the program's string table.
int missingIdentificationMessage(const Identification &id, exptables::FileType type);
inline constexpr int kSpecifyCrop = 4218;
inline constexpr int kSpecifyInstitute = 4219;
inline constexpr int kSpecifySite = 4223;
inline constexpr int kSpecifyExperiment = 4220;

// The file name the codes give, "INSTSIEX.EXT" upper-cased (extension: crop code + "X", or
// SQX, SNX, GSX). Empty unless the institute and site codes have two characters and the
// number four, all letters and digits, and a crop experiment has a two-letter crop code.
QString targetFileName(const Identification &id, exptables::FileType type);
// TargetFilePath: the folder of the open file (or, for a new file, `newFileFolder`) and the
// file name above. The folder is kept as it is; only the file name is upper-cased. Empty when
// the codes give no name or there is no folder.
QString composeTargetPath(const Identification &id, exptables::FileType type,
                          const QString &currentFilePath, const QString &newFileFolder);

// "Experimental", "Sequential", "Seasonal" as the file type's caption text number.
int fileTypeTextNumber(exptables::FileType type);
// A window caption naming the experiment: the caption without its file part, " - ", the
// target path and the file-type caption ("(Experimental)").
QString captionWithFile(const QString &caption, const QString &targetPath,
                        const QString &fileTypeCaption);

// The identification for the writer: the codes as given, the general and plot values as
// stored.
class IdentificationModel : public exptables::IdentificationSource
{
public:
    IdentificationModel(QSqlDatabase db, Identification id, exptables::FileType type);
    exptables::IdentificationValues identification() override;

private:
    QSqlDatabase m_db;
    Identification m_id;
    exptables::FileType m_type;
};

} // namespace ostrel::frame
