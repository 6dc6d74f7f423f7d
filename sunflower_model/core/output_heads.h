/*
 * Holds the fixed heading text of six time-series outputs as arrays of lines, one array per
 * output. Lines starting with "!" carry titles and units for people, and the line starting with
 * "@" names the columns by code. Adjacent string literals join into one line, so only a comma ends
 * a line, and losing one would merge two headings. The strings carry no line ending, so the writer
 * has to add it, as OutputFile::line does. 0xB3 alone is not valid UTF-8, so the text must be
 * written as raw bytes and not decoded as UTF-8 on the way.
 */
#pragma once
// Header lines of the time-series output files, as the suite's readers expect them. The byte
// 0xB3 is the vertical line of code page 437.

namespace kelmar::output::heads
{

// Codes are four characters, right-aligned in six-column fields: CDAY ends at column 12 and L#SD
// at column 18. Values in a data row must follow the order of the codes, so adding a column means
// changing the titles, the units, the codes and the row together. The tenth layer is RL10, without
// the final D, to stay within four characters. Literals end right after \xB3 because a hex escape
// would also take in any hex digits that follow it.
inline const char *const growth[] = {
    "!YR    Days   Leaf  Grow                Dry Weight           Grain Kern.           Pod      "
    "Phot. Grow        Leaf Shell  Spec    Canopy          Root  \xB3"
    "                Root Length Density                     \xB3",
    "! and  after  Num  Stage  LAI   Leaf  Stem Grain Root  Crop    per  wght   HI   Wgt.   No.    "
    "Water     Nit.  Nit -ing    Leaf  Hght  Brdth       Depth \xB3"
    "                cm3/cm3   of soil                       \xB3",
    "!  DOY plant                    \xB3"
    "<--------- kg/Ha --------->\xB3"
    "   m2    mg       Kg/Ha        \xB3"
    "<Stress (0-1)>\xB3"
    "    %    %    Area    m     m            m  \xB3"
    "<------------------------------------------------------>\xB3",
    "@DATE   CDAY  L#SD  GSTD  LAID  LWAD  SWAD  GWAD  RWAD  CWAD  G#AD  GWGD  HIAD  EWAD  E#AD  "
    "WSPD  WSGD  NSTD  LN%D  SH%D  SLAD  CHTD  CWID  EWSD  RDPD  RL1D  RL2D  RL3D  RL4D  RL5D  "
    "RL6D  RL7D  RL8D  RL9D  RL10",
};

// Two ten-layer groups close the line: SW1D to SW10 are water contents in cm3/cm3 and TS1D to TS10
// are temperatures in C. A profile with fewer layers still has all twenty headings above it.
inline const char *const water[] = {
    "!YR     Days  Daily Evapotran.  PESW       Cumulative         Ave   Temp. Temp   Day   Day  "
    "Cumu. Evap.        No.                          Soil water in Layer                           "
    "             Soil Temperature in Layer",
    "! and   after Plant Total Pot.       RunOff Drain Prcip Irr   Sol    Max   Min   Len  Soil "
    "Plant  Soil Total    of         1     2     3     4     5     6     7     8     9    10     1 "
    "    2     3     4     5     6     7     8     9    10",
    "!  DOY  Plant \xB3"
    "<---- mm ---->\xB3"
    "   mm  \xB3"
    "<--------mm--------->\xB3"
    " MJ/m2     C     C    hr  Evap \xB3"
    "<------mm----->\xB3"
    "   irr      \xB3"
    "<----------------------- cm3/cm3 ----------------------->\xB3"
    "  \xB3"
    "<-------------------------- C -------------------------->\xB3",
    "@DATE   CDAY  EPAA  ETAA  EOAA  SWXD  ROFC  DRNC  PREC  IRRC  SRAA  TMXA  TMNA  DAYD  ESAA  "
    "EPAC  ESAC  ETAC  IR#C  DTWT  SW1D  SW2D  SW3D  SW4D  SW5D  SW6D  SW7D  SW8D  SW9D  SW10  "
    "TS1D  TS2D  TS3D  TS4D  TS5D  TS6D  TS7D  TS8D  TS9D  TS10",
};

// Units differ between totals and layers: NITD and NHTD are in kg/ha for the soil as a whole,
// while the NI and NH layer columns are in ug N/g soil, so the layers do not add up to the totals.
// LN%D also appears among the growth codes, so a code identifies a column only together with its
// output.
inline const char *const nitrogen[] = {
    "!YR     Days      Nitrogen      Nitrogen    Inorg  Fix  Up-  leach  Soil  Soil  Leaf  Stem  "
    "Leaf  Stem  Shell Root  Grain Total Soil  \xB3"
    "<------------- Nitrate for Soil Layer ----------------->\xB3"
    "  \xB3"
    "<--------------- Ammonium for Soil Layer -------------->\xB3",
    "! and   After Crop  Grain Veg. Grain  Veg.  N Fert      take       Inorg   Org    N     N     "
    "N     N     N     N    Oil   NO3   NH4    1     2     3     4     5     6     7     8    9    "
    "10      1     2     3     4     5     6     7     8     9   10",
    "!  DOY  Plant \xB3"
    "<--- Kg/Ha -->\xB3"
    " \xB3"
    "<-- % -->\xB3"
    "  \xB3"
    "<------------ kg/ha ----------->\xB3"
    "  \xB3"
    "<-kg/ha->\xB3"
    " \xB3"
    "<-------- % ------->\xB3"
    "    %  \xB3"
    "<-kg/ha->\xB3"
    " \xB3"
    "<---------------------------------------------------- ug N/g soil "
    "-------------------------------------------------->\xB3",
    "@DATE   CDAY  CNAD  GNAD  VNAD  GN%D  VN%D  NAPC  NFXC  NUPC  NLCC  NIAD  NOAD  LNAD  SNAD  "
    "LN%D  SN%D  SHND  RN%D  GL%D  NITD  NHTD  NI1D  NI2D  NI3D  NI4D  NI5D  NI6D  NI7D  NI8D  "
    "NI9D  NI10  NH1D  NH2D  NH3D  NH4D  NH5D  NH6D  NH7D  NH8D  NH9D  NH10",
};

// There are no layer columns here; crop, grain and vegetative amounts in kg/ha come first, then
// the grain and vegetative percentages.
inline const char *const phosphorus[] = {
    "!YR     Days     Phosphorus    Phosphorus   Inorg  P Up",
    "! and   After Crop  Grain Veg. Grain  Veg.  P Fer  take",
    "!  DOY  Plant \xB3"
    "<--- kg/ha -->\xB3"
    " \xB3"
    "<-- % -->\xB3"
    "  \xB3"
    "<----------- kg/ha ----------->\xB3"
    "  \xB3"
    "<-kg/ha->\xB3"
    " \xB3"
    "<-------- % ------->\xB3"
    "k",
    "@DATE   CDAY  CPAD  GPAD  VPAD  GP%D  VP%D  PAPC PUPC  PIRE  PIAC  PIST",
};

// SOCD is in t/Ha while the groups after it are headed kg/Ha, a factor of 1000 between them. HUM1
// to HUM5 follow TFOM, and NHU1 to NHU5 follow TFON in the same order.
inline const char *const carbon[] = {
    "!YR    Days                    Res           Soil                  Res    Soil                "
    "     User",
    "! and  after  OC                     C             C                     N     N              "
    "        N    C",
    "!  DOY plant \xB3"
    "t/Ha\xB3"
    "                   \xB3"
    "<------------ kg/Ha------------>\xB3"
    "  \xB3"
    "<------------ kg/Ha------------>\xB3"
    "  \xB3"
    "<-kg/Ha>\xB3",
    "@DATE   CDAY  SOCD  TWAD  LI%D  PHAD  CMAD  CGRD GRAD  MRAD  CHAD  CL%D  CS%D  OMAC  PHAN  "
    "LI%N  SLLN  SLHN  N%LN N%HN  LMLN  LMHN  TFOM  HUM1  HUM2  HUM3  HUM4  HUM5  TFON  NHU1 NHU2  "
    "NHU3  NHU4  NHU5  SNDD  SCDD",
};

// This array has one line where the others have four, so a loop over a heading must use the
// array's own length. From DLAI on, the twelve D codes return in the same order with a leading C,
// as DLAI and CLAI; DLA and DLA% have no such partner.
inline const char *const pest[] = {
    "@DATE   CDAY  DLA   DLA%  DLAI  DLFM  DSTM  DSDM DSD#  DSHM  DSH#  DRTM  DRLV  DRLF  DASM  "
    "DPO%  CLAI  CLFM  CSTM CSDM  CSD#  CSHM  CSH#  CRTM  CRLV  CRLF  CASM  CPO%",
};

} // namespace kelmar::output::heads
