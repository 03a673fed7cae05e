/* Monthly movement of each ledger account of the court's chart
   (CONPLA_OXB): MES 1 to 12, the month's credits and debits. RGF annex 1 of
   the RS layout reads the consortium's control accounts from it. */
CREATE TABLE CONPLA_OXB_MES (
  BALCO VARCHAR(21) NOT NULL,
  MES   SMALLINT NOT NULL,
  CREDI NUMERIC(18,2),
  DEBIT NUMERIC(18,2),
  CONSTRAINT PK_CONPLA_OXB_MES PRIMARY KEY (BALCO, MES)
);
