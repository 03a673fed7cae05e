/* The demonstration exercise 2024 of Serra Azul: the plan, the guidelines
   and the budget laws, and the credits of the year (db/demo/comum.sql.in
   holds what every exercise of the demo has). make-demo builds the
   exercise 2023 from the same rows, every year one earlier. */

/* ---------------------------------------------------------------------
   The multi-year plan 2022-2025, law 1 in force, and its programmes,
   indicators and actions; the exercise is the plan's third year. */
INSERT INTO PPA_CADASTRO (CODLEI, ANOINI, ANOFIM, MODULO, TIPO_LANC, DTAPROV)
  VALUES (1, '2022', '2025', 'PPA', 'NV', '2021-12-15');
INSERT INTO PPA_CADUNIMEDIDA (CODIGO, DESCRICAO) VALUES (1, 'PERCENTUAL');
INSERT INTO PPA_CADUNIMEDIDA (CODIGO, DESCRICAO) VALUES (2, 'UNIDADE');
INSERT INTO PPA_CADUNIMEDIDA (CODIGO, DESCRICAO) VALUES (3, 'METRO QUADRADO');

UPDATE TABPROGRAMA SET CLASSIF = '2', PUBLICO = 'Servidores e munícipes',
  OBJETIVO = 'Manter os serviços administrativos da Prefeitura' WHERE PROGRAMA = '0001';
UPDATE TABPROGRAMA SET CLASSIF = '1', PUBLICO = 'Alunos da rede municipal',
  OBJETIVO = 'Oferecer ensino fundamental de qualidade' WHERE PROGRAMA = '0002';
UPDATE TABPROGRAMA SET CLASSIF = '1', PUBLICO = 'Moradores da área urbana',
  OBJETIVO = 'Pavimentar e conservar as vias urbanas' WHERE PROGRAMA = '0003';
UPDATE TABPROGRAMA SET CLASSIF = '5', PUBLICO = 'Servidores aposentados e pensionistas',
  OBJETIVO = 'Pagar os benefícios do regime próprio' WHERE PROGRAMA = '0004';
UPDATE TABPROGRAMA SET CLASSIF = '1', PUBLICO = 'População do município',
  OBJETIVO = 'Ampliar a cobertura da atenção básica' WHERE PROGRAMA = '0005';

UPDATE TABPROJATIV SET CODCADUNIMEDIDA = 2, INDICADOR = 'Setores mantidos', UNIDADE = 'UNIDADE' WHERE PROJATIV = '2001';
UPDATE TABPROJATIV SET CODCADUNIMEDIDA = 2, INDICADOR = 'Alunos atendidos', UNIDADE = 'UNIDADE' WHERE PROJATIV = '2002';
UPDATE TABPROJATIV SET CODCADUNIMEDIDA = 3, INDICADOR = 'Vias pavimentadas', UNIDADE = 'METRO QUADRADO' WHERE PROJATIV = '1001';
UPDATE TABPROJATIV SET CODCADUNIMEDIDA = 2, INDICADOR = 'Benefícios pagos', UNIDADE = 'UNIDADE' WHERE PROJATIV = '2003';
UPDATE TABPROJATIV SET CODCADUNIMEDIDA = 2, INDICADOR = 'Unidades de saúde mantidas', UNIDADE = 'UNIDADE' WHERE PROJATIV = '2004';

INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, PPA, LDO, CODLEI, JUSTIF)
  VALUES (1, '0001', 'S', 'S', 1, 'A administração precisa de estrutura para atender o munícipe');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, PPA, LDO, CODLEI, JUSTIF)
  VALUES (2, '0002', 'S', 'S', 1, 'Elevar o índice de aprendizagem da rede');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, PPA, LDO, CODLEI, JUSTIF)
  VALUES (3, '0003', 'S', 'S', 1, 'Metade das vias urbanas ainda não tem pavimento');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, PPA, LDO, CODLEI, JUSTIF)
  VALUES (4, '0004', 'S', 'N', 1, 'Obrigação do regime próprio de previdência');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, PPA, LDO, CODLEI, JUSTIF)
  VALUES (5, '0005', 'S', 'S', 1, 'Cobertura da atenção básica abaixo da meta estadual');

INSERT INTO PPA_METAS (CODMETA, DESCRICAO, CODLEI, CODPROG, CODCADUNIMEDIDA, ANO1, ANO2, ANO3, ANO4)
  VALUES (1, 'Satisfação do munícipe com o atendimento', 1, 1, 1, 70, 72, 75, 78);
INSERT INTO PPA_METAS (CODMETA, DESCRICAO, CODLEI, CODPROG, CODCADUNIMEDIDA, ANO1, ANO2, ANO3, ANO4)
  VALUES (2, 'Índice de aprendizagem adequada', 1, 2, 1, 55, 58, 61, 64);
INSERT INTO PPA_METAS (CODMETA, DESCRICAO, CODLEI, CODPROG, CODCADUNIMEDIDA, ANO1, ANO2, ANO3, ANO4)
  VALUES (3, 'Vias urbanas pavimentadas', 1, 3, 1, 50, 56, 62, 68);
INSERT INTO PPA_METAS (CODMETA, DESCRICAO, CODLEI, CODPROG, CODCADUNIMEDIDA, ANO1, ANO2, ANO3, ANO4)
  VALUES (4, 'Benefícios pagos em dia', 1, 4, 1, 100, 100, 100, 100);
INSERT INTO PPA_METAS (CODMETA, DESCRICAO, CODLEI, CODPROG, CODCADUNIMEDIDA, ANO1, ANO2, ANO3, ANO4)
  VALUES (5, 'Cobertura da atenção básica', 1, 5, 1, 80, 83, 86, 90);

INSERT INTO PPA_ACOES (EMPRESA, CODLEI, CODPROG, CODACAO, PROJATIV, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
                       META1, META2, META3, META4)
  VALUES (1, 1, 1, 1, '2001', '01', '02', '001', '04', '122', 12, 12, 12, 12);
INSERT INTO PPA_ACOES (EMPRESA, CODLEI, CODPROG, CODACAO, PROJATIV, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
                       META1, META2, META3, META4)
  VALUES (1, 1, 2, 2, '2002', '01', '03', '001', '12', '361', 2100, 2150, 2200, 2250);
INSERT INTO PPA_ACOES (EMPRESA, CODLEI, CODPROG, CODACAO, PROJATIV, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
                       META1, META2, META3, META4)
  VALUES (1, 1, 3, 3, '1001', '01', '04', '001', '15', '451', 8000, 9000, 10000, 11000);
INSERT INTO PPA_ACOES (EMPRESA, CODLEI, CODPROG, CODACAO, PROJATIV, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
                       META1, META2, META3, META4)
  VALUES (8, 1, 4, 4, '2003', '01', '06', '001', '09', '272', 140, 145, 150, 155);
INSERT INTO PPA_ACOES (EMPRESA, CODLEI, CODPROG, CODACAO, PROJATIV, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,
                       META1, META2, META3, META4)
  VALUES (1, 1, 5, 5, '2004', '01', '05', '001', '10', '301', 4, 4, 5, 5);

/* ---------------------------------------------------------------------
   The budget guidelines law of 2024, as the planning module types its
   annexes: fiscal risks and their measures, the yearly goals, the goals
   compared, the equity, the sale of assets, the pension scheme and its
   projection, the tax waivers and the margin for new expenses. */
INSERT INTO LDO_RISCOS (ANO, COD, DESC1, DESC2, VANO1, VANO2, VANO3)
  VALUES (2024, 2, 'Demandas judiciais trabalhistas', 'Abertura de créditos pela reserva de contingência',
          40000, 40000, 40000);
INSERT INTO LDO_RISCOS (ANO, COD, DESC1, DESC2, VANO1, VANO2, VANO3)
  VALUES (2024, 3, 'Precatórios não previstos', 'Limitação de empenho das despesas discricionárias',
          25000, 25000, 25000);
INSERT INTO LDO_RISCOS (ANO, COD, DESC1, DESC2, VANO1, VANO2, VANO3)
  VALUES (2024, 10, 'Frustração de arrecadação', 'Limitação de empenho e movimentação financeira',
          60000, 60000, 60000);

INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('IPCA', 2024, 3.80);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('IPCA', 2025, 3.50);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('IPCA', 2026, 3.25);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('PIB', 2024, 2.10);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('PIB', 2025, 2.00);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('PIB', 2026, 2.00);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('SELIC', 2024, 10.50);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('SELIC', 2025, 9.75);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('SELIC', 2026, 9.00);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('CAMBIO', 2024, 5.00);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('CAMBIO', 2025, 5.05);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('CAMBIO', 2026, 5.10);
INSERT INTO LDOINDCORR (IDENT, ANO, VALOR) VALUES ('RCL', 2024, 918500.25);

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE cod INTEGER = 1;
BEGIN
  WHILE (cod <= 20) DO
  BEGIN
    INSERT INTO LDO_META (COD, ANO, VCRRA, VCSTA, VRCLA, VCRRB, VCSTB, VRCLB, VCRRC, VCSTC, VRCLC)
      VALUES (:cod, 2024, 1000000 + :cod * 1000, 1000000 + :cod * 1000, 100, 1040000 + :cod * 1000,
              1040000 + :cod * 1000, 100, 1080000 + :cod * 1000, 1080000 + :cod * 1000, 100);
    INSERT INTO LDO_COMPARADA (ANO, COD, VANO1, VANO2, VANO3, VANO4, VANO5, VANO6, VPER1, VPER2, VPER3, VPER4, VPER5)
      VALUES (2024, :cod, 900000 + :cod * 1000, 950000 + :cod * 1000, 1000000 + :cod * 1000,
              1040000 + :cod * 1000, 1080000 + :cod * 1000, 1120000 + :cod * 1000, 5.5, 5.2, 4, 3.8, 3.7);
    cod = cod + 1;
  END
  cod = 1;
  WHILE (cod <= 12) DO
  BEGIN
    INSERT INTO LDO_PATRIMONIO (ANO, COD, VANO1, VANO2, VANO3, VPER1, VPER2, VPER3)
      VALUES (2024, :cod, 500000 + :cod * 100, 520000 + :cod * 100, 540000 + :cod * 100, 100, 100, 100);
    INSERT INTO LDO_ALIENACAO (ANO, COD, VANO1, VANO2, VANO3) VALUES (2024, :cod, 12000, 24000, 30000);
    cod = cod + 1;
  END
  cod = 1;
  WHILE (cod <= 120) DO
  BEGIN
    INSERT INTO LDO_RPPS (ANO, COD, VANO1, VANO2, VANO3) VALUES (2024, :cod, 150000, 165000, 182000);
    cod = cod + 1;
  END
  cod = 2024;
  WHILE (cod < 2024 + 75) DO
  BEGIN
    INSERT INTO LDO_PROJECAO (ANO, TIPO, EXER, REPRE, DEPRE)
      VALUES (2024, 'P', :cod, 182000, 160000 + (:cod - 2024) * 250);
    cod = cod + 1;
  END
  cod = 1;
  WHILE (cod <= 10) DO
  BEGIN
    INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES (2024, :cod, 10000 * :cod);
    cod = cod + 1;
  END
END^
SET TERM ; ^

INSERT INTO LDO_RENUNCIA (ANO, SETOR, TRIBUTO, VANO1, VANO2, VANO3, MODALIDADE, COMPE)
  VALUES (2024, 'Aposentados de baixa renda', 'IPTU', 12000, 12500, 13000, 'Isenção',
          'Aumento da base de cálculo pelo recadastramento imobiliário');

/* ---------------------------------------------------------------------
   The budget law as the budget module keeps it: every appropriation with
   its unit, programme, action, nature and resource. */
INSERT INTO VINCODIGO (FONCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO)
  VALUES ('000', '110', '000', 'TESOURO - RECURSOS ORDINÁRIOS', 'R');
INSERT INTO VINCODIGO (FONCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO)
  VALUES ('000', '220', '000', 'FUNDEB', 'V');
INSERT INTO VINCODIGO (FONCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO)
  VALUES ('000', '400', '000', 'REGIME PRÓPRIO DE PREVIDÊNCIA', 'V');
INSERT INTO VINCODIGO (FONCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO)
  VALUES ('000', '500', '000', 'OBRAS - CONVÊNIO', 'V');

MERGE INTO DESORC O
  USING (SELECT FICHA, CATEC, CFPRO, EMPRESA, FONTE_STN FROM DESDIS) D ON D.FICHA = O.FICHA
  WHEN MATCHED THEN UPDATE SET
    O.CATEC = SUBSTRING(D.CATEC FROM 1 FOR 9),
    O.GRUPO = SUBSTRING(D.CATEC FROM 3 FOR 1),
    O.PROGRAMA = SUBSTRING(D.CFPRO FROM 8 FOR 4),
    O.PODER = IIF(D.EMPRESA = 2, '02', '01'),
    O.ORGAO = CASE SUBSTRING(D.CFPRO FROM 8 FOR 4)
                WHEN '0002' THEN '03' WHEN '0003' THEN '04' WHEN '0005' THEN '05'
                WHEN '0004' THEN '06' WHEN '9999' THEN '06'
                ELSE IIF(D.EMPRESA = 2, '01', '02') END,
    O.UNIDADE = '001',
    O.PROJATIV = CASE SUBSTRING(D.CFPRO FROM 8 FOR 4)
                   WHEN '0001' THEN '2001' WHEN '0002' THEN '2002' WHEN '0003' THEN '1001'
                   WHEN '0004' THEN '2003' WHEN '0005' THEN '2004' ELSE '9999' END,
    O.VINGRUPO = CASE D.FONTE_STN
                   WHEN '1.540.0000' THEN '220' WHEN '1.800.0000' THEN '400' WHEN '1.501.0000' THEN '500'
                   ELSE '110' END,
    O.VINCODIGO = '000';

/* The appropriations carry the unit, programme and action of their row of
   the budget law, as the annual accounts read them. */
UPDATE DESDIS SET
  PODER = IIF(EMPRESA = 2, '02', '01'),
  ORGAO = CASE SUBSTRING(CFPRO FROM 8 FOR 4)
            WHEN '0002' THEN '03' WHEN '0003' THEN '04' WHEN '0005' THEN '05'
            WHEN '0004' THEN '06' WHEN '9999' THEN '06'
            ELSE IIF(EMPRESA = 2, '01', '02') END,
  UNIDADE = '001',
  PROGRAMA = SUBSTRING(CFPRO FROM 8 FOR 4),
  PROJATIV = CASE SUBSTRING(CFPRO FROM 8 FOR 4)
               WHEN '0001' THEN '2001' WHEN '0002' THEN '2002' WHEN '0003' THEN '1001'
               WHEN '0004' THEN '2003' WHEN '0005' THEN '2004' ELSE '9999' END;
UPDATE DESDIS SET CODLO = PODER || ORGAO || UNIDADE;

/* ---------------------------------------------------------------------
   Additional credits of December, each opened by its decree: a
   supplementary credit to health from the excess of collections and one
   to education by cancelling part of the administration's staff line; a
   special credit for the health units' equipment from the last exercise's
   surplus; an extraordinary credit for the flood of December. */
INSERT INTO DESDIS (FICHA, DOTAC, EXTRA, CATEC_STN, CATEC, FUNCAO, SUBFUNCAO, EMPRESA, FONTE_STN, CFPRO, CREDITO)
  VALUES (30, 0, 'N', '4.4.90.52.00', '4.4.90.52.00', '10', '301', 1, '1.500.0000', '10.301.0005', 'ES');
INSERT INTO DESDIS (FICHA, DOTAC, EXTRA, CATEC_STN, CATEC, FUNCAO, SUBFUNCAO, EMPRESA, FONTE_STN, CFPRO, CREDITO)
  VALUES (31, 0, 'N', '3.3.90.30.00', '3.3.90.30.00', '04', '122', 1, '1.500.0000', '04.122.0001', 'EX');
UPDATE DESDIS SET FONINDUSO = '1', FONGRUPO = '500', FONCODIGO = '000', PODER = '01', UNIDADE = '001',
                  ORGAO = IIF(FICHA = 30, '05', '02'), CODLO = IIF(FICHA = 30, '0105001', '0102001'),
                  PROGRAMA = IIF(FICHA = 30, '0005', '0001'), PROJATIV = IIF(FICHA = 30, '2004', '2001')
  WHERE FICHA IN (30, 31);

INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, LEI, DTLEI, DATAPUB, VEICPUB)
  VALUES (1, 41, '2024-12-02', NULL, NULL, '2024-12-03', 'Diário Oficial do Município');
INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, LEI, DTLEI, DATAPUB, VEICPUB)
  VALUES (2, 42, '2024-12-05', 1250, '2024-12-04', '2024-12-06', 'Diário Oficial do Município');
INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN, LEI, DTLEI, DATAPUB, VEICPUB)
  VALUES (3, 43, '2024-12-12', 1251, '2024-12-11', '2024-12-12', 'Diário Oficial do Município');

INSERT INTO DESALD (FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (8, '2024-12-02', 15000.00, 1, 2);
INSERT INTO DESALD (FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (3, '2024-12-02', 20000.00, 1, 1);
INSERT INTO DESALD (FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (2, '2024-12-02', -20000.00, 1, 1);
INSERT INTO DESALD (FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (30, '2024-12-05', 50000.00, 2, 3);
INSERT INTO DESALD (FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (31, '2024-12-12', 30000.00, 3, 2);
INSERT INTO TABCATEC (CATEC, NOME, COD_OXB) VALUES ('3.3.90.30.00', 'MATERIAL DE CONSUMO', '3.3.90.30.00');
INSERT INTO TABCATEC (CATEC, NOME, COD_OXB)
  VALUES ('4.4.90.52.00', 'EQUIPAMENTOS E MATERIAL PERMANENTE', '4.4.90.52.00');

/* ---------------------------------------------------------------------
   Health supplies bought every month the rows of the annex checks commit
   nothing: committed on the 5th, liquidated on the 15th and paid on the
   20th, so that every month of the year has commitments as well. */
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE mes INTEGER;
BEGIN
  FOR SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL
      SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL
      SELECT 9 FROM RDB$DATABASE UNION ALL SELECT 10 FROM RDB$DATABASE UNION ALL
      SELECT 11 FROM RDB$DATABASE INTO :mes DO
  BEGIN
    INSERT INTO DESPES (PKEMP, FICHA, VADEM, DATAE, CATEC_STN, CATEC, FONTE_STN, COMPFR_STN, TPEM,
                        NEMPG, PROC, CODIF)
      VALUES (300 + :mes, 8, 1000.00, CAST('2024-' || :mes || '-05' AS DATE), '3.3.90.39.00', '3.3.90.39.00',
              '1.500.0000', '1002', 'OR', 300 + :mes, (300 + :mes) || '/2024', 3);
    INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM, DATAE, CODIF_RESPATESTO, DTATESTO, DATA_RECEBIMENTO_NF)
      VALUES (300 + :mes, 1, 1000.00, CAST('2024-' || :mes || '-15' AS DATE), 90,
              CAST('2024-' || :mes || '-15' AS DATE), CAST('2024-' || :mes || '-15' AS DATE));
    INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, VALOR, DTLAN, EMPRESA)
      VALUES (500 + :mes, 500 + :mes, 300 + :mes, 1, 1000.00, CAST('2024-' || :mes || '-20' AS DATE), 1);
  END
END^
SET TERM ; ^

/* ---------------------------------------------------------------------
   The works registry: the paving of the urban roads, its contract with
   the construction company of the works commitment, a follow-up and an
   amendment. */
INSERT INTO OXBQJ_OBRA (CODIGO, DESCRICAO, OBJETIVO, LOCALIZACAO, CODCIDADE, FONTE1, VLR_FONTE1, VLRORCAMENTO,
                        PROJETOEXISTENTE, OBS, EMPRESA, MES, ANO)
  VALUES (1, 'PAVIMENTAÇÃO DAS RUAS DO BAIRRO ALTO', 'Pavimentar 10.000 m² de vias', 'Bairro Alto',
          '999999', '001', 150000.00, 150000.00, 'Projeto básico 03/2023', 'Convênio estadual', 1, '05', '2024');
INSERT INTO OXBQJ_CONTOBRA (CODIGO, CODOBRA, SERVICO, PROCLICIT, EMPRESA, CNPJ, NUMEROCONTRATO, VALORCONTRATO,
                            EXECUTADOEXERCICIO, AEXECUTAR, INICIOCONTRATO, FIMCONTRATO, ART, ISS, CMA, INSS,
                            FISCALCONTRATO, MES, ANO)
  VALUES (1, 1, 'Pavimentação com blocos de concreto', '12/2024', 'CONSTRUTORA PEDRA AZUL LTDA',
          '45678912000155', '21/2024', 140000.00, 100000.00, 40000.00, '2024-05-20', '2025-03-31', 'ART 4521',
          2800.00, 'N', 11000.00, 'Eng. Paulo Fiscal', '05', '2024');
INSERT INTO OXBQJ_ACOMPOBRA (CODIGO, CODCONTOBRA, DATAEVENTO, RESPONSAVEIS, SITOBRA, JUSTIFICATIVA)
  VALUES (1, 1, '2024-09-30', 'Eng. Paulo Fiscal', '2', 'Obra em andamento conforme o cronograma');
INSERT INTO OXBQJ_ADITOBRA (CODIGO, CODCONTOBRA, NUMEROADITIVO, DATAADITIVO, PRAZO, PRAZOADITADO, VALOR, ART,
                            MOTIVO, VALORADITADO)
  VALUES (1, 1, '1', '2024-11-10', '2024-12-31', '2025-03-31', 140000.00, 'ART 4521',
          'Chuvas acima da média atrasaram a obra', 0);
SET GENERATOR GEN_OXBQJ_OBRA TO 1;
SET GENERATOR GEN_OXBQJ_CONTOBRA TO 1;
SET GENERATOR GEN_OXBQJ_ACOMPOBRA TO 1;
SET GENERATOR GEN_OXBQJ_ADITOBRA TO 1;
