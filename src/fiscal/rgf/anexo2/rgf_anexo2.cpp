/*
 * Computes the annex for one period, from the checks to the stored and printed rows.
 * PREPARA_CALCULO fixes the period and the run, which the later steps read from m_periodo and
 * m_run; the line list is then laid out in m_linhas and filled in place. The order follows the
 * dependencies: ledger balances, debt totals, revenue with the ratios over those totals, and last
 * the section of other values with its own totals. Printing reads the stored table back, not
 * m_linhas.
 */
#include "fiscal/rgf/anexo2/rgf_anexo2.h"

#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/layout_years.h"
#include "fiscal/rgf/anexo2/saldos_razao.h"
#include "fiscal/rgf/linhas_rcl.h"
#include "fiscal/rgf/rgf_relatorio.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>

namespace zuvera::fiscal::rgf {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_02");
// The SP range is tied to the pattern tables of padroesSP: a later end year would reuse the 2023
// patterns, and an earlier start would have no table and throw.
const JanelaLayout kJanela{{Relatorio::RGF, 2}, 2019, 2025, {{QStringLiteral("SP"), 2019, 2025}}};

} // namespace

TDM_RGF_ANEXO2::TDM_RGF_ANEXO2(const dataset::ConnectionParams& Conn,
                               const dataset::ConnectionParams& ConnAnt, ParametrosPeriodo parametros,
                               AnnexContext contexto)
    : ModuloAnexo({Relatorio::RGF, 2}, Periodicidade::Nenhuma, Conn, std::move(parametros),
                  std::move(contexto))
    , m_conexaoAnt(ConnAnt)
    , m_linhas(TDmMontaAnexoRgf2::novasLinhas()) {}

TDM_RGF_ANEXO2::~TDM_RGF_ANEXO2() = default;

bool TDM_RGF_ANEXO2::CALCULA_ANEXO_RGF2(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        PREPARA_CALCULO();
        // Starts from new rows, so a second run on the same object does not add to those of the
        // first.
        m_linhas = TDmMontaAnexoRgf2::novasLinhas();
        TDmMontaAnexoRgf2::SetLinhasRelatorio(m_run, m_linhas);
        // Needs the line list already laid out, since it takes the codes to read from the rows.
        leRazao();
        preencheSecao(kDividaConsolidada);
        // Must come before the revenue step, whose ratios read the debt totals written here.
        TDmMontaAnexoRgf2::SetSomaLinhas(m_run, m_linhas, 1);
        const FonteRcl fonte{conexao(),    conexao().params(), m_conexaoAnt.params(),
                             m_run.layout, parametros().apaga, Ano(),
                             contexto()};
        const ValoresRcl rcl = CALCULA_RCL(fonte, m_periodo, m_codigoLinha, _temAnoAnterior);
        if (TDmMontaAnexoRgf2::regrasSP(m_run))
            PREENCHE_RCL_SP(rcl);
        else
            PREENCHE_RCL(rcl);
        preencheSecao(kOutrosValores);
        TDmMontaAnexoRgf2::SetSomaLinhas(m_run, m_linhas, 2);
        // Saving hands over the delete of this period together with the new rows, so a repeated
        // run replaces its rows instead of doubling them.
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

void TDM_RGF_ANEXO2::PREPARA_CALCULO() {
    // Everything that can refuse the run comes before any row is touched.
    m_periodo = PeriodoRgf::de(parametros());
    exigeCodigoLayout(parametros().layoutStn);
    // Filled by position, so the values have to follow the field order of Anexo2Run. It comes
    // before the window check because regrasSP decides from it.
    m_run = Anexo2Run{Ano(),
                      parametros().layoutStn,
                      UF(),
                      m_periodo.QUADRIMESTRE,
                      m_periodo.SEMESTRAL,
                      m_periodo.FILTRO_MES1,
                      m_periodo.FILTRO_MES2};
    // A state code other than SP's keeps the national rules.
    kJanela.exige(Ano(), TDmMontaAnexoRgf2::regrasSP(m_run) ? m_run.layout : QStringLiteral("S"), UF());

    // The test of the period comes first and short-circuits, so in the last period the previous
    // exercise's database is not tried at all.
    _temAnoAnterior = !m_periodo.ultimo() && alcancaAnterior(m_conexaoAnt);
    m_codigoLinha = linhaRcl(m_run.layout, UF(), Ano());
    PREENCHE_STN_SQL();
}

// Seeds the account list of the exercise for layout "S" from 2021 on. One row found for the
// exercise is enough to leave the table as it is.
void TDM_RGF_ANEXO2::PREENCHE_STN_SQL() {
    if (Ano() < 2021 || m_run.layout != u"S")
        return;
    const QString exercicio = QString::number(Ano());
    dataset::Query q(conexao());
    // Lists already in the table are never overwritten or completed.
    q.setSql(
        QStringLiteral("SELECT FIRST 1 ID FROM STN_SQL WHERE ANEXO = 'RGF02' AND EXERCICIO = :EXERCICIO"));
    q.paramByName(u"EXERCICIO").setText(exercicio);
    q.open();
    if (!q.isEmpty())
        return;

    // The whole list of the exercise or nothing: a list cut short would be
    // taken as seeded by the next run and never completed.
    int item = 0;
    // `item` is declared outside the block so that the message below can name the item being
    // filled; it is still 0 if the failure comes before the first one.
    try {
        dataset::TransactionGuard transacao(conexao());
        // New ids go on from the highest one: 40 gives 41 for the first insert, and an empty table
        // gives 1 because COALESCE turns the null into 0.
        q.setSql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) AS ID FROM STN_SQL"));
        q.open();
        int id = q.fieldByName(u"ID").asInteger();
        // A query apart from `q`, which is still being walked through while the rows are inserted.
        dataset::Query insere(conexao());
        insere.setSql(QStringLiteral("INSERT INTO STN_SQL (ID, ANEXO, EXERCICIO, ITEM, BALCO, TIPO) "
                                     "VALUES (:ID, 'RGF02', :EXERCICIO, :ITEM, :BALCO, 'S')"));
        for (const QString& codigo : TDmMontaAnexoRgf2::GetSTN_Codigo(Ano())) {
            const QString filtro = TDmMontaAnexoRgf2::GetSTN_Filtro(Ano(), codigo);
            // A blank filter would leave the WHERE below without a condition, so such an item gets
            // no accounts.
            if (filtro.trimmed().isEmpty())
                continue;
            item = codigo.toInt();
            // The filter is a constant of the rules.
            q.setSql(QStringLiteral("SELECT BALCO, TITCO, TIPO FROM CONPLA_OXB WHERE ") + filtro +
                     QStringLiteral(" ORDER BY TITCO, TIPO, BALCO"));
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                insere.paramByName(u"ID").setInteger(++id);
                insere.paramByName(u"EXERCICIO").setText(exercicio);
                insere.paramByName(u"ITEM").setInteger(item);
                insere.paramByName(u"BALCO").setText(q.fieldByName(u"BALCO").asString());
                insere.execSql();
            }
        }
        transacao.commit();
    } catch (const std::exception& e) {
        // The annex goes on without the lists; the user and the log are told.
        const QString texto = QStringLiteral("Não foi possível preencher as contas do Anexo 2 do RGF "
                                             "(STN_SQL) do exercício %1, item %2: %3")
                                  .arg(exercicio, StrZero(item, 4), textoErro(e));
        MostraAviso(texto);
        if (contexto().registraErro)
            contexto().registraErro(texto);
    }
}

// Collects the lines with a ledger filter; total lines are left out. m_saldos is assigned anew in
// each run and is empty when SaldosDoRazao gives up, for example on a statement text over its size
// limit.
void TDM_RGF_ANEXO2::leRazao() {
    QList<int> codigos;
    for (const AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql)
            codigos.append(row.codigo());
    m_saldos = SaldosDoRazao(conexao(), m_run, codigos);
}

void TDM_RGF_ANEXO2::preencheSecao(const QString& secao) {
    // The section's ledger lines from the pass, when it gave every one.
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
            consultadas.append(&row);
    // All or nothing for the section: if one code has no balance from the pass, every line of the
    // section goes through its own statement. A section without ledger lines passes the test and
    // has nothing to fill.
    const bool daPassagem = m_saldos && std::all_of(consultadas.begin(), consultadas.end(), [&](auto* row) {
                                return m_saldos->count(row->codigo()) != 0;
                            });
    if (!daPassagem) {
        preencheSaldosSecao(m_linhas, secao, conexao(), parametros().divisor,
                            [this](int codigo) { return TDmMontaAnexoRgf2::GetFiltro(m_run, codigo); });
        return;
    }
    const int divisor = parametros().divisor;
    for (AnnexRows::Row* row : consultadas) {
        const SaldosLinha& v = m_saldos->at(row->codigo());
        // Position 0 is the previous balance and 1 to 3 are the periods, the order of the columns
        // in ConsultaRazao.
        row->valores = {valorAnexo(v[0], divisor), valorAnexo(v[1], divisor), valorAnexo(v[2], divisor),
                        valorAnexo(v[3], divisor)};
    }
}

double TDM_RGF_ANEXO2::RETORNA_VALOR_LINHA(int codigo, int coluna) const {
    return valorLinha(m_linhas, codigo, coluna);
}

// Each ratio and limit reads back a revenue line, so that line has to be written first. From 2020
// on the deductions take code 27 and the net revenue 28, which moves the ratios and limits two
// codes down from their 2019 places.
void TDM_RGF_ANEXO2::PREENCHE_RCL(const ValoresRcl& v) {
    const double d = parametros().divisor;
    LinhasRcl linhas(m_linhas);
    if (Ano() == 2019) {
        linhas.escreve(26, [&](int c) { return v.RCL[c] / d; });
        linhas.escreve(27, [&](int c) { return linhas.percentual(1, 26, c); });
        linhas.escreve(28, [&](int c) { return linhas.percentual(25, 26, c); });
        linhas.escreve(29, [&](int c) { return linhas.valor(26, c) * 120 / 100; });
        linhas.escreve(30, [&](int c) { return linhas.valor(26, c) * 108 / 100; });
        return;
    }
    // Divided by the same divisor as the ledger rows; otherwise the ratios would compare amounts
    // in different units.
    linhas.escreve(26, [&](int c) { return v.RCL[c] / d; });
    linhas.escreve(27, [&](int c) { return v.DED[c] / d; });
    linhas.escreve(28, [&](int c) { return (v.RCL[c] - v.DED[c]) / d; });
    linhas.escreve(29, [&](int c) { return linhas.percentual(1, 28, c); });
    linhas.escreve(30, [&](int c) { return linhas.percentual(25, 28, c); });
    linhas.escreve(31, [&](int c) { return linhas.valor(28, c) * 120 / 100; });
    linhas.escreve(32, [&](int c) { return linhas.valor(28, c) * 108 / 100; });
}

void TDM_RGF_ANEXO2::PREENCHE_RCL_SP(const ValoresRcl& v) {
    const double d = parametros().divisor;
    LinhasRcl linhas(m_linhas);
    linhas.escreve(11, [&](int c) { return v.RCL[c] / d; });
    linhas.escreve(12, [&](int c) { return linhas.percentual(1, 11, c); });
    linhas.escreve(13, [&](int c) { return linhas.percentual(10, 11, c); });
    linhas.escreve(14, [&](int c) { return linhas.valor(11, c) * 120 / 100; });
}

// The three keys together identify a stored period, so half-year "1" and four-month period "1", or
// two layouts, do not delete each other. IMPRIMIR reuses these parameters, so its SELECT has to
// keep the same names.
AnnexStatement TDM_RGF_ANEXO2::apagaPeriodo() const {
    return {
        QStringLiteral("DELETE FROM ANEXO_RGF_02 WHERE QUADRIMESTRE = :QUADRIMESTRE AND LAYOUT_STN = :LAYOUT "
                       "AND SEMESTRAL = :SEMESTRAL"),
        {{QStringLiteral("QUADRIMESTRE"), m_periodo.QUADRIMESTRE},
         {QStringLiteral("LAYOUT"), m_run.layout},
         {QStringLiteral("SEMESTRAL"), m_periodo.SEMESTRAL}}};
}

report::Report TDM_RGF_ANEXO2::relatorio(report::RowSource& rows) {
    report::Report rel =
        relatorioPorPeriodo({{QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"),
                              QStringLiteral("DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA"),
                              QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")},
                             QStringLiteral("RGF - ANEXO 2 (LRF, art. 55, inciso I, alínea \"b\")")},
                            rows, m_periodo, Ano(), parametros().divisor);
    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    preparaNotas(rel, m_periodo.QUADRIMESTRE, AvisoNota::Atencao);
    return rel;
}

// Takes its keys from m_periodo and m_run, which PREPARA_CALCULO sets, so a calculation has to
// come first. With NAO_SALVA the new values are not in the table it reads.
void TDM_RGF_ANEXO2::IMPRIMIR() {
    auto q = linhasGravadas(
        {QStringLiteral(
             "SELECT * FROM ANEXO_RGF_02 WHERE QUADRIMESTRE = :QUADRIMESTRE AND LAYOUT_STN = :LAYOUT "
             "AND SEMESTRAL = :SEMESTRAL ORDER BY TIPO_RELATORIO, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4"),
         apagaPeriodo().params});
    report::TableRowSource linhas = linhasRelatorio(*q);
    report::Report rel = relatorio(linhas);
    imprime(rel);
}

} // namespace zuvera::fiscal::rgf
