/* Decrees that open additional credits (the suite's budget module keeps
   them; read here). DECRETO is the key DESALD refers to, DECRETONUM the
   decree's number, DTLAN its posting date, LEI and DTLEI the number and
   date of the law that authorises it. */
CREATE TABLE CADDECRETO (
  DECRETO    INTEGER NOT NULL,
  DECRETONUM INTEGER,
  DTLAN      DATE,
  LEI        INTEGER,
  DTLEI      DATE,
  DATAPUB    DATE,        /* the day the decree was published */
  VEICPUB    VARCHAR(80), /* where it was published */
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);
