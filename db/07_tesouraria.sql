/* Treasury: the bank statements, the banks and the bank reconciliation
   that the cash-availability lines read (the cash book ORDCAI and the
   accounts DESCON are in 04_contabil.sql and 06_fontes.sql).

   Choices where the suite's real definitions are not known:
   - ORDCAIBANCO holds the bank statement's entries: DTCONCILIA is the day
     of the entry on the statement, DTCONTABILIZADO the day it was booked
     in the cash book (null while it is not).
   - CONCILIA gives the open items of the reconciliation at a date, in four
     groups: 1 cash-book credits and 2 cash-book debits the bank has not
     shown by then, 3 bank debits and 4 bank credits not yet booked. */
CREATE TABLE ORDCAIBANCO (
  CONTA           INTEGER,
  DEBIT           NUMERIC(18,2),
  CREDI           NUMERIC(18,2),
  DTCONCILIA      DATE,
  DTCONTABILIZADO DATE
);

CREATE TABLE BANCOS (
  BANCO INTEGER NOT NULL,
  NOME  VARCHAR(100),
  CONSTRAINT PK_BANCOS PRIMARY KEY (BANCO)
);

SET TERM ^ ;
CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (
  CONTA INTEGER,
  GRUPO INTEGER,
  CREDI NUMERIC(18,2),
  DEBIT NUMERIC(18,2))
AS
BEGIN
  FOR SELECT O.CONTA, CASE WHEN COALESCE(O.CREDI, 0) <> 0 THEN 1 ELSE 2 END,
             COALESCE(O.CREDI, 0), COALESCE(O.DEBIT, 0)
        FROM ORDCAI O
       WHERE O.DTLAN <= :DATA
         AND (O.DTCONCILIA IS NULL OR O.DTCONCILIA > :DATA)
       ORDER BY O.CONTA, O.DTLAN
        INTO :CONTA, :GRUPO, :CREDI, :DEBIT
  DO
    SUSPEND;
  FOR SELECT B.CONTA, CASE WHEN COALESCE(B.DEBIT, 0) <> 0 THEN 3 ELSE 4 END,
             COALESCE(B.CREDI, 0), COALESCE(B.DEBIT, 0)
        FROM ORDCAIBANCO B
       WHERE B.DTCONCILIA <= :DATA
         AND (B.DTCONTABILIZADO IS NULL OR B.DTCONTABILIZADO > :DATA)
       ORDER BY B.CONTA, B.DTCONCILIA
        INTO :CONTA, :GRUPO, :CREDI, :DEBIT
  DO
    SUSPEND;
END^
SET TERM ; ^
