#pragma once
// The experiment details of the quick-experiment program: identification, crop, cultivar,
// weather station, soil, initial water and nitrogen, and the general information. Each choice is
// one explicit step with the table writes and flags it makes; the window only shows the lists
// and hands the user's text to these steps. Save, the writer and Simulate read the state, never
// the window.
#include "quick_experiment/core/file_writer/save.h"
#include "quick_experiment/core/file_writer/state.h"

#include "formats/soil/soil_file.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace halvo::details
{

namespace text
{
inline constexpr const char *kCaption = "Experiment Details "; // 3066
inline constexpr const char *kFileKind = "Experimental File";  // 4155
inline constexpr const char *kSpecifyIdentifier = "Please Specify Experiment Identifier.";
inline constexpr const char *kPleaseSelectSoil = "Please select Soil ID."; // 3060
inline constexpr const char *kInvalidEntry = "Invalid entry.";             // 3069
inline constexpr const char *kInvalidWater = "Invalid entry";
inline constexpr const char *kInvalidNumber = "Invalid number.";
inline constexpr const char *kCultivarNotSpecified = "Culivar has not been specified."; // 4193
inline constexpr const char *kSoilNotCalculated =
    "Soil layers cannot be calculated for this soil. Select another soil.";
inline constexpr const char *kSoilDataError = "There is an error in Soil data./frmExpidentify";
} // namespace text

// What the boxes show.
struct Boxes {
    QString institute, site, number, name;
    QString crop, cultivar;
    QString stationName, stationCode;
    QString soilName, soilId;
    QString water, nitrogen;
};

struct GeneralInfo {
    QString people, address, site;
    bool operator==(const GeneralInfo &) const = default;
};

// The box checks: the message for a refused text, empty when accepted.
QString numberCheck(const QString &text);   // four digits
QString codeCheck(const QString &text);     // letters and digits
QString waterCheck(const QString &text);    // blank, or 0 to 100
QString nitrogenCheck(const QString &text); // blank, or 0 to 1000
std::optional<double> boxNumber(const QString &text);

class ExperimentDetails
{
public:
    ExperimentDetails(const QSqlDatabase &db, writer::QuickState &state,
                      const soilfile::Document *soils = nullptr);

    void setSoilDocument(const soilfile::Document *soils) { m_soils = soils; }

    // Loading: the boxes for the experiment in the tables, with the cultivar level set by what
    // the cultivar box can show and the soil layers filled for the field's soil. New empties
    // the choices and the identification.
    Boxes load();
    Boxes clearForNew();
    const Boxes &boxes() const { return m_boxes; }

    // ---- lists ----
    QStringList cropNames() const;
    QStringList cultivarList() const; // of the chosen crop
    QStringList stationNames() const;
    QStringList soilNames() const;
    QStringList soilIds(const QString &soilName) const;

    // ---- identification ----
    void setInstitute(const QString &text);
    void setSite(const QString &text);
    void setNumber(const QString &text);
    void setName(const QString &text);
    // "HALVO\XXYY9901.mzx": the file title every caption carries.
    QString title() const;
    // "Experiment Details - HALVO\XXYY9901.MZX(Experimental File)"
    QString caption(const QString &captionWithoutFile) const;
    writer::Identification identification() const;

    // ---- choices ----
    // The crop box's text changed. Refused (the message returned, the crop emptied) while the
    // identification is incomplete. A new crop empties the cultivar.
    QString cropChanged(const QString &name);
    void cultivarChanged(const QString &text);
    // A station name: its first code is stored; returns the code.
    QString stationNameChanged(const QString &name);
    void stationCodeChanged(const QString &code);
    // A soil name: its first soil ID is taken; returns the ID.
    QString soilNameChanged(const QString &name);
    // The soil ID stored and its layers read; returns a message when they cannot be.
    QString soilIdChanged(const QString &id);
    void waterChanged(const QString &text);
    void nitrogenChanged(const QString &text);
    // Rebuilds SoilData from the chosen profile; a message when the profile has no layers.
    QString FillSoilTable();

    QString cropCode() const { return m_state.cropCode; }
    QString weatherStationCode() const { return m_stationCode; }
    QStringList weatherFileCodes() const { return m_weatherFileCodes; }
    bool hasCultivar() const;

    // ---- general information ----
    GeneralInfo generalInfo() const;
    platform::Status storeGeneralInfo(const GeneralInfo &info);

private:
    void storeIdentification();
    void storeField(const char *column, const QString &value);
    // The chosen soil's texture, depth and coordinates into the field.
    void storeSoilOfField(const QString &id);
    bool identificationComplete() const;

    QSqlDatabase m_db;
    writer::QuickState &m_state;
    const soilfile::Document *m_soils;
    Boxes m_boxes;
    QString m_titleFolder;
    QString m_stationCode;
    QStringList m_weatherFileCodes;
    QString m_cultivarCrop;
    bool m_loading = false;
};

// What "changed" compares: the experiment as the writer would write it (a preview, which changes
// no table) and the details boxes. Taken after Open, New and a Save that wrote.
QByteArray changeSnapshot(const QSqlDatabase &db, writer::QuickState &state, const Boxes &boxes);

} // namespace halvo::details
