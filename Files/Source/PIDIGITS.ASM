* PIDIGITS - THE FIRST 1000 DECIMALS OF PI IN MULTIPLE PRECISION
*
* A TAPE (FILES/TAPES/PIDIGITS.BIN).  MOUNT IT ON TAPE DRIVE A1 AND
* PRESS LOAD TAPE.  THE PROGRAM WORKS OUT PI BY MACHIN'S FORMULA
*
*        PI = 16 ARCTAN(1/5) - 4 ARCTAN(1/239),
*        ARCTAN(1/X) = 1/X - 1/(3 X**3) + 1/(5 X**5) - ...
*
* IN FIXED POINT: A NUMBER IS L WORDS, THE INTEGER PART AND L-1 WORDS
* OF 35 BINARY PLACES EACH (97 WORDS, 3395 PLACES).  DVP DIVIDES THE
* 70-BIT AC-MQ BY A SMALL DIVISOR, SO A NUMBER IS DIVIDED WORD BY WORD
* FROM THE TOP WITH THE REMAINDER LEFT IN AC FOR THE NEXT WORD.  THE
* TERMS ARE ADDED (OR SUBTRACTED BY ADDING THE COMPLEMENT AND ONE)
* FROM THE BOTTOM WITH THE CARRY TAKEN FROM THE P BIT.  P = M/X**(2K+1)
* SHRINKS, AND ITS LEADING ZERO WORDS (PSKIP) ARE NOT WORKED ON.
*
* THE DECIMALS COME OUT TEN AT A TIME: THE FRACTION TIMES 10**10,
* WORD BY WORD FROM THE BOTTOM WITH MPY, LEAVES THE NEXT TEN DIGITS
* AS THE CARRY OUT OF THE TOP WORD.  THE PROGRAM PRINTS THEM IN GROUPS
* OF TEN AND HALTS AT 00101 (THE INSTRUCTION COUNTER SHOWS 00102).
* START WORKS THEM OUT AGAIN.
*
       ORG     0100
START  TRA     PIDIG
FINIS  HPR                    THE DIGITS ARE PRINTED
       TRA     PIDIG
*
L      EQU     98             WORDS IN A NUMBER
NGRP   EQU     100            GROUPS OF TEN DECIMALS
*
PIDIG  TSX     PRNEW,4
       TSX     PRTXT,4
       PZE     TITLE1,,9
       TSX     PRINT,4
       TSX     PRTXT,4
       PZE     TITLE2,,10
       TSX     PRINT,4
       TSX     PRINT,4
*
       AXT     L,1            ACC := 0
       STZ     ACC+L,1
       TIX     *-1,1,1
       CLA     C16            ACC := 16 ARCTAN(1/5)
       STO     SM
       CLA     C5
       STO     SX
       CLA     C25
       STO     SX2
       STZ     SMASK
       TSX     SERIES,4
       CLA     C4             ACC := ACC - 4 ARCTAN(1/239)
       STO     SM
       CLA     C239
       STO     SX
       CLA     C57121
       STO     SX2
       CAL     ONES
       SLW     SMASK
       TSX     SERIES,4
*
       TSX     PRTXT,4        PI = 3.
       PZE     PITXT,,1
       CLA     C5
       STO     PRCOL
       CLA     ACC
       TSX     DCNUM,4
       PZE     1
       CLA     POINT
       TSX     PRCHR,4
       TSX     PRINT,4
       CLA     NGRPA          THE DECIMALS
       STO     G
OUTL   CLA     C2             A LINE OF FIVE GROUPS
       STO     PRCOL
       CLA     C5
       STO     GL
OUTG   TSX     MUL,4          THE NEXT TEN DIGITS
       TSX     DCNUM,4
       PZE     10,1
       CLA     BLANK
       TSX     PRCHR,4
       CLA     G
       SUB     ONE
       STO     G
       TZE     OUTE
       CLA     GL
       SUB     ONE
       STO     GL
       TNZ     OUTG
       TSX     PRINT,4
       TRA     OUTL
OUTE   TSX     PRINT,4
       TRA     FINIS
*
* SERIES: ACC := ACC + OR - THE SUM OF (-1)**K M/((2K+1) X**(2K+1))
* FOR M = SM, X = SX, X**2 = SX2; SMASK 0 ADDS, ALL ONES SUBTRACTS
*
SERIES SXA     SERX,4
       AXT     L,1            P := M
       STZ     P+L,1
       TIX     *-1,1,1
       CLA     SM
       STO     P
       STZ     PSKIP
       CLA     SX             P := M/X
       STO     DIVSR
       TSX     DIVP,4
       CLA     ONE
       STO     DEN
SERL   CLA     DEN            T := P/(2K+1)
       STO     DIVSR
       TSX     DIVT,4
       CAL     SMASK          ACC := ACC + T OR ACC - T
       SLW     MASK
       TSX     ADDT,4
       CAL     SMASK          THE NEXT TERM HAS THE OTHER SIGN
       ERA     ONES
       SLW     SMASK
       CLA     SX2            P := P/X**2
       STO     DIVSR
       TSX     DIVP,4
       CLA     DEN
       ADD     C2
       STO     DEN
       CLA     PSKIP          UNTIL P IS ZERO
       SUB     LL
       TNZ     SERL
SERX   AXT     **,4
       TRA     1,4
*
* DIVP: P := P/DIVSR, THEN PSKIP PAST THE NEW LEADING ZERO WORDS.
* DIVT: T := P/DIVSR.  THE WORDS BEFORE PSKIP ARE ZERO IN BOTH.
*
DIVT   CLA     TEND
       TRA     DIV
DIVP   CLA     PEND
DIV    STA     DIVST
       SXA     DIVX,1
       CLA     LL
       SUB     PSKIP
       PAX     0,1            WORDS PSKIP TO L-1
       PXA     0,0            NO REMAINDER ABOVE THEM
DIVL   LDQ     P+L,1
       DVP     DIVSR          MQ = QUOTIENT, AC = REMAINDER
DIVST  STQ     **,1
       TIX     DIVL,1,1
DIVZ   CLA     PSKIP          SKIP THE LEADING ZEROS OF P
       SUB     LL
       TZE     DIVX
       CLA     PSKIP
       PAC     0,1
       CLA     P,1
       TNZ     DIVX
       STZ     T,1            (T MAY HOLD A WORD OF AN EARLIER TERM)
       CLA     PSKIP
       ADD     ONE
       STO     PSKIP
       TRA     DIVZ
DIVX   AXT     **,1
       TRA     1,4
*
* ADDT: ACC := ACC + (T XOR MASK) + CARRY FROM THE BOTTOM WORD UP,
* CARRY 0 FOR ADDING (MASK 0), 1 FOR SUBTRACTING (MASK ALL ONES).
* ABOVE WORD PSKIP T IS ZERO: ONLY A CARRY (OR A BORROW) GOES ON.
*
ADDT   SXA     ADDX,1
       CLA     LL
       SUB     PSKIP
       STO     LIM
       CLA     MASK
       ANA     ONE
       STO     CARRY          1 WHEN SUBTRACTING
       STO     STOPC          THE CARRY THAT ENDS THE WORK
       AXT     1,1            WORD L-1 FIRST
ADDL   CAL     T+L,1
       ERA     MASK
       ADD     ACC+L,1
       ADD     CARRY
       STO     ACC+L,1
       STZ     CARRY
       PBT
       TRA     *+3
       CLA     ONE
       STO     CARRY
       PXA     0,1
       SUB     LL
       TZE     ADDX           WORD 0 IS DONE
       PXA     0,1
       SUB     LIM
       TXI     *+1,1,1
       TMI     ADDL           STILL IN T
       CLA     CARRY
       SUB     STOPC
       TNZ     ADDL           A CARRY OR BORROW GOES ON
ADDX   AXT     **,1
       TRA     1,4
*
* MUL: THE FRACTION OF ACC TIMES 10**10; THE CARRY OUT OF WORD 1,
* THE NEXT TEN DECIMALS, IN AC
*
MUL    SXA     MULX,1
       STZ     CARRY
       AXT     1,1            WORD L-1 FIRST
MULL   LDQ     ACC+L,1
       MPY     TEN10          AC = HIGH, MQ = LOW
       STO     HIGH
       STQ     LOW
       CLA     LOW
       ADD     CARRY
       STO     ACC+L,1
       PBT
       TRA     *+3
       CLA     ONE
       TRA     *+2
       PXA     0,0
       ADD     HIGH
       STO     CARRY
       TXI     *+1,1,1
       TXL     MULL,1,L-1     DOWN TO WORD 1
       CLA     CARRY
MULX   AXT     **,1
       TRA     1,4
*
SM     PZE
SX     PZE
SX2    PZE
SMASK  PZE
MASK   PZE
DIVSR  PZE
DEN    PZE
PSKIP  PZE
LIM    PZE
CARRY  PZE
STOPC  PZE
HIGH   PZE
LOW    PZE
G      PZE
GL     PZE
ONE    DEC     1
C2     DEC     2
C4     DEC     4
C5     DEC     5
C16    DEC     16
C25    DEC     25
C239   DEC     239
C57121 DEC     57121
TEN10  DEC     10000000000
LL     PZE     L
NGRPA  PZE     NGRP
ONES   OCT     377777777777
BLANK  OCT     60
POINT  OCT     33
TEND   PZE     T+L
PEND   PZE     P+L
TITLE1 BCD     9THE FIRST 1000 DECIMALS OF PI BY MACHIN'S FORMULA
TITLE2 BCD     9PI = 16 ARCTAN(1/5) - 4 ARCTAN(1/239), IN 3395 BINARY
       BCD     1PLACES
PITXT  BCD     1PI =
*
ACC    BSS     L
P      BSS     L
T      BSS     L
*
       INCLUDE PRINT.INC
       INCLUDE DECIMAL.INC
       END     START
