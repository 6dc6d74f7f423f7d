#include "sunflower_model/core/observed.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/field_reader.h"
#include "sunflower_model/core/stop.h"
#include "sunflower_model/core/weather.h"

#include "formats/observed/observed_rows.h"
#include "platform/fixed_format.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

namespace kelmar::measured
{

using namespace platform::fixed;

namespace
{

// Field k of an observed-data line, its six columns padded with blanks past the line's end.
std::string sixColumns(const std::string &line, int k)
{
    std::string f(observed::fieldBytes(line, k));
    f.resize(observed::FieldWidth, ' ');
    return f;
}

} // namespace

const char *const MeasuredKeys[22] = {
    "ADAT", "PD1T", "PDFT", "MDAT", "HWAM", "PWAM", "H#AM", "HWUM", "H#UM", "CWAM", "BWAH",
    "LAIX", "HIAM", "THAM", "GNAM", "CNAM", "SNAM", "GN%M", "CWAA", "CNAA", "L#SM", "GL%M"};

int measuredIndex(const char *key)
{
    for (int k = 0; k < 22; ++k)
        if (std::strcmp(MeasuredKeys[k], key) == 0)
            return k;
    return -1;
}

void ReadObservedHarvestData(const QString &path, const std::string &fileName, int TN, int SDATE,
                             Measured &m)
{
    m.texts.fill("   -99");
    m.ADAT = m.PD1T = m.PDFT = m.MDAT = -99;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        raiseStop("READA", FileLayer::CannotOpen, fileName, 0);
    int year, day;
    dates::SplitYearDay(SDATE, year, day);
    // The blocks under the file's header lines; a line whose treatment number does not read is
    // left unmatched.
    std::vector<observed::Block> blocks;
    platform::rows::Report unmatched;
    observed::indexObservedRows(lines, blocks, unmatched);
    if (blocks.empty())
        raiseStop("READA", 1, fileName, static_cast<int>(lines.size()));
    int examined = 0;
    // Where each measured value stands: its row and its header column, so that a date that does
    // not read is named with its line and columns.
    FieldLine row;
    std::array<int, 22> columnOf;
    columnOf.fill(-1);
    bool found = false;
    for (const observed::Block &block : blocks) {
        const std::string &header = lines[block.headerLine];
        for (size_t r = 0; r < block.rows.size() && examined < 1000 && !found; ++r) {
            ++examined;
            if (block.trno[r] != TN)
                continue;
            const std::string &l = lines[block.rows[r]];
            row = FieldLine(l, fileName, static_cast<int>(block.rows[r]) + 1, "READA");
            for (int k = 1; k < 40; ++k) {
                const std::string w = sixColumns(header, k).substr(1); // its last five
                for (int key = 0; key < 22; ++key)
                    if (w.substr(0, 4) == MeasuredKeys[key] ||
                        w.substr(1, 4) == MeasuredKeys[key]) {
                        m.texts[static_cast<size_t>(key)] = sixColumns(l, k);
                        columnOf[static_cast<size_t>(key)] = k;
                    }
            }
            found = true;
        }
        if (found || examined >= 1000)
            break;
    }
    // A measured date must read as one: a blank field or -99 is no date, while a field that is
    // no number, or no day of its year, stops with the file, the line and the field, rather than
    // leaving the date missing without a word.
    auto date = [&](int index, int &target) {
        const int k = columnOf[static_cast<size_t>(index)];
        if (k < 0)
            return;
        const int first = observed::fieldStart(k);
        int d = row.date(first, first + observed::FieldWidth - 1, MeasuredKeys[index]);
        if (d > 0 && d <= 999)
            d = d > day ? year * 1000 + d : (year + 1) * 1000 + d;
        else
            d = dates::completeDate(d);
        target = d;
    };
    date(0, m.ADAT);
    date(1, m.PD1T);
    date(2, m.PDFT);
    date(3, m.MDAT);
}

void IPPARM(const QString &path, const std::string &fileName, PestTable &pests,
            std::vector<std::string> &consoleLines)
{
    pests = PestTable();
    std::vector<std::string> lines;
    if (!QFileInfo(path).isFile() || !platform::readTextLines(path, lines))
        raiseStop("IPPARM", FileLayer::CannotOpen, fileName, 0);
    size_t next = 0;
    int counter = 0;
    int current = -1, replicate = 0;
    std::string line;
    while (true) {
        const auto kind = dailyweather::ReadNextDataLine(lines, next, counter, line);
        if (kind == dailyweather::LineKind::End)
            return;
        if (kind == dailyweather::LineKind::Section)
            continue;
        const std::string where = " (" + fileName + ", line " + std::to_string(counter) + ")";
        auto fail = [&]() {
            consoleLines.push_back(" ERRED WHEN TRYING TO READ 6 REPLICATES" + where);
        };
        // The shared field reader refuses a value the line cuts short as well as one that is
        // no number; either ends the reading with the console's line.
        const FieldLine row(line, fileName, counter, "IPPARM");
        if (trimmed(columns(line, 1, 2)).empty()) {
            double value = 0;
            if (!row.tryF(39, 48, 5, value)) {
                fail();
                return;
            }
            if (current < 0 || replicate >= 6) {
                consoleLines.push_back(" Pest replicate ignored: no entry or more than six "
                                       "replicates" +
                                       where);
                continue;
            }
            auto &e = pests.entries[static_cast<size_t>(current)];
            e.replicateCodes[static_cast<size_t>(replicate)] = field(line, 33, 37);
            e.replicateValues[static_cast<size_t>(replicate)] = value;
            ++replicate;
            continue;
        }
        int n = 0, flag = 0;
        double value = 0;
        if (!row.tryI(1, 2, n) || !row.tryI(31, 31, flag) || !row.tryF(39, 48, 5, value)) {
            fail();
            return;
        }
        if (n < 1 || n > 40) {
            consoleLines.push_back(" Pest entry " + std::to_string(n) + " ignored: outside 1..40" +
                                   where);
            current = -1;
            continue;
        }
        current = n - 1;
        auto &e = pests.entries[static_cast<size_t>(current)];
        e.code = field(line, 4, 8);
        e.name = field(line, 10, 29);
        e.flag = flag;
        e.replicateCodes[0] = field(line, 33, 37);
        e.replicateValues[0] = value;
        // Entries may be listed in any order: the table reaches the highest number read.
        pests.count = std::max(pests.count, n);
        replicate = 1;
    }
}

void IPPROG(const QString &path, const std::string &fileName, int PDATE, int TN, PestTable &pests)
{
    pests.columns.assign(static_cast<size_t>(pests.count), 0);
    pests.observations.clear();
    std::vector<std::string> lines;
    if (!QFileInfo(path).isFile() || !platform::readTextLines(path, lines))
        raiseStop("IPPROG", FileLayer::CannotOpen, fileName, 0);
    std::vector<observed::Block> blocks;
    platform::rows::Report unmatched; // a line whose treatment does not read is not the treatment's
    observed::indexObservedRows(lines, blocks, unmatched);
    // The field of each pest under a header: its fields up to the first blank one, a field whose
    // characters 1-4, 2-5 or 3-6 are the pest's code.
    auto columnsUnder = [&](const std::string &header) {
        std::vector<int> columns(static_cast<size_t>(pests.count), 0);
        for (int k = 0;; ++k) {
            const std::string f = sixColumns(header, k);
            if (trimmed(f).empty())
                break;
            for (int e = 0; e < pests.count; ++e) {
                const std::string code = pests.entries[static_cast<size_t>(e)].code.substr(0, 4);
                if (f.substr(0, 4) == code || f.substr(1, 4) == code || f.substr(2, 4) == code)
                    columns[static_cast<size_t>(e)] = k + 1;
            }
        }
        return columns;
    };
    for (size_t b = 0; b < blocks.size(); ++b) {
        const observed::Block &block = blocks[b];
        // Each block's rows are read under its own header.
        const std::vector<int> columns = columnsUnder(lines[block.headerLine]);
        if (b == 0)
            pests.columns = columns;
        for (size_t r = 0; r < block.rows.size(); ++r) {
            if (block.trno[r] != TN)
                continue;
            const size_t i = block.rows[r];
            // A row of this treatment must read: a date or a pest value that is no number, or a
            // line cut inside one, stops with the file layer's number and the field named, rather
            // than counting as 0 damage. Each value stands after the blank that opens its field.
            const FieldLine row(lines[i], fileName, static_cast<int>(i) + 1, "IPPROG");
            const int dateFrom = observed::fieldStart(1) + 1;
            const int date = row.date(dateFrom, dateFrom + 4, "DATE");
            PestTable::Observation o;
            o.daysAfterPlanting = dates::DaysBetween(PDATE, dates::completeDate(date));
            for (size_t e = 0; e < columns.size(); ++e) {
                const int column = columns[e];
                double v = 0;
                if (column > 0) {
                    const std::string name = pests.entries[e].code;
                    const int from = observed::fieldStart(column - 1) + 1;
                    v = row.f(from, from + 4, 1, name.c_str());
                }
                o.values.push_back(v);
            }
            pests.observations.push_back(o);
        }
    }
}

} // namespace kelmar::measured
