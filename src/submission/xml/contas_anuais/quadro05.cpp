#include "data/global_data.h"
#include "data/xml_sax_builder.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

#include <QMap>
#include <QStringBuilder>
#include <QtMath>

// Section quadro05: the decrees that opened supplementary credits, those
// that opened special and extraordinary credits with their laws, each with
// its funding, and the allowance from the initial budget to the final one.
// The figures are those of the printed quadro 5 statement.
namespace zuvera::xml {

namespace {

// A supplementary credit is a change on a line with an initial allowance,
// or on one without that is no special or extraordinary credit (a line of
// no kind counts as supplementary, as in the allowance totals).
#define ZUVERA_SUPLEMENTAR_Q05                                                                               \
    "((X.DOTAC > 0) OR (X.DOTAC = 0 AND COALESCE(X.CREDITO, '') NOT IN ('ES', 'EX')))"

// The four kinds of funding, each a branch summing its own column.
QString ramos(QStringView campos, QStringView filtro, QStringView grupo) {
    static const char16_t* const colunas[4] = {
        u"SUM(Z.VALOR) AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO",
        u"0 AS ANULACAO, SUM(Z.VALOR) AS EXCESSO, 0 AS SUPERAVIT, 0 AS OPERACAO",
        u"0 AS ANULACAO, 0 AS EXCESSO, SUM(Z.VALOR) AS SUPERAVIT, 0 AS OPERACAO",
        u"0 AS ANULACAO, 0 AS EXCESSO, 0 AS SUPERAVIT, SUM(Z.VALOR) AS OPERACAO",
    };
    QString sql;
    for (int ie = 1; ie <= 4; ++ie) {
        if (ie > 1)
            sql += u" UNION ALL ";
        sql += u"SELECT " % campos % u", " % QStringView(colunas[ie - 1]) %
               u" FROM DESALD Z INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO"
               u" INNER JOIN DESDIS X ON X.FICHA = Z.FICHA WHERE Z.IE = " %
               QString::number(ie) % u" AND " % filtro % u" AND Z.VALOR > 0 GROUP BY " % grupo;
    }
    return sql;
}

const QString kSuplementares =
    u"WITH TABELA AS (" %
    ramos(u"A.DECRETONUM AS DECRETO, A.DATAPUB, A.VEICPUB", u"" ZUVERA_SUPLEMENTAR_Q05, u"1, 2, 3") %
    u") SELECT DECRETO, DATAPUB, VEICPUB, SUM(ANULACAO) AS ANULACAO, SUM(EXCESSO) AS EXCESSO,"
    u" SUM(SUPERAVIT) AS SUPERAVIT, SUM(OPERACAO) AS OPERACAO FROM TABELA GROUP BY 1, 2, 3 ORDER BY 1, 2, 3";

const QString kEspeciais =
    u"WITH TABELA AS (" %
    ramos(u"CAST(A.LEI AS VARCHAR(10)) || '/' || EXTRACT(YEAR FROM A.DTLEI) AS LEI, A.DECRETO, A.DATAPUB,"
          u" A.VEICPUB, CASE WHEN X.CREDITO = 'ES' THEN 'ESPECIAL' ELSE 'EXTRAORDINÁRIO' END AS TIPOCREDITO",
          u"(X.DOTAC = 0 AND X.CREDITO IN ('ES', 'EX'))", u"1, 2, 3, 4, 5") %
    u") SELECT LEI, DECRETO, DATAPUB, VEICPUB, TIPOCREDITO, SUM(ANULACAO) AS ANULACAO, SUM(EXCESSO) AS "
    u"EXCESSO,"
    u" SUM(SUPERAVIT) AS SUPERAVIT, SUM(OPERACAO) AS OPERACAO FROM TABELA GROUP BY 1, 2, 3, 4, 5"
    u" ORDER BY 1, 2, 3, 4, 5";

// 1 the initial budget, 2 every additional credit, 3 to 5 the supplementary,
// special and extraordinary ones, 6 the annulled allowances (negative).
const QString kDotacao = QStringLiteral(
    "SELECT 1 AS ORDEM, SUM(A.DOTAC) AS VALOR FROM DESORC A GROUP BY 1"
    " UNION ALL SELECT 2 AS ORDEM, SUM(Z.VALOR) AS VALOR FROM DESALD Z"
    " WHERE (Z.IE >= 1 AND Z.IE <= 5) AND Z.VALOR > 0 GROUP BY 1"
    " UNION ALL SELECT CASE WHEN " ZUVERA_SUPLEMENTAR_Q05 " THEN 3 WHEN (X.DOTAC = 0 AND X.CREDITO IN ('ES'))"
    " THEN 4 WHEN (X.DOTAC = 0 AND X.CREDITO IN ('EX')) THEN 5 ELSE 3 END AS ORDEM, SUM(Z.VALOR) AS VALOR"
    " FROM DESALD Z INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO INNER JOIN DESDIS X ON X.FICHA = Z.FICHA"
    " WHERE (Z.IE >= 1 AND Z.IE <= 5) AND Z.VALOR > 0 GROUP BY 1"
    " UNION ALL SELECT 6 AS ORDEM, SUM(Z.VALOR) AS VALOR FROM DESALD Z WHERE Z.IE = 1 AND Z.VALOR < 0 GROUP "
    "BY 1");

#undef ZUVERA_SUPLEMENTAR_Q05

QString texto(const data::TFDQuery& q, QStringView campo) {
    return q.fieldByName(campo).asString();
}

} // namespace

void TdmXML_Contas_Anuais::FontesQuadro05(const data::TFDQuery& q) {
    Valor(QStringLiteral("superavitFinanceiro"), ValorContas(q.fieldByName(u"SUPERAVIT")));
    Valor(QStringLiteral("excessoArrecadacao"), ValorContas(q.fieldByName(u"EXCESSO")));
    Valor(QStringLiteral("anulacao"), ValorContas(q.fieldByName(u"ANULACAO")));
    Valor(QStringLiteral("operacaoCredito"), ValorContas(q.fieldByName(u"OPERACAO")));
}

void TdmXML_Contas_Anuais::GERA_QUADRO05() {
    const QString tabela = QStringLiteral("MÓDULO CONTAS/DECRETOS");
    const auto decreto = [](const data::TFDQuery& q) {
        return QStringLiteral(" DECRETO: \"%1\"").arg(texto(q, u"DECRETO"));
    };
    const auto semData = [&](const data::TFDQuery& q) {
        if (texto(q, u"DATAPUB").trimmed().isEmpty())
            ErroSecao(decreto(q), QStringLiteral(" DATA DE PUBLICAÇÃO NÃO INFORMADA."), tabela);
    };
    Abre(QStringLiteral("quadro05"));
    Abre(QStringLiteral("quadroDados05"));

    Qr.close();
    Qr.setSql(kSuplementares);
    Qr.open();
    Abre(QStringLiteral("decretosCASuplementaresQ05"));
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        Abre(QStringLiteral("suplementarQ05"));
        Valor(QStringLiteral("numeroDecreto"), texto(Qr, u"DECRETO"));
        Valor(QStringLiteral("dataPublicacao"), quadros::Data(Qr.fieldByName(u"DATAPUB")));
        Valor(QStringLiteral("jornalPublicacao"), texto(Qr, u"VEICPUB"));
        FontesQuadro05(Qr);
        Abre(QStringLiteral("notaExcecoesLOA"));
        Documento().AddAttribute(QStringLiteral("numeroNota"), QStringLiteral("12"));
        Fecha();
        if (texto(Qr, u"VEICPUB").trimmed().isEmpty())
            ErroSecao(decreto(Qr), QStringLiteral(" VEÍCULO DE PUBLICAÇÃO NÃO INFORMADA."), tabela);
        semData(Qr);
        Fecha(); // suplementarQ05
    }
    Fecha(); // decretosCASuplementaresQ05

    Qr.close();
    Qr.setSql(kEspeciais);
    Qr.open();
    if (!Qr.isEmpty()) {
        Abre(QStringLiteral("decretosCAEspeciaisExtraQ05"));
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            Abre(QStringLiteral("especiaisExtraordinariosQ05"));
            Valor(QStringLiteral("leiAutorizativa"), texto(Qr, u"LEI"));
            Valor(QStringLiteral("numeroDecreto"), texto(Qr, u"DECRETO"));
            Valor(QStringLiteral("dataPublicacao"), quadros::Data(Qr.fieldByName(u"DATAPUB")));
            Valor(QStringLiteral("jornalPublicacao"), texto(Qr, u"VEICPUB"));
            FontesQuadro05(Qr);
            // The kind comes out of the query in a fixed width.
            Valor(QStringLiteral("tipoCredito"), texto(Qr, u"TIPOCREDITO").trimmed());
            semData(Qr);
            Fecha();
        }
        Fecha(); // decretosCAEspeciaisExtraQ05
    }

    Qr.close();
    Qr.setSql(kDotacao);
    Qr.open();
    QMap<int, double> valores;
    for (Qr.first(); !Qr.eof(); Qr.next())
        valores[Qr.fieldByName(u"ORDEM").asInteger()] += Qr.fieldByName(u"VALOR").asFloat();
    Qr.close();
    const auto valor = [&](int ordem) { return ValorContas(valores.value(ordem)); };
    // The final allowance: initial budget and credits less annulments.
    const double total = valores.value(1) + valores.value(2) + valores.value(6);
    Abre(QStringLiteral("dotacaoOrcamentariaQ05"));
    Valor(QStringLiteral("orcamentoInicialLOA"), valor(1));
    Valor(QStringLiteral("creditosSuplementares"), valor(3));
    Valor(QStringLiteral("creditosEspeciais"), valor(4));
    Valor(QStringLiteral("creditosExtraordinarios"), valor(5));
    Valor(QStringLiteral("anulacoesDotacoes"), ValorContas(qAbs(valores.value(6))));
    Valor(QStringLiteral("totalContabilizado"), ValorContas(total));
    Fecha(); // dotacaoOrcamentariaQ05
    Fecha(); // quadroDados05
    Fecha(); // quadro05
    FimSecao();
}

} // namespace zuvera::xml
