/* What the resources-outside-the-budget statement reads besides the budget
   and extra-budget tables. */

/* The payments of every commitment, as the suite's view gives them: here a
   view over the payment shares, the same payments CALCULA_APAGAR counts. */
CREATE VIEW VIEWVAPAG (PKEMP, VAPAG, DTPAG) AS
  SELECT PKEMP, VALOR, DTLAN FROM RATEIO_PAGAMENTO;
