/* What the supplementary tables of the annual accounts read besides the
   budget, bank and planning tables (the explanatory notes are in
   78_contas_anuais.sql). */

/* CALCULA_SITUACAO_COM_ANULACAO is the suite's procedure of every
   commitment's committed, liquidated and paid amounts, each with its
   annulments, as of a date; its inner working is not this program's. The
   fixture stands it in with a plain table of the rows it would return,
   keyed by the date asked. */
CREATE TABLE TESTE_SITUACAO_EMPENHO (
  DATA       DATE,
  PKEMP      BIGINT,
  NEMPG      INTEGER,
  CODIF      INTEGER,
  VADEM      NUMERIC(18,2),
  VADEMANULA NUMERIC(18,2),
  VALIQ      NUMERIC(18,2),
  VALIQANULA NUMERIC(18,2),
  VAPAG      NUMERIC(18,2),
  VAPAGANULA NUMERIC(18,2)
);

SET TERM ^ ;
CREATE PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (
  PKEMP      BIGINT,
  NEMPG      INTEGER,
  CODIF      INTEGER,
  VADEM      NUMERIC(18,2),
  VADEMANULA NUMERIC(18,2),
  VALIQ      NUMERIC(18,2),
  VALIQANULA NUMERIC(18,2),
  VAPAG      NUMERIC(18,2),
  VAPAGANULA NUMERIC(18,2))
AS
BEGIN
  FOR SELECT PKEMP, NEMPG, CODIF, VADEM, VADEMANULA, VALIQ, VALIQANULA, VAPAG, VAPAGANULA
        FROM TESTE_SITUACAO_EMPENHO
       WHERE DATA = :DATA
       ORDER BY PKEMP
        INTO :PKEMP, :NEMPG, :CODIF, :VADEM, :VADEMANULA, :VALIQ, :VALIQANULA, :VAPAG, :VAPAGANULA
  DO SUSPEND;
END^
SET TERM ; ^

/* What was achieved of each action of the plan from 2026, by its December
   index. */
CREATE TABLE PLA_PPA_ACOES_EXEC (
  FK_PLA_PPAACOES INTEGER,
  INDICEDEZ       NUMERIC(18,4)
);
