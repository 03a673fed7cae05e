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
  FONRO     INTEGER,    /* the resource's use code, RO's source detail */
  CREDITO   VARCHAR(2), /* kind of the credit that opened the line: 'ES' special, 'EX' extraordinary */
  CFPRO      VARCHAR(40), /* function, subfunction and programme: '09.272.0001' */
  COMPFR_STN VARCHAR(4),
  MODALIDADE VARCHAR(2),
  TIPO_MSC   VARCHAR(2),
  ELEMENTO   VARCHAR(2),
  CODLO       VARCHAR(20),
  PROJATIV    VARCHAR(10),
  ACAO        VARCHAR(10),
  FONGRUPO    VARCHAR(3),
  FICHA_EXTRA INTEGER,
  FONINDUSO   VARCHAR(1),  /* source: use, group and code, as the court files join them */
  PROGRAMA    VARCHAR(10),
  PODER       VARCHAR(2),  /* power, organ and unit: the budget unit of TABUNIDADE */
  ORGAO       VARCHAR(2),
  UNIDADE     VARCHAR(3),
  FUNDO       VARCHAR(3),  /* the fund of CADFUNDO the line belongs to */
  TIPO_MUVO   VARCHAR(2), /* education staff: 'CR' nursery, 'PE' pre-school, 'EF' primary */
  VINGRUPO    VARCHAR(3),
  VINCODIGO   VARCHAR(3),
  GRUPO       VARCHAR(1),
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
  FICHA     INTEGER,
  ID_CADPED    INTEGER,       /* the purchase order committed (CADPED) */
  SUBEMPENHADO NUMERIC(18,2), /* part of the commitment already liquidated */
  ANULA     NUMERIC(18,2),      /* part of the commitment cancelled */
  VADEM     NUMERIC(18,2),
  DATAE     DATE,
  CATEC_STN VARCHAR(20),
  CATEC     VARCHAR(20),
  CATEC_ANT VARCHAR(20),
  CFPRO_ANT VARCHAR(30),
  CODLO_ANT VARCHAR(20),
  FONTE_STN VARCHAR(20),
  COMPFR_STN  VARCHAR(4),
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
  SUBDESDOBRO VARCHAR(2),
  FONRO      INTEGER,
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  PKDIV      BIGINT,
  DT_APURACAO DATE, /* the period an expense of previous exercises belongs to */
  BALCO_DEBITO VARCHAR(21), /* the ledger account the commitment debits */
  FRI        VARCHAR(1), /* source of a carried-over commitment: use, group, code */
  FRG        VARCHAR(3),
  FRC        VARCHAR(4),
  /* The court's monthly report (annex 14): NEMPG the commitment's number,
     PKEMPR the key an unpaid commitment had in its own exercise, COD_OXB the
     number given to the court when it differs, DTENVIO_OXB the day the
     commitment was reported as sent. LICIT is the procedure's name as typed. */
  NEMPG         INTEGER,
  PKEMPR        BIGINT,
  PROC          VARCHAR(20),
  PRODU         BLOB SUB_TYPE TEXT,
  LICIT         VARCHAR(60),
  LICITACAO_OXB VARCHAR(20),
  CONTRATO_OXB  VARCHAR(20),
  FK_CONTRATOS  INTEGER,
  ORDEMCROTIPOE VARCHAR(1),
  FUNDLEGAL     VARCHAR(60),
  CONTRATO      VARCHAR(20),
  COD_OXB       VARCHAR(18),
  DTENVIO_OXB   DATE,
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
  DATAE  DATE,
  /* For the court's monthly report: NUMSUBA the liquidation a cancellation
     cancels, DOC the kind of document, NUMSUB_OXB the liquidation's number
     for the court, CODIF_RESPATESTO the person who certified it. */
  NUMSUBA             INTEGER,
  DOC                 VARCHAR(20),
  NUMSUB_OXB          VARCHAR(15),
  CODIF               INTEGER,
  CODIF_RESPATESTO    INTEGER,
  DTATESTO            DATE,
  DATA_RECEBIMENTO_NF DATE,
  PRODU               VARCHAR(200),
  DTENVIO_OXB         DATE,
  ID_CADPED           INTEGER,      /* the purchase order liquidated (CADPED) */
  SUBEMPENHADO        NUMERIC(18,2)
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
  DTLAN  DATE,
  /* NEMPG the commitment's number, ORDPGSEQ the order's number, CONTA the
     bank account (DESCON), CHEQN the cheque,
     TIPODOCFINAN the kind of payment document (2 transfer, 3 cheque ...),
     FICHAREC the revenue line of a deduction, EMPRESA the paying entity. */
  NEMPG        INTEGER,
  ORDPGSEQ     INTEGER,
  CONTA        INTEGER,
  CHEQN        VARCHAR(20),
  TIPODOCFINAN VARCHAR(2),
  FICHAREC     INTEGER,
  EMPRESA      INTEGER,
  DESCO        NUMERIC(18,2),
  ANULA        VARCHAR(1),
  CHEQORDR     VARCHAR(1),
  CONTAD       INTEGER /* the resource detail of the paying account */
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
  ORDPG_ANULA   INTEGER,      /* the order a cancelling order cancels */
  JUSTIFICATIVA VARCHAR(255), /* why the order was paid out of sequence */
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

/* Payment parts of commitments: NUMSUB the part, NUMLIQ the liquidation it
   pays, DTENVIO_OXB the day it was reported to the court as sent. */
CREATE TABLE DESSUB (
  PKEMP       BIGINT NOT NULL,
  NUMSUB      INTEGER NOT NULL,
  NUMLIQ      INTEGER,
  DTPAG       DATE,
  DTENVIO_OXB DATE,
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

/* Deductions retained on a payment part, on the revenue line FICHA. ID is
   the deduction's own number (two equal deductions of one part are two
   rows). */
CREATE TABLE DESCSUB (
  ID     INTEGER NOT NULL,
  PKEMP  BIGINT,
  NUMSUB INTEGER,
  FICHA  INTEGER,
  VALOR  NUMERIC(18,2),
  CONSTRAINT PK_DESCSUB PRIMARY KEY (ID)
);

CREATE INDEX IDX_DESCSUB_PKEMP ON DESCSUB (PKEMP, NUMSUB);

/* Revenue orders: the payment order whose deductions a revenue entry collects. */
CREATE TABLE ORDCRE (
  ORDCRE INTEGER NOT NULL,
  ORDPG  INTEGER,
  CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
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
  NOMEFOR    VARCHAR(100), /* the name the people file reports (NOME is the XML documents') */
  CODTIP     VARCHAR(2),   /* '01' legal entity (CNPJ), '02' natural person (CPF) */
  BLOQ_OPCAO VARCHAR(1),   /* 'B' blocked since DATA_BLOQ; null never blocked */
  DATA_BLOQ  DATE,
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

/* Budget classification tables with the court's codes of each. TIPO of
   an action: 1 project, 2 activity, anything else a special operation. */
CREATE TABLE TABFUNCAO (
  FUNCAO     VARCHAR(2) NOT NULL,
  NOME       VARCHAR(100),
  FUNCAO_OXB VARCHAR(2),
  CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO)
);

CREATE TABLE TABSUBFUNCAO (
  SUBFUNCAO     VARCHAR(3) NOT NULL,
  NOME          VARCHAR(100),
  SUBFUNCAO_OXB VARCHAR(3),
  CONSTRAINT PK_TABSUBFUNCAO PRIMARY KEY (SUBFUNCAO)
);

CREATE TABLE TABPROGRAMA (
  PROGRAMA VARCHAR(10) NOT NULL,
  NOME     VARCHAR(400),
  PK_TABPROGRAMA INTEGER,  /* the planning module's key of the programme */
  PUBLICO  VARCHAR(400),   /* target public */
  OBJETIVO BLOB SUB_TYPE TEXT,
  CLASSIF  VARCHAR(1),     /* '1' final, '2' administrative support, '3' policy management, '4' state services */
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE TABPROJATIV (
  PROJATIV VARCHAR(10) NOT NULL,
  NOME     VARCHAR(400),
  TIPO     INTEGER,
  PK_TABPROJATIV  INTEGER,       /* the planning module's key of the action */
  CODCADUNIMEDIDA INTEGER,       /* unit of measure of its goal (PPA_CADUNIMEDIDA) */
  INDICADOR       VARCHAR(1000), /* its goal, in words */
  UNIDADE         VARCHAR(60),   /* the unit its physical goal is measured in */
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Procurement processes (CADLICITACAO, created with the health annex, is
   the commitment's procedure record) and contracts. ORDEMCROTIPO is the
   contract's category, PRAZO_PAGAMENTO_OXB its payment term in days.
   CADLIC: PROCLIC "number/yy", MODLIC the modality's code (PP01, CON4 ...),
   COMP 3 once homologated (DTHOM), DTENC the closing date. */
CREATE TABLE CADLIC (
  NUMLIC   INTEGER NOT NULL,
  DATAE    DATE,
  PROCLIC  VARCHAR(9),
  NUMPRO   INTEGER,
  ANO      VARCHAR(4),
  DISCR    VARCHAR(1024),
  MODLIC   VARCHAR(4),
  ENVIOOXB VARCHAR(2),
  EMPRESA  INTEGER,
  COMP     VARCHAR(1),
  DTHOM    TIMESTAMP,
  DTENC    DATE,
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

CREATE TABLE CONTRATOS (
  PK_CONTRATOS        INTEGER NOT NULL,
  ORDEMCROTIPO        VARCHAR(1),
  PRAZO_PAGAMENTO_OXB INTEGER,
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (PK_CONTRATOS)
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
  FONCODIGO VARCHAR(3),
  DOTAC     NUMERIC(18,2),
  FUNCAO    VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  PODER     VARCHAR(2),  /* the allowance's classification, as DESDIS holds it */
  ORGAO     VARCHAR(2),
  UNIDADE   VARCHAR(3),
  PROGRAMA  VARCHAR(10),
  PROJATIV  VARCHAR(10),
  VINGRUPO  VARCHAR(3),
  VINCODIGO VARCHAR(3),
  CATEC     VARCHAR(20), /* dotted nature code "3.3.90.39" */
  GRUPO     VARCHAR(1)   /* expense group of TABGRUPO */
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

/* DESPESA_NIVEL is the suite's procedure of the execution of every budget
   line in a period; its inner working is not this program's. The fixture
   stands it in with a plain table of the values it would return, keyed by
   line and period, so tests state them directly. */
CREATE TABLE TESTE_DESPESA_NIVEL (
  FICHA        INTEGER NOT NULL,
  DATA_INICIAL DATE NOT NULL,
  DATA_FINAL   DATE NOT NULL,
  DOTAC        NUMERIC(18,2),
  ALTDO        NUMERIC(18,2),
  EMPMES       NUMERIC(18,2),
  EMPATUAL     NUMERIC(18,2),
  LIQMES       NUMERIC(18,2),
  LIQATUAL     NUMERIC(18,2),
  PAGOATUAL    NUMERIC(18,2),
  CONSTRAINT PK_TESTE_DESPESA_NIVEL PRIMARY KEY (FICHA, DATA_INICIAL, DATA_FINAL)
);

SET TERM ^ ;
CREATE PROCEDURE DESPESA_NIVEL (DATA_INICIAL DATE, DATA_FINAL DATE)
RETURNS (
  FICHA     INTEGER,
  DOTAC     NUMERIC(18,2),
  ALTDO     NUMERIC(18,2),
  EMPMES    NUMERIC(18,2),
  EMPATUAL  NUMERIC(18,2),
  LIQMES    NUMERIC(18,2),
  LIQATUAL  NUMERIC(18,2),
  PAGOATUAL NUMERIC(18,2))
AS
BEGIN
  FOR SELECT FICHA, DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOATUAL
        FROM TESTE_DESPESA_NIVEL
       WHERE DATA_INICIAL = :DATA_INICIAL AND DATA_FINAL = :DATA_FINAL
       ORDER BY FICHA
        INTO :FICHA, :DOTAC, :ALTDO, :EMPMES, :EMPATUAL, :LIQMES, :LIQATUAL, :PAGOATUAL
  DO SUSPEND;
END^
SET TERM ; ^
