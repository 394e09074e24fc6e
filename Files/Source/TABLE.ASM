* TABLE - SQUARES, SQUARE ROOTS AND RECIPROCALS OF 1 TO 25
*
* A CARD DECK (FILES/CARDS/TABLE.CBN).  MOUNT IT ON THE CARD READER AND
* PRESS LOAD CARD.  THE PROGRAM PRINTS A TABLE OF N, N SQUARED, THE
* SQUARE ROOT OF N TO 5 DECIMALS AND 1/N TO 6 DECIMALS, THEN HALTS AT
* 00101 (THE INSTRUCTION COUNTER SHOWS 00102).  START PRINTS IT AGAIN.
*
* THE SQUARE ROOTS ARE WORKED OUT IN FLOATING POINT BY NEWTON'S METHOD,
* X := (X + N/X)/2 FROM X = (N+1)/2, WHICH FALLS TOWARDS THE ROOT
* UNTIL IT STOPS FALLING.  A FLOATING-POINT VALUE IS PRINTED BY SCALING
* IT (10**5 OR 10**6), ADDING 1/2 AND TAKING THE INTEGER PART WITH AN
* UNNORMALIZED ADD OF 2**27; DCNUM (DECIMAL.INC) THEN PRINTS THE DIGITS
* WITH THE DECIMAL POINT.
*
* A FLOATING-POINT SPILL WOULD TRAP TO 00010, WHICH HALTS AT 00010.
*
       ORG     010
SPILL  HPR                    A FLOATING-POINT SPILL
       ORG     0100
START  TRA     TABLE
FINIS  HPR                    THE END OF THE TABLE
       TRA     TABLE          START PRINTS IT AGAIN
*
TABLE  TSX     PRNEW,4
       CLA     INDENT         THE TITLE AND THE HEADINGS
       STO     PRCOL
       TSX     PRTXT,4
       PZE     TITLE,,8
       TSX     PRINT,4
       TSX     PRINT,4
       CLA     INDENT
       STO     PRCOL
       TSX     PRTXT,4
       PZE     HEADS,,8
       TSX     PRINT,4
       TSX     PRINT,4
       CLA     ONE
       STO     N
*
ROW    CLA     INDENT         ONE LINE FOR N
       STO     PRCOL
       CLA     N
       TSX     DCNUM,4
       PZE     6
       LDQ     N              N SQUARED
       MPY     N
       XCA
       TSX     DCNUM,4
       PZE     12
       CLA     N              N AS A FLOATING-POINT NUMBER
       ORA     FIX
       FAD     FZERO
       STO     FN
*
       FAD     FONE           THE SQUARE ROOT: X = (N+1)/2
       STO     T
       LDQ     T
       FMP     FHALF
       STO     X
NEWTON CLA     FN             Y = (X + N/X)/2
       FDP     X
       STQ     T
       CLA     T
       FAD     X
       STO     T
       LDQ     T
       FMP     FHALF
       CAS     X
       TRA     ROOT           Y > X: X IS THE ROOT
       TRA     ROOT           Y = X: SO IS Y
       STO     X              Y < X: GO ON FROM Y
       TRA     NEWTON
ROOT   LDQ     X
       FMP     F1E5
       TSX     INTPT,4
       TSX     DCNUM,4
       PZE     14,,5
*
       CLA     FONE           THE RECIPROCAL
       FDP     FN
       FMP     F1E6
       TSX     INTPT,4
       TSX     DCNUM,4
       PZE     14,,6
       TSX     PRINT,4
       CLA     N              THE NEXT N
       ADD     ONE
       STO     N
       SUB     LAST
       TMI     ROW
       TZE     ROW
*
       TSX     PRINT,4
       CLA     INDENT
       STO     PRCOL
       TSX     PRTXT,4
       PZE     FOOT,,9
       TSX     PRINT,4
       TRA     FINIS
*
* INTPT: THE FLOATING-POINT NUMBER IN AC (NOT NEGATIVE, BELOW 2**27)
* ROUNDED TO AN INTEGER
*
INTPT  FAD     FHALF
       UFA     FIX            THE INTEGER IN BITS 9-35
       ANA     MASK27
       TRA     1,4
*
N      PZE
FN     PZE
X      PZE
T      PZE
ONE    DEC     1
LAST   DEC     25
INDENT DEC     12
FIX    OCT     233000000000   2**27, UNNORMALIZED
MASK27 OCT     777777777
FZERO  OCT     0
FONE   DEC     1.0
FHALF  DEC     0.5
F1E5   DEC     1E5
F1E6   DEC     1E6
TITLE  BCD     8TABLE OF SQUARES, SQUARE ROOTS AND RECIPROCALS
HEADS  BCD     8     N   N SQUARED   SQUARE ROOT    RECIPROCAL
FOOT   BCD     9SQUARE ROOTS BY NEWTON'S METHOD IN FLOATING POINT
*
       INCLUDE PRINT.INC
       INCLUDE DECIMAL.INC
       END     START
