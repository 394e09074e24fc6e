* HELLO - A BANNER PAGE ON THE PRINTER
*
* A CARD DECK (FILES/CARDS/HELLO.CBN).  MOUNT IT ON THE CARD READER AND
* PRESS LOAD CARD.  THE PROGRAM PRINTS A PAGE WITH A FRAME OF STARS,
* THE WORDS HELLO, ORVIX AND 7094 IN LETTERS SEVEN LINES HIGH AND A
* LINE OF TEXT, THEN HALTS AT 00101 (THE INSTRUCTION COUNTER SHOWS
* 00102).  PRESS START TO PRINT THE PAGE AGAIN.
*
* THE BIG LETTERS ARE DRAWN FROM A FONT OF 5 BY 7 DOTS: ONE WORD PER
* LETTER, ROW 1 IN BITS 1-5, ROW 2 IN BITS 6-10, ..., ROW 7 IN BITS
* 31-35.  EACH DOT IS PRINTED TWO COLUMNS WIDE WITH THE LETTER ITSELF.
*
       ORG     0100
START  TRA     HELLO
FINIS  HPR                    THE END OF THE PAGE
       TRA     HELLO          START PRINTS IT AGAIN
*
HELLO  TSX     PRNEW,4
       TSX     STARS,4
       TSX     PRINT,4
       TSX     BIG,4
       PZE     WHELLO,,5
       PZE     7              FROM COLUMN 8
       TSX     PRINT,4
       TSX     BIG,4
       PZE     WORVIX,,5
       PZE     7
       TSX     PRINT,4
       TSX     BIG,4
       PZE     W7094,,4
       PZE     13             FROM COLUMN 14
       TSX     PRINT,4
       CLA     TXTCOL
       STO     PRCOL
       TSX     PRTXT,4
       PZE     TEXT,,9
       TSX     PRINT,4
       TSX     STARS,4
       TRA     FINIS
*
* A LINE OF 72 STARS
*
STARS  SXA     STARX,4
       SXA     STARX+1,1
       AXT     72,1
STAR1  CLA     STAR
       TSX     PRCHR,4
       TIX     STAR1,1,1
       TSX     PRINT,4
STARX  AXT     **,4
       AXT     **,1
       TRA     1,4
*
* BIG LETTERS:   TSX  BIG,4
*                PZE  LIST,,N     N LETTERS: PZE GLYPH,,INK
*                PZE  C           THE FIRST COLUMN (0 IS COLUMN 1)
* PRINTS SEVEN LINES.
*
BIG    SXA     BIGRET,4
       SXA     BIGRET+1,1
       SXA     BIGRET+2,2
       CLA     1,4
       STA     BIGLD
       ARS     18
       STO     BIGN           THE NUMBER OF LETTERS
       CLA     BIGLD          BIGLD ADDRESSES LIST+N,2
       ADD     BIGN
       STO     BIGLD
       CLA     2,4
       STO     BIGCOL
       AXC     1,1            XR1 = -(1+5R) FOR ROW R
BIGROW TXL     BIGRET,1,077734 UNTIL ROW 7 IS DONE
       CLA     BIGCOL
       STO     PRCOL
       LXA     BIGN,2
BIGLD  CLA     **,2           THE NEXT LETTER
       STA     BIGGL
       ARS     18
       STO     BIGINK
BIGGL  LDQ     **             ITS GLYPH,
       RQL     0,1            THE ROW IN BITS S-4
       CLA     FIVE
       STO     BIGPX
BIGPIX PXA     0,0            ONE DOT
       LGL     1
       TZE     *+3
       CLA     BIGINK
       TRA     *+2
       CLA     BLANK
       STO     BIGCH
       TSX     PRCHR,4        TWO COLUMNS WIDE
       CLA     BIGCH
       TSX     PRCHR,4
       CLA     BIGPX
       SUB     ONE
       STO     BIGPX
       TNZ     BIGPIX
       CLA     BLANK          TWO BLANK COLUMNS
       TSX     PRCHR,4
       CLA     BLANK
       TSX     PRCHR,4
       TIX     BIGLD,2,1
       TSX     PRINT,4
       TIX     BIGROW,1,5
BIGRET AXT     **,4
       AXT     **,1
       AXT     **,2
       TRA     3,4
*
BIGN   PZE
BIGCOL PZE
BIGINK PZE
BIGCH  PZE
BIGPX  PZE
ONE    DEC     1
FIVE   DEC     5
BLANK  OCT     60
STAR   OCT     54
TXTCOL DEC     11
TEXT   BCD     9THIS PAGE WAS PRINTED BY A PROGRAM READ FROM CARDS
*
* THE WORDS: A GLYPH AND ITS INK CHARACTER FOR EACH LETTER
*
WHELLO PZE     FH,,030
       PZE     FE,,025
       PZE     FL,,043
       PZE     FL,,043
       PZE     FO,,046
WORVIX PZE     FO,,046
       PZE     FR,,051
       PZE     FV,,065
       PZE     FI,,031
       PZE     FX,,067
W7094  PZE     F7,,07
       PZE     F0,,00
       PZE     F9,,011
       PZE     F4,,04
*
FH     OCT     214307743061
FE     OCT     374103641037
FL     OCT     204102041037
FO     OCT     164306143056
FR     OCT     364307651121
FV     OCT     214306142504
FI     OCT     161020410216
FX     OCT     214250425061
F7     OCT     370210420410
F0     OCT     164316563056
F9     OCT     164305702114
F4     OCT     021452276102
*
       INCLUDE PRINT.INC
       END     START
