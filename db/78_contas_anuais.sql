/* Explanatory notes of the accounting statements, filled by the notes
   screen of the resolution tables: one row per statement whose note
   document exists, ORIGEM naming the statement ('BL12' budget balance,
   'BL13' financial balance, 'BL14' balance sheet, 'BL15' changes in net
   assets, 'BL18' cash flows) and NUMERONOTA the note's number. */
CREATE TABLE NOTA_EXPLICATIVA (
  NUMERO     INTEGER NOT NULL,
  TIPO       VARCHAR(10),
  CHAVE      VARCHAR(60),
  ORIGEM     VARCHAR(5),
  NUMERONOTA INTEGER,
  DESCR_NOTA BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_NOTA_EXPLICATIVA PRIMARY KEY (NUMERO)
);
