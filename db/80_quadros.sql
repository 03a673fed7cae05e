/* What the supplementary tables of the annual accounts read besides the
   budget, bank and planning tables (the explanatory notes are in
   78_contas_anuais.sql, the commitments' situation at a date in
   79_resolucao.sql). */

/* What was achieved of each action of the plan from 2026, by its December
   index. */
CREATE TABLE PLA_PPA_ACOES_EXEC (
  FK_PLA_PPAACOES INTEGER,
  INDICEDEZ       NUMERIC(18,4)
);
