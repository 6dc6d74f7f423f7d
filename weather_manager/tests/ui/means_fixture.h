#pragma once
// A station parameter file's means section as the window tests write it under a station's
// header, and a section after it that the means page does not own.
#include <QByteArray>

namespace wmuitest
{

inline const QByteArray MeansAverages =
    "*AVERAGES\r\n"
    "@ Mean     JAN     FEB     MAR     APR     MAY     JUN     JUL     AUG     SEP     OCT"
    "     NOV     DEC\r\n"
    "  SRad    7.00    9.44    9.70    9.83    9.96   10.09   10.22   10.35   10.48   10.61"
    "   10.74   10.87\r\n"
    "  TMax   20.66   20.79   20.92   21.05   21.18   21.31   21.44   21.57   21.70   21.83"
    "   21.96   22.09\r\n"
    "  TMin    5.37    5.50    5.63    5.76    5.89    6.02    6.15    6.28    6.41    6.54"
    "    6.67    6.80\r\n"
    "  Rain    2.18    2.31    2.44    2.57    2.70    2.83    2.96    3.09    3.22    3.35"
    "    3.48    3.61\r\n"
    "  RNum    7.25    7.38    7.51    7.64    7.77    7.90    8.03    8.16    8.29    8.42"
    "    8.55    8.68\r\n"
    "  SunH    6.43    6.56    6.69    6.82    6.95    7.08    7.21    7.34    7.47    7.60"
    "    7.73    7.86\r\n"
    "  Amth   0.213   0.214   0.216   0.217   0.218   0.220   0.221   0.222   0.223   0.225"
    "   0.226   0.227\r\n"
    "  Bmth   0.547   0.548   0.550   0.551   0.552   0.553   0.555   0.556   0.557   0.559"
    "   0.560   0.561\r\n"
    "\r\n";
inline const QByteArray MeansRest =
    "*HIGH-FREQUENCY PARAMETERS\r\n@Param     JAN\r\n TxMND    1.23\r\n";

} // namespace wmuitest
