/* RREO annexes 1 (budget balance) and 11 (sale of assets): the lines of a
   bimester and layout.

   Choices where the suite's real definitions are not known:
   - Each table is keyed by the period and the line code, so a second set of
     the same lines (a run without deleting first) is refused by the
     database instead of being stored beside the first.
   - Value columns are nullable: the cells the printed annex leaves blank
     are stored as null. */
CREATE TABLE ANEXO_RREO_01 (
  BIMESTRE          VARCHAR(1) NOT NULL,
  NIVEL_1           INTEGER,
  NIVEL_2           INTEGER,
  NIVEL_3           INTEGER,
  NIVEL_4           INTEGER,
  CODIGO            INTEGER NOT NULL,
  DESCRICAO         VARCHAR(500),
  DOT_INICIAL       DOUBLE PRECISION,
  DOT_ATUAL         DOUBLE PRECISION,
  PERIODO           DOUBLE PRECISION,
  ACUMULADA         DOUBLE PRECISION,
  PERC1             DOUBLE PRECISION,
  PERC2             DOUBLE PRECISION,
  AREALIZAR         DOUBLE PRECISION,
  DEMP_BIM          DOUBLE PRECISION,
  DEMP_PERC         DOUBLE PRECISION,
  DEMP_ACUMULADA    DOUBLE PRECISION,
  SALDO_EMP         DOUBLE PRECISION,
  DLIQ_BIM          DOUBLE PRECISION,
  DLIQ_ACUMULADA    DOUBLE PRECISION,
  DLIQ_SALDO        DOUBLE PRECISION,
  DPAG_ACUMULADA    DOUBLE PRECISION,
  RP_NAO_PROCESSADO DOUBLE PRECISION,
  FILTRO            VARCHAR(500),
  TIPO_RELATORIO    VARCHAR(100),
  LAYOUT_STN        VARCHAR(1) NOT NULL,
  TIPO_IMPRESSAO    VARCHAR(2),
  CONSTRAINT PK_ANEXO_RREO_01 PRIMARY KEY (BIMESTRE, LAYOUT_STN, CODIGO)
);

/* Annex 11 has no state layout: LAYOUT_STN and TIPO_IMPRESSAO stay empty. */
CREATE TABLE ANEXO_RREO_11 (
  BIMESTRE           VARCHAR(2) NOT NULL,
  NIVEL_1            INTEGER,
  NIVEL_2            INTEGER,
  NIVEL_3            INTEGER,
  CODIGO             INTEGER NOT NULL,
  DESCRICAO          VARCHAR(500),
  DOT_ATUAL          DOUBLE PRECISION,
  ACUMULADA          DOUBLE PRECISION,
  DEMP_ACUMULADA     DOUBLE PRECISION,
  DLIQ_ACUMULADA     DOUBLE PRECISION,
  DPAG_ACUMULADA     DOUBLE PRECISION,
  RP_NAO_PROCESSADOS DOUBLE PRECISION,
  RP_PAGOS           DOUBLE PRECISION,
  VALOR              DOUBLE PRECISION,
  SALDO              DOUBLE PRECISION,
  DOT_EXERCICIO_ANT  DOUBLE PRECISION,
  VALOR_EXERC_ATUAL  DOUBLE PRECISION,
  FILTRO             VARCHAR(500),
  TIPO_RELATORIO     VARCHAR(100),
  LAYOUT_STN         VARCHAR(1),
  TIPO_IMPRESSAO     VARCHAR(2),
  CONSTRAINT PK_ANEXO_RREO_11 PRIMARY KEY (BIMESTRE, CODIGO)
);
