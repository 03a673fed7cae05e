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
  SUBTIPO_OXB VARCHAR(3), /* the court's code of a deduction retained on payments */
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
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

/* Revenue budget as voted; read here only for the resource sources it
   refers to. */
CREATE TABLE RECORC (
  FICHA     INTEGER,
  CODRE     VARCHAR(30),
  FONCODIGO VARCHAR(3)
);
