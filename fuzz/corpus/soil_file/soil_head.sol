*SOILS: Demo quick-experiment soils

*DEMO270001  KAVEL45     SL      120 Demo Ridge sandy loam
@SITE        COUNTRY          LAT     LONG SCS FAMILY
 Demo Ridge  Demoland         40.6   -4.30 Coarse-loamy, mixed, mesic
@ SCOM  SALB  SLU1  SLDR  SLRO  SLNF  SLPF  SMHB  SMPX  SMKE
    BN   .15     6    .6    70     1     1 IB001 IB001 IB001
@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM  SLOC  SLCL  SLSI  SLCF  SLNI  SLHW  SLHB  SCEC  SADC
    15    Ap   .07   .18   .40     1   2.6  1.50   .90    10    22   -99   .09   6.5   -99   -99   -99
    30    Ap   .07   .18   .40   .80   2.6  1.52   .80    10    22   -99   .08   6.6   -99   -99   -99
    60    Bw   .08   .19   .38   .50   1.8  1.55   .40    12    20   -99   .05   6.8   -99   -99   -99
   120     C   .08   .18   .37   .20   1.8  1.58   .20    11    19   -99   .03   7.0   -99   -99   -99

*DEMO270002  KAVEL45     CL      150 Demo Flats clay loam
@SITE        COUNTRY          LAT     LONG SCS FAMILY
 Demo Flats  Demoland         40.4   -4.20 Fine, mixed, mesic
@ SCOM  SALB  SLU1  SLDR  SLRO  SLNF  SLPF  SMHB  SMPX  SMKE
    BK   .12     6    .3    80     1     1 IB001 IB001 IB001
@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM  SLOC  SLCL  SLSI  SLCF  SLNI  SLHW  SLHB  SCEC  SADC
    20    Ap   .17   .33   .45     1    .5  1.35  1.40    32    40   -99   .14   7.0   -99   -99   -99
    40    Bt   .18   .34   .44   .70    .4  1.38  1.00    34    39   -99   .10   7.2   -99   -99   -99
    80   Bt2   .19   .34   .43   .40    .3  1.42   .50    35    38   -99   .06   7.4   -99   -99   -99
   150     C   .19   .33   .42   .10    .3  1.46   .20    33    40   -99   .03   7.6   -99   -99   -99
!Written for the suite's demo data.
