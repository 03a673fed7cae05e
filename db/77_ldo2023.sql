/* The budget guidelines law's digitisation tables read for the court's
   "LDO.XML", as the suite's planning module keeps them: one row per line
   of an annex (COD), its values by year (VANO1 the nearest year). */

/* Fiscal risks: COD 2 to 7 contingent liabilities, 10 to 13 other risks;
   DESC1 the risk, DESC2 the measure against it, VANO2 its amount. */
CREATE TABLE LDO_RISCOS (
  ANO   INTEGER,
  COD   INTEGER,
  DESC1 VARCHAR(1000),
  DESC2 VARCHAR(1000),
  VANO1 NUMERIC(18,2),
  VANO2 NUMERIC(18,2)
);

/* Revenues, expenses and assets of the servants' own pension scheme. */
CREATE TABLE LDO_RPPS (
  ANO   INTEGER,
  COD   INTEGER,
  VANO1 NUMERIC(18,2),
  VANO2 NUMERIC(18,2),
  VANO3 NUMERIC(18,2)
);

/* Actuarial projection of the pension scheme by plan (TIPO 'P' funded, 'F'
   pay-as-you-go, 'M' military), for the LDO of exercise ANO. */
CREATE TABLE LDO_PROJECAO (
  ANO   INTEGER,
  TIPO  CHAR(1),
  EXER  INTEGER,
  REPRE NUMERIC(18,2),
  DEPRE NUMERIC(18,2)
);

/* Macroeconomic indicators by year: IDENT 'IPCA', 'PIB', 'RCL', 'SELIC',
   'CAMBIO'; rates in hundredths of a percent point as typed. */
CREATE TABLE LDOINDCORR (
  IDENT VARCHAR(10),
  ANO   INTEGER,
  VALOR NUMERIC(18,2)
);

/* Settings of the planning module from 2026: the projected inflation, GDP
   and net current revenue of the exercise and the two years after it. */
CREATE TABLE CONFIG_PPA (
  IPCA_ANO        NUMERIC(18,2),
  IPCA_ANO_MAIS_1 NUMERIC(18,2),
  IPCA_ANO_MAIS_2 NUMERIC(18,2),
  PIB_ANO         NUMERIC(18,2),
  PIB_ANO_MAIS_1  NUMERIC(18,2),
  PIB_ANO_MAIS_2  NUMERIC(18,2),
  RCL_ANO         NUMERIC(18,2),
  RCL_ANO_MAIS_1  NUMERIC(18,2),
  RCL_ANO_MAIS_2  NUMERIC(18,2)
);
