       ORG     0200
A      CLA     =1
       INCLUDE SELF
       END
