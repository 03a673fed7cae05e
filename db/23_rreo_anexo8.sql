/* RREO annex 8, education (MDE and FUNDEB): the lines of a bimester and
   layout, and the split of the personnel budget that the expense rules
   read.

   Choices where the suite's real definitions are not known:
   - ANEXO_RREO_08 is unique by (BIMESTRE, LAYOUT_STN, CODIGO): the codes of
     a run are unique, so a second set of the same lines is refused instead
     of being stored beside the first. NIVEL_4 is never written.
   - The split amounts are never null: the rules add them up column by
     column, and one null would drop a whole line. */
CREATE TABLE ANEXO_RREO_08 (
  BIMESTRE          VARCHAR(1) NOT NULL,
  NIVEL_1           INTEGER,
  NIVEL_2           INTEGER,
  NIVEL_3           INTEGER,
  NIVEL_4           INTEGER,
  CODIGO            INTEGER NOT NULL,
  DESCRICAO         VARCHAR(500),
  DOT_INICIAL       DOUBLE PRECISION,
  DOT_ATUAL         DOUBLE PRECISION,
  ACUMULADA         DOUBLE PRECISION,
  PERC1             DOUBLE PRECISION,
  PERC2             DOUBLE PRECISION,
  DEMP_ACUMULADA    DOUBLE PRECISION,
  DLIQ_ACUMULADA    DOUBLE PRECISION,
  DPAG_ACUMULADA    DOUBLE PRECISION,
  RP_NAO_PROCESSADO DOUBLE PRECISION,
  VALOR             DOUBLE PRECISION,
  SALDO_BIMESTRE    DOUBLE PRECISION,
  CANCELADO_EXER    DOUBLE PRECISION,
  FUNDEB            DOUBLE PRECISION,
  SALARIO_EDUCACAO  DOUBLE PRECISION,
  FILTRO            VARCHAR(500),
  TIPO_RELATORIO    VARCHAR(100),
  LAYOUT_STN        VARCHAR(1) NOT NULL,
  TIPO_IMPRESSAO    VARCHAR(2),
  CONSTRAINT UNQ_ANEXO_RREO_08 UNIQUE (BIMESTRE, LAYOUT_STN, CODIGO)
);

/* The education budget of the grouped personnel elements (3.1.90.91,
   3.1.90.92, 3.1.90.94) split into their detailed elements, typed in by
   bimester. */
CREATE TABLE ANEXO_RREO_08_AUXILIAR (
  CATEC          VARCHAR(20) NOT NULL,
  CATEC_DESDOBRO VARCHAR(20) NOT NULL,
  DESCRICAO      VARCHAR(200),
  DOT_INICIAL    NUMERIC(18,4) DEFAULT 0 NOT NULL,
  DOT_ALTER_1    NUMERIC(18,4) DEFAULT 0 NOT NULL,
  DOT_ALTER_2    NUMERIC(18,4) DEFAULT 0 NOT NULL,
  DOT_ALTER_3    NUMERIC(18,4) DEFAULT 0 NOT NULL,
  DOT_ALTER_4    NUMERIC(18,4) DEFAULT 0 NOT NULL,
  DOT_ALTER_5    NUMERIC(18,4) DEFAULT 0 NOT NULL,
  DOT_ALTER_6    NUMERIC(18,4) DEFAULT 0 NOT NULL,
  CONSTRAINT PK_ANEXO_RREO_08_AUXILIAR PRIMARY KEY (CATEC, CATEC_DESDOBRO)
);
