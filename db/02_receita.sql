/* Revenue budget and its execution.

   A revenue account whose CODRE begins with "9" is a deduction: the
   deduction tables and columns name the revenue account it deducts.
   No foreign keys: the annex queries join with INNER JOIN on purpose, and
   tests need movements whose account is missing. */

/* Revenue accounts of the budget (one "ficha" per account and source).
   TOTOR is the initial forecast; EXTRA 'S' marks extra-budgetary accounts. */
CREATE TABLE RECDIS (
  FICHA      INTEGER NOT NULL,
  CODRE      VARCHAR(30),
  EXTRA      VARCHAR(1),
  TOTOR      NUMERIC(18,2),
  EMPRESA    INTEGER,
  COMPFR_STN VARCHAR(4),
  FONTE_STN  VARCHAR(20),
  TIPO       VARCHAR(2),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  FONCODIGO  VARCHAR(3),
  FONRO      INTEGER,
  FONINDUSO  VARCHAR(1),
  FONGRUPO   VARCHAR(3),
  FUNDO      VARCHAR(3),
  SUBTIPO_OXB VARCHAR(3), /* the court's code of a deduction retained on payments */
  FICHA_EXTRA INTEGER,    /* the extra-budgetary item (EXTRA) the record books */
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IDX_RECDIS_CODRE ON RECDIS (CODRE);

/* Collections. FICHADEDUZ, on a deduction's collection, is the revenue
   account it deducts. */
CREATE TABLE RECEIT (
  NLANC      INTEGER NOT NULL,
  FICHA      INTEGER,
  DTLAN      DATE,
  VAREC      NUMERIC(18,2),
  FICHADEDUZ INTEGER,
  /* A deduction retained on a payment: the payment part (PKEMP, NUMSUB), its
     revenue order, and the day it was reported to the court as sent. */
  PKEMP       BIGINT,
  NUMSUB      INTEGER,
  ORDCRE      INTEGER,
  DTENVIO_OXB DATE,
  /* The bank account and its resource detail the entry went into, and the
     ledger account of a record without an extra-budgetary item. */
  CONTA        INTEGER,
  CONTAD       INTEGER,
  BALCO_PATRIM VARCHAR(21),
  CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);

CREATE INDEX IDX_RECEIT_FICHA ON RECEIT (FICHA);
CREATE INDEX IDX_RECEIT_DTLAN ON RECEIT (DTLAN);
CREATE INDEX IDX_RECEIT_FICHADEDUZ ON RECEIT (FICHADEDUZ);

/* Forecast changes. FICHA_DEDUZ as FICHADEDUZ of RECEIT. */
CREATE TABLE RECALP (
  FICHA       INTEGER,
  DTLAN       DATE,
  VALOR       NUMERIC(18,2),
  FICHA_DEDUZ INTEGER
);

CREATE INDEX IDX_RECALP_FICHA ON RECALP (FICHA);
CREATE INDEX IDX_RECALP_DTLAN ON RECALP (DTLAN);
CREATE INDEX IDX_RECALP_FICHA_DEDUZ ON RECALP (FICHA_DEDUZ);

/* Budgeted deductions: FICHA and CODRE are the deducted revenue account,
   CODRE_REF the code of the deduction account. */
CREATE TABLE RECORC_DEDUCOES (
  FICHA     INTEGER,
  CODRE     VARCHAR(30),
  CODRE_REF VARCHAR(30),
  VALOR     NUMERIC(18,2)
);

CREATE INDEX IDX_RECORC_DEDUCOES_FICHA ON RECORC_DEDUCOES (FICHA);
CREATE INDEX IDX_RECORC_DEDUCOES_CODRE_REF ON RECORC_DEDUCOES (CODRE_REF);
CREATE INDEX IDX_RECORC_DEDUCOES_CODRE ON RECORC_DEDUCOES (CODRE);

/* Names of the revenue codes. */
CREATE TABLE RECTAB (
  CODRE VARCHAR(30) NOT NULL,
  NOMRE VARCHAR(200),
  COD_OXB VARCHAR(25), /* the court's revenue code, with its points */
  CODRENUMERO VARCHAR(25), /* CODRE as digits alone */
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

/* Revenue budget as voted; read here only for the resource sources it
   refers to. */
CREATE TABLE RECORC (
  FICHA     INTEGER,
  CODRE     VARCHAR(30),
  FONCODIGO VARCHAR(3),
  TOTOR     NUMERIC(18,2)
);

/* RECEITA_NIVEL is the suite's procedure of the execution of every revenue
   account in a period; the fixture stands it in with a plain table of the
   values it would return, keyed by account and period. */
CREATE TABLE TESTE_RECEITA_NIVEL (
  FICHA          INTEGER NOT NULL,
  DATA_INICIAL   DATE NOT NULL,
  DATA_FINAL     DATE NOT NULL,
  ORCADA_INICIAL NUMERIC(18,2),
  ORCADA_ATUAL   NUMERIC(18,2),
  MES            NUMERIC(18,2),
  ATUAL          NUMERIC(18,2),
  N2             VARCHAR(30),  /* the account's level-2 code and name */
  NOME2          VARCHAR(200),
  CONSTRAINT PK_TESTE_RECEITA_NIVEL PRIMARY KEY (FICHA, DATA_INICIAL, DATA_FINAL)
);

SET TERM ^ ;
CREATE PROCEDURE RECEITA_NIVEL (DATA_INICIAL DATE, DATA_FINAL DATE)
RETURNS (
  FICHA          INTEGER,
  ORCADA_INICIAL NUMERIC(18,2),
  ORCADA_ATUAL   NUMERIC(18,2),
  MES            NUMERIC(18,2),
  ATUAL          NUMERIC(18,2),
  N2             VARCHAR(30),
  NOME2          VARCHAR(200))
AS
BEGIN
  FOR SELECT FICHA, ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL, N2, NOME2
        FROM TESTE_RECEITA_NIVEL
       WHERE DATA_INICIAL = :DATA_INICIAL AND DATA_FINAL = :DATA_FINAL
       ORDER BY FICHA
        INTO :FICHA, :ORCADA_INICIAL, :ORCADA_ATUAL, :MES, :ATUAL, :N2, :NOME2
  DO SUSPEND;
END^
SET TERM ; ^
