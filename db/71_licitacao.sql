/* The procurement tables the participants workbook reads (CADLIC is in
   03_despesa.sql, CADEST in 29_frota.sql). They belong to the suite's
   procurement module; only CADUNIMEDIDA.SIGLA_OXB is written here.

   - SESSAO numbers the sessions of one procurement; CADPRO_FINAL.ULT_SESSAO
     is the session whose bids the final result rests on.
   - A bid names its item (ITEM, or ITEMP for the number the participant
     bid on) or, for a procurement by lots, its lot (LOTELIC).
   - STATUS 'C' marks a classified bid or final result; a participant
     (PROLICS) has STATUS 'A' while admitted, and USA_PREFERENCIA 'S' when it
     claims the small-business preference.
   - CADPRO_STATUS.ACEITO 'F' rejects an item of a session; a missing row
     counts as accepted. */

CREATE TABLE CADUNIMEDIDA (
  SIGLA     VARCHAR(5) NOT NULL,
  DESCRICAO VARCHAR(30),
  SIGLA_OXB VARCHAR(100),
  CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA)
);

CREATE TABLE PROLICS (
  NUMLIC          INTEGER NOT NULL,
  SESSAO          INTEGER NOT NULL,
  CODIF           INTEGER NOT NULL,
  DTCREDE         DATE,
  STATUS          VARCHAR(1),
  USA_PREFERENCIA VARCHAR(1),
  CONSTRAINT PK_PROLICS PRIMARY KEY (NUMLIC, SESSAO, CODIF)
);

CREATE TABLE CADPRO_PROPOSTA (
  NUMLIC  INTEGER NOT NULL,
  SESSAO  INTEGER NOT NULL,
  CODIF   INTEGER NOT NULL,
  ITEM    INTEGER,
  ITEMP   INTEGER,
  LOTELIC INTEGER,
  QUAN1   DOUBLE PRECISION,
  VATO1   DOUBLE PRECISION,
  STATUS  VARCHAR(1)
);

CREATE TABLE CADPRO_FINAL (
  NUMLIC     INTEGER NOT NULL,
  CODIF      INTEGER NOT NULL,
  ITEM       INTEGER,
  ULT_SESSAO INTEGER,
  SUBEM      INTEGER,
  VATOF      DOUBLE PRECISION,
  STATUS     VARCHAR(1)
);

CREATE TABLE CADPRO_STATUS (
  NUMLIC INTEGER NOT NULL,
  SESSAO INTEGER NOT NULL,
  ITEM   INTEGER NOT NULL,
  ACEITO VARCHAR(1),
  CONSTRAINT PK_CADPRO_STATUS PRIMARY KEY (NUMLIC, SESSAO, ITEM)
);

/* The items procured: ITEM is unique over all procurements. */
CREATE TABLE CADPROLIC (
  ITEM   INTEGER NOT NULL,
  CADPRO VARCHAR(20),
  CONSTRAINT PK_CADPROLIC PRIMARY KEY (ITEM)
);

CREATE TABLE CADLOTELIC (
  NUMLIC  INTEGER NOT NULL,
  LOTELIC INTEGER NOT NULL,
  DESCR   VARCHAR(500),
  CONSTRAINT PK_CADLOTELIC PRIMARY KEY (NUMLIC, LOTELIC)
);
