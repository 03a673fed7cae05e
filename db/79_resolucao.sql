/* The resolution 073/2018 statements.

   The relation of unpaid commitments joins the commitment, its budget line
   and its creditor by entity (DB) as well as by key, and leaves out the
   commitments that reinforce another (REFORCO). */
ALTER TABLE DESPES ADD DB INTEGER;
ALTER TABLE DESPES ADD REFORCO VARCHAR(1);
ALTER TABLE DESDIS ADD DB INTEGER;
ALTER TABLE DESFOR ADD DB INTEGER;

/* CALCULA_SITUACAO_COM_ANULACAO is the suite's procedure of the situation of
   every commitment at a date, with its cancellations apart (the relation of
   unpaid commitments and quadro 02 of the annual accounts read it); its inner
   working is not this program's. The fixture stands it in with a plain
   table of the values it would return, keyed by commitment and date, so
   tests state them directly. */
CREATE TABLE TESTE_SITUACAO_COM_ANULACAO (
  DATA       DATE NOT NULL,
  PKEMP      BIGINT NOT NULL,
  NEMPG      INTEGER,
  DB         INTEGER,
  CODIF      INTEGER,
  VADEM      NUMERIC(18,2),
  VADEMANULA NUMERIC(18,2),
  VALIQ      NUMERIC(18,2),
  VALIQANULA NUMERIC(18,2),
  VAPAG      NUMERIC(18,2),
  VAPAGANULA NUMERIC(18,2),
  CONSTRAINT PK_TESTE_SITUACAO_COM_ANULACAO PRIMARY KEY (DATA, PKEMP)
);

SET TERM ^ ;
CREATE PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (
  PKEMP      BIGINT,
  NEMPG      INTEGER,
  DB         INTEGER,
  CODIF      INTEGER,
  VADEM      NUMERIC(18,2),
  VADEMANULA NUMERIC(18,2),
  VALIQ      NUMERIC(18,2),
  VALIQANULA NUMERIC(18,2),
  VAPAG      NUMERIC(18,2),
  VAPAGANULA NUMERIC(18,2))
AS
BEGIN
  FOR SELECT PKEMP, NEMPG, DB, CODIF, VADEM, VADEMANULA, VALIQ, VALIQANULA, VAPAG, VAPAGANULA
        FROM TESTE_SITUACAO_COM_ANULACAO
       WHERE DATA = :DATA
       ORDER BY PKEMP
        INTO :PKEMP, :NEMPG, :DB, :CODIF, :VADEM, :VADEMANULA, :VALIQ, :VALIQANULA, :VAPAG, :VAPAGANULA
  DO SUSPEND;
END^
SET TERM ; ^

/* Quadro 03 reads each bank account's and each of its details' entity (DB)
   besides the account's number at the bank, name and ledger accounts. */
ALTER TABLE DESCON ADD DB INTEGER;
ALTER TABLE DESCON_DETALHE ADD DB INTEGER;
