/* Resource sources (the older court coding of where money comes from) and
   the invoices of liquidations, both upgraded by start-up.

   Choices where the suite's real definitions are not known:
   - FONINDUSO, FONGRUPO and FONCODIGO are keyed by their code column, the
     key the start-up upsert finds rows by. Codes are text ("000", "122").
   - NOTA gets the suite's usual surrogate key PK_NOTA: one liquidation
     (PKEMP, NUMSUB) may carry several invoices, so the pair is indexed but
     not unique.
   - The tables that only refer to a resource source (CADCONV ... VINCODIGO)
     hold just that column here; the sources' clean-up reads nothing else. */

/* Counterpart use of a resource (codes 0 to 9). */
CREATE TABLE FONINDUSO (
  FONINDUSO VARCHAR(1) NOT NULL,
  DESCRICAO VARCHAR(100),
  CONSTRAINT PK_FONINDUSO PRIMARY KEY (FONINDUSO)
);

/* Resource groups (1 current, 3 earlier exercises, 9 conditioned; from
   2023 the three digits after a source's first, 500 of 1500) and their
   court code. */
CREATE TABLE FONGRUPO (
  FONGRUPO     VARCHAR(3) NOT NULL,
  FONGRUPODESC VARCHAR(100),
  FONGRUPOOXB  VARCHAR(2),
  CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

/* Resource sources and their court code; TIPO 'P' for the built-in ones. */
CREATE TABLE FONCODIGO (
  FONCODIGO     VARCHAR(3) NOT NULL,
  FONCODIGODESC VARCHAR(200),
  TIPO          VARCHAR(1),
  FONCODIGOOXB  VARCHAR(3),
  CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);

/* Tables of other modules that refer to a resource source: a source still
   referred to by any of them (or by DESDIS, DESORC, RECDIS, RECORC) is kept
   when unused sources are removed. */
CREATE TABLE CADCONV (
  FONCODIGO VARCHAR(3)
);

CREATE TABLE CADCONVMOV (
  FONCODIGO VARCHAR(3)
);

CREATE TABLE DESCON (
  FONCODIGO VARCHAR(3),
  CONTA     INTEGER,
  TIPO      VARCHAR(2),
  EMPRESA   INTEGER,
  BANCO     VARCHAR(3),  /* the bank's code, '000' for none */
  AGENCIA   VARCHAR(10), /* the branch as typed, with its check digit */
  CONTAC    VARCHAR(20), /* the account's number at the bank, when it differs from CONTA */
  RECUR     VARCHAR(100), /* the account's name */
  DATA_ENCERRA DATE /* the day a closed account was closed */
);

CREATE TABLE DESCON_DETALHE (
  FONCODIGO VARCHAR(3),
  CONTA     INTEGER,
  CONTAD    INTEGER,
  FONTE_STN VARCHAR(20),
  TIPO_MSC  VARCHAR(2),
  COMPFR_STN VARCHAR(4),
  FONGRUPO  VARCHAR(2),
  VINGRUPO  VARCHAR(3),
  BALCO_OXB VARCHAR(21),
  BALCO_MUVO VARCHAR(21), /* the suite's own ledger account: '3111' cash, '3114' investments */
  FONINDUSO VARCHAR(1),
  FONRO     INTEGER
);

CREATE TABLE EXTRA (
  FONCODIGO VARCHAR(3),
  EXTRA     INTEGER,
  EMPRESA   INTEGER,
  DESCRICAO VARCHAR(100),
  BALCO_OXB VARCHAR(21), /* ledger account: '2188...' withholdings, '1138...' receivables */
  BALCO     VARCHAR(21), /* the suite's own ledger account: '3211...' unpaid commitments carried over */
  RPROC     VARCHAR(1),  /* 'S' the carried-over commitments were processed (liquidated) */
  SALDO_INICIAL NUMERIC(18,2), /* balance from the previous exercise */
  CREDIT    NUMERIC(18,2), /* added in the exercise */
  DEBIT     NUMERIC(18,2), /* written off in the exercise */
  SALDO     NUMERIC(18,2)  /* balance carried to the next exercise */
);

/* Actions of the multi-year plan up to 2025: the plan law (CODLEI), its
   programme (PPA_PROGRAMA.CODPROG), the budget unit and the goals of the
   plan's four years. */
CREATE TABLE PPA_ACOES (
  FONCODIGO VARCHAR(3),
  EMPRESA   INTEGER,
  CODLEI    INTEGER,
  CODPROG   INTEGER,
  CODACAO   INTEGER, /* the action of the multi-year plan */
  PROJATIV  VARCHAR(10),
  PODER     VARCHAR(2),
  ORGAO     VARCHAR(2),
  UNIDADE   VARCHAR(3),
  FUNCAO    VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  META1     NUMERIC(18,4),
  META2     NUMERIC(18,4),
  META3     NUMERIC(18,4),
  META4     NUMERIC(18,4)
);

CREATE TABLE VINCODIGO (
  FONCODIGO     VARCHAR(3),
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3),
  VINCODIGONOME VARCHAR(100),
  TIPO          VARCHAR(1) /* 'R' or null: ordinary resource; any other: linked */
);

/* Invoices of liquidations (PKEMP commitment, NUMSUB liquidation). Older
   versions kept the electronic invoice key in CHAVE_NOTA; start-up moves its
   digits into NFE_CHAVE_ACESSO. */
CREATE TABLE NOTA (
  PK_NOTA          BIGINT NOT NULL,
  PKEMP            BIGINT,
  NUMSUB           INTEGER,
  CHAVE_NOTA       VARCHAR(100),
  NFE_CHAVE_ACESSO VARCHAR(44),
  NOTA             VARCHAR(20), /* the invoice's number as typed */
  DTLAN            DATE,
  VALOR            NUMERIC(18,2),
  SERIE            VARCHAR(5),
  CONSTRAINT PK_NOTA PRIMARY KEY (PK_NOTA)
);

CREATE INDEX IDX_NOTA_PKEMP_NUMSUB ON NOTA (PKEMP, NUMSUB);

CREATE GENERATOR GEN_PK_NOTA;

/* Clients send -1 or random negative provisional keys. */
SET TERM ^ ;
CREATE TRIGGER NOTA_BI FOR NOTA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PK_NOTA IS NULL OR NEW.PK_NOTA < 0) THEN
    NEW.PK_NOTA = NEXT VALUE FOR GEN_PK_NOTA;
END^
SET TERM ; ^
