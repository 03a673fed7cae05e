/*
 * Sums ledger entries into the in-memory dataset CDSATIVO, then turns its rows into the anexo16
 * element. For each entry of the group table, GERA_ANEXO16 picks the rule of the exercise and
 * turns it into an SQL condition; CARREGA_SALDOS_CONTAS finds the accounts that meet it, and
 * ADICIONA_SALDO_CONTA appends one row of sums per account. The group number stored in N1 is the
 * link back from a row to the shape of its XML. Since a group without accounts still gets a row of
 * zeros, its element appears in either case.
 */
#include "data/global_data.h"
#include "data/zuvera_settings.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include <initializer_list>
#include <QRegularExpression>
#include <span>

// Section anexo16: twelve kinds of obligation, each with the opening balance
// and the exercise's movements of the ledger accounts that carry it, summed
// from the daily entries (CONDIA_OXB). The filters changed in 2024; the
// energy and sanitation suppliers are named by settings.
namespace zuvera::xml {

namespace {

// clang-format off
constexpr const char16_t* kOperacoesCredito[] = {
    u"222110101", u"222110198", u"222110298", u"222110302", u"222120100", u"222120201", u"222129902",
    u"222130101", u"222130198", u"222130298", u"222139902", u"222140101", u"222140198", u"222140298",
    u"222140302", u"222150101", u"222150198", u"222150298", u"222150302", u"222310101", u"222310102",
    u"222310198", u"222310300", u"222330100", u"222330200", u"222330300", u"222340100", u"222340200",
    u"222340300", u"222350000", u"222510101", u"222510102", u"222510201", u"222510202", u"222510301",
    u"222510302", u"222510401", u"222510402", u"222530100", u"222530200", u"222540100", u"222540200",
    u"222550000",
};

// Used in both periods for group 7: joined with the three accounts of the next list up to 2023,
// and alone from 2024.
constexpr const char16_t* kPrecatorios[] = {
    u"221210201", u"221210202", u"221210203", u"221310201", u"221310203", u"223110401",
    u"223110402", u"223110403", u"223110601", u"223110602", u"223110603",
};

// These three accounts change group: they count in group 7 up to 2023 and, being listed in
// kPrecatoriosTRT too, in group 8 from 2024.
constexpr const char16_t* kPrecatoriosTJAte2023[] = {u"221110301", u"221110302", u"221110303"};

// Applies from 2024 only; before that group 8 has no accounts and is written with zeros.
constexpr const char16_t* kPrecatoriosTRT[] = {
    u"221110300", u"221110301", u"221110302", u"221110303", u"221110311", u"221110312",
    u"221110313", u"221110400", u"221110401", u"221110402", u"221110403", u"221110411",
    u"221110412", u"221110413", u"221110500", u"221110700", u"221111500", u"221111700",
};
// clang-format on

constexpr const char16_t* kINSSAte2023[] = {u"221410100"};
constexpr const char16_t* kINSS[] = {u"221410100", u"221410200", u"221430101"};
// The same code stands in kINSS, so account 221410200 counts in group 2 up to 2023 and in group 1
// from 2024. The lists of the two periods can't be merged without moving its sums.
constexpr const char16_t* kFGTSAte2023[] = {u"221410200"};
constexpr const char16_t* kFGTS[] = {u"221410300"};
constexpr const char16_t* kPASEPAte2023[] = {u"221430200"};
constexpr const char16_t* kPASEP[] = {u"221430200", u"221430201", u"221431202"};
// Nothing is shared with the list from 2024, whereas the PASEP and Outras lists keep their earlier
// account and add others to it.
constexpr const char16_t* kPrevidenciaAte2023[] = {u"221420100"};
constexpr const char16_t* kPrevidencia[] = {u"221420201", u"221420202", u"221429900", u"221430101"};
constexpr const char16_t* kOutrasAte2023[] = {u"221459900"};
constexpr const char16_t* kOutras[] = {u"221419900", u"221439900", u"221449900", u"221459900"};

using Contas = std::span<const char16_t* const>;

// What selects a group's entries: accounts (one list or two joined), the
// accounts beginning with 224, none, or the suppliers' account with the
// supplier a setting names.
struct Filtro {
    // Only Lista reads contas and contas2. Energia and Saneamento take their account from
    // kContaFornecedores and differ just in the setting that names the supplier.
    enum Tipo { Lista, Contas224, Nenhuma, Energia, Saneamento };
    Tipo tipo = Nenhuma;
    Contas contas{};
    // Empty in most rules, in which case it adds nothing to the list. Group 7 up to 2023 is the
    // one that fills it.
    Contas contas2{};
};

// A writes lc, data and the amounts directly in the group's element, B wraps the same in an item
// with a description, and C writes the amounts alone.
enum class Forma { A, B, C };

struct GrupoA16 {
    // Has to be unique in kGrupos: it is stored with each row and is what the writing loop
    // compares to find the group again.
    const char16_t* n1;
    // Goes into the dataset row only; the XML takes its name from elemento, which can differ in
    // the case of its first letter.
    const char16_t* nome1;
    const char16_t* elemento;
    Forma forma;
    const char16_t* item;      // shape B's item element
    const char16_t* descricao; // shape B's fixed text
    // Applies to exercises up to and including 2023; the next field applies from 2024 on.
    Filtro ate2023;
    Filtro desde2024;
};

// clang-format off
const GrupoA16 kGrupos[] = {
    {u"1", u"ObrigacaoINSSA16", u"obrigacaoINSSA16", Forma::A, nullptr, nullptr,
     {Filtro::Lista, kINSSAte2023}, {Filtro::Lista, kINSS}},
    {u"2", u"ObrigacaoFGTSA16", u"obrigacaoFGTSA16", Forma::A, nullptr, nullptr,
     {Filtro::Lista, kFGTSAte2023}, {Filtro::Lista, kFGTS}},
    {u"3", u"ObrigacaoPASEPA16", u"obrigacaoPASEPA16", Forma::A, nullptr, nullptr,
     {Filtro::Lista, kPASEPAte2023}, {Filtro::Lista, kPASEP}},
    {u"4", u"ObrigacaoPrevidenciaA16", u"obrigacaoPrevidenciaA16", Forma::A, nullptr, nullptr,
     {Filtro::Lista, kPrevidenciaAte2023}, {Filtro::Lista, kPrevidencia}},
    {u"5", u"OutrasObrigacoesLegaisTributariasA16", u"outrasObrigacoesLegaisTributariasA16", Forma::B,
     u"outraObrigacaoLegalTributariaA16", u"Outras Obrigações Legais Tributárias",
     {Filtro::Contas224}, {Filtro::Contas224}},
    {u"6", u"OperacoesCreditosA16", u"operacoesCreditosA16", Forma::B,
     u"operacaoCreditoA16", u"Operações de Crédito",
     {Filtro::Lista, kOperacoesCredito}, {Filtro::Lista, kOperacoesCredito}},
    {u"7", u"precatoriosTJA16", u"precatoriosTJA16", Forma::C, nullptr, nullptr,
     {Filtro::Lista, kPrecatoriosTJAte2023, kPrecatorios}, {Filtro::Lista, kPrecatorios}},
    {u"8", u"precatoriosTRTA16", u"precatoriosTRTA16", Forma::C, nullptr, nullptr,
     {Filtro::Nenhuma}, {Filtro::Lista, kPrecatoriosTRT}},
    {u"9", u"rpvsA16", u"rpvsA16", Forma::C, nullptr, nullptr,
     {Filtro::Nenhuma}, {Filtro::Nenhuma}},
    {u"10", u"ObrigacaoEnergiaA16", u"obrigacaoEnergiaA16", Forma::A, nullptr, nullptr,
     {Filtro::Nenhuma}, {Filtro::Energia}},
    {u"11", u"ObrigacaoSaneamentoA16", u"obrigacaoSaneamentoA16", Forma::A, nullptr, nullptr,
     {Filtro::Nenhuma}, {Filtro::Saneamento}},
    {u"12", u"OutrasObrigacoesA16", u"outrasObrigacoesA16", Forma::B,
     u"outraObrigacaoA16", u"Outras Obrigações",
     {Filtro::Lista, kOutrasAte2023}, {Filtro::Lista, kOutras}},
};
// clang-format on

const QString kSemContas = QStringLiteral("(CONDIA_OXB.SEQUENCIA = -1)");
// Energy and sanitation share this account, so the account alone can't tell them apart; the
// supplier condition does.
const QString kContaFornecedores = QStringLiteral("223110101");
const QString kRegistro = QStringLiteral("Anexo 16 - Demonstrativo da Dívida Fundada");

QString s(const char16_t* texto) {
    return QString::fromUtf16(texto);
}

// Builds a condition such as (CONDIA_OXB.BALCO IN ('221410200', '221410300')). At least one list
// must hold an account, because an empty IN list is not valid in standard SQL. The codes are
// constants made of digits, so they need no escaping.
QString listaContas(std::initializer_list<Contas> listas) {
    QStringList contas;
    for (const Contas lista : listas)
        for (const char16_t* conta : lista)
            contas << u'\'' + s(conta) + u'\'';
    return QStringLiteral("(CONDIA_OXB.BALCO IN (") + contas.join(QStringLiteral(", ")) +
           QStringLiteral("))");
}

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO16() {
    // The dataset is a member, so it is closed and created anew to keep rows of an earlier run out
    // of this section.
    CDSATIVO.close();
    CDSATIVO.createDataSet({{QStringLiteral("BALCO"), dataset::FieldType::String, 21},
                            {QStringLiteral("NOME2"), dataset::FieldType::String, 60},
                            {QStringLiteral("N1"), dataset::FieldType::String, 13},
                            {QStringLiteral("NOME1"), dataset::FieldType::String, 60},
                            {QStringLiteral("INICIO"), dataset::FieldType::Float, 0, 0, true},
                            {QStringLiteral("CREDI"), dataset::FieldType::Decimal, 18, 4},
                            {QStringLiteral("DEBIT"), dataset::FieldType::Decimal, 18, 4},
                            {QStringLiteral("SALDO"), dataset::FieldType::Decimal, 18, 4},
                            {QStringLiteral("CANCELAMENTO"), dataset::FieldType::Decimal, 18, 4}});
    CDSATIVO.first();

    const bool desde2024 = vExercicio >= 2024;
    const ZuveraSettings ajustes = ZuveraSettings::load();
    // Rows are appended in table order, and the writing loop follows the rows, so this table also
    // fixes the order of the elements.
    for (const GrupoA16& grupo : kGrupos) {
        const Filtro& regra = desde2024 ? grupo.desde2024 : grupo.ate2023;
        FiltroContas filtro;
        switch (regra.tipo) {
        case Filtro::Lista:
            filtro.sql = listaContas({regra.contas, regra.contas2});
            break;
        case Filtro::Contas224:
            filtro.sql = QStringLiteral("(CONDIA_OXB.BALCO LIKE '224%')");
            break;
        case Filtro::Nenhuma:
            // Goes through the same queries as a real filter. When no entry matches,
            // CARREGA_SALDOS_CONTAS adds its row of zeros and the group is still written. Group 9
            // takes this path in both periods.
            filtro.sql = kSemContas;
            break;
        case Filtro::Energia:
        case Filtro::Saneamento: {
            const bool energia = regra.tipo == Filtro::Energia;
            const QString chave =
                energia ? QStringLiteral("FORN_IDENT_ENERGIA") : QStringLiteral("FORN_IDENT_SANEAMENTO");
            // Typed with or without its points, slash and hyphen; the
            // entries hold the digits alone.
            QString fornecedor =
                (energia ? ajustes.energySupplierId() : ajustes.sanitationSupplierId()).trimmed();
            // Turns 00.000.000/0000-00 into fourteen plain digits. Spaces inside the number are
            // not removed, so such a value fails the match below.
            fornecedor.remove(u'.').remove(u'/').remove(u'-');
            static const QRegularExpression cnpj(QStringLiteral("^[0-9]{14}$"));
            // The pattern alone would reject an empty value too; the separate test exists because
            // the message differs between a setting that is missing and one that is malformed.
            if (fornecedor.isEmpty() || !cnpj.match(fornecedor).hasMatch()) {
                // Without its supplier the group has no account; the log says
                // where to name it.
                ErroSecao(
                    kRegistro,
                    (fornecedor.isEmpty()
                         ? QStringLiteral(
                               " Informe o CNPJ do fornecedor em %1, seção [ContasAnuais] de zuvera.ini")
                         : QStringLiteral(" O CNPJ do fornecedor em %1, seção [ContasAnuais] de zuvera.ini, "
                                          "não tem 14 dígitos"))
                        .arg(chave));
                filtro.sql = kSemContas;
            } else {
                filtro.sql = QStringLiteral("(CONDIA_OXB.BALCO = '") + kContaFornecedores +
                             QStringLiteral("' AND CONDIA_OXB.FORN_IDENT = :FORN_IDENT)");
                // The supplier is kept beside the SQL text, since the condition is reused in
                // several queries and bindFiltro has to supply the value to each of them.
                filtro.parametros.insert(QStringLiteral("FORN_IDENT"), fornecedor);
            }
            break;
        }
        }
        CARREGA_SALDOS_CONTAS(filtro, s(grupo.n1), s(grupo.nome1));
    }

    Abre(QStringLiteral("anexo16"));
    Abre(QStringLiteral("anexoDados16"));
    // Reads whatever row CDSATIVO stands on, so it may only be called inside the loop over the
    // rows. The credits of the exercise fill two elements, valorAutorizacaoEmissao and
    // valorMovimentoEmissao.
    const auto valores = [this] {
        Valor(QStringLiteral("valorAutorizacaoEmissao"), ValorContas(CDSATIVO.fieldByName(u"CREDI")));
        Valor(QStringLiteral("valorSaldoExercicioAnterior"), ValorContas(CDSATIVO.fieldByName(u"INICIO")));
        Valor(QStringLiteral("valorMovimentoEmissao"), ValorContas(CDSATIVO.fieldByName(u"CREDI")));
        Valor(QStringLiteral("valorMovimentoPagamento"), ValorContas(CDSATIVO.fieldByName(u"DEBIT")));
        Valor(QStringLiteral("valorMovimentoCancelamento"),
              ValorContas(CDSATIVO.fieldByName(u"CANCELAMENTO")));
    };
    const auto lcData = [this] {
        Valor(QStringLiteral("lc"), QStringLiteral("000"));
        Valor(QStringLiteral("data"), QStringLiteral("2017-12-31"));
    };
    // There is one element per row, not per group: if group 1 found entries on two accounts,
    // obrigacaoINSSA16 is written twice. Appending left the cursor on the last row, hence the call
    // to first().
    for (CDSATIVO.first(); !CDSATIVO.eof(); CDSATIVO.next()) {
        const QString n1 = CDSATIVO.fieldByName(u"N1").asString();
        for (const GrupoA16& grupo : kGrupos) {
            if (n1 != s(grupo.n1))
                continue;
            Abre(s(grupo.elemento));
            switch (grupo.forma) {
            case Forma::A:
                lcData();
                valores();
                break;
            // item and descricao are null for the groups of the other shapes, so only this case
            // may use them.
            case Forma::B:
                Abre(s(grupo.item));
                Valor(QStringLiteral("descricao"), s(grupo.descricao));
                lcData();
                valores();
                Fecha(); // item
                break;
            case Forma::C:
                valores();
                break;
            }
            Fecha(); // the group's element
        }
    }
    Fecha(); // anexoDados16
    Fecha(); // anexo16
    FimSecao();
}

namespace {

// The query must already have its SQL, with filtro.sql in it, when this is called. Filters without
// parameters bind nothing, so callers needn't tell them apart.
void bindFiltro(data::TFDQuery& q, const FiltroContas& filtro) {
    for (auto p = filtro.parametros.cbegin(); p != filtro.parametros.cend(); ++p)
        q.paramByName(p.key()).setText(p.value());
}

} // namespace

void TdmXML_Contas_Anuais::CARREGA_SALDOS_CONTAS(const FiltroContas& filtro, const QString& n1,
                                                 const QString& nome1) {
    // Every account with an entry in the exercise, in account order, the
    // chart's row joined where it exists.
    data::TFDQuery contas(dm().Conexao);
    // Grouping gives one row per account however many entries it has. MAX is there because the
    // chart's column isn't in the GROUP BY; it yields null when the join found no row. The date
    // test includes the first day, so an account with nothing but an opening entry is listed too.
    contas.setSql(QStringLiteral("SELECT CONDIA_OXB.BALCO, MAX(CONPLA_OXB.BALCO) AS PLANO FROM CONDIA_OXB "
                                 "LEFT JOIN CONPLA_OXB ON CONPLA_OXB.BALCO = CONDIA_OXB.BALCO "
                                 "WHERE CONDIA_OXB.DATAE >= :INICIO AND ") +
                  filtro.sql + QStringLiteral(" GROUP BY CONDIA_OXB.BALCO ORDER BY CONDIA_OXB.BALCO"));
    contas.paramByName(u"INICIO").setDate(PrimeiroDia());
    bindFiltro(contas, filtro);
    contas.open();
    // The empty account code tells ADICIONA_SALDO_CONTA to add zeros without querying, which keeps
    // the group present in the XML.
    if (contas.isEmpty()) {
        ADICIONA_SALDO_CONTA(filtro, n1, nome1, QString());
        return;
    }
    for (contas.first(); !contas.eof(); contas.next()) {
        const QString balco = contas.fieldByName(u"BALCO").asString();
        // The problem is only reported; the account is summed and written like the others.
        if (contas.fieldByName(u"PLANO").isNull())
            Erro(kDocumentoContasAnuais, kRegistro,
                 QStringLiteral(" Conta %1 sem cadastro no plano de contas (CONPLA_OXB)").arg(balco),
                 QStringLiteral("CONPLA_OXB"), 0, 3);
        ADICIONA_SALDO_CONTA(filtro, n1, nome1, balco);
    }
}

void TdmXML_Contas_Anuais::ADICIONA_SALDO_CONTA(const FiltroContas& filtro, const QString& n1,
                                                const QString& nome1, const QString& balco) {
    // Each sum rounded to two decimals by the database; none counts 0.
    const auto soma = [&](const QString& expressao, const QString& condicao) -> double {
        // Only the row standing for a group without accounts gets here with an empty code.
        if (balco.isEmpty())
            return 0.0;
        data::TFDQuery q(dm().Conexao);
        // The filter is repeated beside the account because it can be narrower: on the suppliers'
        // account, BALCO alone would add up the entries of every supplier.
        q.setSql(QStringLiteral("SELECT ") + expressao +
                 QStringLiteral(" AS SOMA FROM CONDIA_OXB WHERE CONDIA_OXB.BALCO = :BALCO AND ") +
                 filtro.sql + QStringLiteral(" AND ") + condicao);
        q.paramByName(u"BALCO").setText(balco);
        q.paramByName(u"INICIO").setDate(PrimeiroDia());
        // The opening balance's condition has no :FIM, so the parameter is set only where the text
        // contains it.
        if (condicao.contains(u":FIM"))
            q.paramByName(u"FIM").setDate(UltimoDia());
        bindFiltro(q, filtro);
        q.open();
        return q.fieldByName(u"SOMA").asFloat();
    };
    const QString credito = QStringLiteral("COALESCE(CAST(SUM(CONDIA_OXB.CREDI) AS NUMERIC(14,2)), 0)");
    const QString debito = QStringLiteral("COALESCE(CAST(SUM(CONDIA_OXB.DEBIT) AS NUMERIC(14,2)), 0)");
    // The first day is excluded here because its entries form the opening balance; including it
    // would count them twice.
    const QString exercicio = QStringLiteral("CONDIA_OXB.DATAE > :INICIO AND CONDIA_OXB.DATAE <= :FIM");
    // Makes the comparisons numeric: as text, 9 would sort after 33. An entry with a null IE
    // satisfies none of them and stays out of the movements.
    const QString tipo = QStringLiteral("CAST(CONDIA_OXB.IE AS INTEGER)");

    // Credits less debits, each rounded first: credits of 1000.00 and debits of 200.00 on the
    // first day give 800.00. A balance on the debit side comes out negative.
    const double inicio =
        soma(credito + QStringLiteral(" - ") + debito, QStringLiteral("CONDIA_OXB.DATAE = :INICIO"));
    const double creditos =
        soma(credito, exercicio + QStringLiteral(" AND ") + tipo + QStringLiteral(" <= 33"));
    // Together with the next sum this splits the debits of types up to 33 without overlap: 300.00
    // of type 5 and 50.00 of type 10 give debitos 300.00 and cancelamentos 50.00.
    const double debitos = soma(debito, exercicio + QStringLiteral(" AND ") + tipo +
                                            QStringLiteral(" <= 33 AND ") + tipo + QStringLiteral(" <> 10"));
    const double cancelamentos =
        soma(debito, exercicio + QStringLiteral(" AND ") + tipo + QStringLiteral(" = 10"));

    CDSATIVO.append();
    CDSATIVO.fieldByName(u"BALCO").setValue(balco);
    CDSATIVO.fieldByName(u"N1").setValue(n1);
    CDSATIVO.fieldByName(u"NOME1").setValue(nome1);
    CDSATIVO.fieldByName(u"INICIO").setValue(inicio);
    CDSATIVO.fieldByName(u"CREDI").setValue(creditos);
    CDSATIVO.fieldByName(u"DEBIT").setValue(debitos);
    CDSATIVO.fieldByName(u"CANCELAMENTO").setValue(cancelamentos);
    CDSATIVO.fieldByName(u"SALDO").setValue(inicio + creditos - debitos);
    CDSATIVO.post();
}

} // namespace zuvera::xml
