/* The client record, its entities, the suite's parameter table and the
   budget laws.

   Choices where the suite's real definitions are not known:
   - HABITANTES lives in CADCLI: start-up reads it unqualified from
     CADCLI LEFT JOIN TABEMPRESA, so it must exist in exactly one of the two.
     For the same reason CADCLI has no TIPO, NOME, ENDERECO or BAIRRO (they
     are TABEMPRESA's) and no ANO (the report heading adds a computed ANO).
   - CADCLI has no primary key: it holds one row per database, and tests
     build "old" client rows that lack the columns start-up adds. */

/* One row: the municipality or body that uses the suite, its exercise
   (MEXER), state (EST) and flags. DB marks the entity in multi-entity
   databases. */
CREATE TABLE CADCLI (
  EMPRESA          INTEGER,
  CLNT1            VARCHAR(80),
  MEXER            VARCHAR(4),
  EST              VARCHAR(2),
  CGC              VARCHAR(18),
  CID              VARCHAR(30),
  CIDADE_IBGE      VARCHAR(7),
  ENDERE           VARCHAR(80),
  HABITANTES       INTEGER,
  CICLO_PPA        INTEGER,
  CONTROLE_RESERVA VARCHAR(1),
  SEMXML           VARCHAR(1),
  PCASP            VARCHAR(1),
  CARREGA_XML      VARCHAR(1),
  ORDCRE           VARCHAR(1),
  CHAVE            VARCHAR(100),
  ORCAMENTO        VARCHAR(20),
  TRAVA            VARCHAR(10),
  TRAVADIARIO      VARCHAR(10),
  BLOQBANCO        VARCHAR(1),
  BLOQNOME         VARCHAR(80),
  BLOQMSG          VARCHAR(500),
  FONTE_REL        VARCHAR(500),
  PORTARIA_REL     VARCHAR(500),
  DB               INTEGER
);

/* Entities of the client (executive, chamber, pension fund ...). TIPO 2 is
   the legislative, 8 the pension-scheme entity. COD_OXB is the court's organ
   code and CODAUDESP the court's jurisdiction code, both text (the text files
   and their names use them as written); CPF_GESTOR and NOME_GESTOR the
   manager answering for the entity. The XML documents read
   CODAUDESP as a whole number; CPF_AUTORID is the CPF or CNPJ of the
   entity's authority, with punctuation. */
CREATE TABLE TABEMPRESA (
  EMPRESA     INTEGER NOT NULL,
  NOME        VARCHAR(100),
  ENDERECO    VARCHAR(80),
  BAIRRO      VARCHAR(50),
  TIPO        INTEGER,
  COD_OXB     VARCHAR(15),
  CPF_GESTOR  VARCHAR(14),
  NOME_GESTOR VARCHAR(100),
  CODAUDESP   VARCHAR(10),
  CPF_AUTORID VARCHAR(20),
  TIPO_PLANO_PREV VARCHAR(1), /* plan of a pension entity: 'P' or 'F' */
  CPF_TESOU   VARCHAR(14),  /* the entity's treasurer, listed in the people file */
  NOME_TESOU  VARCHAR(100),
  CPF_ADMIN1  VARCHAR(14), /* the officer who orders the entity's expenses */
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

/* Funds of the entities, with the court's codes of each. FUNDO is the code
   the user types, compared as text; COD_OXB is the court's organ code (text,
   like TABEMPRESA's would be); CODAUDESP is text as on TABEMPRESA, VARCHAR(10). */
CREATE TABLE CADFUNDO (
  FUNDO         VARCHAR(3) NOT NULL,
  NOMEABREVIADO VARCHAR(30),
  NOMEFUNDO     VARCHAR(100),
  COD_OXB       VARCHAR(15),
  CPF_GESTOR    VARCHAR(14),
  NOME_GESTOR   VARCHAR(100),
  CODAUDESP     VARCHAR(10),
  CONSTRAINT PK_CADFUNDO PRIMARY KEY (FUNDO)
);

/* Settings of the suite's modules, read as (MODULO, PARAMETRO) -> VALOR. */
CREATE TABLE CONFIG_MUVO (
  MODULO    VARCHAR(50),
  PARAMETRO VARCHAR(50),
  VALOR     VARCHAR(255),
  DB        INTEGER
);

/* Budget laws (PPA, LDO) that authorise the exercise's budget. */
CREATE TABLE AUTORCAM (
  PK_AUTORCAM BIGINT NOT NULL,
  LEI         VARCHAR(20),
  TIPOLEI     VARCHAR(3),
  DB          INTEGER,
  JUSTIFICATIVA BLOB SUB_TYPE TEXT, /* the plan's justification of the programmes it authorises */
  CONSTRAINT PK_AUTORCAM PRIMARY KEY (PK_AUTORCAM)
);

CREATE GENERATOR GEN_PK_AUTORCAM;

/* Clients send -1 or random negative provisional keys. */
SET TERM ^ ;
CREATE TRIGGER AUTORCAM_BI FOR AUTORCAM
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PK_AUTORCAM IS NULL OR NEW.PK_AUTORCAM < 0) THEN
    NEW.PK_AUTORCAM = NEXT VALUE FOR GEN_PK_AUTORCAM;
END^
SET TERM ; ^
