/* Officers that the court's text files read (the classification tables
   with their court codes are in 03_despesa.sql).

   Choices where the suite's real definitions are not known:
   - ORDENPER, TABAUTORIZADOR and TABAUTORIZVALOR are known only for their
     officers' CPF; the column is CPF, the document as typed.
   - No keys beyond the codes: the files join on them. */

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
