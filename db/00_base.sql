/* Objects every database of the suite has and this module relies on. */

/* The suite keeps the entity context of a session in a context variable; the
   module calls it as EXECUTE PROCEDURE SET_CONTEXTO('_DB', '-1'). */
SET TERM ^ ;
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255))
AS
BEGIN
  RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR);
END^
SET TERM ; ^

CREATE TABLE VERSAO (
  NROSCRIPT INTEGER NOT NULL
);
