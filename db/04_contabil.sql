/* Ledger of the court's chart of accounts and the account lists of the
   treasury annexes.

   Choices where the suite's real definitions are not known:
   - CONDIA_OXB.IE is text: the statements compare it as text
     (P.IE <= '3', IE NOT IN ('33', '34')).
   - STN_SQL.EXERCICIO is text, compared with CADCLI.MEXER; ID is the key
     (the suite's seeding continues from the highest ID, no generator). */

/* Daily ledger movements. UG is the entity (TABEMPRESA.EMPRESA); ISF the
   surplus identifier ('F'/'P') of the movement, FICHA_DES and FICHA_REC the
   expense and revenue budget lines it belongs to. */
CREATE TABLE CONDIA_OXB (
  UG          INTEGER,
  BALCO       VARCHAR(21),
  DATAE       DATE,
  MES         SMALLINT,  /* month of DATAE, compared with a bound month number */
  DEBIT       NUMERIC(18,2),
  CREDI       NUMERIC(18,2),
  IE          VARCHAR(2),
  CDCATEC_STN VARCHAR(20),
  CDCATEC     VARCHAR(20),
  COMPFR_STN  VARCHAR(4),
  CDFUNCAO    VARCHAR(2),
  CDSUBFUNCAO VARCHAR(3),
  CODRE       VARCHAR(30),
  FICHA_DES   INTEGER,
  FICHA_REC   INTEGER,
  ISF         VARCHAR(1),
  FONTE_STN   VARCHAR(20),
  VINGRUPO    VARCHAR(3),  /* resource group, code and fund group of the movement's allocation */
  FONCODIGO   VARCHAR(3),
  FONGRUPO    VARCHAR(3),
  FONINDUSO   VARCHAR(1),  /* the source's use and RO's code, for the state court of RO */
  FONRO       INTEGER,
  FORN_IDENT  VARCHAR(14), /* the supplier's CNPJ or CPF, digits alone, on supplier entries */
  SEQUENCIA   INTEGER      /* the entry's number within its day */
);

CREATE INDEX IDX_CONDIA_OXB_BALCO ON CONDIA_OXB (BALCO);
CREATE INDEX IDX_CONDIA_OXB_DATAE ON CONDIA_OXB (DATAE);
CREATE INDEX IDX_CONDIA_OXB_UG ON CONDIA_OXB (UG);
CREATE INDEX IDX_CONDIA_OXB_FICHA_DES ON CONDIA_OXB (FICHA_DES);
CREATE INDEX IDX_CONDIA_OXB_FICHA_REC ON CONDIA_OXB (FICHA_REC);
CREATE INDEX IDX_CONDIA_OXB_CODRE ON CONDIA_OXB (CODRE);

/* The court's chart of accounts. */
CREATE TABLE CONPLA_OXB (
  BALCO                   VARCHAR(21) NOT NULL,
  TITCO                   VARCHAR(200),
  TIPO                    VARCHAR(1),
  IDENTIFICADOR_SUP_FINAN VARCHAR(1),
  CONSTRAINT PK_CONPLA_OXB PRIMARY KEY (BALCO)
);

/* Ledger accounts of each report item of the treasury annexes, per annex
   ('RGF02', 'RREO05') and exercise. Rows with SUBTRAIR set do not count. */
CREATE TABLE STN_SQL (
  ID        INTEGER NOT NULL,
  ANEXO     VARCHAR(10),
  EXERCICIO VARCHAR(4),
  ITEM      INTEGER,
  BALCO     VARCHAR(21),
  TIPO      VARCHAR(1),
  SUBTRAIR  VARCHAR(1),
  CONSTRAINT PK_STN_SQL PRIMARY KEY (ID)
);

CREATE INDEX IDX_STN_SQL_ANEXO ON STN_SQL (ANEXO, EXERCICIO, ITEM);

/* Cash book: movements of the bank accounts (CONTA, with its detail CONTAD
   in DESCON_DETALHE, which says the account's resource source). */
CREATE TABLE ORDCAI (
  CONTA  INTEGER,
  CONTAD INTEGER,
  DTLAN  DATE,
  DEBIT  NUMERIC(18,2),
  CREDI  NUMERIC(18,2),
  DTCONCILIA DATE,        /* the day the entry was matched with the bank statement */
  NOME   VARCHAR(100) /* the entry's name: 'Saldo de Balanco' for opening balances */
);

CREATE INDEX IDX_ORDCAI_DTLAN ON ORDCAI (DTLAN);
