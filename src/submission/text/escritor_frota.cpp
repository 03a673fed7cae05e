/*
 * Exports fleet spending to an Excel workbook. GeraFrotaVeiculos takes its SQL from
 * instrucaoFrota, which stacks three runs of selecao, one for each amount column, and sums them
 * into a single row per combination of the six descriptive columns. The rows are then copied as
 * text under the headings of kColunas. No rows means a notice and no file, and a workbook failure
 * sets error2 on the shared generator.
 */
#include "submission/text/escritor_frota.h"

#include "data/formato_br.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_service.h"
#include "platform/workbook/workbook.h"
#include "submission/text/gerador_base.h"

#include <QDir>

namespace zuvera::texto {

namespace {

const QString kAviso = QStringLiteral("Aviso");

void mostra(ui::DialogType tipo, const QString& texto) {
    ui::DialogMessage message;
    message.type = tipo;
    message.caption = kAviso;
    message.text = texto;
    ui::dialogService().show(message);
}

struct Coluna {
    const char* titulo;
    int largura; // in 1/256 of a character
};

// Headings in sheet order, matched to the cells of GeraFrotaVeiculos by position alone: adding or
// moving one here needs the same change there. The statement lists the amounts in another order,
// which is fine because the cells are read by field name.
const Coluna kColunas[] = {
    {"Nº", 1000},
    {"Marca", 7000},
    {"Modelo", 12000},
    {"Ano", 2000},
    {"Placa", 4000},
    {"Tipo de combustível (l)", 5000},
    {"Consumo anual (R$)", 10000},
    {"Despesas com peças (R$)", 10000},
    {"Despesas com serviços (R$)", 10000},
    {"Tipo da frota", 5000},
    {"Situação de utilização", 5000},
};

// One selection of the order items charged to a vehicle: the product types
// it takes and the amount column their net price goes to. The texts chosen
// by CASE are trimmed: the engine pads them to the longest choice.
QString selecao(const QString& tipos, const QString& coluna, bool porEntidade) {
    // Gives the net sum to the column asked for and a typed zero to the other two, so the three
    // selections line up in the union. With coluna TOTAL_PECAS, %1 becomes the sum and %2 and %3
    // become zeros.
    const auto valor = [&](const char* nome) {
        // A null PRCTOTANU counts as 0; otherwise the difference would be null and SUM would leave
        // the item out.
        return coluna == QLatin1String(nome) ? QStringLiteral("SUM(I.PRCTOT - COALESCE(I.PRCTOTANU, 0))")
                                             : QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    };
    // EXISTS tests the orders without joining the expense rows, which could repeat an item and
    // inflate its sum. The inner join on CENTROCUSTO drops items whose centre has no plate. GROUP
    // BY goes by position, so the six descriptive columns must stay first. ANO 2019 with ANOMOD
    // 2020 reads '2019/20', and 2019 in both reads '2019'.
    return QStringLiteral(
               "SELECT CASE WHEN COALESCE(TRIM(VM.DESCRICAO_MAR), '') = '' THEN 'sem marca' "
               "ELSE VM.DESCRICAO_MAR END AS MARCA, "
               "V.MODELO, "
               "CASE WHEN V.ANOMOD IS NULL AND V.ANO IS NULL THEN 'sem informação' "
               "WHEN V.ANOMOD = V.ANO THEN CAST(V.ANO AS VARCHAR(4)) "
               "ELSE CAST(V.ANO AS VARCHAR(4)) || '/' || SUBSTRING(CAST(V.ANOMOD AS VARCHAR(4)) FROM 3 FOR "
               "2) "
               "END AS ANO_VEIC, "
               "V.PLACA, "
               "TRIM(CASE V.COMBUSTIVEL WHEN 'D' THEN 'DIESEL' WHEN 'G' THEN 'GASOLINA' "
               "WHEN 'F' THEN 'ETANOL' ELSE '' END) AS TIPO_COMB, "
               "TRIM(CASE WHEN V.INATIVO = 0 THEN 'EM USO' ELSE 'DESATIVADO' END) AS SITUACAO, "
               "%1 AS TOTAL_PECAS, %2 AS TOTAL_SERVICOS, %3 AS TOTAL_COMBUSTIVEL "
               "FROM CADPED P "
               "INNER JOIN ICADPED I ON I.ID_CADPED = P.ID_CADPED "
               "INNER JOIN DESFOR F ON F.CODIF = P.CODIF "
               "INNER JOIN CADEST E ON E.CADPRO = I.CADPRO "
               "INNER JOIN CENTROCUSTO C ON C.ID_CENTROCUSTO = I.CENTROCUSTO AND C.PLACA IS NOT NULL "
               "INNER JOIN VEICULO V ON V.PLACA = C.PLACA "
               "LEFT JOIN TABPODER PD ON PD.PODER = C.PODER "
               "LEFT JOIN TABORGAO O ON O.PODER = C.PODER AND O.ORGAO = C.ORGAO "
               "LEFT JOIN TABUNIDADE U ON U.PODER = C.PODER AND U.ORGAO = C.ORGAO "
               "AND U.UNIDADE = COALESCE(C.UNIDADE, '00') "
               "LEFT JOIN CADLIC L ON L.NUMLIC = P.NUMLIC "
               "LEFT JOIN CADLICITACAO LC ON LC.NUMLIC = P.NUMLIC "
               "LEFT JOIN MODLICANO MA ON MA.CODMOD = LC.CODMOD AND MA.EMPRESA = LC.EMPRESA "
               "AND MA.ANOMOD = LC.ANOMOD "
               "LEFT JOIN MODLIC M ON M.CODMOD = LC.CODMOD "
               "LEFT JOIN CADPRO CP ON CP.NUMLIC = P.NUMLIC AND CP.ITEM = I.ITEM AND CP.CADPRO = I.CADPRO "
               "AND CP.SUBEM = 1 "
               "LEFT JOIN REGPRECO R ON R.NUMLIC = P.NUMLIC AND R.ITEM = I.ITEM AND R.CADPRO = I.CADPRO "
               "LEFT JOIN CONTRATOS CT ON CT.PK_CONTRATOS = P.FK_CONTRATOS "
               "LEFT JOIN VEICULO_MARCA VM ON VM.PK_VEICULO_MARCA = V.FK_VEICULO_MARCA "
               "WHERE P.EMPRESA = 1 AND E.TIPOPRO IN (%4) "
               "AND (EXISTS (SELECT 1 FROM DESPES D WHERE D.ID_CADPED = P.ID_CADPED AND D.SUBEMPENHADO > 0) "
               "OR EXISTS (SELECT 1 FROM DESPES D INNER JOIN VIEWLIQ Q ON Q.PKEMP = D.PKEMP "
               "WHERE Q.ID_CADPED = P.ID_CADPED AND Q.SUBEMPENHADO > 0) "
               "OR EXISTS (SELECT 1 FROM REQUI RQ WHERE RQ.ID_CADPEDFILHO = P.ID_CADPED "
               "OR RQ.ID_CADPED = P.ID_CADPED))%5 "
               "GROUP BY 1, 2, 3, 4, 5, 6")
        .arg(valor("TOTAL_PECAS"), valor("TOTAL_SERVICOS"), valor("TOTAL_COMBUSTIVEL"), tipos,
             porEntidade ? QStringLiteral(" AND C.EMPRESA = :EMPRESA") : QString());
}

QString valor(const dataset::Field& campo) {
    return br::formatNumber(campo.asFloat(), 2, false);
}

} // namespace

// Each selection fills one amount, and the outer SUM folds them together: 120 in parts and 300 in
// fuel arrive as (120, 0, 0) and (0, 0, 300) and leave as (120, 0, 300). With porEntidade the text
// carries :EMPRESA in all three selections, and the caller must bind it before opening.
QString instrucaoFrota(bool porEntidade) {
    return QStringLiteral("WITH tab AS (") +
           selecao(QStringLiteral("'L', 'E', 'P', 'N'"), QStringLiteral("TOTAL_PECAS"), porEntidade) +
           QStringLiteral(" UNION ALL ") +
           selecao(QStringLiteral("'S'"), QStringLiteral("TOTAL_SERVICOS"), porEntidade) +
           QStringLiteral(" UNION ALL ") +
           selecao(QStringLiteral("'C'"), QStringLiteral("TOTAL_COMBUSTIVEL"), porEntidade) +
           QStringLiteral(") SELECT MARCA, MODELO, ANO_VEIC, PLACA, TIPO_COMB, SITUACAO, "
                          "SUM(TOTAL_PECAS) AS TOTAL_PECAS, SUM(TOTAL_SERVICOS) AS TOTAL_SERVICOS, "
                          "SUM(TOTAL_COMBUSTIVEL) AS TOTAL_COMBUSTIVEL "
                          "FROM tab GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 4, 1, 2, 3, 5, 6");
}

void GeraFrotaVeiculos(TDmGerarArquivosBase& g, ListaArquivos& /*lstArqs*/) {
    // A vEmpresa of "0" leaves the entity filter out. The same flag decides the clause and the
    // binding below, since :EMPRESA is in the text only when it is true.
    const bool porEntidade = g.vEmpresa != QLatin1String("0");
    dataset::Query q(DM->Conexao);
    q.setSql(instrucaoFrota(porEntidade));
    if (porEntidade)
        q.paramByName(u"EMPRESA").setInteger(g.vEmpresa.toInt());
    q.open();
    if (q.isEmpty()) {
        mostra(ui::DialogType::Information, QStringLiteral("Sem dados para exportar"));
        return;
    }

    const QString nome = QStringLiteral("VEICULOS_") + g.vAno + QStringLiteral(".XLSX");
    // Only a WorkbookError is handled here; a failure of another type, or one from opening the
    // query above, goes on to the caller.
    try {
        workbook::Workbook livro;
        workbook::Sheet& folha = livro.addSheet(QStringLiteral("Sheet1"));
        const workbook::CellFormat negrito{.bold = true};
        int coluna = 0;
        for (const Coluna& c : kColunas) {
            folha.writeText(0, coluna, QString::fromUtf8(c.titulo), negrito);
            // Dividing by 256.0 keeps the fraction: 1000 becomes 3.90625 characters.
            folha.setColumnWidth(coluna, c.largura / 256.0);
            ++coluna;
        }
        // Serves both as sheet row and as the printed number; row 0 holds the headings, so the
        // first vehicle is 1.
        int linha = 1;
        for (q.first(); !q.eof(); q.next(), ++linha) {
            const QStringList celulas{
                QString::number(linha),
                q.fieldByName(u"MARCA").asString(),
                q.fieldByName(u"MODELO").asString(),
                q.fieldByName(u"ANO_VEIC").asString(),
                q.fieldByName(u"PLACA").asString(),
                q.fieldByName(u"TIPO_COMB").asString(),
                valor(q.fieldByName(u"TOTAL_COMBUSTIVEL")),
                valor(q.fieldByName(u"TOTAL_PECAS")),
                valor(q.fieldByName(u"TOTAL_SERVICOS")),
                QStringLiteral("PRÓPRIO"),
                q.fieldByName(u"SITUACAO").asString(),
            };
            for (int c = 0; c < celulas.size(); ++c)
                folha.writeText(linha, c, celulas.at(c));
        }
        q.close();
        livro.save(QDir(g.Escolhas.Local).filePath(nome));
    } catch (const workbook::WorkbookError&) {
        // The flag stays on g after this call, and returning here keeps the success message from
        // showing.
        g.error2 = 1;
        mostra(
            ui::DialogType::Error,
            QStringLiteral("Aconteceu um erro desconhecido durante a conversão da tabela para o Ms-Excel"));
        return;
    }
    mostra(ui::DialogType::Information,
           QStringLiteral("Arquivo ") + nome + QStringLiteral(" exportado com sucesso!"));
}

} // namespace zuvera::texto
