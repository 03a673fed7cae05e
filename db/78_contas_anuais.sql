/* Explanatory notes of the accounting statements, kept by the notes screen
   of the resolution tables: one row per note document of the ledger module
   (NUMERO, TIPO and CHAVE of its DOCUMENTOS_RTF row), ORIGEM naming the
   statement ('BL12' budget balance, 'BL13' financial balance, 'BL14' balance
   sheet, 'BL14C' financial surplus, 'BL15' changes in net assets, 'BL18'
   cash flows), and the note typed in for the additional credits ('QD5',
   key 0, 0, '0'). NUMERONOTA is the note's number. */
CREATE TABLE NOTA_EXPLICATIVA (
  NUMERO     INTEGER NOT NULL,
  TIPO       INTEGER NOT NULL,
  CHAVE      VARCHAR(9) NOT NULL,
  NUMERONOTA INTEGER,
  DESCR_NOTA VARCHAR(8000),
  ORIGEM     VARCHAR(5),
  CONSTRAINT PK_NOTA_EXPLICATIVA PRIMARY KEY (NUMERO, TIPO, CHAVE)
);

/* The ledger module's rich-text documents; TIPO 1000 are the notes of its
   statements, NUMERO the statement (12, 13, 14, 114, 15, 18). */
CREATE TABLE DOCUMENTOS_RTF (
  NUMERO INTEGER NOT NULL,
  TIPO   INTEGER NOT NULL,
  CHAVE  VARCHAR(9) NOT NULL,
  RTF    BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_DOCUMENTOS_RTF PRIMARY KEY (NUMERO, TIPO, CHAVE)
);
