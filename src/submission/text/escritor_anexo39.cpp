/*
 * Writes the A39_ text file from rows of ANEXO_RREO_13 that must exist beforehand. Unlike a writer
 * that requests the annex's computation, GeraAnexo39 just opens its query and aborts the run when
 * it finds nothing. The row's code picks one of three records: a line, a contract item or the
 * total. The statement sorts by the court's line rather than by code, using the same renumbering
 * as linhaDoCodigo, so the two have to change together.
 */
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {

const QString kLinha = QStringLiteral("A39_ 1");
const QString kContrato = QStringLiteral("A39_ 2");
const QString kTotal = QStringLiteral("A39_ 3");

// These names are at once the fields of the contract and total records and the columns read from
// the table.
constexpr const char* kAnos[] = {"VALOR_ANO_1", "VALOR_ANO_2", "VALOR_ANO_3", "VALOR_ANO_4", "VALOR_ANO_5",
                                 "VALOR_ANO_6", "VALOR_ANO_7", "VALOR_ANO_8", "VALOR_ANO_9"};

// The court's line of a type 1 row: lines 1 to 8 keep their number.
int linhaDoCodigo(int codigo) {
    switch (codigo) {
    case 9:
        return 17;
    case 10:
        return 9;
    case 11:
        return 18;
    }
    return codigo;
}

// A line's record; up to 2021 it carries the period's amount as well.
TipoRegistro registroLinha(bool comPeriodo) {
    // The declared length is 425 with or without PERIODO; only the list of fields differs.
    MontaRegistro linha(kLinha, QStringLiteral("1 "), 425);
    linha.campo("LINHA", 2, TipoCampo::Codigo)
        .brancos("BRANCOS_LINHA", 7)
        .campo("DOT_EXERCICIO_ANT", 14, TipoCampo::Valor)
        .campo("ACUMULADA", 14, TipoCampo::Valor);
    if (comPeriodo)
        linha.campo("PERIODO", 14, TipoCampo::Valor);
    return linha.fim();
}

} // namespace

std::vector<TipoRegistro> tiposAnexo39() {
    MontaRegistro contrato(kContrato, QStringLiteral("2 "), 427);
    contrato.campo("GRUPO", 2, TipoCampo::Codigo)
        .campo("ITEM", 2, TipoCampo::Codigo)
        .brancos("BRANCO_ITEM", 1)
        .campo("DESCRICAO", 255, TipoCampo::Texto)
        .campo("DOT_EXERCICIO_ANT", 14, TipoCampo::Valor)
        .campo("DOT_EXERCICIO_CORRENTE", 14, TipoCampo::Valor);
    MontaRegistro total(kTotal, QStringLiteral("3 "), 425);
    total.campo("LINHA", 2, TipoCampo::Constante, QStringLiteral("14"))
        .brancos("BRANCO_LINHA", 1)
        .campo("DOT_EXERCICIO_ANT", 14, TipoCampo::Valor)
        .campo("DOT_EXERCICIO_CORRENTE", 14, TipoCampo::Valor);
    for (const char* ano : kAnos) {
        contrato.campo(ano, 14, TipoCampo::Valor);
        total.campo(ano, 14, TipoCampo::Valor);
    }
    // The contract record keeps the two characters more the court has always received.
    return {registroLinha(false), contrato.fim(), total.fim()};
}

// Only the line record is declared for earlier years: in 2022 without PERIODO, before that with
// it. From 2023 on the list is empty.
std::vector<TipoRegistro> tiposAnexo39Anteriores(int ano) {
    if (ano == 2022)
        return {registroLinha(false)};
    if (ano < 2022)
        return {registroLinha(true)};
    return {};
}

QString instrucaoAnexo39() {
    // The key puts the rows in the court's order.
    return QStringLiteral(
        "SELECT CASE WHEN CODIGO IN (13, 14, 16, 17, 19) THEN CODIGO + 10 "
        "WHEN CODIGO = 9 THEN 17 WHEN CODIGO = 10 THEN 9 WHEN CODIGO = 11 THEN 18 "
        "ELSE CODIGO END AS ORDEM, A.* FROM ANEXO_RREO_13 A "
        "WHERE A.BIMESTRE = CAST(:BIMESTRE AS VARCHAR(2)) AND A.CODIGO NOT IN (12, 15, 18, 20, 21) "
        "ORDER BY 1, A.CODIGO");
}

void GeraAnexo39(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A39_"));
    g.AbreArquivo(arquivo, lstArqs);
    g.NumeraLinha();
    g.GravaCabecalho(arquivo);

    dataset::Query q(DM->Conexao);
    q.setSql(instrucaoAnexo39());
    q.paramByName(u"BIMESTRE").setText(BimestreSemZero(g));
    q.open();
    // The header is already written by now. The exception leaves before the trailer and
    // FechaArquivo.
    if (q.isEmpty()) {
        // The run stops here; the header-only file is discarded with its row at status 2.
        MostraAviso(QStringLiteral("Por favor! Gere antes o ANEXO 13 do RREO no módulo DA101!"), 0);
        throw OperacaoAbortada();
    }
    for (q.first(); !q.eof(); q.next()) {
        g.NumeraLinha();
        const int codigo = q.fieldByName(u"CODIGO").asInteger();
        // Copies columns of the query's current row into fields of the same name, so it has to be
        // called while the row is still current.
        const auto valores = [&](Registro& r, std::initializer_list<const char*> colunas) {
            for (const char* coluna : colunas)
                r.set(QString::fromLatin1(coluna), ValorColuna(q, QString::fromLatin1(coluna)));
        };
        if (codigo <= 11) {
            Registro r(g.TipoDeRegistro(kLinha));
            r.set(QStringLiteral("LINHA"), StrZero(linhaDoCodigo(codigo), 2));
            valores(r, {"DOT_EXERCICIO_ANT", "ACUMULADA"});
            // The layout in force answers whether PERIODO is sent, so no year is tested here.
            if (r.tipo().campo(QStringLiteral("PERIODO")))
                valores(r, {"PERIODO"});
            g.GravaRegistro(r);
        } else if (codigo == 13 || codigo == 14 || codigo == 16 || codigo == 17) {
            // Group and item follow from the code alone: 13 and 14 are items 1 and 2 of group 10,
            // 16 and 17 are items 1 and 2 of group 11.
            Registro r(g.TipoDeRegistro(kContrato));
            r.set(QStringLiteral("GRUPO"), codigo <= 14 ? QStringLiteral("10") : QStringLiteral("11"))
                .set(QStringLiteral("ITEM"),
                     codigo == 13 || codigo == 16 ? QStringLiteral("1") : QStringLiteral("2"))
                .set(QStringLiteral("DESCRICAO"), q.fieldByName(u"DESCRICAO").asString());
            valores(r, {"DOT_EXERCICIO_ANT", "DOT_EXERCICIO_CORRENTE"});
            for (const char* ano : kAnos)
                valores(r, {ano});
            g.GravaRegistro(r);
        } else if (codigo == 19) {
            // LINHA is not set because the layout declares it as the constant 14.
            Registro r(g.TipoDeRegistro(kTotal));
            valores(r, {"DOT_EXERCICIO_ANT", "DOT_EXERCICIO_CORRENTE"});
            for (const char* ano : kAnos)
                valores(r, {ano});
            g.GravaRegistro(r);
        }
        // Any other code writes nothing and takes no line number.
    }
    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

} // namespace zuvera::texto
