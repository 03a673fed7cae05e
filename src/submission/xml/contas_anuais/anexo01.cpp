#include "data/global_data.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include <QHash>

// Section anexo01: the exercise's revenue by economic source and the
// expense by group of nature, 24 amounts in a fixed order.
namespace zuvera::xml {

namespace {

// Revenue collected in the exercise per two-character code; every
// intra-budget code (beginning with 7 or 8) counts under "70" alone. Summed
// per code only, so that a code registered under two names keeps its whole
// amount.
const QString kReceitas = QStringLiteral(
    "SELECT CASE WHEN SUBSTRING(N2 FROM 1 FOR 1) IN ('7', '8') THEN '70' ELSE SUBSTRING(N2 FROM 1 FOR 2) END"
    " AS CODRE, SUM(ATUAL) AS ORCADO FROM RECEITA_NIVEL(:INICIO, :TERMINO) GROUP BY 1 ORDER BY 1");

// The appropriation per expense group, each budget line counted whether or
// not its group is registered.
const QString kDespesas =
    QStringLiteral("SELECT D.GRUPO, SUM(E.VADEM) AS ORCADO FROM DESPES E"
                   " INNER JOIN DESDIS D ON D.PK_DESDIS = E.FK_DESDIS GROUP BY 1 ORDER BY 1");

// Where each amount comes from: a revenue code, an expense group, or none
// (always zero). Deductions 92 and 99 are collected negative and written
// positive; the basic-education fund's 95 keeps its sign.
enum class Origem { Receita, Despesa, Zero };
struct ItemAnexo01 {
    const char16_t* elemento;
    Origem origem;
    const char16_t* codigo;
    int sinal;
};

constexpr ItemAnexo01 kItens[] = {
    {u"receitaTributaria", Origem::Receita, u"11", 1},
    {u"receitadeContribuicoes", Origem::Receita, u"12", 1},
    {u"receitaPatrimonial", Origem::Receita, u"13", 1},
    {u"receitaAgropecuaria", Origem::Receita, u"14", 1},
    {u"receitaIndustrial", Origem::Receita, u"15", 1},
    {u"receitadeServicos", Origem::Receita, u"16", 1},
    {u"transferenciasCorrentes", Origem::Receita, u"17", 1},
    {u"outrasReceitasCorrentes", Origem::Receita, u"19", 1},
    {u"receitasIntraorcamentarias", Origem::Receita, u"70", 1},
    {u"deducaoRestituicoes", Origem::Receita, u"92", -1},
    {u"deducaoTransferenciasFundeb", Origem::Receita, u"95", 1},
    {u"outrasDeducoes", Origem::Receita, u"99", -1},
    {u"despesaPessoalEncargosSociais", Origem::Despesa, u"1", 1},
    {u"despesaJurosEncargosDivida", Origem::Despesa, u"2", 1},
    {u"outrasDespesasCorrentes", Origem::Despesa, u"3", 1},
    {u"despesasIntraorcamentarias", Origem::Zero, nullptr, 1},
    {u"receitaOperacoesCredito", Origem::Receita, u"21", 1},
    {u"receitaAlienacaoBens", Origem::Receita, u"22", 1},
    {u"receitaAmortizacaoEmprestimos", Origem::Receita, u"23", 1},
    {u"transferenciasCapital", Origem::Receita, u"24", 1},
    {u"outrasReceitasCapital", Origem::Receita, u"29", 1},
    {u"despesaInvestimentos", Origem::Despesa, u"4", 1},
    {u"despesaInversoesFinanceiras", Origem::Despesa, u"5", 1},
    {u"despesaAmortizacaoDivida", Origem::Despesa, u"6", 1},
};

QHash<QString, double> totaisPorCodigo(data::TFDQuery& q, QStringView codigo) {
    QHash<QString, double> totais;
    for (q.first(); !q.eof(); q.next())
        totais[q.fieldByName(codigo).asString()] += q.fieldByName(u"ORCADO").asFloat();
    return totais;
}

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO01() {
    Qr.close();
    Qr.setSql(kReceitas);
    Qr.paramByName(u"INICIO").setDate(PrimeiroDia());
    Qr.paramByName(u"TERMINO").setDate(UltimoDia());
    Qr.open();
    const QHash<QString, double> receitas = totaisPorCodigo(Qr, u"CODRE");

    Qr.close();
    Qr.setSql(kDespesas);
    Qr.open();
    const QHash<QString, double> despesas = totaisPorCodigo(Qr, u"GRUPO");
    Qr.close();

    Abre(QStringLiteral("anexo01"));
    Abre(QStringLiteral("anexoDados01"));
    for (const ItemAnexo01& item : kItens) {
        double valor = 0;
        if (item.origem != Origem::Zero) {
            const QHash<QString, double>& totais = item.origem == Origem::Receita ? receitas : despesas;
            valor = totais.value(QString::fromUtf16(item.codigo)) * item.sinal;
        }
        Valor(QString::fromUtf16(item.elemento), ValorContas(valor));
    }
    Fecha();
    Fecha();
    FimSecao();
}

} // namespace zuvera::xml
