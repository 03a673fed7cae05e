/* What the resolution's Modelos 05 to 07 and 20 to 22 read: the bank
   accounts' resource sources, the commitments' items and the movable assets
   they bought, the immovable assets and their movements, the transfers
   between entities, the plan's actions and their execution. */

/* Items of a commitment: what was bought, how many and for how much. */
CREATE TABLE DESPESITEM (
  FK_DESPES BIGINT,
  ITEM      INTEGER,
  DESCR     VARCHAR(1024),
  QTD       NUMERIC(18,4),
  VLUNIT    NUMERIC(18,4),
  VLTOTAL   NUMERIC(18,2)
);

CREATE INDEX IDX_DESPESITEM_FK_DESPES ON DESPESITEM (FK_DESPES);

/* The commitment's own key and its budget line's, the budget line's unit and
   the expense class by entity, as the asset inventory joins them. */
ALTER TABLE DESPES ADD PK_DESPES BIGINT;
ALTER TABLE DESPES ADD FK_DESDIS INTEGER;
ALTER TABLE DESDIS ADD PK_DESDIS INTEGER;
ALTER TABLE DESDIS ADD FK_TABUNIDADE INTEGER;
ALTER TABLE TABUNIDADE ADD PK_TABUNIDADE INTEGER;
ALTER TABLE TABCATEC ADD DB INTEGER;

/* Asset sectors; assets (CODIGO_CPL_PAT the ledger account, '1232...'
   immovable); which commitment bought an asset; the movements of an asset
   (TIPO_MOV 'A' acquisition, 'R' revaluation, 'T' transfer, 'B' write-off)
   and the streets. */
CREATE TABLE PT_CADPATS (
  PK_PT_CADPATS INTEGER NOT NULL,
  NOSET_SET     VARCHAR(100),
  CONSTRAINT PK_PT_CADPATS PRIMARY KEY (PK_PT_CADPATS)
);

CREATE TABLE PT_CADPAT (
  PK_PT_CADPAT      INTEGER NOT NULL,
  CODIGO_PAT        INTEGER,
  CHAPA_PAT         VARCHAR(10),
  NREGIS_PAT        VARCHAR(30),
  CIDADE_PAT        VARCHAR(120),
  CODIGO_RUA_PAT    INTEGER,
  NUMERO_RUA_PAT    VARCHAR(10),
  DISCR_PAT         VARCHAR(1024),
  AREATOT_PAT       NUMERIC(18,3),
  CODIGO_CPL_PAT    VARCHAR(21),
  FK_CODIGO_SET_PAT INTEGER,
  CONSTRAINT PK_PT_CADPAT PRIMARY KEY (PK_PT_CADPAT)
);

CREATE TABLE PT_CADPAT_EMPEN (
  PKEMP_PTE    BIGINT,
  FK_PT_CADPAT INTEGER
);

CREATE TABLE PT_MOVBEM (
  CODIGO_PAT_MOV INTEGER,
  TIPO_MOV       VARCHAR(1),
  VALOR_MOV      NUMERIC(18,2),
  EMPRESA_MOV    INTEGER
);

CREATE TABLE CADRUA (
  CODIGO    INTEGER NOT NULL,
  DESCRICAO VARCHAR(160),
  CONSTRAINT PK_CADRUA PRIMARY KEY (CODIGO)
);

/* The budget as voted, by entity: the receiving entity's whole budget. */
ALTER TABLE DESORC ADD EMPRESA INTEGER;

/* Transfers of budget allowances (the duodecimo) from one entity to another. */
CREATE TABLE TRANSFENTIDADE (
  DTLAN           DATE,
  VALOR           NUMERIC(18,2),
  ENTIDADEORIGEM  INTEGER,
  ENTIDADEDESTINO INTEGER
);

/* The execution of an action of the plan: the justification typed in and
   the December index of its physical goal. */
ALTER TABLE PPA_ACOES_EXEC ADD JUSTIF BLOB SUB_TYPE TEXT;
ALTER TABLE PPA_ACOES_EXEC ADD INDICEDEZ NUMERIC(18,4);
ALTER TABLE PLA_PPA_ACOES_EXEC ADD JUSTIF BLOB SUB_TYPE TEXT;
