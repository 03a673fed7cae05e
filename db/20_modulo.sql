/* Tables this module writes: the RREO annex tables and the file store.

   The annex tables hold one row per line and period; the period is
   (MES, ANO, LAYOUT_STN) for annex 3 and BIMESTRE (with LAYOUT_STN for
   annex 6) for the bimonthly annexes. The suite defines no key on them:
   a computation deletes its period and inserts the new rows. Amounts are
   DOUBLE PRECISION, already divided and rounded.

   Choices where the suite's real definitions are not known:
   - ANEXO_RREO_09.CODIGO is an integer (readers compare it with '9' and
     LIKE '9'; Firebird converts).
   - ANEXO_RREO_10 is typed in by another module and updated row by row, so
     it needs a row identity: "one row per plan and year" is stated as a
     unique constraint on (TIPO_PLANO, ANO); Firebird counts a missing plan
     letter as a value here, so rows without one are also one per year.
     TIPO, the plan letter read by older file layouts, is one character.
   - XMLFORFILES.NOMEARQUIVO is indexed but not unique: nothing says that
     customer databases hold one row per name. */

/* RREO annex 3, net current revenue: twelve months up to the reference
   month MES of exercise ANO. The row with CODIGO 0 (FILTRO 'MES') holds
   the month labels (month digits followed by the year, e.g. 62024).
   Rows of TIPO_RELATORIO 'TRANSF' and 'TRANSF_BANCADA' are typed in by
   another module and never touched here. */
CREATE TABLE ANEXO_RREO_03 (
  NIVEL_1        INTEGER,
  NIVEL_2        INTEGER,
  NIVEL_3        INTEGER,
  CODIGO         INTEGER,
  MES            VARCHAR(2),
  DESCRICAO      VARCHAR(500),
  MES1           DOUBLE PRECISION,
  MES2           DOUBLE PRECISION,
  MES3           DOUBLE PRECISION,
  MES4           DOUBLE PRECISION,
  MES5           DOUBLE PRECISION,
  MES6           DOUBLE PRECISION,
  MES7           DOUBLE PRECISION,
  MES8           DOUBLE PRECISION,
  MES9           DOUBLE PRECISION,
  MES10          DOUBLE PRECISION,
  MES11          DOUBLE PRECISION,
  MES12          DOUBLE PRECISION,
  TOTAL          DOUBLE PRECISION,
  DOT_ATUAL      DOUBLE PRECISION,
  TIPO_RELATORIO VARCHAR(100),
  FILTRO         VARCHAR(500),
  ANO            VARCHAR(4),
  LAYOUT_STN     VARCHAR(1),
  TIPO_IMPRESSAO VARCHAR(2)
);

CREATE INDEX IDX_ANEXO_RREO_03_PERIODO ON ANEXO_RREO_03 (MES, ANO, LAYOUT_STN);

/* RREO annex 6, primary and nominal result of a bimester, in eight
   sections (TIPO_RELATORIO). The database holds one exercise, so there is
   no ANO. */
CREATE TABLE ANEXO_RREO_06 (
  BIMESTRE                    VARCHAR(1),
  NIVEL_1                     INTEGER,
  NIVEL_2                     INTEGER,
  NIVEL_3                     INTEGER,
  CODIGO                      INTEGER,
  DESCRICAO                   VARCHAR(500),
  DOT_ATUAL                   DOUBLE PRECISION,
  PERIODO                     DOUBLE PRECISION,
  DEMP_ACUMULADA              DOUBLE PRECISION,
  DLIQ_ACUMULADA              DOUBLE PRECISION,
  DPAG_ACUMULADA              DOUBLE PRECISION,
  RP_PROCESSADO_PAGO          DOUBLE PRECISION,
  RP_NAO_PROCESSADO_LIQUIDADO DOUBLE PRECISION,
  RP_NAO_PROCESSADO_PAGOS     DOUBLE PRECISION,
  VALOR                       DOUBLE PRECISION,
  SALDO_ANT                   DOUBLE PRECISION,
  SALDO_BIM                   DOUBLE PRECISION,
  FILTRO                      VARCHAR(500),
  TIPO_RELATORIO              VARCHAR(100),
  TIPO_IMPRESSAO              VARCHAR(2),
  LAYOUT_STN                  VARCHAR(1)
);

CREATE INDEX IDX_ANEXO_RREO_06_PERIODO ON ANEXO_RREO_06 (BIMESTRE, LAYOUT_STN);

/* RREO annex 7, unpaid commitments of earlier exercises by power and
   organ: group I except intra-budget, group II intra-budget, total III.
   ORGAO holds the power code on power rows, power and organ on organ rows;
   TIPO_ENTIDADE 'L' legislative, 'E' executive. */
CREATE TABLE ANEXO_RREO_07 (
  BIMESTRE                     VARCHAR(1),
  NIVEL_1                      INTEGER,
  NIVEL_2                      INTEGER,
  NIVEL_3                      INTEGER,
  DESCRICAO                    VARCHAR(500),
  RESTOS_PROC_ANOS_ANTERIORES  DOUBLE PRECISION,
  RESTOS_PROC_ANO_ANTERIOR     DOUBLE PRECISION,
  RESTOS_PROC_PAGOS            DOUBLE PRECISION,
  RESTOS_PROC_CANCELADOS       DOUBLE PRECISION,
  RESTOS_PROC_SALDO            DOUBLE PRECISION,
  RESTOS_NPROC_ANOS_ANTERIORES DOUBLE PRECISION,
  RESTOS_NPROC_ANO_ANTERIOR    DOUBLE PRECISION,
  RESTOS_NPROC_LIQUIDADOS      DOUBLE PRECISION,
  RESTOS_NPROC_PAGOS           DOUBLE PRECISION,
  RESTOS_NPROC_CANCELADOS      DOUBLE PRECISION,
  RESTOS_NPROC_SALDO           DOUBLE PRECISION,
  RESTOS_SALDO_TOTAL           DOUBLE PRECISION,
  TIPO_MODALIDADE              VARCHAR(30),
  FILTRO                       VARCHAR(500),
  AJUDA                        VARCHAR(500),
  ORGAO                        VARCHAR(10),
  TIPO_ENTIDADE                VARCHAR(1),
  LAYOUT_STN                   VARCHAR(1),
  TIPO_IMPRESSAO               VARCHAR(2)
);

CREATE INDEX IDX_ANEXO_RREO_07_BIMESTRE ON ANEXO_RREO_07 (BIMESTRE);

/* RREO annex 9, credit operations against capital expenditure (the
   golden rule) of a bimester. */
CREATE TABLE ANEXO_RREO_09 (
  BIMESTRE       VARCHAR(1),
  NIVEL_1        INTEGER,
  NIVEL_2        INTEGER,
  CODIGO         INTEGER,
  DESCRICAO      VARCHAR(500),
  DOT_ATUAL      DOUBLE PRECISION,
  ACUMULADA      DOUBLE PRECISION,
  DEMP_ACUMULADA DOUBLE PRECISION,
  SALDO_NAO      DOUBLE PRECISION,
  FILTRO         VARCHAR(500),
  TIPO_RELATORIO VARCHAR(100),
  LAYOUT_STN     VARCHAR(1),
  TIPO_IMPRESSAO VARCHAR(2)
);

CREATE INDEX IDX_ANEXO_RREO_09_BIMESTRE ON ANEXO_RREO_09 (BIMESTRE);

/* RREO annex 10, actuarial projection of the own pension scheme, typed in:
   one row per plan (TIPO_PLANO 'P' capitalised, 'F' financial) and year. */
CREATE TABLE ANEXO_RREO_10 (
  CODIGO         INTEGER,
  ANO            VARCHAR(4),
  RECEITA        DOUBLE PRECISION,
  DESPESA        DOUBLE PRECISION,
  RESULTADO      DOUBLE PRECISION,
  SALDO          DOUBLE PRECISION,
  FILTRO         VARCHAR(500),
  TIPO_RELATORIO VARCHAR(100),
  LAYOUT_STN     VARCHAR(1),
  TIPO_IMPRESSAO VARCHAR(2),
  TIPO_PLANO     VARCHAR(1),
  DATA_PREVI     TIMESTAMP,
  DATA_FINAN     TIMESTAMP,
  TIPO           VARCHAR(1),
  CONSTRAINT UNQ_ANEXO_RREO_10 UNIQUE (TIPO_PLANO, ANO)
);

/* RREO annex 13, the continuing expenses of public-private partnerships,
   filled by another program of the suite and only read here (bimester as
   written there, one or two digits). */
CREATE TABLE ANEXO_RREO_13 (
  BIMESTRE               VARCHAR(2),
  CODIGO                 INTEGER,
  DESCRICAO              VARCHAR(500),
  DOT_EXERCICIO_ANT      DOUBLE PRECISION,
  DOT_EXERCICIO_CORRENTE DOUBLE PRECISION,
  ACUMULADA              DOUBLE PRECISION,
  VALOR_ANO_1            DOUBLE PRECISION,
  VALOR_ANO_2            DOUBLE PRECISION,
  VALOR_ANO_3            DOUBLE PRECISION,
  VALOR_ANO_4            DOUBLE PRECISION,
  VALOR_ANO_5            DOUBLE PRECISION,
  VALOR_ANO_6            DOUBLE PRECISION,
  VALOR_ANO_7            DOUBLE PRECISION,
  VALOR_ANO_8            DOUBLE PRECISION,
  VALOR_ANO_9            DOUBLE PRECISION,
  PERIODO                DOUBLE PRECISION /* the period's amount, sent up to 2021 */
);

/* The file store: typed-in tables of the module kept as client-dataset XML
   data packets, one row per upper-case file name. DB is the entity that
   created the row; rows are found by name alone. */
CREATE TABLE XMLFORFILES (
  PK_XMLFORFILES BIGINT NOT NULL,
  NOMEARQUIVO    VARCHAR(100) CHARACTER SET WIN1252,
  ARQUIVO        BLOB SUB_TYPE 0,
  DB             INTEGER NOT NULL,
  CONSTRAINT PK_XMLFORFILES PRIMARY KEY (PK_XMLFORFILES)
);

CREATE INDEX IDX_XMLFORFILES_NOMEARQUIVO ON XMLFORFILES (NOMEARQUIVO);

CREATE GENERATOR GEN_PK_XMLFORFILES;

/* Clients send -1 or random negative provisional keys. */
SET TERM ^ ;
CREATE TRIGGER XMLFORFILES_BI FOR XMLFORFILES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PK_XMLFORFILES IS NULL OR NEW.PK_XMLFORFILES < 0) THEN
    NEW.PK_XMLFORFILES = NEXT VALUE FOR GEN_PK_XMLFORFILES;
END^
SET TERM ; ^
