#include "formats/soil/soil_file.h"

#include "platform/fixed_format.h"
#include "platform/rounding.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace soilfile
{

using namespace layout;

namespace
{

// An empty text is an empty string, never a null one (which the database would store as Null),
// also where the view points nowhere.
QString latin1(std::string_view s)
{
    return QString::fromLatin1(s.empty() ? "" : s.data(), qsizetype(s.size()));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (platform::fixed::upper(a[i]) != platform::fixed::upper(b[i]))
            return false;
    return true;
}

bool startsWith(std::string_view line, std::string_view start)
{
    return line.substr(0, start.size()) == start;
}

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view rawColumns(std::string_view line, int first, int last)
{
    // A field before column 1 is none, not the line's first columns.
    return first < 1 ? std::string_view() : platform::fixed::columns(line, first, last);
}

bool isTitleLine(std::string_view line)
{
    return equalsIgnoringCase(line.substr(0, kTitleStart.size()), kTitleStart);
}

bool isLayerHeader(std::string_view line)
{
    return startsWith(line, kLayerHeaderStart) || startsWith(line, kLayerHeaderNarrowStart);
}

bool isChemicalHeader(std::string_view line)
{
    return startsWith(line, kChemicalHeaderStart);
}

// The columns of a line without blanks at both ends, where they lie.
std::string_view trimmedColumns(std::string_view line, int first, int last)
{
    return platform::fixed::trimmedView(rawColumns(line, first, last), platform::fixed::Spaces);
}

// The first character of a line; none for an empty one.
char lead(std::string_view line)
{
    return line.empty() ? '\0' : line[0];
}

// The missing text most text fields hold: one string shared by all of them, where a fresh copy
// per field was much of the cost of reading a layer.
const QString &missingText()
{
    static const QString text = QStringLiteral("-99");
    return text;
}

QString fieldText(std::string_view t)
{
    return t == kMissing ? missingText() : latin1(t);
}

// A field's text; the blank form when the columns hold nothing.
Text readText(std::string_view line, int first, int last, const QString &blank = QString())
{
    const std::string_view t = trimmedColumns(line, first, last);
    if (t.empty())
        return blank;
    return fieldText(t);
}

// Where a number field's faults go: the read's report and the line the field stands on. No
// report: the field is still left missing, only nobody hears of it.
struct FaultPlace {
    platform::rows::Report *report = nullptr;
    int line = 0;
};

// A number field by the suite's one row rule: a blank field takes its blank value; a field that
// is no number ("abc", "1.5x", "1 5") is named with its line and column and left missing, never
// read as 0 or as the digits it begins with.
Number readNumberField(std::string_view line, int first, int last, Number blank,
                       std::string_view name, const FaultPlace &place)
{
    const std::string_view field = rawColumns(line, first, last);
    double value = 0;
    switch (platform::rows::number(field, value)) {
    case platform::rows::Field::Blank:
        return blank;
    case platform::rows::Field::Value:
        return value;
    case platform::rows::Field::Bad:
        break;
    }
    if (place.report)
        place.report->add(place.line, first, platform::rows::Fault::NotANumber, field, latin1(name),
                          false);
    return kMissingValue;
}

Number readField(std::string_view line, const Field &f, const FaultPlace &place)
{
    return readNumberField(line, f.readStart, f.readEnd, f.blank, f.name, place);
}

// The number fields of a layer or chemical line, the last excepted: a line that ends inside one
// of them was cut short, and what is left of its right-aligned value (".1" of ".13") is no value.
// That field is left missing and named; the blank fields after it are missing anyway.
// A line that ends before a field its heading names lacks that value and the ones after it:
// they are missing, and the first of them is named where the line ends. `named` is how many of
// the fields the heading reaches; a heading of the whole layout names them all.
template <size_t N>
void leaveCutFieldMissing(std::string_view line, const std::array<Field, N> &fields,
                          std::array<Number, N> &values, const FaultPlace &place, size_t named = N)
{
    const int end = int(platform::rightTrimmedView(line).size());
    for (size_t f = 0; f + 1 < N; ++f)
        if (end >= fields[f].readStart && end < fields[f].readEnd) {
            values[f] = kMissingValue;
            if (place.report)
                place.report->add(place.line, fields[f].readStart, platform::rows::Fault::CutShort,
                                  {}, latin1(fields[f].name), false);
            return;
        }
    for (size_t f = 0; f < std::min(named, N); ++f)
        if (end < fields[f].readStart) {
            if (place.report)
                place.report->add(place.line, end + 1, platform::rows::Fault::MissingValue, {},
                                  latin1(fields[f].name), false);
            return;
        }
}

// How many of the fields a heading line names: those whose columns it reaches.
template <size_t N> size_t namedFields(std::string_view heading, const std::array<Field, N> &fields)
{
    const int end = int(platform::rightTrimmedView(heading).size());
    size_t n = 0;
    while (n < N && end >= fields[n].readStart)
        ++n;
    return n;
}

class Reader
{
public:
    Reader(const QByteArray &bytes, const QString &fileName, const ProfileSink &sink = {})
        : m_fileName(fileName), m_faults(fileName), m_sink(sink)
    {
        // The lines as platform::splitLines splits them, trimmed, as views into the bytes: a
        // string for every line cost as much as the rest of the read. They are counted first, so
        // that their room is made once.
        const char *data = bytes.constData();
        const size_t size = size_t(bytes.size());
        size_t count = 0;
        platform::forEachLine(data, size, [&](const char *, size_t) { ++count; });
        m_lines.reserve(count);
        platform::forEachLine(data, size, [&](const char *line, size_t length) {
            m_lines.push_back(platform::rightTrimmedView(std::string_view(line, length)));
        });
    }

    ReadResult run()
    {
        m_stored = 0;
        size_t i = 0;
        while (i < m_lines.size() && !m_stopped) {
            const std::string_view line = m_lines[i];
            if (isBlank(line)) {
                ++i;
                continue;
            }
            if (lead(line) == kNoteMark) {
                addNote(i);
                ++i;
                continue;
            }
            const bool first = m_stored++ == 0;
            if (first && isTitleLine(line)) {
                // Cut to its width, the title loses the blanks the cut leaves at its end too:
                // the written title's line loses them on the next read.
                m_result.document.title =
                    latin1(platform::rightTrimmedView(line.substr(0, size_t(kTitleWidth))));
                if (line.size() > size_t(kTitleWidth))
                    warn(i, QStringLiteral("The title is longer than %1 characters; its end was "
                                           "not read.")
                                .arg(kTitleWidth));
                ++i;
            } else if (lead(line) == kProfileMark) {
                i = readProfile(i);
            } else if (isLayerHeader(line) && m_current) {
                i = readLayerTable(i);
            } else {
                i = skipUnplaced(i, "is not part of a profile's lines; it was not read");
            }
        }
        finishProfile();
        // The fields that were no number, in one notice: a damaged file names each of them.
        if (!m_faults.empty()) {
            for (const platform::rows::Problem &problem : m_faults.problems())
                m_result.notRead << platform::rows::describe(problem);
            const platform::Status s = m_faults.status();
            m_result.warnings.append(platform::Notice::warning(s.message, QString(), s));
        }
        return std::move(m_result);
    }

private:
    // lost: the document lacks what the warning names, and a save over the file drops it.
    void warn(size_t index, const QString &what, bool lost = true)
    {
        if (lost)
            m_result.notRead << QStringLiteral("line %1: %2").arg(int(index) + 1).arg(what);
        m_result.warnings.append(platform::Notice::warning(
            what, QString(), platform::Status::failure(what, m_fileName, int(index) + 1)));
    }

    // The fault place of the line at index i; a profile left out reports nothing of its lines.
    FaultPlace place(size_t i) { return {m_skipping ? nullptr : &m_faults, int(i) + 1}; }

    QString profileName() const
    {
        return m_current ? QStringLiteral("profile %1").arg(m_current->id) : QString();
    }

    void addNote(size_t i)
    {
        const std::string_view line = m_lines[i];
        // Lines lose their trailing blanks when read, so a note cut to its width loses those
        // before the cut too: written and read again it must stay the same note.
        const QString text = latin1(platform::rightTrimmedView(line.substr(1, size_t(kNoteWidth))));
        if (line.size() > size_t(kNoteWidth) + 1 && !m_skipping)
            warn(i, QStringLiteral("The note is longer than %1 characters; its end was not read.")
                        .arg(kNoteWidth));
        if (m_current)
            m_current->notes << text;
        else if (!m_skipping)
            m_result.document.fileNotes << text;
    }

    void finishProfile()
    {
        if (m_current && !m_skipping && !m_stopped) {
            if (m_current->layers.empty())
                sayNoLayers();
            if (!m_sink)
                m_result.document.profiles.push_back(std::move(*m_current));
            else if (!m_sink(std::move(*m_current)))
                m_stopped = true;
        }
        m_current.reset();
        m_skipping = false;
        m_sawHeading = false;
        m_cutHeadingLine = 0;
    }

    // A file that ends early, inside a layer heading or before it, leaves its last profile
    // without layers: that is said with the file and the line, and a save over the file asks
    // first, since what was cut off cannot be written back. A whole heading without layer lines
    // is how a profile without layers is written, and says nothing.
    void sayNoLayers()
    {
        if (m_sawHeading && m_cutHeadingLine == 0)
            return;
        // Without a heading, a profile whose lines were already reported is not said twice.
        if (!m_sawHeading && m_result.warnings.size() > m_warningsAtProfile)
            return;
        const int line = m_cutHeadingLine > 0 ? m_cutHeadingLine : m_current->line;
        const QString what =
            m_cutHeadingLine > 0
                ? QStringLiteral("the layer heading of profile %1 ends early and has no layer "
                                 "line under it (the file may be cut short); the profile has no "
                                 "layers")
                      .arg(m_current->id)
                : QStringLiteral("the profile %1 has no layer heading and no layer lines (the "
                                 "file may be cut short); it has no layers")
                      .arg(m_current->id);
        m_result.notRead << QStringLiteral("line %1: %2").arg(line).arg(what);
        const QString place =
            (m_fileName.isEmpty() ? QString() : m_fileName + QStringLiteral(", ")) +
            QStringLiteral("line %1").arg(line);
        m_result.warnings.append(platform::Notice::warning(
            place + QStringLiteral(": ") + what + QLatin1Char('.'), QString(),
            platform::Status::failure(what, m_fileName, line)));
    }

    // The next line that is neither blank nor a note, from index i on; m_lines.size() at the
    // end. Notes met on the way go to the current profile.
    size_t nextStored(size_t i)
    {
        while (i < m_lines.size() && (isBlank(m_lines[i]) || lead(m_lines[i]) == kNoteMark)) {
            if (lead(m_lines[i]) == kNoteMark)
                addNote(i);
            ++i;
        }
        return i;
    }

    size_t readProfile(size_t i)
    {
        finishProfile();
        m_warningsAtProfile = m_result.warnings.size();
        const std::string_view line = m_lines[i];
        Profile p;
        p.line = int(i) + 1;
        const std::string_view id =
            platform::fixed::trimmedView(rawColumns(line, kIdStart, kIdStart + kIdWidth - 1),
                                         platform::fixed::Spaces, platform::fixed::Ends::Right);
        p.id = latin1(id);
        p.source = readText(line, kSourceStart, kSourceStart + kSourceReadWidth - 1);
        p.texture = readText(line, kTextureStart, kTextureStart + kTextureReadWidth - 1);
        // The description ends the profile line, so it holds only what a line keeps: no
        // blanks, tabs or carriage returns at its end. A blank one is the ID read the same
        // way (without leading blanks), or a profile "* 9" would be written with " 9" and read
        // again as "9".
        std::string_view description = platform::rightTrimmedView(
            trimmedColumns(line, kDescriptionStart, kDescriptionStart + kDescriptionWidth - 1));
        if (description.empty())
            description = platform::rightTrimmedView(trimmedColumns(id, 1, int(id.size())));
        p.description = latin1(description);
        m_current = std::move(p);
        m_skipping = false;
        const QString key = m_current->id.toUpper();
        if (m_ids.contains(key)) {
            warn(i, QStringLiteral("The profile %1 stands in the file a second time; the "
                                   "second one was not read.")
                        .arg(m_current->id));
            m_skipping = true;
        }
        m_ids.insert(key);
        // A blank depth reads as 0: the layers give the profile its depth after the read.
        m_current->depth = readNumberField(
            line, kDepthReadStart, kDepthReadStart + kDepthReadWidth - 1, 0.0, "SLDP", place(i));
        // The site line and the surface line are the second and fourth lines after the
        // profile line; the lines between them are their headers.
        std::string_view site, surface;
        size_t siteIndex = i, surfaceIndex = i;
        size_t k = i + 1;
        for (int step = 1; step <= 4; ++step) {
            k = nextStored(k);
            if (k >= m_lines.size() || lead(m_lines[k]) == kProfileMark ||
                isLayerHeader(m_lines[k])) {
                if (!m_skipping)
                    // Nothing is lost: the profile reads with blank values, as from a file
                    // holding them blank.
                    warn(i,
                         QStringLiteral("The profile %1 lacks its site or surface lines.")
                             .arg(m_current->id),
                         false);
                break;
            }
            if (step == 2) {
                site = m_lines[k];
                siteIndex = k;
            }
            if (step == 4) {
                surface = m_lines[k];
                surfaceIndex = k;
            }
            ++k;
        }
        readSite(site, place(siteIndex));
        readSurface(surface, place(surfaceIndex));
        return readTables(k);
    }

    void readSite(std::string_view line, const FaultPlace &at)
    {
        Profile &p = *m_current;
        p.site = readText(line, kSiteStart, kSiteStart + kSiteWidth - 1);
        p.country = readText(line, kCountryStart, kCountryStart + kCountryWidth - 1);
        p.lat = readNumberField(line, kLatReadStart, kLatEnd, kMissingValue, "LAT", at);
        p.lon =
            readNumberField(line, kLongStart, kLongStart + kLongWidth, kMissingValue, "LONG", at);
        p.family = readText(line, kFamilyStart, kFamilyStart + kFamilyWidth - 1);
    }

    void readSurface(std::string_view line, const FaultPlace &at)
    {
        Profile &p = *m_current;
        Text *texts[] = {&p.scom, &p.smhb, &p.smpx, &p.smke};
        Number *numbers[] = {&p.salb, &p.slu1, &p.sldr, &p.slro, &p.slnf, &p.slpf};
        int t = 0, n = 0;
        for (const Field &f : kSurfaceFields) {
            if (f.kind == Kind::Text)
                *texts[t++] = readText(line, f.readStart, f.readEnd, fieldText(f.missing));
            else
                *numbers[n++] = readField(line, f, at);
        }
    }

    // Layer and chemical tables of the current profile, up to its next "*" line.
    size_t readTables(size_t i)
    {
        while (true) {
            i = nextStored(i);
            if (i >= m_lines.size() || lead(m_lines[i]) == kProfileMark)
                return i;
            if (isLayerHeader(m_lines[i]))
                i = readLayerTable(i);
            else
                i = skipUnplaced(i, "was not understood; it and its lines were not read");
        }
    }

    size_t readLayerTable(size_t header)
    {
        m_sawHeading = true;
        // The table's layer lines are counted first, so that its layers are made in place at
        // once rather than moved to larger room as they come.
        size_t count = 0;
        for (size_t k = header + 1; k < m_lines.size(); ++k) {
            const char c = lead(m_lines[k]);
            if (c == kProfileMark || c == '@')
                break;
            if (c != kNoteMark && !isBlank(m_lines[k]))
                ++count;
        }
        // The written heading cut short, with nothing under it: the file ends early.
        const std::string_view heading = m_lines[header];
        if (count == 0 && heading.size() < kLayerHeader.size() &&
            kLayerHeader.substr(0, heading.size()) == heading && m_cutHeadingLine == 0)
            m_cutHeadingLine = int(header) + 1;
        const size_t named = namedFields(heading, kLayerFields);
        size_t i = header + 1;
        std::vector<Layer> layers;
        layers.reserve(count);
        while (true) {
            i = nextStored(i);
            if (i >= m_lines.size() || lead(m_lines[i]) == kProfileMark || lead(m_lines[i]) == '@')
                break;
            layers.push_back(layerFromLine(m_lines[i], int(i) + 1, named));
            ++i;
        }
        if (i < m_lines.size() && isChemicalHeader(m_lines[i]) && !layers.empty())
            i = readChemicalTable(i, layers);
        if (!m_skipping) {
            std::vector<Layer> &kept = m_current->layers;
            // A layer is left out when a layer kept before it has its depth; the kept ones
            // never share one, so at most one such layer is met.
            const auto keptBefore = [&](const Layer &l, const Layer *begin, const Layer *end) {
                for (const Layer *old = begin; old != end; ++old)
                    if (old->slb == l.slb) {
                        warn(size_t(l.line - 1),
                             QStringLiteral("The profile %1 has a second layer with depth %2; "
                                            "it was not read.")
                                 .arg(m_current->id,
                                      latin1(platform::numberText(l.slb.value_or(-99)))));
                        return true;
                    }
                return false;
            };
            if (kept.empty()) {
                // The profile's first table: its layers stay where they are, those left out
                // closed up.
                size_t n = 0;
                for (size_t k = 0; k < layers.size(); ++k) {
                    if (keptBefore(layers[k], layers.data(), layers.data() + n))
                        continue;
                    if (n != k)
                        layers[n] = std::move(layers[k]);
                    ++n;
                }
                layers.erase(layers.begin() + qsizetype(n), layers.end());
                kept = std::move(layers);
            } else {
                kept.reserve(kept.size() + layers.size());
                for (Layer &l : layers)
                    if (!keptBefore(l, kept.data(), kept.data() + kept.size()))
                        kept.push_back(std::move(l));
            }
        }
        return i;
    }

    Layer layerFromLine(std::string_view line, int lineNumber, size_t named)
    {
        return readLayerLine(line, m_skipping ? nullptr : &m_faults, lineNumber, named);
    }

    // Chemical lines go to the layers by position: the n-th line to the n-th layer.
    size_t readChemicalTable(size_t header, std::vector<Layer> &layers)
    {
        const size_t named = namedFields(m_lines[header], kChemicalFields);
        size_t i = header + 1;
        size_t n = 0;
        while (true) {
            i = nextStored(i);
            if (i >= m_lines.size() || lead(m_lines[i]) == kProfileMark || lead(m_lines[i]) == '@')
                return i;
            if (n < layers.size()) {
                for (size_t f = 0; f < kChemicalFields.size(); ++f)
                    layers[n].chemical[f] = readField(m_lines[i], kChemicalFields[f], place(i));
                leaveCutFieldMissing(m_lines[i], kChemicalFields, layers[n].chemical, place(i),
                                     named);
            } else if (!m_skipping) {
                warn(i, QStringLiteral("The chemical line has no layer of %1 to go with; it "
                                       "was not read.")
                            .arg(profileName()));
            }
            ++n;
            ++i;
        }
    }

    // A line the reader cannot place, and the data lines that follow it up to the next "*",
    // "@" or title: reported once, not read.
    size_t skipUnplaced(size_t i, const char *why)
    {
        if (!m_skipping)
            warn(i, QStringLiteral("The line \"%1\" %2.")
                        .arg(latin1(m_lines[i].substr(0, 40)), QString::fromLatin1(why)));
        ++i;
        while (true) {
            i = nextStored(i);
            if (i >= m_lines.size() || lead(m_lines[i]) == kProfileMark || lead(m_lines[i]) == '@')
                return i;
            ++m_stored;
            ++i;
        }
    }

    QString m_fileName;
    std::vector<std::string_view> m_lines;
    ReadResult m_result;
    std::optional<Profile> m_current;
    bool m_skipping = false;           // the current profile repeats an identifier and is left out
    bool m_sawHeading = false;         // the current profile has a layer heading
    int m_cutHeadingLine = 0;          // line of its layer heading cut short, with no layer line
    qsizetype m_warningsAtProfile = 0; // warnings given before the current profile
    platform::rows::Report m_faults;   // fields that are no number
    QSet<QString> m_ids;               // identifiers met so far, in upper case
    int m_stored = 0;
    ProfileSink m_sink;
    bool m_stopped = false; // the sink refused a profile
};

// ---- writing ----------------------------------------------------------------------------------

class Refused
{
public:
    QString message;
};

// The first n characters of a text (all of it when it is shorter).
QStringView head(QStringView s, qsizetype n)
{
    return s.first(std::min(n, s.size()));
}

class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}

    // Every line is put together in the output itself: building each field and line as a
    // string of its own first was most of the cost of writing a file.
    void put(std::string_view text) { m_out.append(text.data(), qsizetype(text.size())); }
    void put(char c) { m_out.append(c); }
    // A text as its Latin-1 bytes, a character beyond Latin-1 as "?" (as QString::toLatin1).
    void put(QStringView text)
    {
        const qsizetype at = m_out.size();
        m_out.resize(at + text.size());
        char *out = m_out.data() + at;
        for (const QChar c : text)
            *out++ = c.unicode() > 0xff ? '?' : char(c.unicode());
    }
    void blanks(qsizetype n)
    {
        if (n > 0)
            m_out.append(n, ' ');
    }
    // Left in width columns; a longer text is kept whole.
    template <typename T> void putLeft(const T &text, qsizetype width)
    {
        put(text);
        blanks(width - qsizetype(text.size()));
    }
    // Right in width columns; a longer text is kept whole.
    template <typename T> void putRight(const T &text, qsizetype width)
    {
        blanks(width - qsizetype(text.size()));
        put(text);
    }
    void endLine() { m_out.append("\r\n", 2); }
    void line(std::string_view text)
    {
        put(text);
        endLine();
    }

    // The place named when a value is refused: "Profile X" or "Profile X, layer N". Made only
    // when a value is refused.
    QString at() const
    {
        if (!m_profile)
            return QString();
        const QString profile = QStringLiteral("Profile %1").arg(*m_profile);
        if (m_layer == 0)
            return profile;
        return QStringLiteral("%1, layer %2").arg(profile).arg(m_layer);
    }
    QString where(const char *column) const
    {
        return at() + QStringLiteral(", column ") + QString::fromLatin1(column);
    }

    std::string number(const Number &value, int width, std::string_view column, bool leadingZero,
                       std::string_view missing = kMissing)
    {
        if (!value)
            return std::string(missing);
        std::optional<std::string> text = platform::fittedNumberText(*value, width, leadingZero);
        if (!text)
            throw Refused{QStringLiteral("%1, column %2: the value %3 does not fit its %4 columns.")
                              .arg(at(), latin1(column), latin1(platform::numberText(*value, true)))
                              .arg(width)};
        return std::move(*text);
    }

    void checkWidth(const Text &text, int width, const char *column) const
    {
        if (text && text->size() > width)
            throw Refused{QStringLiteral("%1: \"%2\" is longer than its %3 columns.")
                              .arg(where(column), *text)
                              .arg(width)};
    }

    void profile(const Profile &p)
    {
        m_profile = &p.id;
        m_layer = 0;
        if (p.id.size() > kIdWidth)
            throw Refused{where("ID_SOIL") +
                          QStringLiteral(": the identifier is longer than 10 characters.")};
        checkWidth(p.source, kSourceReadWidth, "SLSOURCE");
        checkWidth(p.texture, kTextureReadWidth, "SLTX");
        checkWidth(p.description, kDescriptionWidth, "SLDESCRIP");
        checkWidth(p.country, kCountryWidth, "COUNTRY");
        checkWidth(p.family, kFamilyWidth, "SCS FAMILY");

        endLine();
        put('*');
        putLeft(QStringView(p.id), kIdWidth);
        put("  ");
        putLeft(p.source ? QStringView(*p.source) : QStringView(), kSourceWidth);
        putLeft(p.texture && !QStringView(*p.texture).trimmed().isEmpty() ? QStringView(*p.texture)
                                                                          : QStringView(),
                kTextureWidth);
        putRight(number(p.depth, kDepthWidth, "SLDP", false), kDepthWidth);
        put(' ');
        if (p.description)
            put(QStringView(*p.description));
        endLine();

        line(kSiteHeader);
        put(' ');
        // A site or country of white space alone is written missing: written blank, it would
        // read back as no value at all and be written missing the next time.
        const auto textOrMissing = [](QStringView t) {
            return t.isEmpty() ? QStringView(u"-99") : t;
        };
        putLeft(p.site ? textOrMissing(head(*p.site, kSiteWidth).trimmed()) : QStringView(u"-99"),
                kSiteWidth + 1);
        const QStringView country =
            p.country ? textOrMissing(QStringView(*p.country).trimmed()) : QStringView(u"-99");
        const auto latText = [&](const Number &v, int width, const char *column) {
            if (!v || *v == kMissingValue)
                return std::string(kMissing);
            return number(v, width, column, true);
        };
        const std::string lat = latText(p.lat, kLatWidth, "LAT");
        const int span = kLatEnd - kCountryStart + 1;
        put(country);
        blanks(span - country.size() - qsizetype(lat.size()));
        put(lat);
        putRight(latText(p.lon, kLongWidth, "LONG"), kLongWidth);
        put(' ');
        if (p.family)
            put(QStringView(*p.family).trimmed());
        endLine();

        line(kSurfaceHeader);
        const Text *texts[] = {&p.scom, &p.smhb, &p.smpx, &p.smke};
        const Number *numbers[] = {&p.salb, &p.slu1, &p.sldr, &p.slro, &p.slnf, &p.slpf};
        int t = 0, n = 0;
        for (const Field &f : kSurfaceFields) {
            if (f.kind == Kind::Text) {
                const Text &text = *texts[t++];
                if (text && !QStringView(*text).trimmed().isEmpty())
                    putRight(head(*text, f.valueWidth).trimmed(), f.width);
                else
                    putRight(f.missing, f.width);
            } else {
                putRight(number(*numbers[n++], f.valueWidth, f.name, false, f.missing), f.width);
            }
        }
        endLine();

        line(kLayerHeader);
        std::vector<const Layer *> layers;
        layers.reserve(p.layers.size());
        for (const Layer &l : p.layers)
            layers.push_back(&l);
        std::stable_sort(layers.begin(), layers.end(), [](const Layer *a, const Layer *b) {
            return a->slb.value_or(-99) < b->slb.value_or(-99);
        });
        bool chemical = false;
        std::string previousDepth;
        for (const Layer *l : layers) {
            ++m_layer;
            // Two layers whose depths are written alike read back as one: the reader keeps the
            // first, and the next save loses the other for good. The sorted depths are rounded
            // in order, so such layers stand side by side.
            std::string depth = number(l->slb, kSlbField.valueWidth, kSlbField.name, false);
            if (m_layer > 1 && depth == previousDepth)
                throw Refused{
                    QStringLiteral("Profile %1, layers %2 and %3: the depths %4 and %5 are both "
                                   "written as %6, and the file would read back without layer "
                                   "%3. Give the layers different depths.")
                        .arg(*m_profile)
                        .arg(m_layer - 1)
                        .arg(m_layer)
                        .arg(depthName(layers[size_t(m_layer - 2)]->slb), depthName(l->slb),
                             latin1(depth))};
            putRight(depth, kSlbField.width);
            put(' ');
            previousDepth = std::move(depth);
            checkWidth(l->slmh, kSlmhField.valueWidth, "SLMH");
            const QStringView slmh = l->slmh ? QStringView(*l->slmh) : QStringView();
            if (slmh.trimmed().isEmpty())
                putRight(kMissing, kSlmhField.width);
            else
                putRight(slmh, kSlmhField.width);
            for (size_t f = 0; f < kLayerFields.size(); ++f)
                putRight(
                    number(l->physical[f], kLayerFields[f].valueWidth, kLayerFields[f].name, false),
                    kLayerFields[f].width);
            endLine();
            chemical = chemical || l->hasChemical();
        }
        if (chemical) {
            line(kChemicalHeader);
            m_layer = 0;
            for (const Layer *l : layers) {
                ++m_layer;
                slbText(*l);
                for (size_t f = 0; f < kChemicalFields.size(); ++f)
                    putRight(number(l->chemical[f], kChemicalFields[f].valueWidth,
                                    kChemicalFields[f].name, false),
                             kChemicalFields[f].width);
                endLine();
            }
        }
        for (const QString &note : p.notes)
            noteLine(note);
    }

    static QString depthName(const Number &depth)
    {
        return depth ? latin1(platform::numberText(*depth, true)) : QString::fromLatin1(kMissing);
    }

    // The bottom depth right in its columns, then a blank.
    void slbText(const Layer &l)
    {
        putRight(number(l.slb, kSlbField.valueWidth, kSlbField.name, false), kSlbField.width);
        put(' ');
    }

    void noteLine(const QString &note)
    {
        if (note.size() > kNoteWidth)
            throw Refused{QStringLiteral("The note \"%1...\" is longer than %2 characters.")
                              .arg(note.left(20))
                              .arg(kNoteWidth)};
        put('!');
        put(QStringView(note));
        endLine();
    }

private:
    QByteArray &m_out;
    const QString *m_profile = nullptr;
    int m_layer = 0; // from 1; 0 outside the layer tables
};

} // namespace

std::string textColumns(std::string_view line, int first, int last)
{
    return std::string(trimmedColumns(line, first, last));
}

Layer readLayerLine(std::string_view line, platform::rows::Report *faults, int lineNumber,
                    size_t named)
{
    const FaultPlace place{faults, lineNumber};
    Layer l;
    l.line = lineNumber;
    l.slb = readField(line, kSlbField, place);
    l.slmh = readText(line, kSlmhField.readStart, kSlmhField.readEnd, missingText());
    for (size_t f = 0; f < kLayerFields.size(); ++f)
        l.physical[f] = readField(line, kLayerFields[f], place);
    leaveCutFieldMissing(line, kLayerFields, l.physical, place, named);
    return l;
}

Number *Layer::value(std::string_view column)
{
    return const_cast<Number *>(std::as_const(*this).value(column));
}

const Number *Layer::value(std::string_view column) const
{
    if (equalsIgnoringCase(column, kSlbField.name))
        return &slb;
    for (size_t f = 0; f < kLayerFields.size(); ++f)
        if (equalsIgnoringCase(column, kLayerFields[f].name))
            return &physical[f];
    for (size_t f = 0; f < kChemicalFields.size(); ++f)
        if (equalsIgnoringCase(column, kChemicalFields[f].name))
            return &chemical[f];
    return nullptr;
}

bool Layer::hasChemical() const
{
    for (const Number &v : chemical)
        if (v)
            return true;
    return false;
}

bool Profile::operator==(const Profile &o) const
{
    return id == o.id && source == o.source && texture == o.texture && depth == o.depth &&
           description == o.description && site == o.site && country == o.country && lat == o.lat &&
           lon == o.lon && family == o.family && scom == o.scom && salb == o.salb &&
           slu1 == o.slu1 && sldr == o.sldr && slro == o.slro && slnf == o.slnf && slpf == o.slpf &&
           smhb == o.smhb && smpx == o.smpx && smke == o.smke && layers == o.layers &&
           notes == o.notes;
}

const Profile *Document::profile(const QString &id) const
{
    for (const Profile &p : profiles)
        if (p.id.compare(id, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

ReadResult readSoilBytes(const QByteArray &bytes, const QString &fileName)
{
    return Reader(bytes, fileName).run();
}

ReadResult readSoilBytes(const QByteArray &bytes, const QString &fileName, const ProfileSink &sink)
{
    return Reader(bytes, fileName, sink).run();
}

platform::Status readSoilFile(const QString &path, ReadResult &result)
{
    QFile file(path);
    if (!file.exists())
        return platform::Status::failure(QStringLiteral("Cannot find file"), path);
    // Unbuffered: straight into one array of the file's size, without the device's own buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return platform::Status::failure(file.errorString(), path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return platform::Status::failure(file.errorString(), path);
    result = readSoilBytes(bytes, path);
    return {};
}

platform::Status writeSoilBytes(const Document &document, QByteArray &bytes)
{
    QSet<QString> ids;
    for (const Profile &p : document.profiles) {
        const QString key = p.id.toUpper();
        if (ids.contains(key))
            return platform::Status::failure(
                QStringLiteral("The profile %1 is listed twice; a soil file holds each "
                               "identifier once.")
                    .arg(p.id));
        ids.insert(key);
    }
    // Room for the whole file at once, so it is not copied again and again while it grows.
    qsizetype room = 16 + (document.title ? document.title->size() : 0);
    for (const QString &note : document.fileNotes)
        room += note.size() + 3;
    for (const Profile &p : document.profiles) {
        room += 512 + 2 * 112 * qsizetype(p.layers.size());
        for (const QString &note : p.notes)
            room += note.size() + 3;
    }
    QByteArray out;
    out.reserve(room);
    Writer writer(out);
    try {
        if (document.title)
            writer.put(QStringView(*document.title));
        else
            writer.put(kDefaultTitle);
        writer.endLine();
        for (const QString &note : document.fileNotes)
            writer.noteLine(note);
        for (const Profile &p : document.profiles)
            writer.profile(p);
    } catch (const Refused &refused) {
        return platform::Status::failure(refused.message);
    }
    bytes = out;
    return {};
}

platform::Status writeSoilFile(const QString &path, const Document &document)
{
    QByteArray bytes;
    platform::Status status = writeSoilBytes(document, bytes);
    if (!status) {
        status.file = path;
        return status;
    }
    return platform::writeFileAtomically(path, bytes);
}

QString profileCaption(const Profile &profile)
{
    return profile.description.value_or(QString()) + QStringLiteral(" (") + profile.id +
           QStringLiteral(")");
}

} // namespace soilfile
