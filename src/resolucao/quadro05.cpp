/*
 * Prints Quadro 05 from three fixed statements, two of them assembled at program start from a
 * shared four-branch query and the third returning labelled totals. Imprimir reopens the datasets,
 * takes the entity name and the budget law's number from DM when there is one, and has
 * ppTitleBand3BeforePrint turn the labelled totals into varItem. It then builds one report whose
 * title band holds a subreport for each block. Blocks A and B read their datasets row by row,
 * while block C reads a single row copied from varItem, so varItem must be filled before that row
 * is made.
 */
#include "resolucao/quadro05.h"

#include "platform/report/print_routine.h"

#include <QStringBuilder>
#include <stdexcept>

namespace zuvera::resolucao {

namespace {

// The four sources of funds by the kind of change (IE 1 to 4), each a
// branch that sums its own column.
QString ramos(QStringView campos, QStringView credito, QStringView grupo) {
    // The order follows IE: branch ie takes entry ie - 1, so IE 1 fills ANULACAO and IE 4 fills
    // OPERACAO. The constant zeros give the branches the same columns in the same order, as UNION
    // ALL needs. A decree with 100 of IE 1 and 50 of IE 2 leaves two rows, 100/0/0/0 and 0/50/0/0,
    // which the outer SELECT of the caller's statement sums into 100/50/0/0.
    static const char16_t* const colunas[4] = {
        u"SUM(Z.VALOR) AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO",
        u"0 AS ANULACAO, SUM(Z.VALOR) AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO",
        u"0 AS ANULACAO, 0 AS EXCESSO, SUM(Z.VALOR) AS SUPERAVIT, 0 AS OPERACAO",
        u"0 AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, SUM(Z.VALOR) AS OPERACAO",
    };
    QString sql;
    for (int ie = 1; ie <= 4; ++ie) {
        if (ie > 1)
            sql += u"\n    UNION ALL\n";
        // The grupo argument names the columns of campos by position, so a field added to campos
        // needs its number there too. The inner joins drop a change whose decree or ficha has no
        // match. VALOR > 0 keeps negative changes out; those of IE 1 are totalled by block C in
        // its item (3).
        sql += u"    SELECT " % campos % u",\n            " % QStringView(colunas[ie - 1]) %
               u"\n    FROM DESALD Z\n    INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\n"
               u"    INNER JOIN DESDIS X ON X.ficha = Z.ficha\n    WHERE\n    Z.IE = " %
               QString::number(ie) % u"\n    AND " % credito % u"\n    AND Z.VALOR > 0\n    GROUP BY " %
               grupo;
    }
    return sql;
}

// A line of no credit kind counts as supplementary, as block C counts it.
#define ZUVERA_SUPLEMENTAR_Q5                                                                                \
    "((X.dotac > 0) OR (X.dotac = 0 AND COALESCE(X.credito, '') NOT IN ('ES','EX')))"

const QString kValor = QStringLiteral("#,0.00;-#,0.00");
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
// The columns of each block add up to this width in millimetres: block A takes 115 for the
// decree's data, 4 x 30 for the amounts and 42 for the last column, 277 in all. A column made
// wider must take its space from another.
constexpr double kLargura = 277;

// One heading cell, in millimetres. Its y counts from the top of the heading row, not of the band;
// cabecalhos adds dy to get the place in the band.
struct Coluna {
    const char* texto;
    double x, y, largura, altura;
};

// Boxed, shaded headings.
QList<report::Item> cabecalhos(std::initializer_list<Coluna> colunas, double dy) {
    QList<report::Item> itens;
    for (const Coluna& c : colunas) {
        const QRectF onde(c.x, dy + c.y, c.largura, c.altura);
        itens << report::label(onde, QString::fromUtf8(c.texto))
                     .bold()
                     .sized(7)
                     .wrapped()
                     .aligned(Qt::AlignCenter)
                     .filled(QColor(0xE0, 0xE0, 0xE0));
        itens << report::rectangle(onde);
    }
    return itens;
}

// The four amounts from x = 115, 30 mm each: of the row, or their sums.
QList<report::Item> fontes(double altura, bool somas) {
    QList<report::Item> itens;
    double x = 115;
    // This is the order of the headings at x = 115, 145, 175 and 205, not that of the statements'
    // columns. The amounts are fetched by name, so this list alone decides which heading an amount
    // stands under.
    for (const char* campo : {"SUPERAVIT", "EXCESSO", "ANULACAO", "OPERACAO"}) {
        const QString nome = QString::fromLatin1(campo);
        const QRectF onde(x, 0, 30, altura);
        report::Item item =
            somas ? report::sum(onde, nome, kValor).bold() : report::field(onde, nome, kValor);
        itens << item.sized(7).aligned(kDireita);
        x += 30;
    }
    return itens;
}

} // namespace

const QString TdmQuadro5::kTituloA = QStringLiteral(
    "BLOCO A – DECRETOS DE ABERTURA DE CRÉDITOS ADICIONAIS SUPLEMENTARES – LEI ORÇAMENTÁRIA ANUAL Nº");

// TABELA holds up to four rows for the same decree number, date and VEICPUB, one for each source
// of funds, and the outer grouping on those three columns folds them into one. The empty u"" in
// front of the macro makes the joined literal UTF-16, which the QStringView parameter needs.
const QString TdmQuadro5::kSqlQuadro5A =
    u"WITH RECURSIVE TABELA AS\n(" %
    ramos(u"A.DECRETONUM AS DECRETO, A.DATAPUB, A.VEICPUB", u"" ZUVERA_SUPLEMENTAR_Q5, u"1,2,3") %
    u"\n) SELECT DECRETO, DATAPUB, VEICPUB,\n        SUM(ANULACAO) AS ANULACAO,\n        SUM(EXCESSO) AS "
    u"EXCESSO,\n        SUM(SUPERAVIT) AS SUPERAVIT,\n        SUM(OPERACAO) AS OPERACAO\n    FROM TABELA "
    u"GROUP "
    u"BY 1,2,3 ORDER BY 1,2,3";

// LEI is built as text, number and year, so the rows sort by characters: '10/2020' comes before
// '9/2020'. A null law number or date makes the whole LEI null. The condition admits only 'ES' and
// 'EX', so the ELSE of TIPOCREDITO can only mean 'EX'.
const QString TdmQuadro5::kSqlQuadro5B =
    u"WITH RECURSIVE TABELA AS\n(" %
    ramos(u"CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETONUM AS DECRETO, "
          u"A.DATAPUB, "
          u"A.VEICPUB,\n            CASE WHEN X.credito = 'ES' THEN 'ESPECIAL' ELSE 'EXTRAORDINÁRIO' END AS "
          u"TIPOCREDITO",
          u"(X.dotac = 0 AND X.credito IN ('ES','EX'))", u"1,2,3,4,5") %
    u"\n) SELECT LEI, DECRETO, DATAPUB, VEICPUB, TIPOCREDITO,\n        SUM(ANULACAO) AS ANULACAO,\n        "
    u"SUM(EXCESSO) AS EXCESSO,\n        SUM(SUPERAVIT) AS SUPERAVIT,\n        SUM(OPERACAO) AS OPERACAO\n    "
    u"FROM TABELA GROUP BY 1,2,3,4,5 ORDER BY 1,2,3,4,5";

// The DESCRICAO texts are the keys by which ppTitleBand3BeforePrint finds its items, so a text
// changed here must change in descItem too. IE 5 counts in this statement, while the branches of
// blocks A and B stop at IE 4. A dotac that is negative or null meets none of the three tests and
// goes to 2.1 through the ELSE. Because of the GROUP BY, a part without source rows returns no row
// at all, and its item stays 0.
const QString TdmQuadro5::kSqlQuadro5C =
    QStringLiteral("SELECT 1 AS ORDEM, '(1) Orçamento Inicial - LOA' AS DESCRICAO,\n"
                   "     SUM(A.DOTAC) AS VALOR\n"
                   "FROM DESORC A GROUP BY 1,2\n\n"
                   "UNION ALL\n\n"
                   "SELECT 2 AS ORDEM, '(2) Créditos Adicionais (2.1+2.2+2.3)' AS DESCRICAO,\n"
                   "     SUM(Z.VALOR) AS VALOR\n"
                   "FROM DESALD Z\n"
                   "WHERE\n"
                   "    (Z.IE >= 1 AND Z.IE <= 5)\n"
                   "    AND Z.VALOR > 0\n"
                   "GROUP BY 1,2\n\n"
                   "UNION ALL\n\n"
                   "SELECT\n"
                   "    CASE WHEN " ZUVERA_SUPLEMENTAR_Q5 " THEN 3\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('ES')) THEN 4\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('EX')) THEN 5\n"
                   "        ELSE 3\n"
                   "    END AS ORDEM,\n"
                   "    CASE WHEN " ZUVERA_SUPLEMENTAR_Q5 " THEN '2.1 - Créditos Suplementares'\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('ES')) THEN '2.2 - Créditos Especiais'\n"
                   "        WHEN (X.dotac = 0 AND X.credito IN ('EX')) THEN '2.3 -Créditos Extraordinários'\n"
                   "        ELSE '2.1 - Créditos Suplementares'\n"
                   "    END AS DESCRICAO,\n"
                   "    SUM(Z.VALOR) AS VALOR FROM DESALD Z\n"
                   "INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\n"
                   "INNER JOIN DESDIS X ON X.ficha = Z.ficha\n"
                   "WHERE\n"
                   "    (Z.IE >= 1 AND Z.IE <= 5)\n"
                   "    AND Z.VALOR > 0\n"
                   "GROUP BY 1,2\n\n"
                   "UNION ALL\n\n"
                   "SELECT 6 AS ORDEM, '(3) Anulações de Dotações(deduzir)' AS DESCRICAO,\n"
                   "     SUM(Z.VALOR) AS VALOR\n"
                   "FROM DESALD Z\n"
                   "WHERE\n"
                   "    Z.IE = 1 AND Z.VALOR < 0\n"
                   "GROUP BY 1,2");

#undef ZUVERA_SUPLEMENTAR_Q5

// The position is the item's index in varItem and, plus one, the number in its VARITEM field. The
// leading spaces only indent the printed text, since both sides are trimmed and put in upper case
// before they are compared. The last label has no row in the statement: its amount is computed.
const std::array<QString, 7> TdmQuadro5::descItem = {
    QStringLiteral("(1) Orçamento Inicial - LOA"),
    QStringLiteral("(2) Créditos Adicionais (2.1+2.2+2.3)"),
    QStringLiteral("      2.1 - Créditos Suplementares"),
    QStringLiteral("      2.2 - Créditos Especiais"),
    QStringLiteral("      2.3 -Créditos Extraordinários"),
    QStringLiteral("(3) Anulações de Dotações(deduzir)"),
    QStringLiteral("(4) ORÇAMENTO FINAL APURADO (1+2-3)"),
};

// The three datasets are built on *_Conexao, so _Conexao must stay declared before them in the
// class: members are initialised in the order of declaration, whatever the order written here. A
// null report service is accepted at this point and refused only by Imprimir, so the datasets can
// be used without one.
TdmQuadro5::TdmQuadro5(const ContextoModulo& contexto)
    : _Conexao(&ConexaoDoModulo(contexto))
    , Quadro5A(*_Conexao, kSqlQuadro5A)
    , Quadro5B(*_Conexao, kSqlQuadro5B)
    , Quadro5C(*_Conexao, kSqlQuadro5C)
    , m_relatorios(contexto.relatorios)
    , m_autor(contexto.autor) {}

// With 1000 for (1), 200 for (2) and -50 for (3), item (4) becomes 1000 + 200 - 50 = 1150. The
// annulments arrive negative, so they are added and not subtracted. Items 2.1 to 2.3 are left out
// of the sum because (2) already contains them.
void TdmQuadro5::ppTitleBand3BeforePrint() {
    // The amounts of an earlier call must go first: item (4) is accumulated, and an item without a
    // row in the new result would otherwise keep its old value.
    varItem.fill(0);
    if (cdsQuadro5C.isEmpty())
        return;
    for (cdsQuadro5C.first(); !cdsQuadro5C.eof(); cdsQuadro5C.next()) {
        const QString descricao = cdsQuadro5C.fieldByName(u"DESCRICAO").asString().trimmed().toUpper();
        const double valor = cdsQuadro5C.fieldByName(u"VALOR").asFloat();
        for (size_t i = 0; i < descItem.size(); ++i) {
            if (descricao != descItem[i].trimmed().toUpper())
                continue;
            varItem[i] = valor;
            // (1), (2) and (3) make the final allowance.
            if (i == 0 || i == 1 || i == 5)
                varItem[6] += valor;
        }
    }
}

void TdmQuadro5::Imprimir(const QString&) {
    if (!m_relatorios)
        throw std::logic_error("TdmQuadro5 printed without a report service");
    // Closing first makes the open run the statement again, so a dataset that a caller left open
    // does not print old rows.
    for (data::TClientDataSet* cds : {&cdsQuadro5A, &cdsQuadro5B, &cdsQuadro5C}) {
        cds->close();
        cds->open();
    }
    // Without DM the block is skipped and the headings keep what they held, at first ENTIDADE and
    // the title without a law number. CdsAux is shared through DM, hence the close before its
    // statement is replaced and again after the value is read.
    if (DM) {
        if (!DM->qrCliente.active())
            DM->qrCliente.open();
        nomeEnt = DM->qrCliente.fieldByName(u"CLNT1").asString();
        DM->CdsAux.close();
        DM->CdsAux.setSql(QStringLiteral("SELECT LEI FROM PARAMORC"));
        DM->CdsAux.open();
        // The title is rebuilt from the constant, so printing twice does not append the law's
        // number twice.
        tituloA = kTituloA + u' ' + DM->CdsAux.fieldByName(u"LEI").asString();
        DM->CdsAux.close();
    }
    ppTitleBand3BeforePrint();

    // The blocks keep plain pointers to these row sources and to linhasC, so all three must live
    // until ImprimeRelatorio has returned.
    LinhasDoDataSet linhasA(cdsQuadro5A), linhasB(cdsQuadro5B);
    QStringList campos;
    QVariantList valores;
    // Field names count from 1 while the array counts from 0: varItem[6], the final allowance, is
    // printed through VARITEM7.
    for (size_t i = 0; i < varItem.size(); ++i) {
        campos << QStringLiteral("VARITEM%1").arg(i + 1);
        valores << varItem[i];
    }
    report::TableRowSource linhasC(campos);
    linhasC.append(valores);

    report::Report rel;
    rel.name = QStringLiteral("RelQuadro5");
    rel.page.orientation = report::Orientation::Landscape;
    rel.pageHeader.heightMm = 20;
    const QStringList cabecalho{QStringLiteral("QUADRO Nº 5"), nomeEnt,
                                QStringLiteral("CRÉDITOS ADICIONAIS")};
    for (qsizetype i = 0; i < cabecalho.size(); ++i)
        rel.pageHeader.items << report::label({0, 6.0 * i, kLargura, 6}, cabecalho[i])
                                    .named(i == 1 ? QStringLiteral("nomeEnt") : QString())
                                    .bold()
                                    .sized(12)
                                    .aligned(Qt::AlignCenter);

    auto blocoA = std::make_shared<report::Report>();
    blocoA->rows = &linhasA;
    blocoA->title.heightMm = 24;
    blocoA->title.items = {
        report::label({0, 0, kLargura, 6}, tituloA).named(QStringLiteral("tituloA")).bold().sized(10),
        report::rectangle({0, 0, kLargura, 6})};
    // The row of headings starts 7 mm down, below the 6 mm title line, and its 16 mm end at 23,
    // inside the 24 mm band. FONTES DE RECURSO takes the upper 6 mm over the four 30 mm columns,
    // whose own headings fill the 10 mm beneath it.
    blocoA->title.items << cabecalhos({{"DECRETO Nº", 0, 0, 25, 16},
                                       {"DATA DA PUBLICAÇÃO DO DECRETO", 25, 0, 30, 16},
                                       {"JORNAL DA PUBLICAÇÃO", 55, 0, 60, 16},
                                       {"FONTES DE RECURSO", 115, 0, 120, 6},
                                       {"SUPERÁVIT", 115, 6, 30, 10},
                                       {"EXCESSO DE ARRECADAÇÃO", 145, 6, 30, 10},
                                       {"ANULAÇÃO", 175, 6, 30, 10},
                                       {"OPERAÇÕES DE CRÉDITO", 205, 6, 30, 10},
                                       {"EXCEÇÕES PREVISTAS NA LOA (nota explicativa)", 235, 0, 42, 16}},
                                      7);
    blocoA->detail.heightMm = 4;
    // The x positions repeat those of the headings above and must move with them. VEICPUB is
    // left-aligned, so it starts 1 mm inside its column, at 56, and loses that millimetre in width
    // to end at 115, where the amounts begin.
    blocoA->detail.items = {
        report::field({0, 0, 25, 4}, QStringLiteral("DECRETO")).sized(7).aligned(Qt::AlignCenter),
        report::field({25, 0, 30, 4}, QStringLiteral("DATAPUB")).sized(7).aligned(Qt::AlignCenter),
        report::field({56, 0, 59, 4}, QStringLiteral("VEICPUB")).sized(7)};
    blocoA->detail.items << fontes(4, false);
    blocoA->summary.heightMm = 6;
    blocoA->summary.items = {report::label({0, 0, 115, 6}, QStringLiteral("TOTAL - R$")).bold().sized(10)};
    blocoA->summary.items << fontes(6, true);

    auto blocoB = std::make_shared<report::Report>();
    blocoB->rows = &linhasB;
    blocoB->title.heightMm = 26;
    blocoB->title.items = {
        report::label({0, 2, kLargura, 6}, QStringLiteral("BLOCO B – LEIS E DECRETOS DE ABERTURA DE CRÉDITOS "
                                                          "ADICIONAIS ESPECIAIS E EXTRAORDINÁRIOS"))
            .bold()
            .sized(10),
        report::rectangle({0, 2, kLargura, 6})};
    // The title line of this block starts at 2 instead of 0, so its headings start at 9 and end at
    // 25, within the 26 mm band.
    blocoB->title.items << cabecalhos({{"LEI AUTORIZATIVA Nº/ANO", 0, 0, 25, 16},
                                       {"DECRETO Nº", 25, 0, 20, 16},
                                       {"DATA DA PUBLICAÇÃO DO DECRETO", 45, 0, 25, 16},
                                       {"JORNAL DA PUBLICAÇÃO", 70, 0, 45, 16},
                                       {"FONTES DE RECURSO", 115, 0, 120, 6},
                                       {"SUPERÁVIT", 115, 6, 30, 10},
                                       {"EXCESSO DE ARRECADAÇÃO", 145, 6, 30, 10},
                                       {"ANULAÇÃO", 175, 6, 30, 10},
                                       {"OPERAÇÕES DE CRÉDITO", 205, 6, 30, 10},
                                       {"TIPO DE CRÉDITO", 235, 0, 42, 16}},
                                      9);
    blocoB->detail.heightMm = 4;
    blocoB->detail.items = {
        report::field({0, 0, 25, 4}, QStringLiteral("LEI")).sized(7).aligned(Qt::AlignCenter),
        report::field({25, 0, 20, 4}, QStringLiteral("DECRETO")).sized(7).aligned(Qt::AlignCenter),
        report::field({45, 0, 25, 4}, QStringLiteral("DATAPUB")).sized(7).aligned(Qt::AlignCenter),
        report::field({71, 0, 44, 4}, QStringLiteral("VEICPUB")).sized(7),
        report::field({236, 0, 41, 4}, QStringLiteral("TIPOCREDITO")).sized(7)};
    blocoB->detail.items << fontes(4, false);
    blocoB->summary.heightMm = 6;
    blocoB->summary.items = {report::label({0, 0, 115, 6}, QStringLiteral("TOTAL")).bold().sized(10)};
    blocoB->summary.items << fontes(6, true);

    // Block C has no dataset: one line of its seven amounts.
    auto blocoC = std::make_shared<report::Report>();
    blocoC->rows = &linhasC;
    blocoC->title.heightMm = 16;
    blocoC->title.items = {
        report::label({0, 2, kLargura, 6}, QStringLiteral("BLOCO C – DOTAÇÃO ORÇAMENTÁRIA - MOVIMENTAÇÃO"))
            .bold()
            .sized(10),
        report::rectangle({0, 2, kLargura, 6})};
    blocoC->title.items << cabecalhos(
        {{"DESCRIÇÃO", 0, 0, 177, 6}, {"VALOR (R$)", 177, 0, 50, 6}, {"VALOR (R$)", 227, 0, 50, 6}}, 9);
    constexpr double kLinha = 5;
    // The parts 2.1 to 2.3 go in the inner amount column at 177 and the items that make the final
    // allowance in the outer one at 227, so the outer column can be added up by eye.
    const bool interno[7] = {false, false, true, true, true, false, false};
    // Eight lines of 5 mm, 40 mm in all: the seven items and, at y = 35, the line for the Anexo 11
    // total, which has a text but no amount.
    blocoC->detail.heightMm = kLinha * 8;
    for (int i = 0; i < 7; ++i) {
        const double y = kLinha * i;
        if (i == 6)
            blocoC->detail.items
                << report::rectangle({0, y, kLargura, kLinha}, 0.1).filled(QColor(0xE0, 0xE0, 0xE0));
        report::Item texto = report::label({1, y, 176, kLinha}, descItem[size_t(i)])
                                 .named(QStringLiteral("descItem%1").arg(i + 1))
                                 .sized(8);
        blocoC->detail.items << (i == 6 ? texto.bold() : texto);
        // The field is 49 mm wide in a 50 mm column, which keeps the right-aligned digits 1 mm
        // away from the vertical line at 227 or 277.
        blocoC->detail.items << report::field({interno[i] ? 177.0 : 227.0, y, 49, kLinha},
                                              QStringLiteral("VARITEM%1").arg(i + 1), kValor)
                                    .named(QStringLiteral("varItem%1").arg(i + 1))
                                    .sized(8)
                                    .aligned(kDireita);
    }
    blocoC->detail.items << report::label({1, kLinha * 7, 176, kLinha},
                                          QStringLiteral("Total Contabilizado (Anexo 11 Consolidado)"))
                                .sized(8);
    for (int i = 0; i <= 8; ++i)
        blocoC->detail.items << report::line(0, kLinha * i, kLargura, kLinha * i);
    for (double x : {0.0, 177.0, 227.0, kLargura})
        blocoC->detail.items << report::line(x, 0, x, kLinha * 8);

    double y = 0;
    // The blocks print in the order of this list, at y = 0, 1 and 2, which leaves the band 3 mm
    // high. The outer report has no rows of its own; blocks A, B and C bring theirs.
    for (const auto& bloco : {blocoA, blocoB, blocoC}) {
        rel.title.items << report::subreport({0, y, kLargura, 1}, bloco);
        y += 1;
    }
    rel.title.heightMm = y;
    report::ImprimeRelatorio(rel, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
