/* RREO annex 12, health: the lines of a bimester and layout, and the
   consortium tables that only this annex reads.

   Choices where the suite's real definitions are not known:
   - ANEXO_RREO_12 is keyed by the columns its rows are applied by, so a
     second set of the same lines (a run without deleting first) is refused
     by the database instead of being stored beside the first.
   - The tables of the health expense listing hold only the columns it
     shows (descriptions of requisitions, bidding modes, units, actions,
     sources and debts).
   - The consortium tables hold only what the annex reads: the
     consortium's budget lines, its accountability reports (PREST, with the
     accounting date) and their detail of committed, liquidated and paid
     amounts with their annulled parts (columns ending in A). */

/* Rows of section EXECUCAO_RESTOS (lines 58 to 62) are filled outside this
   module and kept between runs. */
CREATE TABLE ANEXO_RREO_12 (
  BIMESTRE          VARCHAR(1) NOT NULL,
  NIVEL_1           INTEGER,
  NIVEL_2           INTEGER,
  NIVEL_3           INTEGER,
  CODIGO            INTEGER NOT NULL,
  DESCRICAO         VARCHAR(500),
  DOT_INICIAL       DOUBLE PRECISION,
  DOT_ATUAL         DOUBLE PRECISION,
  ACUMULADA         DOUBLE PRECISION,
  PERC1             DOUBLE PRECISION,
  PERC2             DOUBLE PRECISION,
  PERC3             DOUBLE PRECISION,
  DEMP_ACUMULADA    DOUBLE PRECISION,
  DLIQ_ACUMULADA    DOUBLE PRECISION,
  DPAG_ACUMULADA    DOUBLE PRECISION,
  RP_NAO_PROCESSADO DOUBLE PRECISION,
  VALOR             DOUBLE PRECISION,
  INSCRITOS         DOUBLE PRECISION,
  CANCELADOS        DOUBLE PRECISION,
  PAGOS             DOUBLE PRECISION,
  APAGAR            DOUBLE PRECISION,
  PARCELA           DOUBLE PRECISION,
  FILTRO            VARCHAR(4),
  TIPO_RELATORIO    VARCHAR(100) NOT NULL,
  TIPO_IMPRESSAO    VARCHAR(2),
  LAYOUT_STN        VARCHAR(1) NOT NULL,
  CONSTRAINT PK_ANEXO_RREO_12 PRIMARY KEY (CODIGO, TIPO_RELATORIO, BIMESTRE, LAYOUT_STN)
);

CREATE TABLE CONSORCIO_FICHA (
  PK_CONSORCIO_FICHA INTEGER NOT NULL,
  CFPRO              VARCHAR(20),
  FONTE_STN          VARCHAR(20),
  COMPFR_STN         VARCHAR(4),
  CONSTRAINT PK_CONSORCIO_FICHA PRIMARY KEY (PK_CONSORCIO_FICHA)
);

CREATE TABLE CONSORCIO_PREST (
  PK_CONSORCIO_PREST INTEGER NOT NULL,
  DTCONTABIL         DATE,
  CONSTRAINT PK_CONSORCIO_PREST PRIMARY KEY (PK_CONSORCIO_PREST)
);

CREATE TABLE CONSORCIO_PDETALHE (
  FK_CONSORCIO_PREST INTEGER,
  FK_CONSORCIO_FICHA INTEGER,
  CATEC              VARCHAR(20),
  CATEC_STN          VARCHAR(20),
  VLR_EMPENHADO      NUMERIC(18,2),
  VLR_EMPENHADOA     NUMERIC(18,2),
  VLR_LIQUIDADO      NUMERIC(18,2),
  VLR_LIQUIDADOA     NUMERIC(18,2),
  VLR_PAGO           NUMERIC(18,2),
  VLR_PAGOA          NUMERIC(18,2)
);

/* Descriptions the health expense listing joins to each commitment. */
CREATE TABLE AD_REQUISICAO (
  PK_AD_REQ BIGINT NOT NULL,
  ID_AD_REQ VARCHAR(20),
  CONSTRAINT PK_AD_REQUISICAO PRIMARY KEY (PK_AD_REQ)
);

CREATE TABLE MODLIC (
  CODMOD     INTEGER NOT NULL,
  DESCMOD    VARCHAR(100),
  DESCMODLEI VARCHAR(200),
  SIGLAMOD   VARCHAR(10),
  MASCMOD    VARCHAR(20),
  CONSTRAINT PK_MODLIC PRIMARY KEY (CODMOD)
);

CREATE TABLE MODLICANO (
  CODMOD  INTEGER,
  EMPRESA INTEGER,
  ANOMOD  INTEGER
);

CREATE TABLE CADLICITACAO (
  NLICITACAO INTEGER NOT NULL,
  CODMOD     INTEGER,
  EMPRESA    INTEGER,
  ANOMOD     INTEGER,
  MASCMOD    VARCHAR(20),
  NUMLIC     INTEGER,     /* the process (CADLIC) */
  LICITACAO  VARCHAR(20), /* the procedure's number */
  CARONA     VARCHAR(1),  /* 'S': a price register joined from another body */
  CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO)
);

CREATE TABLE TABACAO (
  PROJATIV VARCHAR(10),
  ACAO     VARCHAR(10),
  NOME     VARCHAR(200)
);

CREATE TABLE TABUNIDADE (
  CODLO VARCHAR(20) NOT NULL,
  NOME  VARCHAR(100),
  PODER   VARCHAR(2),
  ORGAO   VARCHAR(2),
  UNIDADE VARCHAR(3),
  CODOXB VARCHAR(20), /* the unit's code for the court */
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (CODLO)
);

CREATE TABLE TABCATEC (
  CATEC      VARCHAR(20),
  NOME       VARCHAR(200),
  CATEGORIA  VARCHAR(1),
  GRUPO      VARCHAR(1),
  MODALIDADE VARCHAR(2),
  ELEMENTO   VARCHAR(2),
  DESDOBRO   VARCHAR(2),
  COD_OXB    VARCHAR(12), /* the court's expense code of the class, with points */
  /* The court's chart of accounts keeps the national classes by state
     ('ZZ' the national ones) and exercise, with their DESCRICAO. */
  UF         VARCHAR(2),
  ANO        VARCHAR(4),
  DESCRICAO  VARCHAR(250),
  TIPO_CAT   VARCHAR(1), /* 'S' a synthetic (group) class */
  VALIDO     VARCHAR(1)  /* 'S' a class still in use */
);

CREATE TABLE FONRO (
  FONRO     INTEGER NOT NULL,
  DESCRICAO VARCHAR(100),
  CONSTRAINT PK_FONRO PRIMARY KEY (FONRO)
);

CREATE TABLE VINGRUPO (
  VINGRUPO     VARCHAR(3) NOT NULL,
  VINGRUPONOME VARCHAR(100),
  CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE DIVIDA (
  PKDIV  BIGINT NOT NULL,
  NDIV   INTEGER,
  ANODIV INTEGER,
  CONSTRAINT PK_DIVIDA PRIMARY KEY (PKDIV)
);

CREATE TABLE FONTE_STN (
  FONTE_STN VARCHAR(20) NOT NULL,
  NOME      VARCHAR(200),
  CONSTRAINT PK_FONTE_STN PRIMARY KEY (FONTE_STN)
);
