/* The planning module's settings from 2026, read for the court's "LDO.XML":
   the projected inflation (a percentage as typed), GDP and net current
   revenue of the exercise and the two years after it. */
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
