#pragma once
// Soil files (.SOL) as bytes and as a document: title, file notes, profiles with their site and
// surface values, layers, chemical values and notes. No database, no widgets: every program of
// the suite that reads or writes soil files does it through this one library.
#include "formats/soil/layout.h"
#include "platform/notice.h"
#include "platform/row_rule.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace soilfile
{

// A missing value is nullopt; the file writes it in the field's missing form.
using Number = std::optional<double>;
using Text = std::optional<QString>;

struct Layer {
    Number slb;
    Text slmh;
    std::array<Number, layout::kLayerFields.size()> physical{};    // SLLL .. SADC
    std::array<Number, layout::kChemicalFields.size()> chemical{}; // SLPX .. SLCA
    int line = 0; // line of the file it was read from

    // Value by column name (layout names, any case); nullptr when the layer has no such
    // column.
    Number *value(std::string_view column);
    const Number *value(std::string_view column) const;
    bool hasChemical() const;
    bool operator==(const Layer &o) const
    {
        return slb == o.slb && slmh == o.slmh && physical == o.physical && chemical == o.chemical;
    }
};

struct Profile {
    QString id; // columns 2-11, without trailing blanks
    Text source, texture;
    Number depth;
    Text description; // as the file shows it, with parentheses
    Text site, country;
    Number lat, lon;
    Text family;
    Text scom;
    Number salb, slu1, sldr, slro, slnf, slpf;
    Text smhb, smpx, smke;
    std::vector<Layer> layers;
    QStringList notes; // note texts after the "!"
    int line = 0;      // line of its profile line, when read

    bool operator==(const Profile &o) const;
};

struct Document {
    Text title; // the first line; "*SOILS" is written when there is none
    QStringList fileNotes;
    std::vector<Profile> profiles;

    // The profile whose identifier equals id ignoring case; nullptr when none.
    const Profile *profile(const QString &id) const;
};

// What a read found: the document and the lines it could not place or had to leave out, each
// a warning naming the file and line.
struct ReadResult {
    Document document;
    platform::Notices warnings;
    // What the document lacks of the file, one entry a line or field, each "line N: what"
    // (a profile, layer or line left out, a value left missing): what a save over the file
    // would drop. Empty when the file read whole.
    QStringList notRead;
};

// Reads a soil file's bytes. fileName only names the file in the warnings.
ReadResult readSoilBytes(const QByteArray &bytes, const QString &fileName = {});
// The same read handing each profile to sink as soon as its lines are read, in file order,
// instead of keeping it in the document, whose profiles stay empty: a large file is then never
// held whole as profiles. The read ends early, without the profiles after it, when sink
// returns false.
using ProfileSink = std::function<bool(Profile &&profile)>;
ReadResult readSoilBytes(const QByteArray &bytes, const QString &fileName, const ProfileSink &sink);
// Reads a file; a failure to open or read it is the returned status.
platform::Status readSoilFile(const QString &path, ReadResult &result);

// Writes the document as the file's bytes (CRLF line ends). Refuses, naming profile, layer and
// column, a value that cannot fit its columns, and a document that holds one identifier twice.
platform::Status writeSoilBytes(const Document &document, QByteArray &bytes);
// Writes the document to path atomically: the old file stays until the new one is complete.
platform::Status writeSoilFile(const QString &path, const Document &document);

// The caption the writer gives a profile: its description, " (", its identifier, ")".
QString profileCaption(const Profile &profile);

// One layer line read by the layout's columns; a blank field takes its blank value (-99). A
// field that is no number, a line cut short inside a field and a line that ends before one of
// the first `namedFields` values (those its heading names) leave the value missing (-99) and,
// given a report, are named there with lineNumber and the column.
Layer readLayerLine(std::string_view line, platform::rows::Report *faults = nullptr,
                    int lineNumber = 0, size_t namedFields = layout::kLayerFields.size());

// One text column of a line (1-based, inclusive), without blanks at both ends; shorter lines
// give what they hold.
std::string textColumns(std::string_view line, int first, int last);

} // namespace soilfile
