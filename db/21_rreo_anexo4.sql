/* RREO annex 4, the municipality's own pension scheme (RPPS), by plan:
   TIPO_PLANO 'P' the capitalised fund, 'F' the pay-as-you-go fund.

   A run's computed rows are those of its BIMESTRE with ANO null and its
   LAYOUT_STN (a null one counting as 'S'); within them a row is identified
   by TIPO_RELATORIO, TIPO_PLANO and CODIGO. Rows with ANO filled are the
   previous exercise's values typed in by another module of the suite and
   are only read here. DOT_PREV and DPAG_ACUMULADA stay null on the lines
   that do not compute them. */
CREATE TABLE ANEXO_RREO_04 (
  BIMESTRE              VARCHAR(1),
  NIVEL_1               INTEGER,
  NIVEL_2               INTEGER,
  NIVEL_3               INTEGER,
  NIVEL_4               INTEGER,
  CODIGO                INTEGER,
  DESCRICAO             VARCHAR(500),
  DOT_INICIAL           DOUBLE PRECISION,
  DOT_ATUAL             DOUBLE PRECISION,
  DOT_PREV              DOUBLE PRECISION,
  ACUMULADA             DOUBLE PRECISION,
  ACUMULADA_ANT         DOUBLE PRECISION,
  DEMP_ACUMULADA        DOUBLE PRECISION,
  DEMP_ACUMULADA_ANT    DOUBLE PRECISION,
  DLIQ_ACUMULADA        DOUBLE PRECISION,
  DLIQ_ACUMULADA_ANT    DOUBLE PRECISION,
  DPAG_ACUMULADA        DOUBLE PRECISION,
  RP_NAO_PROCESSADO     DOUBLE PRECISION,
  RP_NAO_PROCESSADO_ANT DOUBLE PRECISION,
  FILTRO                VARCHAR(500),
  TIPO_RELATORIO        VARCHAR(100),
  TIPO_PLANO            VARCHAR(1),
  LAYOUT_STN            VARCHAR(1),
  TIPO_IMPRESSAO        VARCHAR(2),
  ANO                   VARCHAR(4)
);

CREATE INDEX IDX_ANEXO_RREO_04_PERIODO ON ANEXO_RREO_04 (BIMESTRE, LAYOUT_STN, ANO);

/* Split of the grouped personnel appropriations into detailed elements,
   per plan ('P', 'F', 'A' administration, 'T' treasury); read by the
   expense rules. The alteration columns default to 0: the rules add them
   up, and one null would drop the whole row from the sum. */
CREATE TABLE ANEXO_RREO_04_AUXILIAR (
  CATEC          VARCHAR(12) NOT NULL,
  CATEC_DESDOBRO VARCHAR(12) NOT NULL,
  DESCRICAO      VARCHAR(100),
  DOT_INICIAL    NUMERIC(18,4) DEFAULT 0,
  DOT_ALTER_1    NUMERIC(18,4) DEFAULT 0,
  DOT_ALTER_2    NUMERIC(18,4) DEFAULT 0,
  DOT_ALTER_3    NUMERIC(18,4) DEFAULT 0,
  DOT_ALTER_4    NUMERIC(18,4) DEFAULT 0,
  DOT_ALTER_5    NUMERIC(18,4) DEFAULT 0,
  DOT_ALTER_6    NUMERIC(18,4) DEFAULT 0,
  TIPO_PLANO     VARCHAR(1)
);

CREATE INDEX IDX_ANEXO_RREO_04_AUXILIAR ON ANEXO_RREO_04_AUXILIAR (CATEC, CATEC_DESDOBRO, TIPO_PLANO);
