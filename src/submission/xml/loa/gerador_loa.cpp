/*
 * Fills the budget law document annex by annex from the exercise's database. GERA_LOA_XML passes
 * Corpo to the base class as the step that fills the root node, and Corpo runs the annexes in
 * turn. Annex 01 looks up totals by code through a table of setters, while annex 02 copies query
 * rows into two lists; the expense annexes 06 to 09 follow the same pattern with nested queries.
 * Qr is shared by all these steps, so each one must be done with its rows before the next prepares
 * it.
 */
#include "submission/xml/loa/gerador_loa.h"

#include "data/global_data.h"
#include "submission/xml/loa/consultas_loa.h"
#include "submission/xml/loa/xsd_loa.h"

#include <cstdlib>
#include <QDate>
#include <QHash>

namespace zuvera::xml {

// The extern declaration in the header gives this constant external linkage; without it a const
// here would be private to this file, and CadastrosAusentes could not log against it.
const DocumentoXml kDocumentoLOA{kLOA, u"LOA_XML"};

namespace {

using xsd_loa::TXMLAnexo01Tipo;

// Where each amount of annex 01 comes from, in the order the annex carries
// them: a two-character revenue code, a one-character expense group, or
// nothing (always 0).
enum class Origem { Receita, Despesa, Zero };
// One amount of the annex: the setter that receives it and the key under which its total is looked
// up.
struct ValorAnexo01 {
    // A pointer to a member function, so that one loop can call a different setter for each row.
    void (TXMLAnexo01Tipo::*escreve)(qint64);
    Origem origem;
    // Null for Origem::Zero, so it may be read only after the origin has been checked.
    const char16_t* codigo;
    int sinal; // the basic-education fund's deduction is estimated negative and written positive
};

// A code or group without a row here adds to no amount of the annex. With the sign of -1, a total
// of -5000 under "95" is written as 5000.
constexpr ValorAnexo01 kAnexo01[] = {
    {&TXMLAnexo01Tipo::setReceitaTributaria, Origem::Receita, u"11", 1},
    {&TXMLAnexo01Tipo::setReceitadeContribuicoes, Origem::Receita, u"12", 1},
    {&TXMLAnexo01Tipo::setReceitaPatrimonial, Origem::Receita, u"13", 1},
    {&TXMLAnexo01Tipo::setReceitaAgropecuaria, Origem::Receita, u"14", 1},
    {&TXMLAnexo01Tipo::setReceitaIndustrial, Origem::Receita, u"15", 1},
    {&TXMLAnexo01Tipo::setReceitadeServicos, Origem::Receita, u"16", 1},
    {&TXMLAnexo01Tipo::setTransferenciasCorrentes, Origem::Receita, u"17", 1},
    {&TXMLAnexo01Tipo::setOutrasReceitasCorrentes, Origem::Receita, u"19", 1},
    {&TXMLAnexo01Tipo::setDeducaoRestituicoes, Origem::Zero, nullptr, 1},
    {&TXMLAnexo01Tipo::setDeducaoTransferenciasFundeb, Origem::Receita, u"95", -1},
    {&TXMLAnexo01Tipo::setOutrasDeducoes, Origem::Zero, nullptr, 1},
    {&TXMLAnexo01Tipo::setDespesaPessoalEncargosSociais, Origem::Despesa, u"1", 1},
    {&TXMLAnexo01Tipo::setDespesaJurosEncargosDivida, Origem::Despesa, u"2", 1},
    {&TXMLAnexo01Tipo::setOutrasDespesasCorrentes, Origem::Despesa, u"3", 1},
    {&TXMLAnexo01Tipo::setReceitaOperacoesCredito, Origem::Receita, u"21", 1},
    {&TXMLAnexo01Tipo::setReceitaAlienacaoBens, Origem::Receita, u"22", 1},
    {&TXMLAnexo01Tipo::setReceitaAmortizacaoEmprestimos, Origem::Receita, u"23", 1},
    {&TXMLAnexo01Tipo::setTransferenciasCapital, Origem::Receita, u"24", 1},
    {&TXMLAnexo01Tipo::setOutrasReceitasCapital, Origem::Receita, u"25", 1},
    {&TXMLAnexo01Tipo::setReceitasIntraorcamentarias, Origem::Zero, nullptr, 1},
    {&TXMLAnexo01Tipo::setDespesaInvestimentos, Origem::Despesa, u"4", 1},
    {&TXMLAnexo01Tipo::setDespesaInversoesFinanceiras, Origem::Despesa, u"5", 1},
    {&TXMLAnexo01Tipo::setDespesaAmortizacaoDivida, Origem::Despesa, u"6", 1},
    {&TXMLAnexo01Tipo::setReservaContingencia, Origem::Despesa, u"9", 1},
};

// The amounts of a query's rows by their code (column `codigo`), as whole
// numbers; a code the query returns twice is summed.
QHash<QString, qint64> totaisPorCodigo(data::TFDQuery& q, QStringView codigo, QStringView valor) {
    // A code not yet in the hash starts from 0. Each row is turned into a whole number before it
    // is added, so rows of 100 and 50 under one code give 150.
    QHash<QString, qint64> totais;
    for (q.first(); !q.eof(); q.next())
        totais[q.fieldByName(codigo).asString()] += q.fieldByName(valor).asLargeInt();
    return totais;
}

} // namespace

// All six queries run on the connection of dm. Annex 06 has the six open at the same time, one per
// level, so none of them can be shared between levels there.
TdmXML_LOA::TdmXML_LOA(TDM& dm)
    : TGeradorXML(dm)
    , Qr(dm.Conexao)
    , Qr2(dm.Conexao)
    , Qr3(dm.Conexao)
    , Qr4(dm.Conexao)
    , Qr5(dm.Conexao)
    , Qr6(dm.Conexao) {}

// The cast in the lambda relies on the node class passed beside it: both must name the same
// TXMLRemessa.
QString TdmXML_LOA::GERA_LOA_XML() {
    return GeraDocumento(
        kDocumentoLOA, xmlbind::NodeClass::of<xsd_loa::TXMLRemessa>(),
        [this](xmlbind::TXMLNode& remessa) { Corpo(static_cast<xsd_loa::TXMLRemessa&>(remessa)); });
}

// Each annex is followed by one progress step, six in all; the register check has none of its own.
void TdmXML_LOA::Corpo(xsd_loa::TXMLRemessa& remessa) {
    Anexo01(remessa);
    Progresso(true, 0);
    Anexo02(remessa);
    Progresso(true, 0);
    // Called once for the annexes that follow, which all read the same allowances, so that a
    // missing register row is not logged again by each annex.
    CadastrosAusentes();
    Anexo06(remessa);
    Progresso(true, 0);
    Anexo07(remessa);
    Progresso(true, 0);
    Anexo08(remessa);
    Progresso(true, 0);
    Anexo09(remessa);
    Progresso(true, 0);
}

// Loads both totals into hashes first, then walks kAnexo01. Qr can serve both queries because the
// revenue rows are already copied when it is prepared again.
void TdmXML_LOA::Anexo01(xsd_loa::TXMLRemessa& remessa) {
    const int ano = int(AnoExercicio(_Exercicio));
    loa::prepara(Qr, loa::kReceitasAnexo01);
    // The period runs from 1 January to 31 December of the exercise; the expense statement below
    // takes no dates.
    Qr.paramByName(u"INICIO").setDate(QDate(ano, 1, 1));
    Qr.paramByName(u"TERMINO").setDate(QDate(ano, 12, 31));
    Qr.open();
    const QHash<QString, qint64> receitas = totaisPorCodigo(Qr, u"CODRE", u"ORCADO");

    loa::prepara(Qr, loa::kDespesasAnexo01);
    Qr.open();
    const QHash<QString, qint64> despesas = totaisPorCodigo(Qr, u"GRUPO", u"ORCADO");

    TXMLAnexo01Tipo& anexo = remessa.anexo01();
    for (const ValorAnexo01& v : kAnexo01) {
        // Stays 0 for Origem::Zero. For the other origins QHash::value returns 0 when the code has
        // no row, so each setter in the table is called in any case.
        qint64 valor = 0;
        if (v.origem == Origem::Receita)
            valor = receitas.value(QString::fromUtf16(v.codigo));
        else if (v.origem == Origem::Despesa)
            valor = despesas.value(QString::fromUtf16(v.codigo));
        (anexo.*v.escreve)(v.sinal * valor);
    }
}

// Writes one entry per row, in the code order of the statements. Expense totals keep their sign,
// unlike the revenue estimates below.
void TdmXML_LOA::Anexo02(xsd_loa::TXMLRemessa& remessa) {
    loa::prepara(Qr, loa::kDespesasAnexo02);
    Qr.open();
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        xsd_loa::IXMLDespesaA02Tipo& despesa = remessa.anexo02().despesasA02().Add();
        despesa.setCodigoDespesa(Qr.fieldByName(u"CATEC").asString());
        despesa.setValorDespesa(Qr.fieldByName(u"DOTAC").asLargeInt());
    }

    // Closes the expense rows, so this must stay after the loop that reads them.
    loa::prepara(Qr, loa::kReceitasAnexo02);
    Qr.open();
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        xsd_loa::IXMLReceitaA02Tipo& receita = remessa.anexo02().receitasA02().Add();
        receita.setCodigoReceita(Qr.fieldByName(u"CODRE").asString());
        // Deductions are estimated negative; the court takes every estimate as a positive amount.
        receita.setValorReceita(std::abs(Qr.fieldByName(u"TOTOR").asLargeInt()));
    }
}

} // namespace zuvera::xml
