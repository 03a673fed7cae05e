/* The budget guidelines law (LDO) as the suite's planning module keeps it,
   read for the court's "LDO.XML": its fiscal risks, its pension scheme, the
   scheme's projection and the economic indicators of its goals. Like the
   other LDO tables, by exercise (ANO) and line code (COD), amounts
   NUMERIC(18,2), no keys (the suite's forms keep them). */

/* Fiscal risks: COD 2 to 7 the contingent liabilities, 10 to 13 the other
   risks, the others their titles and totals; DESC1 the risk, DESC2 the
   providence against it, VANO2 the providence's value. */
CREATE TABLE LDO_RISCOS (
  ANO   INTEGER,
  COD   INTEGER,
  DESC1 VARCHAR(400),
  DESC2 VARCHAR(400),
  VANO1 NUMERIC(18,2), VANO2 NUMERIC(18,2), VANO3 NUMERIC(18,2)
);

/* The pension scheme's revenues and expenses in the three years before the
   exercise, the nearest in VANO1. */
CREATE TABLE LDO_RPPS (
  ANO INTEGER, COD INTEGER,
  VANO1 NUMERIC(18,2), VANO2 NUMERIC(18,2), VANO3 NUMERIC(18,2)
);

/* The scheme's projection drawn up for the LDO of exercise ANO: one row per
   projected exercise EXER; from 2023 by plan, TIPO 'P' funded, 'F'
   pay-as-you-go, 'M' military. */
CREATE TABLE LDO_PROJECAO (
  ANO   INTEGER,
  TIPO  CHAR(1),
  EXER  INTEGER,
  REPRE NUMERIC(18,2),
  DEPRE NUMERIC(18,2)
);

/* Economic indicators by year: IDENT 'IPCA' (inflation, a percentage),
   'PIB' and 'RCL' (amounts). */
CREATE TABLE LDOINDCORR (
  IDENT VARCHAR(10),
  ANO   INTEGER,
  VALOR NUMERIC(18,2)
);
