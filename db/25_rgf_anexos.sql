/* Tables of the RGF annexes 2 to 5 that this module writes: one row per
   line and period, only ever inserted (a computation replaces its period).
   The database holds one exercise, so there is no year. The period is
   (QUADRIMESTRE, LAYOUT_STN, SEMESTRAL): "1" to "3" with SEMESTRAL "N" for
   four-month periods, "1" or "2" with "S" for half-years. */

/* RGF annex 2, consolidated net debt. */
CREATE TABLE ANEXO_RGF_02 (
  NIVEL_1        INTEGER,
  NIVEL_2        INTEGER,
  NIVEL_3        INTEGER,
  NIVEL_4        INTEGER,
  CODIGO         INTEGER,
  QUADRIMESTRE   VARCHAR(2),
  DESCRICAO      VARCHAR(500),
  SALDO_ANTERIOR DOUBLE PRECISION,
  QUAD_1         DOUBLE PRECISION,
  QUAD_2         DOUBLE PRECISION,
  QUAD_3         DOUBLE PRECISION,
  TIPO_RELATORIO VARCHAR(100),
  FILTRO         VARCHAR(500),
  TIPO_IMPRESSAO VARCHAR(2),
  LAYOUT_STN     VARCHAR(1),
  SEMESTRAL      VARCHAR(1)
);

CREATE INDEX IDX_ANEXO_RGF_02_PERIODO ON ANEXO_RGF_02 (QUADRIMESTRE, LAYOUT_STN, SEMESTRAL);

/* RGF annex 3, guarantees and counter-guarantees. */
CREATE TABLE ANEXO_RGF_03 (
  NIVEL_1        INTEGER,
  NIVEL_2        INTEGER,
  CODIGO         INTEGER,
  QUADRIMESTRE   VARCHAR(2),
  DESCRICAO      VARCHAR(500),
  SALDO_ANTERIOR DOUBLE PRECISION,
  QUAD_1         DOUBLE PRECISION,
  QUAD_2         DOUBLE PRECISION,
  QUAD_3         DOUBLE PRECISION,
  TIPO_RELATORIO VARCHAR(100),
  FILTRO         VARCHAR(500),
  TIPO_IMPRESSAO VARCHAR(2),
  LAYOUT_STN     VARCHAR(1),
  SEMESTRAL      VARCHAR(1)
);

CREATE INDEX IDX_ANEXO_RGF_03_PERIODO ON ANEXO_RGF_03 (QUADRIMESTRE, LAYOUT_STN, SEMESTRAL);
