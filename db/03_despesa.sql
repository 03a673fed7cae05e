/* Expense budget and its execution, powers and organs, suppliers.

   Choices where the suite's real definitions are not known:
   - VIEWLIQ is a view of liquidations in the suite; here a plain table, so
     tests can insert liquidations directly.
   - DESPES reaches its supplier through CODIF (DESFOR.CODIF = DESPES.CODIF),
     as the text-file generators join them.
   - No foreign keys: the annex queries join with INNER JOIN on purpose, and
     tests need commitments whose budget line is missing. */

/* Budget lines (appropriations). BALCO '3211%' marks the lines of unpaid
   commitments carried over from earlier exercises; RPROC 'S' says they
   were processed (liquidated). */
CREATE TABLE DESDIS (
  FICHA     INTEGER NOT NULL,
  DOTAC     NUMERIC(18,2),
  EXTRA     VARCHAR(1),
  CATEC_STN VARCHAR(20),
  CATEC     VARCHAR(20),
  FUNCAO    VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  BALCO     VARCHAR(21),
  RPROC     VARCHAR(1),
  EMPRESA   INTEGER,
  FONTE_STN VARCHAR(20),
  FONCODIGO VARCHAR(3),
  CREDITO   VARCHAR(2), /* kind of the credit that opened the line: 'ES' special, 'EX' extraordinary */
  CFPRO      VARCHAR(40), /* function, subfunction and programme: '09.272.0001' */
  COMPFR_STN VARCHAR(4),
  MODALIDADE VARCHAR(2),
  TIPO_MSC   VARCHAR(2),
  ELEMENTO   VARCHAR(2),
  CODLO       VARCHAR(20),
  PROJATIV    VARCHAR(10),
  ACAO        VARCHAR(10),
  FONGRUPO    VARCHAR(2),
  FICHA_EXTRA INTEGER,
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IDX_DESDIS_BALCO ON DESDIS (BALCO);
CREATE INDEX IDX_DESDIS_CATEC_STN ON DESDIS (CATEC_STN);

/* Appropriation changes. DECRETO is the decree that made the change
   (CADDECRETO), IE the resource that covers it: 1 annulment of other
   appropriations, 2 revenue in excess of the estimate, 3 financial surplus,
   4 credit operation. */
CREATE TABLE DESALD (
  FICHA   INTEGER,
  DTLAN   DATE,
  VALOR   NUMERIC(18,2),
  DECRETO INTEGER,
  IE      INTEGER
);

CREATE INDEX IDX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IDX_DESALD_DTLAN ON DESALD (DTLAN);

/* Commitments; a negative VADEM is a cancellation. CATEC_ANT, CFPRO_ANT and
   CODLO_ANT are the previous exercise's classification, functional
   programme and unit of an unpaid commitment carried over (CODLO_ANT
   characters 1-2 power, 3-4 organ). */
CREATE TABLE DESPES (
  PKEMP     BIGINT NOT NULL,
  NEMPG     INTEGER, /* the commitment's number */
  FICHA     INTEGER,
  VADEM     NUMERIC(18,2),
  DATAE     DATE,
  CATEC_STN VARCHAR(20),
  CATEC     VARCHAR(20),
  CATEC_ANT VARCHAR(20),
  CFPRO_ANT VARCHAR(30),
  CODLO_ANT VARCHAR(20),
  FONTE_STN VARCHAR(20),
  CODIF     INTEGER,
  TPEM      VARCHAR(2),
  PKEMPA    BIGINT,
  ANO_REF   VARCHAR(4),
  TIPO_MSC  VARCHAR(2),
  ANO_RESTO INTEGER,
  PK_AD_REQ  BIGINT,
  NUMLIC     INTEGER,
  NUMLICMOD  VARCHAR(20),
  CATEGORIA  VARCHAR(1),
  GRUPO      VARCHAR(1),
  MODALIDADE VARCHAR(2),
  ELEMENTO   VARCHAR(2),
  DESDOBRO   VARCHAR(2),
  FONRO      INTEGER,
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  PKDIV      BIGINT,
  COMPFR_STN  VARCHAR(4),
  DT_APURACAO DATE, /* the period an expense of previous exercises belongs to */
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE INDEX IDX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IDX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IDX_DESPES_CATEC_STN ON DESPES (CATEC_STN);
CREATE INDEX IDX_DESPES_CATEC_ANT ON DESPES (CATEC_ANT);

/* Liquidations of commitments. */
CREATE TABLE VIEWLIQ (
  PKEMP  BIGINT,
  NUMSUB INTEGER,
  VADEM  NUMERIC(18,2),
  DATAE  DATE
);

CREATE INDEX IDX_VIEWLIQ_PKEMP ON VIEWLIQ (PKEMP);
CREATE INDEX IDX_VIEWLIQ_DATAE ON VIEWLIQ (DATAE);

/* Payments of commitments, split by payment order (ORDPG); ID is the
   split's own number. */
CREATE TABLE RATEIO_PAGAMENTO (
  ID     INTEGER,
  ORDPG  INTEGER,
  PKEMP  BIGINT,
  NUMSUB INTEGER,
  VALOR  NUMERIC(18,2),
  DTLAN  DATE
);

CREATE INDEX IDX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);

/* Payment orders: ORDPGSEQ is the order's number within its entity, COMP 'S'
   a paid order, DTPAG its payment date. */
CREATE TABLE ORDPAG (
  ORDPG    INTEGER NOT NULL,
  ORDPGSEQ INTEGER,
  EMPRESA  INTEGER,
  COMP     VARCHAR(1),
  DTPAG    DATE,
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE INDEX IDX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);
CREATE INDEX IDX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);

/* Suppliers (creditors). */
CREATE TABLE DESFOR (
  CODIF INTEGER NOT NULL,
  NOME  VARCHAR(100),
  ENDER VARCHAR(80),
  CEP   VARCHAR(9),
  CEPCI VARCHAR(50),
  COMPL VARCHAR(50),
  INSMF VARCHAR(20),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

/* Powers (executive, legislative ...). */
CREATE TABLE TABPODER (
  PODER VARCHAR(2) NOT NULL,
  NOME  VARCHAR(100),
  CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

/* Organs within a power. */
CREATE TABLE TABORGAO (
  PODER VARCHAR(2) NOT NULL,
  ORGAO VARCHAR(2) NOT NULL,
  NOME  VARCHAR(100),
  CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

/* Expense budget as voted; read here only for the resource sources it
   refers to. */
CREATE TABLE DESORC (
  FICHA     INTEGER,
  FONCODIGO VARCHAR(3)
);

/* The unpaid part of every commitment at a date, as the suite's procedure
   gives it: one row per commitment made up to the date whose amount is not
   fully paid by then. APAGAR is committed less paid, PROCESSADO liquidated
   less paid, NPROCESSADO committed less liquidated; liquidations and
   payments after the date do not count. A cancellation (negative VADEM) is
   a commitment of its own and gives its negative part. */
SET TERM ^ ;
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
  PKEMP       BIGINT,
  FICHA       INTEGER,
  EMPENHADO   NUMERIC(18,2),
  LIQUIDADO   NUMERIC(18,2),
  PAGO        NUMERIC(18,2),
  APAGAR      NUMERIC(18,2),
  PROCESSADO  NUMERIC(18,2),
  NPROCESSADO NUMERIC(18,2))
AS
BEGIN
  FOR SELECT E.PKEMP, E.FICHA, COALESCE(E.VADEM, 0),
             COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP AND L.DATAE <= :DATA), 0),
             COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = E.PKEMP AND P.DTLAN <= :DATA), 0)
        FROM DESPES E
       WHERE E.DATAE <= :DATA
       ORDER BY E.PKEMP
        INTO :PKEMP, :FICHA, :EMPENHADO, :LIQUIDADO, :PAGO
  DO BEGIN
    APAGAR = EMPENHADO - PAGO;
    PROCESSADO = LIQUIDADO - PAGO;
    NPROCESSADO = EMPENHADO - LIQUIDADO;
    IF (APAGAR <> 0) THEN
      SUSPEND;
  END
END^
SET TERM ; ^
