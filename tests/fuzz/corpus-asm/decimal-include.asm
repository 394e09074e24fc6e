* DECIMAL.INC - BINARY TO DECIMAL CONVERSION FOR THE PRINTED LINE
* (NEEDS PRINT.INC)
*
*        TSX  DCNUM,4      THE INTEGER IN AC (SIGN AND BITS 1-35) IN
*        PZE  W,F,D        DECIMAL, RIGHT-JUSTIFIED IN W COLUMNS OF
*                          PRLINE FROM PRCOL ON, WITH A DECIMAL POINT
*                          BEFORE THE LAST D DIGITS (NONE WHEN D = 0).
*                          F = 0 FILLS WITH BLANKS, F = 1 WITH ZEROS
*                          (FOR NUMBERS THAT ARE NOT NEGATIVE).
*
* THE DIGITS ARE THE REMAINDERS OF REPEATED DIVISION BY TEN, LOWEST
* FIRST.  A NUMBER WIDER THAN W IS PRINTED WHOLE.  KEEPS INDEX
* REGISTERS 1 AND 2.
*
DCNUM  SXA     DCRET,4
       SXA     DCRET+1,1
       SXA     DCRET+2,2
       STO     DCVAL          THE NUMBER
       SSP
       STO     DCREST         ITS MAGNITUDE
       CLA     1,4            PZE W,F,D
       STA     DCW
       ARS     15
       ANA     DC7
       STO     DCF
       CLA     1,4
       ARS     18
       ANA     DCMSK
       STO     DCD
       CLA     DCBLK          FILL WITH BLANKS
       STO     DCFCH
       CLA     DCF
       TZE     *+2
       STZ     DCFCH          OR WITH ZEROS
*
       AXT     1,1            DIGIT COUNT + 1
       LDQ     DCREST
DCDIV  PXA     0,0
       DVP     DCTEN          AC = THE NEXT DIGIT, MQ = THE REST
       STO     DCEND,1        DIGITS STORED DOWNWARD FROM DCEND-1
       TXI     *+1,1,1
       STQ     DCREST
       CLA     DCREST
       TNZ     DCDIV
       PXA     0,1            AT LEAST D+1 DIGITS
       SUB     DCD
       SUB     DC2
       TMI     DCDIV
*
       PXA     0,1            THE FILL: W - DIGITS - POINT - SIGN
       SUB     DC1
       STO     DCFIL
       CLA     DCW
       SUB     DCFIL
       STO     DCFIL
       CLA     DCD
       TZE     DCNPT
       CLA     DCFIL
       SUB     DC1
       STO     DCFIL
DCNPT  CLA     DCVAL
       TPL     DCFL
       CLA     DCFIL
       SUB     DC1
       STO     DCFIL
DCFL   CLA     DCFIL
       TMI     DCSGN
       TZE     DCSGN
       SUB     DC1
       STO     DCFIL
       CLA     DCFCH
       TSX     PRCHR,4
       TRA     DCFL
DCSGN  CLA     DCVAL          THE SIGN
       TPL     DCDGS
       CLA     DCMIN
       TSX     PRCHR,4
DCDGS  TIX     DCDG,1,1       THE DIGITS, HIGHEST FIRST
DCDG   PXA     0,1
       SUB     DCD
       TNZ     DCDG1
       CLA     DCPT           THE POINT BEFORE THE LAST D
       TSX     PRCHR,4
DCDG1  CLA     DCEND,1
       TSX     PRCHR,4
       TIX     DCDG,1,1
DCRET  AXT     **,4
       AXT     **,1
       AXT     **,2
       TRA     2,4
*
DCTEN  DEC     10
DC1    DEC     1
DC2    DEC     2
DC7    OCT     7
DCMSK  OCT     77777
DCBLK  OCT     60             BLANK
DCMIN  OCT     40             MINUS
DCPT   OCT     33             POINT
DCVAL  PZE
DCREST PZE
DCW    PZE
DCF    PZE
DCD    PZE
DCFIL  PZE
DCFCH  PZE
DCDIG  BSS     12
DCEND  EQU     *
