#pragma once
// A soil file of one profile for the editors' tests.
#include <string>
#include <vector>

namespace ebtest
{

// A two-layer profile: lower limits .11 and .14, drained upper limits .27 and .29.
inline const std::vector<std::string> kTwoLayerSoil{
    "*TEST000001  KAVEL45     SIL      60 Test silt loam",
    "@SITE        COUNTRY          LAT     LONG SCS FAMILY",
    " Test        Testland         40.5   -4.25 Test",
    "@ SCOM  SALB  SLU1  SLDR  SLRO  SLNF  SLPF  SMHB  SMPX  SMKE",
    "    BN   .13     6    .5    73     1     1 IB001 IB001 IB001",
    "@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM  SLOC",
    "    30    Ap   .11   .27   .43     1   1.3  1.40  1.25",
    "    60   Bt1   .14   .29   .42   .55   .68  1.40   .62",
    "",
};

} // namespace ebtest
