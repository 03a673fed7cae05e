/* Parameters and texts that the annex reports read: switches, signatories,
   budget and education parameters, explanatory notes, errata and the
   fiscal targets of the budget guidelines law.

   Choices where the suite's real definitions are not known:
   - PARAMEDU: only its key RD is known; taken as an integer.
   - PARAMORC: text widths not given (LEI_LDO, LEI_PPA) are guesses; the
     table has no key because nothing here writes it.
   - PARAMSTN is one row without a key; DIG_EX_ANT is absent from some
     customer databases (tests drop it to show that).
   - LDO_*: exercise ANO an integer, line codes COD integers, amounts and
     percentages NUMERIC(18,2); no keys (the suite's forms keep them). */

/* One row of report switches. IRRF, PACS, PACS_RE_DESP and CONTR serve
   state layouts only. */
CREATE TABLE PARAMSTN (
  DIG_EX_ANT   VARCHAR(1),
  BRASAO_STN   VARCHAR(1),
  IRRF         VARCHAR(1),
  PACS         VARCHAR(1),
  PACS_RE_DESP VARCHAR(1),
  VERBAS       VARCHAR(1),
  CONTR        VARCHAR(1),
  PIB          VARCHAR(1),
  IMPORTADO    VARCHAR(1),
  SEMESTRAL    VARCHAR(1),
  TIPO_CONTA   VARCHAR(1) /* 'S': bank accounts classified by type (FU, FA, QE), else by resource */
);

/* Signatories of the reports: ID 0 is the default row, any other ID the
   entity (company) number. The third signatory's CPF is CPF13. */
CREATE TABLE PARAMRELATORIO (
  ID         INTEGER NOT NULL,
  ASSINAR577 VARCHAR(1),
  CARGO1     VARCHAR(80),
  NOME1      VARCHAR(80),
  ASSINA1    VARCHAR(1),
  CPF1       VARCHAR(18),
  CARGO2     VARCHAR(80),
  NOME2      VARCHAR(80),
  ASSINA2    VARCHAR(1),
  CPF2       VARCHAR(18),
  CARGO3     VARCHAR(80),
  NOME3      VARCHAR(80),
  ASSINA3    VARCHAR(1),
  CPF13      VARCHAR(18),
  CARGO4     VARCHAR(80),
  NOME4      VARCHAR(80),
  ASSINA4    VARCHAR(1),
  CPF4       VARCHAR(18),
  CARGO5     VARCHAR(80),
  NOME5      VARCHAR(80),
  ASSINA5    VARCHAR(1),
  CPF5       VARCHAR(14),
  CARGO6     VARCHAR(80),
  NOME6      VARCHAR(80),
  ASSINA6    VARCHAR(1),
  CPF6       VARCHAR(18),
  CONSTRAINT PK_PARAMRELATORIO PRIMARY KEY (ID)
);

/* Budget parameters of the exercise. */
CREATE TABLE PARAMORC (
  DIA                VARCHAR(2) NOT NULL,
  LEI                VARCHAR(8),
  DECABERTURA        VARCHAR(8),
  DECDESEMBOLSO      VARCHAR(8),
  ARTIGO             VARCHAR(8),
  DATAABERTURA       TIMESTAMP,
  DATADESEMBOLSO     TIMESTAMP,
  DTLEI              TIMESTAMP,
  PERCE              NUMERIC(15,2),
  PORCENTO           NUMERIC(15,2),
  ORG                CHAR(1),
  UNIDADE            CHAR(1),
  PROGRAMA           CHAR(1),
  DOTACAO            VARCHAR(1),
  EXECUCAO           VARCHAR(1),
  INDICE             VARCHAR(10),
  TAMORGAO           INTEGER,
  DTPUBLICACAO       DATE,
  DTVIGENCIA         DATE,
  LEI_LDO            VARCHAR(20),
  LEI_PPA            VARCHAR(20),
  DTPUBLICACAO_LDO   DATE,
  DTVIGENCIA_LDO     DATE,
  DTPUBLICACAO_PPA   DATE,
  DTVIGENCIA_PPA     DATE,
  TIPOLOA            INTEGER,
  TIPOLDO            INTEGER,
  TIPOPPA            INTEGER,
  VINGRUPO_SUS       VARCHAR(3),
  VINCODIGO_SUS      VARCHAR(3),
  STN_ANX16_TIPO     VARCHAR(1),
  IMPRIMEVINC        VARCHAR(1),
  INTEGRA_LDO        VARCHAR(1),
  EMPENHADOSTN       VARCHAR(1),
  ANX_DP_ELEMENTO_34 VARCHAR(1),
  EXPORTLRF          VARCHAR(1),
  EMPENHADOSPR       VARCHAR(1)
);

/* Education parameters. */
CREATE TABLE PARAMEDU (
  RD INTEGER NOT NULL,
  CONSTRAINT PK_PARAMEDU PRIMARY KEY (RD)
);

/* Explanatory notes of the annexes, per report kind (TIPO 'RRE', 'RGF'),
   annex ('ANEXO III - ...') and period (month or bimester as text). */
CREATE TABLE DA101_NOTA (
  TIPO            VARCHAR(3),
  ANEXO           VARCHAR(100),
  PERIODO         VARCHAR(10),
  NOTAEXPLICATIVA BLOB SUB_TYPE TEXT
);

/* Errata of the annexes, per report kind and annex. */
CREATE TABLE PPA_LDO_NOTA (
  TIPO            VARCHAR(3),
  ANEXO           VARCHAR(100),
  NOTAEXPLICATIVA BLOB SUB_TYPE TEXT
);

/* Fiscal targets of the budget guidelines law, by line code (COD). */
CREATE TABLE LDO_META (
  COD   INTEGER,
  VCRRA NUMERIC(18,2),
  ANO   INTEGER,
  VCSTA NUMERIC(18,2), VPIBA NUMERIC(18,2), VRCLA NUMERIC(18,2),
  VCRRB NUMERIC(18,2), VCSTB NUMERIC(18,2), VPIBB NUMERIC(18,2), VRCLB NUMERIC(18,2),
  VCRRC NUMERIC(18,2), VCSTC NUMERIC(18,2), VPIBC NUMERIC(18,2), VRCLC NUMERIC(18,2)
);

/* The other annexes of the budget guidelines law, one table each, by
   exercise (ANO) and line code (COD; annex 35 by sector and tax). Amounts
   as the suite's forms type them; the percentages (VPER*) with two
   decimals too. */
CREATE TABLE LDO_AVALIACAO (
  ANO INTEGER, COD INTEGER,
  VPREA NUMERIC(18,2), VPIBA NUMERIC(18,2), VRCLA NUMERIC(18,2), VMREB NUMERIC(18,2),
  VPIBB NUMERIC(18,2), VRCLB NUMERIC(18,2), VCBAC NUMERIC(18,2), VCA1C NUMERIC(18,2)
);

CREATE TABLE LDO_COMPARADA (
  ANO INTEGER, COD INTEGER,
  VANO1 NUMERIC(18,2), VANO2 NUMERIC(18,2), VANO3 NUMERIC(18,2), VANO4 NUMERIC(18,2),
  VANO5 NUMERIC(18,2), VANO6 NUMERIC(18,2),
  VPER1 NUMERIC(18,2), VPER2 NUMERIC(18,2), VPER3 NUMERIC(18,2), VPER4 NUMERIC(18,2),
  VPER5 NUMERIC(18,2)
);

CREATE TABLE LDO_PATRIMONIO (
  ANO INTEGER, COD INTEGER,
  VANO1 NUMERIC(18,2), VANO2 NUMERIC(18,2), VANO3 NUMERIC(18,2),
  VPER1 NUMERIC(18,2), VPER2 NUMERIC(18,2), VPER3 NUMERIC(18,2)
);

CREATE TABLE LDO_ALIENACAO (
  ANO INTEGER, COD INTEGER,
  VANO1 NUMERIC(18,2), VANO2 NUMERIC(18,2), VANO3 NUMERIC(18,2)
);

CREATE TABLE LDO_RENUNCIA (
  ANO INTEGER,
  SETOR   VARCHAR(100),
  TRIBUTO VARCHAR(100),
  VANO1 NUMERIC(18,2), VANO2 NUMERIC(18,2), VANO3 NUMERIC(18,2),
  MODALIDADE VARCHAR(100), /* the kind of waiver */
  COMPE      VARCHAR(400)  /* the measures that compensate it */
);

CREATE TABLE LDO_MARGEM (
  ANO INTEGER, COD INTEGER,
  VANO1 NUMERIC(18,2)
);
