/*
 * Builds the text of an experiment file in memory, section by section, and leaves writing it to
 * the caller. One level count drives every section, so the text grows by 18 lines per level on top
 * of 19 fixed ones. Rows are tied together by the level number at their start, which the two
 * padding helpers keep in fixed columns. The content depends on nothing but that count, so equal
 * counts give identical files.
 */
#pragma once
// A large experiment file for the benchmarks: hundreds of treatments and levels in every
// section, about 10,000 lines for 560 levels.
#include <string>

namespace benchgen
{

// Pads on the left and never cuts: num(7, 5) has four blanks before the 7, while num(560, 2) stays
// "560". The test comes first because width - s.size() is unsigned and would wrap for a longer
// number.
inline std::string num(int v, int width)
{
    std::string s = std::to_string(v);
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
}

// Gives three characters for 1 to 999: " 7 ", "42 ", "560". A three-digit level leaves no blank
// before the next field, and 1000 would push the row one column to the right.
inline std::string lvl(int n)
{
    const std::string s = std::to_string(n);
    return s.size() == 1 ? " " + s + " " : s.size() == 2 ? s + " " : s;
}

inline std::string generate(int levels)
{
    std::string f = "*EXP.DETAILS: BNCH0001MZ BENCHMARK\r\n\r\n*GENERAL\r\n@PEOPLE\r\nBench\r\n";
    auto line = [&f](const std::string &l) { f += l + "\r\n"; };
    line("*TREATMENTS");
    line("@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM");
    for (int i = 1; i <= levels; ++i) {
        std::string l = num(i, 2) + " 1 0 0 Treatment " + num(i, 15) + " ";
        // Fills the 13 level columns from CU to SM with the same number, kept within 1 to 99 so
        // that a blank always precedes it: treatment 98 gets 99, treatment 99 gets 1.
        for (int k = 0; k < 13; ++k)
            l += num(i % 99 + 1, 3);
        line(l);
    }
    line("*CULTIVARS");
    line("@C CR INGENO CNAME");
    // Counting from 1000 keeps the code at six characters, AB1001 to AB1560 for 560 levels; the
    // field names below do the same from 100000.
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "MZ " + "AB" + std::to_string(1000 + i) + " CULTIVAR " + std::to_string(i));
    line("*FIELDS");
    line("@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "FL" + std::to_string(100000 + i) +
             " ABCD         0     0 DR000     0     0 00000 S      180  ABCD010001 Field");
    // A second table of the same section: each field level appears again, with its remaining
    // columns.
    line("@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS FLHST "
         "FHDUR");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "         -97.41           35.23        10                 1   -99   -99   "
                      "-99 FH101     5");
    line("*INITIAL CONDITIONS");
    // Both headings are repeated for every level, since its general row is followed by its own
    // layer rows at depths 15, 30, 45 and 60: seven lines a level.
    for (int i = 1; i <= levels; ++i) {
        line("@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME");
        line(lvl(i) + "   MZ 82050   100     0     1     1   -99   100    .8     0   100    15 IC");
        line("@C  ICBL  SH2O  SNH4  SNO3");
        for (int d = 15; d <= 60; d += 15)
            line(lvl(i) + num(d, 5) + "  .250    .5    .5");
    }
    line("*PLANTING DETAILS");
    line("@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) +
             "82061   -99   7.2   7.2     S     R    61     0     7   -99   -99   -99   -99   -99");
    line("*FERTILIZERS (INORGANIC)");
    line("@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME");
    // Five applications share each level number, on days 0, 30, 60, 90 and 120.
    for (int i = 1; i <= levels; ++i)
        for (int d = 0; d < 5; ++d)
            line(lvl(i) + num(30 * d, 5) +
                 " FE001 AP001     5    30   -99   -99   -99   -99   -99 N level");
    line("*HARVEST DETAILS");
    line("@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "82300 GS000   -99   -99   100     0 HARVEST");
    return f;
}

} // namespace benchgen
