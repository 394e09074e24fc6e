* TAPES - WRITE A TAPE, REWIND IT, READ IT BACK AND COMPARE
*
* A CARD DECK (FILES/CARDS/TAPES.CBN) THAT USES TAPE DRIVE B1 (CHANNEL
* B, UNIT 1) IN BINARY MODE.  DEFINE DRIVE B1, MOUNT A SCRATCH TAPE ON
* IT, MOUNT THE DECK ON THE CARD READER AND PRESS LOAD CARD.
*
* THE PROGRAM REWINDS B1 AND WRITES FIVE RECORDS OF 10, 20, 30, 40 AND
* 50 WORDS AND A FILE MARK.  EACH RECORD STARTS WITH A HEADER WORD (ITS
* NUMBER IN THE DECREMENT, ITS LENGTH IN THE ADDRESS), FOLLOWED BY
* WORDS OF A PSEUDO-RANDOM SEQUENCE X := 3125 X + 1 (MODULO 2**35)
* STARTING FROM THE RECORD NUMBER.  IT THEN REWINDS THE TAPE, READS
* EACH RECORD BACK (ASKING FOR ONE WORD MORE THAN WAS WRITTEN, SO THAT
* A LONGER RECORD WOULD SHOW), COMPARES IT WITH THE SEQUENCE WORKED OUT
* AGAIN, READS THE FILE MARK AND PRINTS WHAT IT FOUND AND A VERDICT.
*
* IT HALTS AT 00101 (INSTRUCTION COUNTER 00102) WHEN THE TAPE READ BACK
* EXACTLY AS WRITTEN, AND AT 00103 (INSTRUCTION COUNTER 00104) WHEN IT
* DID NOT.  START RUNS IT AGAIN.
*
       ORG     0100
START  TRA     TAPES
FINIS  HPR                    THE TAPE READ BACK AS WRITTEN
       TRA     TAPES
FAILED HPR                    IT DID NOT
       TRA     TAPES
*
TAPE   EQU     02221          DRIVE B1 IN BINARY MODE
NREC   EQU     5
*
TAPES  TSX     PRNEW,4
       TSX     PRTXT,4
       PZE     TITLE,,11
       TSX     PRINT,4
       TSX     PRINT,4
       STZ     ERRS
       TEFB    *+1            NO END OF FILE LEFT FROM BEFORE
       REW     TAPE
*
       CLA     ONE            WRITE THE RECORDS
       STO     K
WNEXT  TSX     GEN,4          RECORD K IN BUF
       WRS     TAPE
       CLA     FIRST
       STA     WCMD
       CLA     L
       ALS     18
       STD     WCMD           ITS LENGTH AS THE COUNT
       RCHB    WCMD
       TCOB    *
       TSX     PRTXT,4
       PZE     RECTXT,,1
       TSX     RECNL,4
       TSX     PRTXT,4
       PZE     WRTXT,,3
       TSX     PRINT,4
       CLA     K
       ADD     ONE
       STO     K
       SUB     LASTK
       TMI     WNEXT
       TZE     WNEXT
       WEF     TAPE           THE FILE MARK
       REW     TAPE
       TSX     PRTXT,4
       PZE     MRKTXT,,7
       TSX     PRINT,4
       TSX     PRINT,4
*
       CLA     ONE            READ THEM BACK
       STO     K
RNEXT  TSX     GEN,4          WHAT RECORD K SHOULD BE
       RDS     TAPE
       CLA     FIRST          READ IT WITH THE SAME LAST WORD
       SUB     BUFEA          IN RBUF AS IN BUF
       ADD     RBUFEA
       STA     RCMD
       STO     RFIRST
       CLA     L              ONE WORD MORE THAN WRITTEN
       ADD     ONE
       ALS     18
       STD     RCMD
       RCHB    RCMD
       TCOB    *
       SCHB    RLAST          THE ADDRESS AFTER THE LAST WORD READ
       TEFB    RBAD           A FILE MARK IS NOT A RECORD
       CLA     RLAST
       ANA     ADMASK
       SUB     RFIRST
       STO     RCOUNT         THE WORDS READ
       TSX     PRTXT,4
       PZE     RECTXT,,1
       CLA     K
       TSX     DCNUM,4
       PZE     3
       CLA     RCOUNT
       TSX     DCNUM,4
       PZE     7
       TSX     PRTXT,4
       PZE     RDTXT,,3
       CLA     RCOUNT         AS MANY AS WRITTEN
       SUB     L
       TNZ     RBAD
       LXA     L,1            AND THE SAME WORDS
RCMP   CAL     RBUFE,1
       ERA     BUFE,1
       TNZ     RBAD
       TIX     RCMP,1,1
       TSX     PRTXT,4
       PZE     OKTXT,,2
       TRA     RDONE
RBAD   TSX     PRTXT,4
       PZE     BADTXT,,3
       CLA     ERRS
       ADD     ONE
       STO     ERRS
RDONE  TSX     PRINT,4
       CLA     K
       ADD     ONE
       STO     K
       SUB     LASTK
       TMI     RNEXT
       TZE     RNEXT
*
       RDS     TAPE           NOW THE FILE MARK
       CLA     RBUFEA         (A RECORD WOULD GIVE ONE WORD)
       STA     RCMD
       CLA     ONE
       ALS     18
       STD     RCMD
       RCHB    RCMD
       TCOB    *
       TEFB    MARKOK
       TSX     PRTXT,4        NO FILE MARK
       PZE     NOMTXT,,3
       CLA     ERRS
       ADD     ONE
       STO     ERRS
       TRA     *+3
MARKOK TSX     PRTXT,4
       PZE     RMKTXT,,4
       TSX     PRINT,4
       TSX     PRINT,4
*
       CLA     ERRS           THE VERDICT
       TNZ     VBAD
       TSX     PRTXT,4
       PZE     GOODV,,8
       TSX     PRINT,4
       TRA     FINIS
VBAD   TSX     PRTXT,4
       PZE     BADV,,8
       TSX     PRINT,4
       TRA     FAILED
*
* RECNL: THE RECORD NUMBER AND ITS LENGTH AS "  K     L"
*
RECNL  SXA     RECNX,4
       CLA     K
       TSX     DCNUM,4
       PZE     3
       CLA     L
       TSX     DCNUM,4
       PZE     7
RECNX  AXT     **,4
       TRA     1,4
*
* GEN: RECORD K INTO BUF, ENDING AT BUFE: L = 10 K WORDS FROM FIRST ON,
* THE HEADER WORD K,,L FIRST, THEN L-1 WORDS OF THE SEQUENCE FROM K
*
GEN    SXA     GENX,1
       LDQ     K              L = 10 K
       MPY     TEN
       STQ     L
       CLA     BUFEA
       SUB     L
       STA     FIRST
       STA     GENHD
       CLA     K              THE HEADER WORD
       ALS     18
       ADD     L
GENHD  STO     **
       CLA     K
       STO     X
       LXA     L,1
       TIX     GEN1,1,1       L-1 WORDS
GEN1   LDQ     X
       MPY     MULT
       XCA
       ADD     ONE
       STO     X              (THE CARRY INTO P IS DROPPED)
       STO     BUFE,1
       TIX     GEN1,1,1
GENX   AXT     **,1
       TRA     1,4
*
K      PZE
L      PZE
X      PZE
ERRS   PZE
RFIRST PZE
RCOUNT PZE
RLAST  PZE
FIRST  PZE
ONE    DEC     1
TEN    DEC     10
LASTK  DEC     5
MULT   DEC     3125
ADMASK OCT     77777
BUFEA  PZE     BUFE
RBUFEA PZE     RBUFE
WCMD   IOCD    **,,**
RCMD   IORT    **,,1
*
TITLE  BCD     9TAPE B1: RECORDS WRITTEN, A FILE MARK, REWIND, READ BA
       BCD     2CK, COMPARE
RECTXT BCD     1RECORD
WRTXT  BCD     3 WORDS WRITTEN
MRKTXT BCD     7A FILE MARK WRITTEN, THE TAPE REWOUND
RDTXT  BCD     3 WORDS READ BACK,
OKTXT  BCD     2AS WRITTEN
BADTXT BCD     3NOT AS WRITTEN
RMKTXT BCD     4THE FILE MARK READ BACK
NOMTXT BCD     3NO FILE MARK FOUND
GOODV  BCD     8VERDICT: TAPE B1 READ BACK EXACTLY AS WRITTEN
BADV   BCD     8VERDICT: TAPE B1 DID NOT READ BACK AS WRITTEN
*
BUF    BSS     50             THE RECORD WRITTEN
BUFE   BSS     1
RBUF   BSS     50             THE RECORD READ
RBUFE  BSS     1              ROOM FOR A WORD TOO MANY
*
       INCLUDE PRINT.INC
       INCLUDE DECIMAL.INC
       END     START
