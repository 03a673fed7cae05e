/* Classification tables and officers that the court's text files read.

   Choices where the suite's real definitions are not known:
   - The court codes of a function and a subfunction (FUNCAO_OXB,
     SUBFUNCAO_OXB) are text, as the files write them.
   - TABPROJATIV.TIPO is 1 project, 2 activity, anything else a special
     operation.
   - ORDENPER, TABAUTORIZADOR and TABAUTORIZVALOR are known only for their
     officers' CPF; the column is CPF, the document as typed.
   - No keys beyond the codes: the files join on them. */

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
  PROGRAMA VARCHAR(4) NOT NULL,
  NOME     VARCHAR(255),
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE TABPROJATIV (
  PROJATIV VARCHAR(10) NOT NULL,
  NOME     VARCHAR(255),
  TIPO     INTEGER,
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Ordering officers and authorizers of expenses. */
CREATE TABLE ORDENPER (
  CPF  VARCHAR(14),
  NOME VARCHAR(100)
);

CREATE TABLE TABAUTORIZADOR (
  CPF  VARCHAR(14),
  NOME VARCHAR(100)
);

CREATE TABLE TABAUTORIZVALOR (
  CPF   VARCHAR(14),
  VALOR NUMERIC(18,2)
);
