/* The annual accounts of Serra Azul, 2024, as the ledger module leaves
   its statements in the file store (XMLFORFILES) when they are printed on
   screen, and as the resolution's screens store what is typed into them.
   The figures agree with the rest of the demo where they meet: the cash of
   175,000.00 (155,000.00 at the opening), the loan of 400,000.00 after four
   quarterly payments of 25,000.00, the pension installments of 120,000.00,
   the vehicle sold for 24,000.00, the special credit of 50,000.00 from the
   surplus, the unpaid commitments of 86,000.00 not liquidated and the works
   contract with 40,000.00 left to run. In the keyed packets (ENTIDADE,
   TIPO_REGISTRO, EXERCICIO) entity 0 is the consolidation and EXERCICIO 2
   the exercise before; fields left at zero are read all the same, since a
   field the packet lacks stops the run. RREO annex 8, stored the same way,
   is what Quadro 06 of the resolution prints from; Quadros 08 and 09 are
   the pension contributions as their screens store them. make-demo loads this
   into 2024 only. */


/* Quadro 07: the expense categories of its deductions for solid waste, the servants' medical care and sanitation (none spent in 2024). */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'OXBQJ_QUADRO7_2024.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ORDEM" fieldtype="i4"/>
  <FIELD attrname="ANO" fieldtype="string" WIDTH="4"/>
  <FIELD attrname="CATEC" fieldtype="string" WIDTH="50"/>
  <FIELD attrname="CATECNOME" fieldtype="string" WIDTH="255"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ORDEM="5" ANO="2024" CATEC="3.3.90.39.78" CATECNOME="LIMPEZA E CONSERVAÇÃO"/>
  <ROW ORDEM="6" ANO="2024" CATEC="3.3.90.39.50" CATECNOME="SERVIÇO MÉDICO-HOSPITALAR, ODONTOLÓGICO E LABORATORIAIS"/>
  <ROW ORDEM="7" ANO="2024" CATEC="4.4.90.51.91" CATECNOME="OBRAS DE SANEAMENTO"/>
</ROWDATA></DATAPACKET>');

/* Balanço Orçamentário (12). */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BG_ANEXO_12.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="LINHA_NUMERO" fieldtype="i4"/>
  <FIELD attrname="LINHA_VALOR1" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR2" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR3" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR4" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR5" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" LINHA_NUMERO="2" LINHA_VALOR1="70000.00" LINHA_VALOR2="70000.00" LINHA_VALOR3="64500.25"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="6" LINHA_VALOR1="190000.00" LINHA_VALOR2="190000.00" LINHA_VALOR3="192000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="11" LINHA_VALOR1="2000.00" LINHA_VALOR2="2000.00" LINHA_VALOR3="1000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="27" LINHA_VALOR1="1030000.00" LINHA_VALOR2="1040000.00" LINHA_VALOR3="1045000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="45" LINHA_VALOR1="30000.00" LINHA_VALOR2="30000.00" LINHA_VALOR3="24000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="50" LINHA_VALOR1="150000.00" LINHA_VALOR2="150000.00" LINHA_VALOR3="150000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="77" LINHA_VALOR2="50000.00" LINHA_VALOR3="0.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="80" LINHA_VALOR1="800000.00" LINHA_VALOR2="785000.00" LINHA_VALOR3="760000.00" LINHA_VALOR4="746000.00" LINHA_VALOR5="698000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="81" LINHA_VALOR1="18000.00" LINHA_VALOR2="18000.00" LINHA_VALOR3="18000.00" LINHA_VALOR4="18000.00" LINHA_VALOR5="18000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="82" LINHA_VALOR1="360000.00" LINHA_VALOR2="395000.00" LINHA_VALOR3="372000.00" LINHA_VALOR4="340000.00" LINHA_VALOR5="320000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="84" LINHA_VALOR1="200000.00" LINHA_VALOR2="250000.00" LINHA_VALOR3="190000.00" LINHA_VALOR4="150000.00" LINHA_VALOR5="135000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="86" LINHA_VALOR1="100000.00" LINHA_VALOR2="100000.00" LINHA_VALOR3="100000.00" LINHA_VALOR4="100000.00" LINHA_VALOR5="100000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="87" LINHA_VALOR1="40000.00" LINHA_VALOR2="20000.00" LINHA_VALOR3="0.00" LINHA_VALOR4="0.00" LINHA_VALOR5="0.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="99" LINHA_VALOR1="180000.00" LINHA_VALOR2="180000.00" LINHA_VALOR3="0.00" LINHA_VALOR4="0.00" LINHA_VALOR5="0.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="101" LINHA_VALOR1="0.00" LINHA_VALOR2="10000.00" LINHA_VALOR3="10000.00" LINHA_VALOR4="10000.00" LINHA_VALOR5="0.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="103" LINHA_VALOR1="5000.00" LINHA_VALOR2="20000.00" LINHA_VALOR3="18000.00" LINHA_VALOR4="18000.00" LINHA_VALOR5="2000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="110" LINHA_VALOR1="0.00" LINHA_VALOR2="20000.00" LINHA_VALOR3="20000.00" LINHA_VALOR4="0.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="112" LINHA_VALOR1="0.00" LINHA_VALOR2="25000.00" LINHA_VALOR3="25000.00" LINHA_VALOR4="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Financeiro (13), the receipts. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BF_ANEXO13_INGR.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="VL_TRANSF_FINAN_EXEC_ORC" fieldtype="r8"/>
  <FIELD attrname="VL_TRANSF_FINAN_IND_EXEC_ORC" fieldtype="r8"/>
  <FIELD attrname="VL_TRANSF_FINAN_APORTES_RPPS" fieldtype="r8"/>
  <FIELD attrname="VL_INSCRICAO_RPNP" fieldtype="r8"/>
  <FIELD attrname="VL_INSCRICAO_RPP" fieldtype="r8"/>
  <FIELD attrname="VL_DEPO_RESTIT_VINC" fieldtype="r8"/>
  <FIELD attrname="VL_OUTROS_RECEB_EXTRAORC" fieldtype="r8"/>
  <FIELD attrname="VL_SALDO_EX_ANT_CX_EQUI_CX" fieldtype="r8"/>
  <FIELD attrname="VL_SALDO_EX_ANT_DP_REST_VINC" fieldtype="r8"/>
  <FIELD attrname="VL_RECORC_RECUR_ORDIN" fieldtype="r8"/>
  <FIELD attrname="VL_RECORC_RECUR_VINC_EDU" fieldtype="r8"/>
  <FIELD attrname="VL_RECORC_RECUR_VINC_SAU" fieldtype="r8"/>
  <FIELD attrname="VL_RECORC_RECUR_VINC_RPPS" fieldtype="r8"/>
  <FIELD attrname="VL_RECORC_RECUR_VINC_RGPS" fieldtype="r8"/>
  <FIELD attrname="VL_RECORC_RECUR_VINC_SEG_SOC" fieldtype="r8"/>
  <FIELD attrname="VL_RECORC_OUTRAS_DEST_RECUR" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="10" EXERCICIO="1" VL_TRANSF_FINAN_EXEC_ORC="0.00" VL_TRANSF_FINAN_IND_EXEC_ORC="0.00" VL_TRANSF_FINAN_APORTES_RPPS="0.00" VL_INSCRICAO_RPNP="86000.00" VL_INSCRICAO_RPP="83000.00" VL_DEPO_RESTIT_VINC="9000.00" VL_OUTROS_RECEB_EXTRAORC="0.00" VL_SALDO_EX_ANT_CX_EQUI_CX="155000.00" VL_SALDO_EX_ANT_DP_REST_VINC="0.00" VL_RECORC_RECUR_ORDIN="1000500.25" VL_RECORC_RECUR_VINC_EDU="182000.00" VL_RECORC_RECUR_VINC_SAU="60000.00" VL_RECORC_RECUR_VINC_RPPS="192000.00" VL_RECORC_RECUR_VINC_RGPS="0.00" VL_RECORC_RECUR_VINC_SEG_SOC="0.00" VL_RECORC_OUTRAS_DEST_RECUR="42000.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="10" EXERCICIO="2" VL_TRANSF_FINAN_EXEC_ORC="0.00" VL_TRANSF_FINAN_IND_EXEC_ORC="0.00" VL_TRANSF_FINAN_APORTES_RPPS="0.00" VL_INSCRICAO_RPNP="81700.00" VL_INSCRICAO_RPP="78850.00" VL_DEPO_RESTIT_VINC="8550.00" VL_OUTROS_RECEB_EXTRAORC="0.00" VL_SALDO_EX_ANT_CX_EQUI_CX="140000.00" VL_SALDO_EX_ANT_DP_REST_VINC="0.00" VL_RECORC_RECUR_ORDIN="950475.24" VL_RECORC_RECUR_VINC_EDU="172900.00" VL_RECORC_RECUR_VINC_SAU="57000.00" VL_RECORC_RECUR_VINC_RPPS="182400.00" VL_RECORC_RECUR_VINC_RGPS="0.00" VL_RECORC_RECUR_VINC_SEG_SOC="0.00" VL_RECORC_OUTRAS_DEST_RECUR="39900.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="30" EXERCICIO="1" VL_TRANSF_FINAN_EXEC_ORC="0.00" VL_TRANSF_FINAN_IND_EXEC_ORC="0.00" VL_TRANSF_FINAN_APORTES_RPPS="0.00" VL_INSCRICAO_RPNP="0.00" VL_INSCRICAO_RPP="0.00" VL_DEPO_RESTIT_VINC="0.00" VL_OUTROS_RECEB_EXTRAORC="0.00" VL_SALDO_EX_ANT_CX_EQUI_CX="0.00" VL_SALDO_EX_ANT_DP_REST_VINC="0.00" VL_RECORC_RECUR_ORDIN="0.00" VL_RECORC_RECUR_VINC_EDU="0.00" VL_RECORC_RECUR_VINC_SAU="0.00" VL_RECORC_RECUR_VINC_RPPS="0.00" VL_RECORC_RECUR_VINC_RGPS="0.00" VL_RECORC_RECUR_VINC_SEG_SOC="0.00" VL_RECORC_OUTRAS_DEST_RECUR="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="30" EXERCICIO="2" VL_TRANSF_FINAN_EXEC_ORC="0.00" VL_TRANSF_FINAN_IND_EXEC_ORC="0.00" VL_TRANSF_FINAN_APORTES_RPPS="0.00" VL_INSCRICAO_RPNP="0.00" VL_INSCRICAO_RPP="0.00" VL_DEPO_RESTIT_VINC="0.00" VL_OUTROS_RECEB_EXTRAORC="0.00" VL_SALDO_EX_ANT_CX_EQUI_CX="0.00" VL_SALDO_EX_ANT_DP_REST_VINC="0.00" VL_RECORC_RECUR_ORDIN="0.00" VL_RECORC_RECUR_VINC_EDU="0.00" VL_RECORC_RECUR_VINC_SAU="0.00" VL_RECORC_RECUR_VINC_RPPS="0.00" VL_RECORC_RECUR_VINC_RGPS="0.00" VL_RECORC_RECUR_VINC_SEG_SOC="0.00" VL_RECORC_OUTRAS_DEST_RECUR="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Financeiro (13), the payments. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BF_ANEXO13_DISP.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="VL_DESORC_RECUR_ORDIN" fieldtype="r8"/>
  <FIELD attrname="VL_DESORC_RECUR_VINC_EDU" fieldtype="r8"/>
  <FIELD attrname="VL_DESORC_RECUR_VINC_SAU" fieldtype="r8"/>
  <FIELD attrname="VL_DESORC_RECUR_VINC_RPPS" fieldtype="r8"/>
  <FIELD attrname="VL_DESORC_RECUR_VINC_RGPS" fieldtype="r8"/>
  <FIELD attrname="VL_DESORC_RECUR_VINC_SEG_SOC" fieldtype="r8"/>
  <FIELD attrname="VL_TRANSF_FINAN_EXEC_ORC" fieldtype="r8"/>
  <FIELD attrname="VL_TRANSF_FINAN_IND_EXEC_ORC" fieldtype="r8"/>
  <FIELD attrname="VL_TRANSF_FINAN_APORTES_RPPS" fieldtype="r8"/>
  <FIELD attrname="VL_PAGTO_RPNP" fieldtype="r8"/>
  <FIELD attrname="VL_PAGTO_RPP" fieldtype="r8"/>
  <FIELD attrname="VL_PAGTO_DEPO_RESTIT_VINC" fieldtype="r8"/>
  <FIELD attrname="VL_OUTROS_PAGTO_EXTRAORC" fieldtype="r8"/>
  <FIELD attrname="VL_SALDO_EX_ATU_CX_EQ_CX" fieldtype="r8"/>
  <FIELD attrname="VL_SALDO_EX_ATU_DP_REST_VINC" fieldtype="r8"/>
  <FIELD attrname="VL_DESORC_OUTRAS_DEST_RECUR" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="20" EXERCICIO="1" VL_DESORC_RECUR_ORDIN="1000000.00" VL_DESORC_RECUR_VINC_EDU="200000.00" VL_DESORC_RECUR_VINC_SAU="120000.00" VL_DESORC_RECUR_VINC_RPPS="120000.00" VL_DESORC_RECUR_VINC_RGPS="0.00" VL_DESORC_RECUR_VINC_SEG_SOC="0.00" VL_TRANSF_FINAN_EXEC_ORC="0.00" VL_TRANSF_FINAN_IND_EXEC_ORC="0.00" VL_TRANSF_FINAN_APORTES_RPPS="0.00" VL_PAGTO_RPNP="28000.00" VL_PAGTO_RPP="45000.00" VL_PAGTO_DEPO_RESTIT_VINC="9000.00" VL_OUTROS_PAGTO_EXTRAORC="103500.25" VL_SALDO_EX_ATU_CX_EQ_CX="175000.00" VL_SALDO_EX_ATU_DP_REST_VINC="0.00" VL_DESORC_OUTRAS_DEST_RECUR="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="20" EXERCICIO="2" VL_DESORC_RECUR_ORDIN="950000.00" VL_DESORC_RECUR_VINC_EDU="190000.00" VL_DESORC_RECUR_VINC_SAU="114000.00" VL_DESORC_RECUR_VINC_RPPS="114000.00" VL_DESORC_RECUR_VINC_RGPS="0.00" VL_DESORC_RECUR_VINC_SEG_SOC="0.00" VL_TRANSF_FINAN_EXEC_ORC="0.00" VL_TRANSF_FINAN_IND_EXEC_ORC="0.00" VL_TRANSF_FINAN_APORTES_RPPS="0.00" VL_PAGTO_RPNP="26600.00" VL_PAGTO_RPP="42750.00" VL_PAGTO_DEPO_RESTIT_VINC="8550.00" VL_OUTROS_PAGTO_EXTRAORC="98325.24" VL_SALDO_EX_ATU_CX_EQ_CX="155000.00" VL_SALDO_EX_ATU_DP_REST_VINC="0.00" VL_DESORC_OUTRAS_DEST_RECUR="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), block 10. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BP_ANEXO14_AC.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="ValorACCaixaEquivalentesCaixa" fieldtype="r8"/>
  <FIELD attrname="ValorACCreditosCurtoPrazo" fieldtype="r8"/>
  <FIELD attrname="ValorACCreditosTributariosRec" fieldtype="r8"/>
  <FIELD attrname="ValorACClientes" fieldtype="r8"/>
  <FIELD attrname="ValorACCreditosTransfReceber" fieldtype="r8"/>
  <FIELD attrname="ValorACEmprestimosFinanciamen" fieldtype="r8"/>
  <FIELD attrname="ValorACDividaAtivaTributaria" fieldtype="r8"/>
  <FIELD attrname="ValorACDividaAtivaNaoTributa" fieldtype="r8"/>
  <FIELD attrname="ValorACDemaisCredValCurtoPra" fieldtype="r8"/>
  <FIELD attrname="ValorACInvestAplicTempCurtoP" fieldtype="r8"/>
  <FIELD attrname="ValorACEstoques" fieldtype="r8"/>
  <FIELD attrname="ValorACVPDPagasAntecipadamente" fieldtype="r8"/>
  <FIELD attrname="ValorACAjustePerdasCredCurtoPr" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="10" EXERCICIO="1" ValorACCaixaEquivalentesCaixa="175000.00" ValorACCreditosCurtoPrazo="0.00" ValorACCreditosTributariosRec="0.00" ValorACClientes="0.00" ValorACCreditosTransfReceber="15000.00" ValorACEmprestimosFinanciamen="0.00" ValorACDividaAtivaTributaria="0.00" ValorACDividaAtivaNaoTributa="0.00" ValorACDemaisCredValCurtoPra="0.00" ValorACInvestAplicTempCurtoP="0.00" ValorACEstoques="12000.00" ValorACVPDPagasAntecipadamente="0.00" ValorACAjustePerdasCredCurtoPr="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="10" EXERCICIO="2" ValorACCaixaEquivalentesCaixa="155000.00" ValorACCreditosCurtoPrazo="0.00" ValorACCreditosTributariosRec="0.00" ValorACClientes="0.00" ValorACCreditosTransfReceber="20000.00" ValorACEmprestimosFinanciamen="0.00" ValorACDividaAtivaTributaria="0.00" ValorACDividaAtivaNaoTributa="0.00" ValorACDemaisCredValCurtoPra="0.00" ValorACInvestAplicTempCurtoP="0.00" ValorACEstoques="10500.00" ValorACVPDPagasAntecipadamente="0.00" ValorACAjustePerdasCredCurtoPr="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), block 20. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BP_ANEXO14_ANC.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="ANCRLPCreditosLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="ANCRLPCreditosTributariosReceb" fieldtype="r8"/>
  <FIELD attrname="ANCRLPClientes" fieldtype="r8"/>
  <FIELD attrname="ANCRLPEmprestimosFinancConced" fieldtype="r8"/>
  <FIELD attrname="ANCRLPDividaAtivaTributaria" fieldtype="r8"/>
  <FIELD attrname="ANCRLPDividaAtivaNaoTributaria" fieldtype="r8"/>
  <FIELD attrname="ANCRLPDemaisCredValLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="ANCRLPInvestAplicTempLongoPraz" fieldtype="r8"/>
  <FIELD attrname="ANCRLPEstoques" fieldtype="r8"/>
  <FIELD attrname="ANCRLPVPDPagasAntecipadamente" fieldtype="r8"/>
  <FIELD attrname="ANCRLPAjustePerdasCredLongoPra" fieldtype="r8"/>
  <FIELD attrname="ANCInvParticipacoesPermanentes" fieldtype="r8"/>
  <FIELD attrname="ANCInvPartAvalMetodoEquivPatr" fieldtype="r8"/>
  <FIELD attrname="ANCInvPartAvaliadasMetodoCusto" fieldtype="r8"/>
  <FIELD attrname="ANCInvPropriedadesInvestimento" fieldtype="r8"/>
  <FIELD attrname="ANCInvInvestimentosRPPSLongoPr" fieldtype="r8"/>
  <FIELD attrname="ANCInvDemaisInvestimentosPerma" fieldtype="r8"/>
  <FIELD attrname="ANCInvRedValorRecuInvestPerman" fieldtype="r8"/>
  <FIELD attrname="ANCInvRedValorRecuPartPermanen" fieldtype="r8"/>
  <FIELD attrname="ANCInvDepreAcumPropInvestiment" fieldtype="r8"/>
  <FIELD attrname="ANCInvRedValorRecuPropInvestim" fieldtype="r8"/>
  <FIELD attrname="ANCInvRedValorRecuInvestRPPS" fieldtype="r8"/>
  <FIELD attrname="ANCImoBensMoveis" fieldtype="r8"/>
  <FIELD attrname="ANCImoBensImoveis" fieldtype="r8"/>
  <FIELD attrname="ANCImoDepreExaustAmortBensMove" fieldtype="r8"/>
  <FIELD attrname="ANCImoRedValorRecuBensMoveis" fieldtype="r8"/>
  <FIELD attrname="ANCImoDepreExaustAmortBensImov" fieldtype="r8"/>
  <FIELD attrname="ANCImoRedValorRecuBensImoveis" fieldtype="r8"/>
  <FIELD attrname="ANCIntSoftwares" fieldtype="r8"/>
  <FIELD attrname="ANCIntMarcasDireitosPatenIndus" fieldtype="r8"/>
  <FIELD attrname="ANCIntDireitosUsoImoveis" fieldtype="r8"/>
  <FIELD attrname="ANCIntOutros" fieldtype="r8"/>
  <FIELD attrname="ANCIntAmortizacaoAcumuladaSoft" fieldtype="r8"/>
  <FIELD attrname="ANCIntReducaoValorRecuSoftware" fieldtype="r8"/>
  <FIELD attrname="ANCIntAmortAcumMarcasPatenIndu" fieldtype="r8"/>
  <FIELD attrname="ANCIntRedValorRecuMarcasPatInd" fieldtype="r8"/>
  <FIELD attrname="ANCIntAmortAcumDireitosUsoImov" fieldtype="r8"/>
  <FIELD attrname="ANCIntRedValorRecuDireiUsoImov" fieldtype="r8"/>
  <FIELD attrname="ANCDiferido" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="20" EXERCICIO="1" ANCRLPCreditosLongoPrazo="0.00" ANCRLPCreditosTributariosReceb="0.00" ANCRLPClientes="0.00" ANCRLPEmprestimosFinancConced="0.00" ANCRLPDividaAtivaTributaria="0.00" ANCRLPDividaAtivaNaoTributaria="0.00" ANCRLPDemaisCredValLongoPrazo="0.00" ANCRLPInvestAplicTempLongoPraz="0.00" ANCRLPEstoques="0.00" ANCRLPVPDPagasAntecipadamente="0.00" ANCRLPAjustePerdasCredLongoPra="0.00" ANCInvParticipacoesPermanentes="0.00" ANCInvPartAvalMetodoEquivPatr="0.00" ANCInvPartAvaliadasMetodoCusto="0.00" ANCInvPropriedadesInvestimento="0.00" ANCInvInvestimentosRPPSLongoPr="2400000.00" ANCInvDemaisInvestimentosPerma="0.00" ANCInvRedValorRecuInvestPerman="0.00" ANCInvRedValorRecuPartPermanen="0.00" ANCInvDepreAcumPropInvestiment="0.00" ANCInvRedValorRecuPropInvestim="0.00" ANCInvRedValorRecuInvestRPPS="0.00" ANCImoBensMoveis="850000.00" ANCImoBensImoveis="3016000.25" ANCImoDepreExaustAmortBensMove="-210000.00" ANCImoRedValorRecuBensMoveis="0.00" ANCImoDepreExaustAmortBensImov="0.00" ANCImoRedValorRecuBensImoveis="0.00" ANCIntSoftwares="0.00" ANCIntMarcasDireitosPatenIndus="0.00" ANCIntDireitosUsoImoveis="0.00" ANCIntOutros="0.00" ANCIntAmortizacaoAcumuladaSoft="0.00" ANCIntReducaoValorRecuSoftware="0.00" ANCIntAmortAcumMarcasPatenIndu="0.00" ANCIntRedValorRecuMarcasPatInd="0.00" ANCIntAmortAcumDireitosUsoImov="0.00" ANCIntRedValorRecuDireiUsoImov="0.00" ANCDiferido="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="20" EXERCICIO="2" ANCRLPCreditosLongoPrazo="0.00" ANCRLPCreditosTributariosReceb="0.00" ANCRLPClientes="0.00" ANCRLPEmprestimosFinancConced="0.00" ANCRLPDividaAtivaTributaria="0.00" ANCRLPDividaAtivaNaoTributaria="0.00" ANCRLPDemaisCredValLongoPrazo="0.00" ANCRLPInvestAplicTempLongoPraz="0.00" ANCRLPEstoques="0.00" ANCRLPVPDPagasAntecipadamente="0.00" ANCRLPAjustePerdasCredLongoPra="0.00" ANCInvParticipacoesPermanentes="0.00" ANCInvPartAvalMetodoEquivPatr="0.00" ANCInvPartAvaliadasMetodoCusto="0.00" ANCInvPropriedadesInvestimento="0.00" ANCInvInvestimentosRPPSLongoPr="2210000.00" ANCInvDemaisInvestimentosPerma="0.00" ANCInvRedValorRecuInvestPerman="0.00" ANCInvRedValorRecuPartPermanen="0.00" ANCInvDepreAcumPropInvestiment="0.00" ANCInvRedValorRecuPropInvestim="0.00" ANCInvRedValorRecuInvestRPPS="0.00" ANCImoBensMoveis="790000.00" ANCImoBensImoveis="3050000.00" ANCImoDepreExaustAmortBensMove="-180000.00" ANCImoRedValorRecuBensMoveis="0.00" ANCImoDepreExaustAmortBensImov="0.00" ANCImoRedValorRecuBensImoveis="0.00" ANCIntSoftwares="0.00" ANCIntMarcasDireitosPatenIndus="0.00" ANCIntDireitosUsoImoveis="0.00" ANCIntOutros="0.00" ANCIntAmortizacaoAcumuladaSoft="0.00" ANCIntReducaoValorRecuSoftware="0.00" ANCIntAmortAcumMarcasPatenIndu="0.00" ANCIntRedValorRecuMarcasPatInd="0.00" ANCIntAmortAcumDireitosUsoImov="0.00" ANCIntRedValorRecuDireiUsoImov="0.00" ANCDiferido="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), block 30. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BP_ANEXO14_PC.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="pCPessoalPagar" fieldtype="r8"/>
  <FIELD attrname="pCBeneficiosPrevidenciariosPag" fieldtype="r8"/>
  <FIELD attrname="pCBeneficiosAssistenciaisPagar" fieldtype="r8"/>
  <FIELD attrname="pCEncargosSociaisPagar" fieldtype="r8"/>
  <FIELD attrname="pCEmprestimosFinancCurtoPrazo" fieldtype="r8"/>
  <FIELD attrname="pCFornecContasPagarCurtoPrazo" fieldtype="r8"/>
  <FIELD attrname="pCObrigacoesFiscaisCurtoPrazo" fieldtype="r8"/>
  <FIELD attrname="pCProvisoesCurtoPrazo" fieldtype="r8"/>
  <FIELD attrname="pCProvisoesRiscostTrabCurtoPra" fieldtype="r8"/>
  <FIELD attrname="pCProvisoesRiscosFiscaisCurtoP" fieldtype="r8"/>
  <FIELD attrname="pCProvisoesRiscosCiveisCurtoPr" fieldtype="r8"/>
  <FIELD attrname="pCProvRiscosDecorrContrPPPCurt" fieldtype="r8"/>
  <FIELD attrname="pCOutrasProvisoesCurtoPrazo" fieldtype="r8"/>
  <FIELD attrname="pCDemaisObrigacoesCurtoPrazo" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="30" EXERCICIO="1" pCPessoalPagar="48000.00" pCBeneficiosPrevidenciariosPag="0.00" pCBeneficiosAssistenciaisPagar="0.00" pCEncargosSociaisPagar="40000.00" pCEmprestimosFinancCurtoPrazo="100000.00" pCFornecContasPagarCurtoPrazo="35000.00" pCObrigacoesFiscaisCurtoPrazo="0.00" pCProvisoesCurtoPrazo="0.00" pCProvisoesRiscostTrabCurtoPra="0.00" pCProvisoesRiscosFiscaisCurtoP="0.00" pCProvisoesRiscosCiveisCurtoPr="0.00" pCProvRiscosDecorrContrPPPCurt="0.00" pCOutrasProvisoesCurtoPrazo="0.00" pCDemaisObrigacoesCurtoPrazo="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="30" EXERCICIO="2" pCPessoalPagar="45000.00" pCBeneficiosPrevidenciariosPag="0.00" pCBeneficiosAssistenciaisPagar="0.00" pCEncargosSociaisPagar="40000.00" pCEmprestimosFinancCurtoPrazo="100000.00" pCFornecContasPagarCurtoPrazo="25000.00" pCObrigacoesFiscaisCurtoPrazo="0.00" pCProvisoesCurtoPrazo="0.00" pCProvisoesRiscostTrabCurtoPra="0.00" pCProvisoesRiscosFiscaisCurtoP="0.00" pCProvisoesRiscosCiveisCurtoPr="0.00" pCProvRiscosDecorrContrPPPCurt="0.00" pCOutrasProvisoesCurtoPrazo="0.00" pCDemaisObrigacoesCurtoPrazo="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), block 40. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BP_ANEXO14_PNC.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="pNCPessoalPagar" fieldtype="r8"/>
  <FIELD attrname="pNCBeneficiosPrevidenciariosPag" fieldtype="r8"/>
  <FIELD attrname="pNCBeneficiosAssistenciaisPagar" fieldtype="r8"/>
  <FIELD attrname="pNCEncargosSociaisPagar" fieldtype="r8"/>
  <FIELD attrname="pNCEmprestimosFinancLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="pNCFornecContasPagarLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="pNCObrigacoesFiscaisLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="pNCProvisoesLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="pNCProvisoesRiscosTrabLongoPraz" fieldtype="r8"/>
  <FIELD attrname="pNCProvisoesMatematPrevLongoPra" fieldtype="r8"/>
  <FIELD attrname="pNCProvisoesRiscosFiscaisLongoP" fieldtype="r8"/>
  <FIELD attrname="pNCProvisoesRiscosCiveisLongoPr" fieldtype="r8"/>
  <FIELD attrname="pNCProvRiscosDecorrContrPPPLong" fieldtype="r8"/>
  <FIELD attrname="pNCOutrasProvisoesLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="pNCDemaisObrigacoesLongoPrazo" fieldtype="r8"/>
  <FIELD attrname="pNCResultadoDiferido" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="40" EXERCICIO="1" pNCPessoalPagar="0.00" pNCBeneficiosPrevidenciariosPag="0.00" pNCBeneficiosAssistenciaisPagar="0.00" pNCEncargosSociaisPagar="80000.00" pNCEmprestimosFinancLongoPrazo="300000.00" pNCFornecContasPagarLongoPrazo="0.00" pNCObrigacoesFiscaisLongoPrazo="0.00" pNCProvisoesLongoPrazo="0.00" pNCProvisoesRiscosTrabLongoPraz="0.00" pNCProvisoesMatematPrevLongoPra="2600000.00" pNCProvisoesRiscosFiscaisLongoP="0.00" pNCProvisoesRiscosCiveisLongoPr="0.00" pNCProvRiscosDecorrContrPPPLong="0.00" pNCOutrasProvisoesLongoPrazo="0.00" pNCDemaisObrigacoesLongoPrazo="0.00" pNCResultadoDiferido="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="40" EXERCICIO="2" pNCPessoalPagar="0.00" pNCBeneficiosPrevidenciariosPag="0.00" pNCBeneficiosAssistenciaisPagar="0.00" pNCEncargosSociaisPagar="80000.00" pNCEmprestimosFinancLongoPrazo="400000.00" pNCFornecContasPagarLongoPrazo="0.00" pNCObrigacoesFiscaisLongoPrazo="0.00" pNCProvisoesLongoPrazo="0.00" pNCProvisoesRiscosTrabLongoPraz="0.00" pNCProvisoesMatematPrevLongoPra="2450000.00" pNCProvisoesRiscosFiscaisLongoP="0.00" pNCProvisoesRiscosCiveisLongoPr="0.00" pNCProvRiscosDecorrContrPPPLong="0.00" pNCOutrasProvisoesLongoPrazo="0.00" pNCDemaisObrigacoesLongoPrazo="0.00" pNCResultadoDiferido="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), block 50. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BP_ANEXO14_PATLIQ.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="pLPatrimonioCapitalSocial" fieldtype="r8"/>
  <FIELD attrname="pLAdiantamentoFuturoAumentoCap" fieldtype="r8"/>
  <FIELD attrname="pLReservasCapital" fieldtype="r8"/>
  <FIELD attrname="pLAjustesAvaliacaoPatriAumento" fieldtype="r8"/>
  <FIELD attrname="pLReservasLucros" fieldtype="r8"/>
  <FIELD attrname="pLDemaisReservas" fieldtype="r8"/>
  <FIELD attrname="pLResultadosAcumulados" fieldtype="r8"/>
  <FIELD attrname="pLAjustesExerciciosAnteriGanho" fieldtype="r8"/>
  <FIELD attrname="pLAcoesCotasTesouraria" fieldtype="r8"/>
  <FIELD attrname="pLAjustesAvaliacaoPatriDiminui" fieldtype="r8"/>
  <FIELD attrname="pLAjustesExerciciosAnteriPerda" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="50" EXERCICIO="1" pLPatrimonioCapitalSocial="500000.00" pLAdiantamentoFuturoAumentoCap="0.00" pLReservasCapital="0.00" pLAjustesAvaliacaoPatriAumento="0.00" pLReservasLucros="0.00" pLDemaisReservas="0.00" pLResultadosAcumulados="2555000.25" pLAjustesExerciciosAnteriGanho="0.00" pLAcoesCotasTesouraria="0.00" pLAjustesAvaliacaoPatriDiminui="0.00" pLAjustesExerciciosAnteriPerda="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="50" EXERCICIO="2" pLPatrimonioCapitalSocial="500000.00" pLAdiantamentoFuturoAumentoCap="0.00" pLReservasCapital="0.00" pLAjustesAvaliacaoPatriAumento="0.00" pLReservasLucros="0.00" pLDemaisReservas="0.00" pLResultadosAcumulados="2415500.00" pLAjustesExerciciosAnteriGanho="0.00" pLAcoesCotasTesouraria="0.00" pLAjustesAvaliacaoPatriDiminui="0.00" pLAjustesExerciciosAnteriPerda="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), block 60. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BP_ANEXO14_BLOCOB.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="ValorAtivoFinanceiro" fieldtype="r8"/>
  <FIELD attrname="ValorAtivoPermanente" fieldtype="r8"/>
  <FIELD attrname="ValorPassivoFinanceiro" fieldtype="r8"/>
  <FIELD attrname="ValorPassivoPermanente" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="60" EXERCICIO="1" ValorAtivoFinanceiro="190000.00" ValorAtivoPermanente="6068000.25" ValorPassivoFinanceiro="83000.00" ValorPassivoPermanente="3120000.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="60" EXERCICIO="2" ValorAtivoFinanceiro="175000.00" ValorAtivoPermanente="5880500.00" ValorPassivoFinanceiro="70000.00" ValorPassivoPermanente="3070000.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), block 70. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BP_ANEXO14_BLOCOC.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="CCAPAGarantiasContraGarantReceb" fieldtype="r8"/>
  <FIELD attrname="CCAPADireiConvenOutrosInstConge" fieldtype="r8"/>
  <FIELD attrname="CCAPADireitosContratuais" fieldtype="r8"/>
  <FIELD attrname="CCAPAOutrosAtosPotenciaisAtivos" fieldtype="r8"/>
  <FIELD attrname="CCAPPGarantiasContraGarantiasCo" fieldtype="r8"/>
  <FIELD attrname="CCAPPObrigConvenOutrosInstConge" fieldtype="r8"/>
  <FIELD attrname="CCAPPObrigacoesContratuais" fieldtype="r8"/>
  <FIELD attrname="CCAPPOutrosAtosPotenciaisPassiv" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="70" EXERCICIO="1" CCAPAGarantiasContraGarantReceb="0.00" CCAPADireiConvenOutrosInstConge="150000.00" CCAPADireitosContratuais="0.00" CCAPAOutrosAtosPotenciaisAtivos="0.00" CCAPPGarantiasContraGarantiasCo="0.00" CCAPPObrigConvenOutrosInstConge="0.00" CCAPPObrigacoesContratuais="40000.00" CCAPPOutrosAtosPotenciaisPassiv="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="70" EXERCICIO="2" CCAPAGarantiasContraGarantReceb="0.00" CCAPADireiConvenOutrosInstConge="0.00" CCAPADireitosContratuais="0.00" CCAPAOutrosAtosPotenciaisAtivos="0.00" CCAPPGarantiasContraGarantiasCo="0.00" CCAPPObrigConvenOutrosInstConge="0.00" CCAPPObrigacoesContratuais="0.00" CCAPPOutrosAtosPotenciaisPassiv="0.00"/>
</ROWDATA></DATAPACKET>');

/* Balanço Patrimonial (14), the financial surplus by source. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BPC_ANEXO14_FONTES.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="FONTE" fieldtype="string" WIDTH="10"/>
  <FIELD attrname="COMPL" fieldtype="r8"/>
  <FIELD attrname="NOME" fieldtype="string" WIDTH="200"/>
  <FIELD attrname="VALOREXERCICIOATUAL" fieldtype="r8"/>
  <FIELD attrname="VALOREXERCICIOANTERIOR" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" FONTE="1500" COMPL="0" NOME="Recursos não Vinculados de Impostos" VALOREXERCICIOATUAL="90000.00" VALOREXERCICIOANTERIOR="85000.00"/>
  <ROW ENTIDADE="0" FONTE="1540" COMPL="0" NOME="FUNDEB" VALOREXERCICIOATUAL="12000.00" VALOREXERCICIOANTERIOR="15000.00"/>
  <ROW ENTIDADE="0" FONTE="1501" COMPL="0" NOME="Convênio estadual - obras" VALOREXERCICIOATUAL="5000.00" VALOREXERCICIOANTERIOR="5000.00"/>
</ROWDATA></DATAPACKET>');

/* Variações Patrimoniais (15), the increases. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'DVP_ANEXO15_AUMENT.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="VPAImpostos" fieldtype="r8"/>
  <FIELD attrname="VPATaxas" fieldtype="r8"/>
  <FIELD attrname="VPAContribuicoesMelhoria" fieldtype="r8"/>
  <FIELD attrname="VPAContribuicoesSociais" fieldtype="r8"/>
  <FIELD attrname="VPAContribuiIntervDominioEcono" fieldtype="r8"/>
  <FIELD attrname="VPAContribuiIluminacaoPublica" fieldtype="r8"/>
  <FIELD attrname="VPAContribuiInteresseCategProfi" fieldtype="r8"/>
  <FIELD attrname="VPAVendaMercadorias" fieldtype="r8"/>
  <FIELD attrname="VPAVendaProdutos" fieldtype="r8"/>
  <FIELD attrname="VPAExplorBensDireitPrestServic" fieldtype="r8"/>
  <FIELD attrname="VPAJurosEncEmprestFinancConced" fieldtype="r8"/>
  <FIELD attrname="VPAJurosEncargosMora" fieldtype="r8"/>
  <FIELD attrname="VPAVariacoesMonetariasCambiais" fieldtype="r8"/>
  <FIELD attrname="VPADescontosFinanceirosObtidos" fieldtype="r8"/>
  <FIELD attrname="VPARemuDeposbancariosAplicFina" fieldtype="r8"/>
  <FIELD attrname="VPAOutrasVariacoesPatAumenFina" fieldtype="r8"/>
  <FIELD attrname="VPATransfRecebIntragovernament" fieldtype="r8"/>
  <FIELD attrname="VPATransfRecebIntergovernament" fieldtype="r8"/>
  <FIELD attrname="VPATransfRecebInstituicoesPriv" fieldtype="r8"/>
  <FIELD attrname="VPATransfRecebInstitMultigover" fieldtype="r8"/>
  <FIELD attrname="VPATransfRecebConsorciosPublic" fieldtype="r8"/>
  <FIELD attrname="VPATransferenciasRecebidasExte" fieldtype="r8"/>
  <FIELD attrname="VPAExecucaoOrcamentariaDelegad" fieldtype="r8"/>
  <FIELD attrname="VPATransfRecebidaspessoasfisic" fieldtype="r8"/>
  <FIELD attrname="VPAOutrasTransfDelegacoesReceb" fieldtype="r8"/>
  <FIELD attrname="VPAReavaliacaoAtivos" fieldtype="r8"/>
  <FIELD attrname="VPAGanhosAlienacao" fieldtype="r8"/>
  <FIELD attrname="VPAGanhosIncorpAtivDescoNascim" fieldtype="r8"/>
  <FIELD attrname="VPAGanhosDesincorporacaoPassiv" fieldtype="r8"/>
  <FIELD attrname="VPAReversaoReducaoValorRecuper" fieldtype="r8"/>
  <FIELD attrname="VPAvariacaoPatrAumentativaClas" fieldtype="r8"/>
  <FIELD attrname="VPAResultadoPositivoParticipac" fieldtype="r8"/>
  <FIELD attrname="VPAReversaoProvisoesAjustesPer" fieldtype="r8"/>
  <FIELD attrname="VPADiversasVariacoesPatrAument" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="10" EXERCICIO="1" VPAImpostos="64500.25" VPATaxas="0.00" VPAContribuicoesMelhoria="0.00" VPAContribuicoesSociais="192000.00" VPAContribuiIntervDominioEcono="0.00" VPAContribuiIluminacaoPublica="0.00" VPAContribuiInteresseCategProfi="0.00" VPAVendaMercadorias="0.00" VPAVendaProdutos="0.00" VPAExplorBensDireitPrestServic="0.00" VPAJurosEncEmprestFinancConced="0.00" VPAJurosEncargosMora="0.00" VPAVariacoesMonetariasCambiais="0.00" VPADescontosFinanceirosObtidos="0.00" VPARemuDeposbancariosAplicFina="1000.00" VPAOutrasVariacoesPatAumenFina="0.00" VPATransfRecebIntragovernament="0.00" VPATransfRecebIntergovernament="1045000.00" VPATransfRecebInstituicoesPriv="0.00" VPATransfRecebInstitMultigover="0.00" VPATransfRecebConsorciosPublic="0.00" VPATransferenciasRecebidasExte="0.00" VPAExecucaoOrcamentariaDelegad="0.00" VPATransfRecebidaspessoasfisic="0.00" VPAOutrasTransfDelegacoesReceb="0.00" VPAReavaliacaoAtivos="0.00" VPAGanhosAlienacao="0.00" VPAGanhosIncorpAtivDescoNascim="0.00" VPAGanhosDesincorporacaoPassiv="0.00" VPAReversaoReducaoValorRecuper="0.00" VPAvariacaoPatrAumentativaClas="0.00" VPAResultadoPositivoParticipac="0.00" VPAReversaoProvisoesAjustesPer="0.00" VPADiversasVariacoesPatrAument="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="10" EXERCICIO="2" VPAImpostos="61275.24" VPATaxas="0.00" VPAContribuicoesMelhoria="0.00" VPAContribuicoesSociais="182400.00" VPAContribuiIntervDominioEcono="0.00" VPAContribuiIluminacaoPublica="0.00" VPAContribuiInteresseCategProfi="0.00" VPAVendaMercadorias="0.00" VPAVendaProdutos="0.00" VPAExplorBensDireitPrestServic="0.00" VPAJurosEncEmprestFinancConced="0.00" VPAJurosEncargosMora="0.00" VPAVariacoesMonetariasCambiais="0.00" VPADescontosFinanceirosObtidos="0.00" VPARemuDeposbancariosAplicFina="950.00" VPAOutrasVariacoesPatAumenFina="0.00" VPATransfRecebIntragovernament="0.00" VPATransfRecebIntergovernament="992750.00" VPATransfRecebInstituicoesPriv="0.00" VPATransfRecebInstitMultigover="0.00" VPATransfRecebConsorciosPublic="0.00" VPATransferenciasRecebidasExte="0.00" VPAExecucaoOrcamentariaDelegad="0.00" VPATransfRecebidaspessoasfisic="0.00" VPAOutrasTransfDelegacoesReceb="0.00" VPAReavaliacaoAtivos="0.00" VPAGanhosAlienacao="0.00" VPAGanhosIncorpAtivDescoNascim="0.00" VPAGanhosDesincorporacaoPassiv="0.00" VPAReversaoReducaoValorRecuper="0.00" VPAvariacaoPatrAumentativaClas="0.00" VPAResultadoPositivoParticipac="0.00" VPAReversaoProvisoesAjustesPer="0.00" VPADiversasVariacoesPatrAument="0.00"/>
</ROWDATA></DATAPACKET>');

/* Variações Patrimoniais (15), the decreases. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'DVP_ANEXO15_DIMINUT.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="VPDRemumeracaoPessoal" fieldtype="r8"/>
  <FIELD attrname="VPDEncargosPatronais" fieldtype="r8"/>
  <FIELD attrname="VPDBeneficiosPessoal" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasPessoalEncargos" fieldtype="r8"/>
  <FIELD attrname="VPDAposentadoriasReformas" fieldtype="r8"/>
  <FIELD attrname="VPDPensoes" fieldtype="r8"/>
  <FIELD attrname="VPDBeneficiosPrestacaoContinuad" fieldtype="r8"/>
  <FIELD attrname="VPDBeneficiosEventuais" fieldtype="r8"/>
  <FIELD attrname="VPDpoliticasPublicasTransfRenda" fieldtype="r8"/>
  <FIELD attrname="VPDOutrosBenefPreviAssistenciai" fieldtype="r8"/>
  <FIELD attrname="VPDUsoMaterialConsumo" fieldtype="r8"/>
  <FIELD attrname="VPDServicos" fieldtype="r8"/>
  <FIELD attrname="VPDDepreciAmortizacaoExaustao" fieldtype="r8"/>
  <FIELD attrname="VPDJurosEncargEmpresFinanObtido" fieldtype="r8"/>
  <FIELD attrname="VPDJurosEncargosMora" fieldtype="r8"/>
  <FIELD attrname="VPDVariacoesMonetariasCambiais" fieldtype="r8"/>
  <FIELD attrname="VPDDescontosFinanceirosConcedid" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasVariacPatrDiminuFinanc" fieldtype="r8"/>
  <FIELD attrname="VPDTransfConcedidasIntragoverna" fieldtype="r8"/>
  <FIELD attrname="VPDTransfConcedidasIntergoverna" fieldtype="r8"/>
  <FIELD attrname="VPDTransfConcedidasInstituPriva" fieldtype="r8"/>
  <FIELD attrname="VPDTransfConcedInstituMultigove" fieldtype="r8"/>
  <FIELD attrname="VPDTransfConcedConsorciosPublic" fieldtype="r8"/>
  <FIELD attrname="VPDTransferenciasConcedidasExte" fieldtype="r8"/>
  <FIELD attrname="VPDExecucaoOrcamentariaDelegada" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasTransfDelegacoesConced" fieldtype="r8"/>
  <FIELD attrname="VPDReavaliacaoReducaoValorRecup" fieldtype="r8"/>
  <FIELD attrname="VPDPerdasAlienacao" fieldtype="r8"/>
  <FIELD attrname="VPDPerdasInvoluntarias" fieldtype="r8"/>
  <FIELD attrname="VPDIncorporacaoPassivos" fieldtype="r8"/>
  <FIELD attrname="VPDDesincorporacaoAtivos" fieldtype="r8"/>
  <FIELD attrname="VPDImpostosTaxasContribMelhoria" fieldtype="r8"/>
  <FIELD attrname="VPDContribuicoes" fieldtype="r8"/>
  <FIELD attrname="VPDCustosMercadoriasVendidas" fieldtype="r8"/>
  <FIELD attrname="VPDCustosProdutosVendidos" fieldtype="r8"/>
  <FIELD attrname="VPDCustosServicosPrestados" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasPremiacoes" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasResultadonegAtivoParti" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasIncentivos" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasSubvencoesEconomicas" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasParticipacoesContribui" fieldtype="r8"/>
  <FIELD attrname="VPDOutrasConstituicaoProvisoes" fieldtype="r8"/>
  <FIELD attrname="VPDDiversasVariacoesPatrDiminut" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="20" EXERCICIO="1" VPDRemumeracaoPessoal="620000.00" VPDEncargosPatronais="130000.00" VPDBeneficiosPessoal="0.00" VPDOutrasPessoalEncargos="0.00" VPDAposentadoriasReformas="160000.00" VPDPensoes="0.00" VPDBeneficiosPrestacaoContinuad="0.00" VPDBeneficiosEventuais="0.00" VPDpoliticasPublicasTransfRenda="0.00" VPDOutrosBenefPreviAssistenciai="0.00" VPDUsoMaterialConsumo="95000.00" VPDServicos="110000.00" VPDDepreciAmortizacaoExaustao="30000.00" VPDJurosEncargEmpresFinanObtido="18000.00" VPDJurosEncargosMora="0.00" VPDVariacoesMonetariasCambiais="0.00" VPDDescontosFinanceirosConcedid="0.00" VPDOutrasVariacPatrDiminuFinanc="0.00" VPDTransfConcedidasIntragoverna="0.00" VPDTransfConcedidasIntergoverna="0.00" VPDTransfConcedidasInstituPriva="0.00" VPDTransfConcedInstituMultigove="0.00" VPDTransfConcedConsorciosPublic="0.00" VPDTransferenciasConcedidasExte="0.00" VPDExecucaoOrcamentariaDelegada="0.00" VPDOutrasTransfDelegacoesConced="0.00" VPDReavaliacaoReducaoValorRecup="0.00" VPDPerdasAlienacao="0.00" VPDPerdasInvoluntarias="0.00" VPDIncorporacaoPassivos="0.00" VPDDesincorporacaoAtivos="0.00" VPDImpostosTaxasContribMelhoria="0.00" VPDContribuicoes="0.00" VPDCustosMercadoriasVendidas="0.00" VPDCustosProdutosVendidos="0.00" VPDCustosServicosPrestados="0.00" VPDOutrasPremiacoes="0.00" VPDOutrasResultadonegAtivoParti="0.00" VPDOutrasIncentivos="0.00" VPDOutrasSubvencoesEconomicas="0.00" VPDOutrasParticipacoesContribui="0.00" VPDOutrasConstituicaoProvisoes="0.00" VPDDiversasVariacoesPatrDiminut="0.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="20" EXERCICIO="2" VPDRemumeracaoPessoal="558000.00" VPDEncargosPatronais="117000.00" VPDBeneficiosPessoal="0.00" VPDOutrasPessoalEncargos="0.00" VPDAposentadoriasReformas="144000.00" VPDPensoes="0.00" VPDBeneficiosPrestacaoContinuad="0.00" VPDBeneficiosEventuais="0.00" VPDpoliticasPublicasTransfRenda="0.00" VPDOutrosBenefPreviAssistenciai="0.00" VPDUsoMaterialConsumo="85500.00" VPDServicos="99000.00" VPDDepreciAmortizacaoExaustao="27000.00" VPDJurosEncargEmpresFinanObtido="16200.00" VPDJurosEncargosMora="0.00" VPDVariacoesMonetariasCambiais="0.00" VPDDescontosFinanceirosConcedid="0.00" VPDOutrasVariacPatrDiminuFinanc="0.00" VPDTransfConcedidasIntragoverna="0.00" VPDTransfConcedidasIntergoverna="0.00" VPDTransfConcedidasInstituPriva="0.00" VPDTransfConcedInstituMultigove="0.00" VPDTransfConcedConsorciosPublic="0.00" VPDTransferenciasConcedidasExte="0.00" VPDExecucaoOrcamentariaDelegada="0.00" VPDOutrasTransfDelegacoesConced="0.00" VPDReavaliacaoReducaoValorRecup="0.00" VPDPerdasAlienacao="0.00" VPDPerdasInvoluntarias="0.00" VPDIncorporacaoPassivos="0.00" VPDDesincorporacaoAtivos="0.00" VPDImpostosTaxasContribMelhoria="0.00" VPDContribuicoes="0.00" VPDCustosMercadoriasVendidas="0.00" VPDCustosProdutosVendidos="0.00" VPDCustosServicosPrestados="0.00" VPDOutrasPremiacoes="0.00" VPDOutrasResultadonegAtivoParti="0.00" VPDOutrasIncentivos="0.00" VPDOutrasSubvencoesEconomicas="0.00" VPDOutrasParticipacoesContribui="0.00" VPDOutrasConstituicaoProvisoes="0.00" VPDDiversasVariacoesPatrDiminut="0.00"/>
</ROWDATA></DATAPACKET>');

/* Variações Patrimoniais (15), the qualitative changes. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'DVP_ANEXO15_QUALIT.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/>
  <FIELD attrname="EXERCICIO" fieldtype="i4"/>
  <FIELD attrname="VPQIncorporacaoAtivo" fieldtype="r8"/>
  <FIELD attrname="VPQDesincorporacaoPassivo" fieldtype="r8"/>
  <FIELD attrname="VPQIncorporacaoPassivo" fieldtype="r8"/>
  <FIELD attrname="VPQDesincorporacaoAtivo" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" TIPO_REGISTRO="30" EXERCICIO="1" VPQIncorporacaoAtivo="190000.00" VPQDesincorporacaoPassivo="100000.00" VPQIncorporacaoPassivo="0.00" VPQDesincorporacaoAtivo="24000.00"/>
  <ROW ENTIDADE="0" TIPO_REGISTRO="30" EXERCICIO="2" VPQIncorporacaoAtivo="160000.00" VPQDesincorporacaoPassivo="100000.00" VPQIncorporacaoPassivo="0.00" VPQDesincorporacaoAtivo="0.00"/>
</ROWDATA></DATAPACKET>');

/* Demonstração da Dívida Flutuante (17). */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BDF_ANEXO17.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="GRUPO" fieldtype="i4"/>
  <FIELD attrname="NOME1" fieldtype="string" WIDTH="60"/>
  <FIELD attrname="NOME2" fieldtype="string" WIDTH="60"/>
  <FIELD attrname="BALCO" fieldtype="string" WIDTH="21"/>
  <FIELD attrname="exercicio" fieldtype="string" WIDTH="4"/>
  <FIELD attrname="INICIO" fieldtype="r8"/>
  <FIELD attrname="INSCR" fieldtype="r8"/>
  <FIELD attrname="PAGO" fieldtype="r8"/>
  <FIELD attrname="canc" fieldtype="r8"/>
  <FIELD attrname="BAIXA" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW GRUPO="1" NOME1="Restos a Pagar - Processados" exercicio="2023" INICIO="45000.00" INSCR="0.00" PAGO="45000.00" canc="0.00" BAIXA="0.00"/>
  <ROW GRUPO="1" NOME1="Restos a Pagar - Processados" exercicio="2024" INICIO="0.00" INSCR="83000.00" PAGO="0.00" canc="0.00" BAIXA="0.00"/>
  <ROW GRUPO="2" NOME1="Restos a Pagar - Não Processados" exercicio="2023" INICIO="30000.00" INSCR="0.00" PAGO="28000.00" canc="2000.00" BAIXA="0.00"/>
  <ROW GRUPO="2" NOME1="Restos a Pagar - Não Processados" exercicio="2024" INICIO="0.00" INSCR="86000.00" PAGO="0.00" canc="0.00" BAIXA="0.00"/>
  <ROW GRUPO="3" BALCO="212510101" INICIO="100000.00" INSCR="100000.00" PAGO="100000.00" canc="0.00" BAIXA="0.00"/>
  <ROW GRUPO="4" NOME2="Cauções" INICIO="3000.00" INSCR="9000.00" PAGO="9000.00" canc="0.00" BAIXA="0.00"/>
</ROWDATA></DATAPACKET>');

/* Demonstração dos Fluxos de Caixa (18). */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'BG_ANEXO_18.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ENTIDADE" fieldtype="i4"/>
  <FIELD attrname="LINHA_NUMERO" fieldtype="i4"/>
  <FIELD attrname="LINHA_VALOR1" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR2" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR3" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR4" fieldtype="r8"/>
  <FIELD attrname="LINHA_VALOR5" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ENTIDADE="0" LINHA_NUMERO="36" LINHA_VALOR1="64500.25" LINHA_VALOR2="61000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="37" LINHA_VALOR1="192000.00" LINHA_VALOR2="182000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="42" LINHA_VALOR1="1000.00" LINHA_VALOR2="900.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="47" LINHA_VALOR1="970000.00" LINHA_VALOR2="930000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="48" LINHA_VALOR1="75000.00" LINHA_VALOR2="72000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="64" LINHA_VALOR1="350000.00" LINHA_VALOR2="330000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="69" LINHA_VALOR1="160000.00" LINHA_VALOR2="152000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="70" LINHA_VALOR1="116000.00" LINHA_VALOR2="110000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="72" LINHA_VALOR1="280000.00" LINHA_VALOR2="265000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="90" LINHA_VALOR1="18000.00" LINHA_VALOR2="18000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="14" LINHA_VALOR1="24000.00" LINHA_VALOR2="0.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="18" LINHA_VALOR1="135000.00" LINHA_VALOR2="120000.00"/>
  <ROW ENTIDADE="0" LINHA_NUMERO="26" LINHA_VALOR1="150000.00" LINHA_VALOR2="0.00"/>
</ROWDATA></DATAPACKET>');

/* Anexo 19, the changes in equity, as its screen of the resolution stores them. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'ANEXO19_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="CAMPO" fieldtype="string" WIDTH="30"/>
  <FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="250"/>
  <FIELD attrname="SaldoInicialExercAnt" fieldtype="r8"/>
  <FIELD attrname="AjustesExercAntAnt" fieldtype="r8"/>
  <FIELD attrname="AumentoCapitalAnt" fieldtype="r8"/>
  <FIELD attrname="ResgateAcoesAnt" fieldtype="r8"/>
  <FIELD attrname="JurosCapitalProprioAnt" fieldtype="r8"/>
  <FIELD attrname="ResultadoExercAnt" fieldtype="r8"/>
  <FIELD attrname="AjustesAvaliacaoPatAnt" fieldtype="r8"/>
  <FIELD attrname="ConstituicaoReservasAnt" fieldtype="r8"/>
  <FIELD attrname="DividendosDistribuirAnt" fieldtype="r8"/>
  <FIELD attrname="AjustesExercAntAtual" fieldtype="r8"/>
  <FIELD attrname="AumentoCapitalAtual" fieldtype="r8"/>
  <FIELD attrname="ResgateAcoesAtual" fieldtype="r8"/>
  <FIELD attrname="JurosCapitalProprioAtual" fieldtype="r8"/>
  <FIELD attrname="ResultadoExercAtual" fieldtype="r8"/>
  <FIELD attrname="AjustesAvaliacaoPatAtual" fieldtype="r8"/>
  <FIELD attrname="ConstituicaoReservasAtual" fieldtype="r8"/>
  <FIELD attrname="DividendosDistribuirAtual" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW CAMPO="capitalSocialA19" DESCRICAO="Patrimônio Social/Capital Social" SaldoInicialExercAnt="500000.00" AjustesExercAntAnt="0.00" AumentoCapitalAnt="0.00" ResgateAcoesAnt="0.00" JurosCapitalProprioAnt="0.00" ResultadoExercAnt="0.00" AjustesAvaliacaoPatAnt="0.00" ConstituicaoReservasAnt="0.00" DividendosDistribuirAnt="0.00" AjustesExercAntAtual="0.00" AumentoCapitalAtual="0.00" ResgateAcoesAtual="0.00" JurosCapitalProprioAtual="0.00" ResultadoExercAtual="0.00" AjustesAvaliacaoPatAtual="0.00" ConstituicaoReservasAtual="0.00" DividendosDistribuirAtual="0.00"/>
  <ROW CAMPO="adiantamentoAumentoCapitalA19" DESCRICAO="Adiantamento para Futuro Aumento de Capital" SaldoInicialExercAnt="0.00" AjustesExercAntAnt="0.00" AumentoCapitalAnt="0.00" ResgateAcoesAnt="0.00" JurosCapitalProprioAnt="0.00" ResultadoExercAnt="0.00" AjustesAvaliacaoPatAnt="0.00" ConstituicaoReservasAnt="0.00" DividendosDistribuirAnt="0.00" AjustesExercAntAtual="0.00" AumentoCapitalAtual="0.00" ResgateAcoesAtual="0.00" JurosCapitalProprioAtual="0.00" ResultadoExercAtual="0.00" AjustesAvaliacaoPatAtual="0.00" ConstituicaoReservasAtual="0.00" DividendosDistribuirAtual="0.00"/>
  <ROW CAMPO="ajustesAvaliacaoPatrimonialA19" DESCRICAO="Ajustes de Avaliação Patrimonial" SaldoInicialExercAnt="0.00" AjustesExercAntAnt="0.00" AumentoCapitalAnt="0.00" ResgateAcoesAnt="0.00" JurosCapitalProprioAnt="0.00" ResultadoExercAnt="0.00" AjustesAvaliacaoPatAnt="0.00" ConstituicaoReservasAnt="0.00" DividendosDistribuirAnt="0.00" AjustesExercAntAtual="0.00" AumentoCapitalAtual="0.00" ResgateAcoesAtual="0.00" JurosCapitalProprioAtual="0.00" ResultadoExercAtual="0.00" AjustesAvaliacaoPatAtual="0.00" ConstituicaoReservasAtual="0.00" DividendosDistribuirAtual="0.00"/>
  <ROW CAMPO="reservasLucrosA19" DESCRICAO="Reservas de Lucros" SaldoInicialExercAnt="0.00" AjustesExercAntAnt="0.00" AumentoCapitalAnt="0.00" ResgateAcoesAnt="0.00" JurosCapitalProprioAnt="0.00" ResultadoExercAnt="0.00" AjustesAvaliacaoPatAnt="0.00" ConstituicaoReservasAnt="0.00" DividendosDistribuirAnt="0.00" AjustesExercAntAtual="0.00" AumentoCapitalAtual="0.00" ResgateAcoesAtual="0.00" JurosCapitalProprioAtual="0.00" ResultadoExercAtual="0.00" AjustesAvaliacaoPatAtual="0.00" ConstituicaoReservasAtual="0.00" DividendosDistribuirAtual="0.00"/>
  <ROW CAMPO="demaisReservasA19" DESCRICAO="Demais Reservas" SaldoInicialExercAnt="0.00" AjustesExercAntAnt="0.00" AumentoCapitalAnt="0.00" ResgateAcoesAnt="0.00" JurosCapitalProprioAnt="0.00" ResultadoExercAnt="0.00" AjustesAvaliacaoPatAnt="0.00" ConstituicaoReservasAnt="0.00" DividendosDistribuirAnt="0.00" AjustesExercAntAtual="0.00" AumentoCapitalAtual="0.00" ResgateAcoesAtual="0.00" JurosCapitalProprioAtual="0.00" ResultadoExercAtual="0.00" AjustesAvaliacaoPatAtual="0.00" ConstituicaoReservasAtual="0.00" DividendosDistribuirAtual="0.00"/>
  <ROW CAMPO="resultadosAcumuladosA19" DESCRICAO="Resultados Acumulados" SaldoInicialExercAnt="2250000.00" AjustesExercAntAnt="0.00" AumentoCapitalAnt="0.00" ResgateAcoesAnt="0.00" JurosCapitalProprioAnt="0.00" ResultadoExercAnt="165500.00" AjustesAvaliacaoPatAnt="0.00" ConstituicaoReservasAnt="0.00" DividendosDistribuirAnt="0.00" AjustesExercAntAtual="0.00" AumentoCapitalAtual="0.00" ResgateAcoesAtual="0.00" JurosCapitalProprioAtual="0.00" ResultadoExercAtual="139500.25" AjustesAvaliacaoPatAtual="0.00" ConstituicaoReservasAtual="0.00" DividendosDistribuirAtual="0.00"/>
  <ROW CAMPO="acoesTesourariaA19" DESCRICAO="Ações/Cotas em Tesouraria" SaldoInicialExercAnt="0.00" AjustesExercAntAnt="0.00" AumentoCapitalAnt="0.00" ResgateAcoesAnt="0.00" JurosCapitalProprioAnt="0.00" ResultadoExercAnt="0.00" AjustesAvaliacaoPatAnt="0.00" ConstituicaoReservasAnt="0.00" DividendosDistribuirAnt="0.00" AjustesExercAntAtual="0.00" AumentoCapitalAtual="0.00" ResgateAcoesAtual="0.00" JurosCapitalProprioAtual="0.00" ResultadoExercAtual="0.00" AjustesAvaliacaoPatAtual="0.00" ConstituicaoReservasAtual="0.00" DividendosDistribuirAtual="0.00"/>
</ROWDATA></DATAPACKET>');

/* RREO annex 8 of the sixth bimester as it is stored for Quadro 06 of the resolution: the education revenue and spending. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'RREO_ANEXO08.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="LINHA_QJ" fieldtype="i4"/>
  <FIELD attrname="SEQ" fieldtype="i4"/>
  <FIELD attrname="NOME" fieldtype="string" WIDTH="200"/>
  <FIELD attrname="ACUMULADO" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW LINHA_QJ="3" SEQ="1" NOME="Receita Resultante do IPTU" ACUMULADO="34500.25"/>
  <ROW LINHA_QJ="15" SEQ="1" NOME="Receita Resultante do ISS" ACUMULADO="30000.00"/>
  <ROW LINHA_QJ="33" SEQ="1" NOME="Cota-Parte FPM" ACUMULADO="960000.00"/>
  <ROW LINHA_QJ="36" SEQ="1" NOME="Cota-Parte ICMS" ACUMULADO="75000.00"/>
  <ROW LINHA_QJ="61" SEQ="1" NOME="Transferências de Recursos do FUNDEB" ACUMULADO="182000.00"/>
  <ROW LINHA_QJ="68" SEQ="1" NOME="Pagamento dos Profissionais do Magistério" ACUMULADO="120000.00"/>
  <ROW LINHA_QJ="70" SEQ="1" NOME="Com Ensino Fundamental" ACUMULADO="120000.00"/>
  <ROW LINHA_QJ="85" SEQ="1" NOME="Ensino Fundamental" ACUMULADO="200000.00"/>
  <ROW LINHA_QJ="86" SEQ="1" NOME="Despesas Custeadas com Recursos do FUNDEB" ACUMULADO="182000.00"/>
  <ROW LINHA_QJ="87" SEQ="1" NOME="Despesas Custeadas com Outros Recursos de Impostos" ACUMULADO="18000.00"/>
</ROWDATA></DATAPACKET>');

/* Quadro 08, the contributions to the servants' own pension scheme as its screen stores them: the law of the rates. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO8_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="LEI" fieldtype="string" WIDTH="10"/>
  <FIELD attrname="DTLEI" fieldtype="date"/>
  <FIELD attrname="AL_Ativos" fieldtype="r8"/>
  <FIELD attrname="AL_INATIVOS" fieldtype="r8"/>
  <FIELD attrname="AL_PENSIONI" fieldtype="r8"/>
  <FIELD attrname="CONTR_NORMAL" fieldtype="r8"/>
  <FIELD attrname="CONTR_ADICIONAL" fieldtype="r8"/>
  <FIELD attrname="DTREPASSE" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW LEI="1180/2021" DTLEI="20210615" AL_Ativos="14.00" AL_INATIVOS="14.00" AL_PENSIONI="14.00" CONTR_NORMAL="16.00" CONTR_ADICIONAL="4.50" DTREPASSE="20241220"/>
</ROWDATA></DATAPACKET>');

/* Quadro 08, block A: the servants' 14%, 16,000.00 a month. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO8_A_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="MES" fieldtype="string" WIDTH="15"/>
  <FIELD attrname="VALOR" fieldtype="r8"/>
  <FIELD attrname="RETIDA" fieldtype="r8"/>
  <FIELD attrname="CONTABILIZADA" fieldtype="r8"/>
  <FIELD attrname="BENEF" fieldtype="r8"/>
  <FIELD attrname="RECOLHIDA" fieldtype="r8"/>
  <FIELD attrname="DATAVENC" fieldtype="date"/>
  <FIELD attrname="DATAREPASSE" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW MES="Janeiro" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240220" DATAREPASSE="20240218"/>
  <ROW MES="Fevereiro" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240320" DATAREPASSE="20240318"/>
  <ROW MES="Março" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240420" DATAREPASSE="20240418"/>
  <ROW MES="Abril" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240520" DATAREPASSE="20240518"/>
  <ROW MES="Maio" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240620" DATAREPASSE="20240618"/>
  <ROW MES="Junho" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240720" DATAREPASSE="20240718"/>
  <ROW MES="Julho" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240820" DATAREPASSE="20240818"/>
  <ROW MES="Agosto" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20240920" DATAREPASSE="20240918"/>
  <ROW MES="Setembro" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20241020" DATAREPASSE="20241018"/>
  <ROW MES="Outubro" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20241120" DATAREPASSE="20241118"/>
  <ROW MES="Novembro" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20241220" DATAREPASSE="20241218"/>
  <ROW MES="Dezembro" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20250120" DATAREPASSE="20250118"/>
  <ROW MES="13º Salário" VALOR="114285.71" RETIDA="16000.00" CONTABILIZADA="16000.00" BENEF="0.00" RECOLHIDA="16000.00" DATAVENC="20250120" DATAREPASSE="20250118"/>
</ROWDATA></DATAPACKET>');

/* Quadro 08, block B: the employer's normal 16%. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO8_B_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="MES" fieldtype="string" WIDTH="15"/>
  <FIELD attrname="VALOR" fieldtype="r8"/>
  <FIELD attrname="DEVIDA" fieldtype="r8"/>
  <FIELD attrname="CONTABILIZADA" fieldtype="r8"/>
  <FIELD attrname="BENEF" fieldtype="r8"/>
  <FIELD attrname="RECOLHIDA" fieldtype="r8"/>
  <FIELD attrname="DATAVENC" fieldtype="date"/>
  <FIELD attrname="DATAREPASSE" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW MES="Janeiro" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240220" DATAREPASSE="20240218"/>
  <ROW MES="Fevereiro" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240320" DATAREPASSE="20240318"/>
  <ROW MES="Março" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240420" DATAREPASSE="20240418"/>
  <ROW MES="Abril" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240520" DATAREPASSE="20240518"/>
  <ROW MES="Maio" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240620" DATAREPASSE="20240618"/>
  <ROW MES="Junho" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240720" DATAREPASSE="20240718"/>
  <ROW MES="Julho" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240820" DATAREPASSE="20240818"/>
  <ROW MES="Agosto" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20240920" DATAREPASSE="20240918"/>
  <ROW MES="Setembro" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20241020" DATAREPASSE="20241018"/>
  <ROW MES="Outubro" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20241120" DATAREPASSE="20241118"/>
  <ROW MES="Novembro" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20241220" DATAREPASSE="20241218"/>
  <ROW MES="Dezembro" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20250120" DATAREPASSE="20250118"/>
  <ROW MES="13º Salário" VALOR="114285.71" DEVIDA="18285.71" CONTABILIZADA="18285.71" BENEF="0.00" RECOLHIDA="18285.71" DATAVENC="20250120" DATAREPASSE="20250118"/>
</ROWDATA></DATAPACKET>');

/* Quadro 08, block C: the employer's additional 4.5%. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO8_C_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="MES" fieldtype="string" WIDTH="15"/>
  <FIELD attrname="VALOR" fieldtype="r8"/>
  <FIELD attrname="DEVIDA" fieldtype="r8"/>
  <FIELD attrname="CONTABILIZADA" fieldtype="r8"/>
  <FIELD attrname="BENEF" fieldtype="r8"/>
  <FIELD attrname="RECOLHIDA" fieldtype="r8"/>
  <FIELD attrname="DATAVENC" fieldtype="date"/>
  <FIELD attrname="DATAREPASSE" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW MES="Janeiro" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240220" DATAREPASSE="20240218"/>
  <ROW MES="Fevereiro" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240320" DATAREPASSE="20240318"/>
  <ROW MES="Março" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240420" DATAREPASSE="20240418"/>
  <ROW MES="Abril" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240520" DATAREPASSE="20240518"/>
  <ROW MES="Maio" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240620" DATAREPASSE="20240618"/>
  <ROW MES="Junho" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240720" DATAREPASSE="20240718"/>
  <ROW MES="Julho" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240820" DATAREPASSE="20240818"/>
  <ROW MES="Agosto" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20240920" DATAREPASSE="20240918"/>
  <ROW MES="Setembro" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20241020" DATAREPASSE="20241018"/>
  <ROW MES="Outubro" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20241120" DATAREPASSE="20241118"/>
  <ROW MES="Novembro" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20241220" DATAREPASSE="20241218"/>
  <ROW MES="Dezembro" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20250120" DATAREPASSE="20250118"/>
  <ROW MES="13º Salário" VALOR="114285.71" DEVIDA="5142.86" CONTABILIZADA="5142.86" BENEF="0.00" RECOLHIDA="5142.86" DATAVENC="20250120" DATAREPASSE="20250118"/>
</ROWDATA></DATAPACKET>');

/* Quadro 08, block D: the installment agreement of the pension debt (the 120,000.00 of account 211430102001). */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO8_D_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ID" fieldtype="i4"/>
  <FIELD attrname="TERMO" fieldtype="string" WIDTH="10"/>
  <FIELD attrname="DATATERMO" fieldtype="date"/>
  <FIELD attrname="CONTR_ENTE" fieldtype="r8"/>
  <FIELD attrname="ACRESCIMOS" fieldtype="r8"/>
  <FIELD attrname="TOTAL_PARCELAS" fieldtype="i4"/>
  <FIELD attrname="INDICE" fieldtype="r8"/>
  <FIELD attrname="ORIGEM_DIVIDA" fieldtype="string" WIDTH="100"/>
  <FIELD attrname="CONTR_SEGURADOS" fieldtype="r8"/>
  <FIELD attrname="TOTAL_CONFESSADO" fieldtype="r8"/>
  <FIELD attrname="VENC_PARCELA" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ID="1" TERMO="01/2022" DATATERMO="20220310" CONTR_ENTE="100000.00" ACRESCIMOS="20000.00" TOTAL_PARCELAS="60" INDICE="0.5" ORIGEM_DIVIDA="Contribuições patronais de 2020 e 2021 não repassadas" CONTR_SEGURADOS="0.00" TOTAL_CONFESSADO="120000.00" VENC_PARCELA="20220410"/>
</ROWDATA></DATAPACKET>');

/* Quadro 08, block D: its payments of 2024, as the ledger posts them (30,000.00 added to the debt in May). */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO8_D2_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="ID_BLOCOD" fieldtype="i4"/>
  <FIELD attrname="PARCELA" fieldtype="i4"/>
  <FIELD attrname="DATAREPASSE" fieldtype="date"/>
  <FIELD attrname="VALOR" fieldtype="r8"/>
  <FIELD attrname="SALDO" fieldtype="r8"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW ID_BLOCOD="1" PARCELA="25" DATAREPASSE="20240210" VALOR="10000.00" SALDO="110000.00"/>
  <ROW ID_BLOCOD="1" PARCELA="26" DATAREPASSE="20240710" VALOR="10000.00" SALDO="130000.00"/>
  <ROW ID_BLOCOD="1" PARCELA="27" DATAREPASSE="20241110" VALOR="10000.00" SALDO="120000.00"/>
</ROWDATA></DATAPACKET>');

/* Quadro 08, block E: no transfer to cover a deficit. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO8_E_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="VALOR" fieldtype="r8"/>
  <FIELD attrname="DATAREPASSE" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW VALOR="0.00" DATAREPASSE="20241220"/>
</ROWDATA></DATAPACKET>');

/* Quadro 09, the general scheme (RGPS) of the commissioned and temporary staff, block A: their 9%. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO9_A_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="MES" fieldtype="string" WIDTH="15"/>
  <FIELD attrname="VALOR" fieldtype="r8"/>
  <FIELD attrname="RETIDA" fieldtype="r8"/>
  <FIELD attrname="CONTABILIZADA" fieldtype="r8"/>
  <FIELD attrname="BENEF" fieldtype="r8"/>
  <FIELD attrname="RECOLHIDA" fieldtype="r8"/>
  <FIELD attrname="DATAVENC" fieldtype="date"/>
  <FIELD attrname="DATAREPASSE" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW MES="Janeiro" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240220" DATAREPASSE="20240218"/>
  <ROW MES="Fevereiro" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240320" DATAREPASSE="20240318"/>
  <ROW MES="Março" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240420" DATAREPASSE="20240418"/>
  <ROW MES="Abril" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240520" DATAREPASSE="20240518"/>
  <ROW MES="Maio" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240620" DATAREPASSE="20240618"/>
  <ROW MES="Junho" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240720" DATAREPASSE="20240718"/>
  <ROW MES="Julho" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240820" DATAREPASSE="20240818"/>
  <ROW MES="Agosto" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20240920" DATAREPASSE="20240918"/>
  <ROW MES="Setembro" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20241020" DATAREPASSE="20241018"/>
  <ROW MES="Outubro" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20241120" DATAREPASSE="20241118"/>
  <ROW MES="Novembro" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20241220" DATAREPASSE="20241218"/>
  <ROW MES="Dezembro" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20250120" DATAREPASSE="20250118"/>
  <ROW MES="13º Salário" VALOR="20000.00" RETIDA="1800.00" CONTABILIZADA="1800.00" BENEF="0.00" RECOLHIDA="1800.00" DATAVENC="20250120" DATAREPASSE="20250118"/>
</ROWDATA></DATAPACKET>');

/* Quadro 09, block B: the employer's 20%. */
INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB, ARQUIVO) VALUES (-1, 'QUADRO9_B_073_2018.XML', 1,
'<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
  <FIELD attrname="MES" fieldtype="string" WIDTH="15"/>
  <FIELD attrname="VALOR" fieldtype="r8"/>
  <FIELD attrname="DEVIDA" fieldtype="r8"/>
  <FIELD attrname="CONTABILIZADA" fieldtype="r8"/>
  <FIELD attrname="BENEF" fieldtype="r8"/>
  <FIELD attrname="RECOLHIDA" fieldtype="r8"/>
  <FIELD attrname="DATAVENC" fieldtype="date"/>
  <FIELD attrname="DATAREPASSE" fieldtype="date"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
  <ROW MES="Janeiro" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240220" DATAREPASSE="20240218"/>
  <ROW MES="Fevereiro" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240320" DATAREPASSE="20240318"/>
  <ROW MES="Março" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240420" DATAREPASSE="20240418"/>
  <ROW MES="Abril" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240520" DATAREPASSE="20240518"/>
  <ROW MES="Maio" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240620" DATAREPASSE="20240618"/>
  <ROW MES="Junho" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240720" DATAREPASSE="20240718"/>
  <ROW MES="Julho" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240820" DATAREPASSE="20240818"/>
  <ROW MES="Agosto" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20240920" DATAREPASSE="20240918"/>
  <ROW MES="Setembro" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20241020" DATAREPASSE="20241018"/>
  <ROW MES="Outubro" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20241120" DATAREPASSE="20241118"/>
  <ROW MES="Novembro" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20241220" DATAREPASSE="20241218"/>
  <ROW MES="Dezembro" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20250120" DATAREPASSE="20250118"/>
  <ROW MES="13º Salário" VALOR="20000.00" DEVIDA="4000.00" CONTABILIZADA="4000.00" BENEF="0.00" RECOLHIDA="4000.00" DATAVENC="20250120" DATAREPASSE="20250118"/>
</ROWDATA></DATAPACKET>');

/* The explanatory notes: the ledger module keeps them as rich-text
   documents of its statements (DOCUMENTOS_RTF, TIPO 1000, NUMERO the
   statement), and "Carregar Notas" of the resolution's Quadro 14 copies
   them into NOTA_EXPLICATIVA with their note numbers, beside the note of
   the additional credits typed there (origin QD5, note 5). */
INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, RTF) VALUES (12, 1000, '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 O or\''e7amento foi executado conforme a Lei Or\''e7ament\''e1ria Anual e os cr\''e9ditos abertos no exerc\''edcio.\par}');
INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, RTF) VALUES (13, 1000, '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Os saldos financeiros conferem com os extratos banc\''e1rios de 31/12/2024.\par}');
INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, RTF) VALUES (14, 1000, '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Os bens m\''f3veis s\''e3o depreciados pelo m\''e9todo linear; os im\''f3veis est\''e3o registrados pelo custo.\par}');
INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, RTF) VALUES (15, 1000, '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 As varia\''e7\''f5es patrimoniais s\''e3o reconhecidas pelo regime de compet\''eancia.\par}');
INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, RTF) VALUES (18, 1000, '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 O caixa e equivalentes de caixa compreendem as contas banc\''e1rias de movimento e as aplica\''e7\''f5es.\par}');
INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, ORIGEM)
  VALUES (0, 0, '0', 5, 'Os créditos adicionais de dezembro foram abertos pelos decretos 41 a 43.', 'QD5');
INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, ORIGEM)
  VALUES (12, 1000, '1', 12, 'O ORCAMENTO FOI EXECUTADO CONFORME A LEI ORCAMENTARIA ANUAL E OS CREDITOS ABERTOS NO EXERCICIO.', 'BL12');
INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, ORIGEM)
  VALUES (13, 1000, '1', 13, 'OS SALDOS FINANCEIROS CONFEREM COM OS EXTRATOS BANCARIOS DE 31 12 2024.', 'BL13');
INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, ORIGEM)
  VALUES (14, 1000, '1', 14, 'OS BENS MOVEIS SAO DEPRECIADOS PELO METODO LINEAR; OS IMOVEIS ESTAO REGISTRADOS PELO CUSTO.', 'BL14');
INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, ORIGEM)
  VALUES (15, 1000, '1', 15, 'AS VARIACOES PATRIMONIAIS SAO RECONHECIDAS PELO REGIME DE COMPETENCIA.', 'BL15');
INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, ORIGEM)
  VALUES (18, 1000, '1', 18, 'O CAIXA E EQUIVALENTES DE CAIXA COMPREENDEM AS CONTAS BANCARIAS DE MOVIMENTO E AS APLICACOES.', 'BL18');
