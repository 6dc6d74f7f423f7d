*SOILS: Demo Valley soil profiles

*DEMO260001  KAVEL45     SIL     150 Demo Valley silt loam
@SITE        COUNTRY          LAT     LONG SCS FAMILY
 Demo Valley Demoland         40.5   -4.25 Fine-silty, mixed, mesic
@ SCOM  SALB  SLU1  SLDR  SLRO  SLNF  SLPF  SMHB  SMPX  SMKE
    BN   .13     6    .5    73     1     1 IB001 IB001 IB001
@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM  SLOC  SLCL  SLSI  SLCF  SLNI  SLHW  SLHB  SCEC  SADC
    15    Ap   .11   .27   .43     1   1.3  1.38  1.25    18    58   -99   .13   6.8   -99   -99   -99
    30    Ap   .11   .27   .43   .82   1.3   1.4   1.1    19    57   -99   .11   6.9   -99   -99   -99
    60   Bt1   .13   .29   .42   .55   .68  1.45   .62    24    55   -99   .07   7.1   -99   -99   -99
    90   Bt2   .14   .29   .41    .3   .43  1.48   .35    26    53   -99   .04   7.3   -99   -99   -99
   150     C   .13   .27   .39    .1   .43  1.52   .18    22    55   -99   .02   7.6   -99   -99   -99
!Written for the suite's demo data.
