*EXP.DETAILS: ABCD2601MZ TEST

*GENERAL
@PEOPLE
-99
@ADDRESS
-99
@SITE
-99

*TREATMENTS                        -------------FACTOR LEVELS------------
@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM
 1 1 0 0 Rainfed                    1  1  0  0  0  0  0  0  0  0  0  0  0
 2 1 0 0 Irrigated                  1  1  0  0  0  0  0  0  0  0  0  0  0
 3 1 0 0 Irrigated, 150 kg N        1  1  0  0  0  0  0  0  0  0  0  0  0
! a comment between the heading and the header
! a comment between treatments


