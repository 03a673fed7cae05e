/* Purchase orders and the municipality's vehicle fleet, read by the yearly
   fleet workbook.

   Choices where the suite's real definitions are not known (the workbook's
   query joins on them):
   - ICADPED.ID_CADPED is the order of an item, ICADPED.CADPRO its product
     (CADEST.CADPRO), ICADPED.CENTROCUSTO its cost centre
     (CENTROCUSTO.ID_CENTROCUSTO); CADPED.CODIF its supplier (DESFOR.CODIF).
   - A cost centre names its vehicle by PLACA (VEICULO.PLACA) and its budget
     unit by PODER, ORGAO and UNIDADE (TABPODER, TABORGAO, TABUNIDADE).
   - VEICULO.FK_VEICULO_MARCA is VEICULO_MARCA.PK_VEICULO_MARCA; ANO and
     ANOMOD are years as integers; COMBUSTIVEL holds the fuel code.
   - CADPED.NUMLIC is the procurement process (CADLIC, CADLICITACAO and the
     price records CADPRO and REGPRECO by NUMLIC, ITEM, CADPRO),
     CADPED.FK_CONTRATOS the contract (CONTRATOS.PK_CONTRATOS).
   - The commitments (DESPES) and liquidations (VIEWLIQ) of an order carry
     its ID_CADPED. */

CREATE TABLE CADPED (
  ID_CADPED    INTEGER NOT NULL,
  EMPRESA      INTEGER,
  NUMPED       VARCHAR(20),
  CODIF        INTEGER,
  NUMLIC       INTEGER,
  FK_CONTRATOS INTEGER,
  CONSTRAINT PK_CADPED PRIMARY KEY (ID_CADPED)
);

/* Items of an order; PRCTOTANU is the cancelled part of PRCTOT. */
CREATE TABLE ICADPED (
  ID_ICADPED  INTEGER NOT NULL,
  ID_CADPED   INTEGER,
  ITEM        INTEGER,
  CADPRO      VARCHAR(20),
  CENTROCUSTO INTEGER,
  PRCTOT      NUMERIC(18,2),
  PRCTOTANU   NUMERIC(18,2),
  CONSTRAINT PK_ICADPED PRIMARY KEY (ID_ICADPED)
);

/* Products; TIPOPRO 'L', 'E', 'P', 'N' parts, 'S' services, 'C' fuel. */
CREATE TABLE CADEST (
  CADPRO  VARCHAR(20) NOT NULL,
  DISC1   VARCHAR(100),
  TIPOPRO VARCHAR(1),
  UNID1   VARCHAR(5), /* unit of measure, CADUNIMEDIDA.SIGLA */
  CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

CREATE TABLE CENTROCUSTO (
  ID_CENTROCUSTO INTEGER NOT NULL,
  DESCR          VARCHAR(100),
  EMPRESA        INTEGER,
  PODER          VARCHAR(2),
  ORGAO          VARCHAR(2),
  UNIDADE        VARCHAR(3),
  PLACA          VARCHAR(10),
  CONSTRAINT PK_CENTROCUSTO PRIMARY KEY (ID_CENTROCUSTO)
);

CREATE TABLE VEICULO_MARCA (
  PK_VEICULO_MARCA INTEGER NOT NULL,
  DESCRICAO_MAR    VARCHAR(60),
  CONSTRAINT PK_VEICULO_MARCA PRIMARY KEY (PK_VEICULO_MARCA)
);

/* COMBUSTIVEL: 'D' diesel, 'G' petrol, 'F' ethanol; INATIVO 1 when retired. */
CREATE TABLE VEICULO (
  PLACA            VARCHAR(10) NOT NULL,
  MODELO           VARCHAR(100),
  ANO              INTEGER,
  ANOMOD           INTEGER,
  COMBUSTIVEL      VARCHAR(1),
  INATIVO          SMALLINT,
  FK_VEICULO_MARCA INTEGER,
  CONSTRAINT PK_VEICULO PRIMARY KEY (PLACA)
);

/* Stock requisitions: ID_CADPED the order served, ID_CADPEDFILHO the order
   the requisition gave rise to. */
CREATE TABLE REQUI (
  ID_REQUI       INTEGER NOT NULL,
  ID_CADPED      INTEGER,
  ID_CADPEDFILHO INTEGER,
  CONSTRAINT PK_REQUI PRIMARY KEY (ID_REQUI)
);

/* Items of a procurement (SUBEM 1: awarded) and its price register. */
CREATE TABLE CADPRO (
  NUMLIC INTEGER,
  ITEM   INTEGER,
  CADPRO VARCHAR(20),
  SUBEM  INTEGER
);

CREATE TABLE REGPRECO (
  NUMLIC INTEGER,
  ITEM   INTEGER,
  CADPRO VARCHAR(20)
);
