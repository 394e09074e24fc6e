* EVERY KIND OF STATEMENT ONCE
       ORG     0100
START  CLA     VALUE          LOAD
       ADD*    PTR            INDIRECT
       STO     RESULT,1
       TXI     *+1,1,1
       TIX     START,2,3
       RCHA    CMDS
       TCOA    *
       HPR     0
       TRA     START
VALUE  DEC     12345
FLT    DEC     3.25E2,-1.5
PTR    PZE     VALUE
NEG    MZE     1,2,3
MASK   OCT     777777777777,-1
TEXT   BCD     2HELLO WORLD
SIZE   EQU     10
SAME   SYN     SIZE
RESULT BSS     SIZE
TOP    BES     SIZE+2
CMDS   IOCD    RESULT,,SIZE
       TCH     CMDS
       REM     A REMARK
       END     START
