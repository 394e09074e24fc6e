 LABEL CLA
LONGLABEL  CLA 1
       FOO     1
       CLA     UNDEF+
       ORG     077777
       BSS     2
       DEC     1E999
       BCD     9AB
       END     1,2
       CLA     1
