*EXP.DETAILS: zero_modificationsMZ ABCD9601MZ NITROGEN BY IRRIGATION

*GENERAL
@PEOPLE
Field team
@ADDRESS
-99
@SITE
North farm
@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM.........
   12.2     4   5.0   -99   -99   -99 -99.0   -99 -99.0  Hand
@NOTES
First line of the notes
Second line
!General comment

*TREATMENTS                        -------------FACTOR LEVELS------------
@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM
 1 1 1 0 Rainfed                    1  1  1  1  1  0  1  1  1  1  1  1  1
 2 1 1 0 Irrigated                  1  1  1  1  1  1  1  1  1  1  1  1  2
!Two treatments

*CULTIVARS
@C CR INGENO CNAME
 1 MZ AB0001 Local white

*FIELDS
@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME
 1 ABCD0001 ABCD         2     0 DR000     0   0.5 00000 SIL    180  ABCD010001 North field
@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS FLHST FHDUR
 1          -97.41           35.23        10                 1 -99.0 -99.0 -99.0 FH101     5
!
!after an empty line

*SOIL ANALYSIS
@A SADAT  SMHB  SMPX  SMKE  SANAME
 1 96100 SA001 SA002 SA003  Spring sample
@A  SABL  SADM  SAOC  SANI SAPHW SAPHB  SAPX  SAKE  SASC
 1    15   1.4   .75   .08   6.5   -99  12.5   -99   -99
 1    30   1.5    .6   .06   6.5   -99    10   -99   -99

*INITIAL CONDITIONS
@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME
 1    MZ 96090   100   -99     1     1   -99  1000    .8   -99   100    15 Initial
@C  ICBL  SH2O  SNH4  SNO3
 1     5   .25    .5   1.2
 1    15    .2   -99     1

*PLANTING DETAILS
@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL                        PLNAME
 1 96110   -99   7.5   7.5     S     R    75   -99     5   -99   -99   -99    .5   -99                        Sown
!P

*IRRIGATION AND WATER MANAGEMENT
@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME
 1   .75    30    50   100 GS000 IR001    10 Weekly
@I IDATE  IROP IRVAL  IIRV
 1 96120 IR001    25   -99
 1 96127 IR001  12.5    50
!a
!!b

*FERTILIZERS (INORGANIC)
@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME
 1 96110 FE001 AP001    10    26   -99   -99   -99   -99   -99 Urea

*RESIDUES AND ORGANIC FERTILIZER
@R RDATE  RCOD  RAMT  RESN  RESP  RESK  RINP  RDEP  RMET RENAME
 1 96100 RE001  1000   1.5   .25   -99   100    15 AP001 -99

*CHEMICAL APPLICATIONS
@C CDATE CHCOD CHAMT  CHME CHDEP   CHT..CHNAME
 1 96112 CH001   .25 AP001     0 HE001  Pre-emergence

*TILLAGE AND ROTATIONS
@T TDATE TIMPL  TDEP TNAME
 1 96100 TI001    20 Ploughing
!Not !! shortened

*ENVIRONMENT MODIFICATIONS
@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENVNAME  
 1 96100 A   0 M  .9 A   2 S 1.5 R   0 R 550 A   0 M 1.2 Warmer
 1 96120 A 0.0 A   0 A   0 A   0 A 0.0 A   0 A   0 A   0 Warmer
 1 96140 R   0 R 0.0 R   0 A   0 R  .0 A   0 A   0 A   0 Warmer

*HARVEST DETAILS
@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME
 1 96250 GS000   P01     A   100     0 Final

*SIMULATION CONTROLS
@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL
 1 GE              1     1     S 96090  2150 Rainfed
@N OPTIONS     WATER NITRO SYMBI PHOSP POTAS DISES  CHEM  TILL   CO2
 1 OP              Y     N     Y     N     N     N     N     N     W
@N METHODS     WTHER INCON LIGHT EVAPO INFIL PHOTO HYDRO NSWIT MESOM MESEV MESOL
 1 ME              M     M     E     R     S     C     R     1     G     S     2
@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS
 1 MA              R     N     R     N     M
@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT WAOUT NIOUT MIOUT DIOUT VBOSE CHOUT OPOUT
 1 OU              N     Y     Y     7     Y     N     Y     Y     Y     N     Y     N     Y

@  AUTOMATIC MANAGEMENT
@N PLANTING    PFRST PLAST PH2OL PH2OU PH2OD PSTMX PSTMN
 1 PL          96100 96150    40   100    30    40    10
@N IRRIGATION  IMDEP ITHRL ITHRU IROFF IMETH IRAMT IREFF
 1 IR             30    50   100 GS000 IR001    10   .76
@N NITROGEN    NMDEP NMTHR NAMNT NCODE NAOFF
 1 NI             30    50    25 FE001 GS000
@N RESIDUES    RIPCN RTIME RIDEP
 1 RE            100     1    20
@N HARVEST     HFRST HLAST HPCNP HPCNR
 1 HA              0   -99   100     0

@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL
 2 GE              1     1     S 96090  2150 Irrigated and fertilized  MZCER
@N OPTIONS     WATER NITRO SYMBI PHOSP POTAS DISES  CHEM  TILL   CO2
 2 OP              Y     Y     Y     N     N     N     N     N     W
@N METHODS     WTHER INCON LIGHT EVAPO INFIL PHOTO HYDRO NSWIT MESOM MESEV MESOL
 2 ME              M     M     E     R     S     C     R     1     G     S     2
@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS
 2 MA              R     R     R     N     M
@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT WAOUT NIOUT MIOUT DIOUT VBOSE CHOUT OPOUT
 2 OU              N     Y     Y     7     Y     N     Y     Y     Y     N     Y     N     Y

@  AUTOMATIC MANAGEMENT
@N PLANTING    PFRST PLAST PH2OL PH2OU PH2OD PSTMX PSTMN
 2 PL          96100 96150    40   100    30    40    10
@N IRRIGATION  IMDEP ITHRL ITHRU IROFF IMETH IRAMT IREFF
 2 IR             30    50   100 GS000 IR001    10   .76
@N NITROGEN    NMDEP NMTHR NAMNT NCODE NAOFF
 2 NI             30    50    25 FE001 GS000
@N RESIDUES    RIPCN RTIME RIDEP
 2 RE            100     1    20
@N HARVEST     HFRST HLAST HPCNP HPCNR
 2 HA              0   -99   100     0


!Simulation comment

