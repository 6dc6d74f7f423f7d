* PRICE-COST_FILE : gran_par1_zero.PRI

! if IDis=-1, cost/price component is ignored in analysis
! if IDis= 0, fixed value in PAR1
! if IDis= 1, uniform variate (PAR1=lower, PAR2=upper bound)
! if IDis= 2, triangular variate (PAR1=lower, PAR2=mode, PAR3=upper bound)
! if IDis= 3, normal variate (PAR1=mean, PAR2=st. dev.)

! File sectioned by crop.  A crop's treatment sections must be contiguous.

* MZ
* TREATMENT 1
@PRAM     GRAN      BYPR       BASE     NFER      NCOS      IRRI     IRCO       SCOS      RESM      PCOS      PFER      KCOS      KFER
IDIS       0        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1
PAR1    100.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR2    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR3    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
* MZ
* TREATMENT 2
@PRAM     GRAN      BYPR       BASE     NFER      NCOS      IRRI     IRCO       SCOS      RESM      PCOS      PFER      KCOS      KFER
IDIS       3        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1
PAR1      0.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR2     10.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR3    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
* MZ
* TREATMENT 3
@PRAM     GRAN      BYPR       BASE     NFER      NCOS      IRRI     IRCO       SCOS      RESM      PCOS      PFER      KCOS      KFER
IDIS       0        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1
PAR1    100.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR2    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR3    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
* MZ
* TREATMENT 4
@PRAM     GRAN      BYPR       BASE     NFER      NCOS      IRRI     IRCO       SCOS      RESM      PCOS      PFER      KCOS      KFER
IDIS       0        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1        -1
PAR1    100.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR2    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
PAR3    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00
