/*
 * Computes annex 8 for one bimester, from the choice of the report at construction to the
 * replacement of the stored rows. A run sets up m_run, whose filter texts depend on the exercise,
 * the layout, the state and PARAMSTN, builds the rows in m_linhas, has TDmMontaAnexo8 fill them,
 * saves them and prints on request. The order is fixed, because both the rows and the rules read
 * m_run. The public helpers work on the same m_linhas and m_run through the functions of anexo8.
 */
#include "fiscal/rreo/anexo8/rreo_anexo8.h"

#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/linhas_derivadas.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

namespace zuvera::fiscal::rreo {

using namespace anexo8;

namespace {

// apagaPeriodo() spells the same table name inside its SQL, so the two change together.
const QString kTabela = QStringLiteral("ANEXO_RREO_08");

// The personnel elements the MDE lines leave out (inactive staff and the
// like), by element prefix; 3.1.90.92.59 only before 2023.
QStringList elementosInativos(int ano) {
    QStringList p = {QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03")};
    for (const char* d :
         {"09", "10", "12", "13", "15", "16", "18", "19", "23", "24", "28", "29", "30", "31", "36", "37"})
        p << QStringLiteral("3.1.90.91.") + QLatin1String(d);
    p << QStringLiteral("3.1.90.92.01") << QStringLiteral("3.1.90.92.03");
    if (ano < 2023)
        p << QStringLiteral("3.1.90.92.59");
    p << QStringLiteral("3.1.90.94.03") << QStringLiteral("3.1.90.94.04") << QStringLiteral("3.1.90.94.06")
      << QStringLiteral("3.1.90.94.13");
    return p;
}

QString termo(const QString& prefixo, const char* operador) {
    return QStringLiteral(" (COALESCE(D.CATEC_STN, D.CATEC) %1 '%2%')").arg(QLatin1String(operador), prefixo);
}

// A category must miss every prefix to stay in, hence the AND between the terms. The text starts
// with a condition and not with AND, so the statement has to supply the connective; excetoGO()
// puts AND before each of its terms instead.
QString exceto(int ano) {
    QStringList termos;
    for (const QString& p : elementosInativos(ano))
        termos << termo(p, "NOT LIKE");
    QString texto = termos.join(QStringLiteral(" AND")) + u' ';
    if (ano >= 2025)
        for (const char* p : {"3.1.91.13.10", "3.1.91.13.12", "3.1.91.13.21", "3.1.91.13.23"})
            texto +=
                QStringLiteral(" AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '%1%') ").arg(QLatin1String(p));
    return texto;
}

// The terms are joined by OR with no outer brackets, so a statement that combines this text with
// an AND must bracket it, since AND binds tighter.
QString inativos(int ano) {
    QStringList termos;
    for (const QString& p : elementosInativos(ano))
        termos << termo(p, "LIKE");
    return termos.join(QStringLiteral(" OR")) + u' ';
}

QString excetoGO(bool segundo) {
    QStringList p = {"3.1.71",       "3.1.90.01",    "3.1.90.03",    "3.1.90.91",   "3.1.90.92.01",
                     "3.1.90.92.03", "3.1.90.92.59", "3.1.90.94.03", "3.1.90.94.13"};
    if (segundo)
        p << QStringLiteral("3.2.71") << QStringLiteral("3.3.71");
    p << QStringLiteral("3._.__.30.07") << QStringLiteral("3._.__.01") << QStringLiteral("3._.__.03")
      << QStringLiteral("3._.__.34.01") << QStringLiteral("3._.__.34.02");
    if (segundo)
        p << QStringLiteral("4.4.71") << QStringLiteral("4.5.71") << QStringLiteral("4.6.71");
    QString texto;
    for (const QString& prefixo : p)
        texto += QStringLiteral("AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '%1%') ").arg(prefixo);
    return texto;
}

QStringList secoesAte2020() {
    return {RECEITA_IMPOSTOS, RECEITA_FINANCIAMENTO, RECEITA_FUNDEB, DESPESA_FUNDEB, DEDUCAO_FUNDEB,
            INDICADOR_FUNDEB, CONTROLE_RECURSOS,     TIPICAS_MDE,    DEDUCAO_LIMITE, FINANCIAMENTO_ENSINO,
            RESTOS,           DISP_FINANCEIRA};
}

QStringList secoes2021() {
    return {RECEITA_IMPOSTOS,     RECEITA_FUNDEB,        RECURSOS_RECEBIDOS,
            DESPESA_REC_FUNDEB,   DESPESA_FUNDEB,        INDICADOR_FUNDEB_212,
            INDICADOR_FUNDEB_212, // line 54 on its own
            DESPESA_EDUCACAO,     INDICADOR_FUNDEB_25,   TIPICAS_MDE,
            DESPESA_LIMITE,       LIMITE_CONSTITUCIONAL, RESTOS,
            RECEITA_ADICIONAIS,   DESPESAS_RECEITAS,     TOTAL_GERAL,
            DISPONIBILIDADE};
}

} // namespace

TDM_RREO_ANEXO8::TDM_RREO_ANEXO8(const dataset::ConnectionParams& Conn, ParametrosPeriodo parametros,
                                 Digitados digitados, AnnexContext contexto, const CatalogoAnexo8* catalogo)
    : TDM_RREO_ANEXO8(ConexaoAnexo(Conn), std::move(parametros), digitados, std::move(contexto), catalogo) {}

TDM_RREO_ANEXO8::TDM_RREO_ANEXO8(dataset::Connection& Conn, ParametrosPeriodo parametros, Digitados digitados,
                                 AnnexContext contexto, const CatalogoAnexo8* catalogo)
    : TDM_RREO_ANEXO8(ConexaoAnexo(Conn), std::move(parametros), digitados, std::move(contexto), catalogo) {}

// Both public constructors end here. By the time the body runs, parametros has been moved into the
// base, so the body reads the exercise, layout and state through the accessors; digitados was
// copied and can still be read.
TDM_RREO_ANEXO8::TDM_RREO_ANEXO8(ConexaoAnexo conexao, ParametrosPeriodo parametros, Digitados digitados,
                                 AnnexContext contexto, const CatalogoAnexo8* catalogo)
    : ModuloAnexo({Relatorio::RREO, 8}, Periodicidade::Bimestral, std::move(conexao), std::move(parametros),
                  std::move(contexto))
    , m_digitados(digitados)
    , m_catalogo(catalogo)
    , m_linhas(TDmMontaAnexo8::novasLinhas()) {
    // The early-childhood share of the VAAT complement is the law's 50 %
    // until the exercise asks for it.
    VALOR_LINHA16_PERC = Ano() < 2024 ? 50.0 : digitados.linha16PerComplemento;
    const QString& layout = LAYOUT_STN();
    // Layout S goes by exercise: up to 2020, 2021 to 2022, and from 2023. Layout N gets the 2023
    // report only for GO and only from 2023; any other N case keeps the report before 2021, so PI
    // in 2024 still binds Ate2020.
    if ((layout == u"S" || (layout == u"N" && UF() == u"GO")) && Ano() > 2022)
        CARREGA_CONEXAO_2023();
    else if (layout != u"S" || Ano() <= 2020)
        CARREGA_CONEXAO();
    else
        CARREGA_CONEXAO_2021();
}

TDM_RREO_ANEXO8::~TDM_RREO_ANEXO8() = default;

void TDM_RREO_ANEXO8::CARREGA_CONEXAO() {
    m_relatorio = GeracaoAnexo8::Ate2020;
    m_secoesRelatorio = secoesAte2020();
}

void TDM_RREO_ANEXO8::CARREGA_CONEXAO_2021() {
    m_relatorio = GeracaoAnexo8::Desde2021;
    m_secoesRelatorio = secoes2021();
}

void TDM_RREO_ANEXO8::CARREGA_CONEXAO_2023() {
    m_relatorio = GeracaoAnexo8::Desde2023;
    // The position is looked up, so sections can be added before TIPICAS_MDE: it is at index 9 now
    // and the new section gets 10. If TIPICAS_MDE were taken out of the list, indexOf() would give
    // -1 and the section would land at the front.
    QStringList secoes = secoes2021();
    secoes.insert(secoes.indexOf(TIPICAS_MDE) + 1, TIPICAS_MDE_FUNDEB);
    m_secoesRelatorio = secoes;
}

// The key is the bimester and the layout together, so the same bimester's rows of another layout
// stay. Nothing runs here; the statement is handed to salva() along with the new rows.
AnnexStatement TDM_RREO_ANEXO8::apagaPeriodo(const QString& bimestre, const QString& layout) {
    return {QStringLiteral("DELETE FROM ANEXO_RREO_08 WHERE BIMESTRE = :BIMESTRE AND LAYOUT_STN = :LAYOUT"),
            {{QStringLiteral("BIMESTRE"), bimestre}, {QStringLiteral("LAYOUT"), layout}}};
}

// A return inside the lambda ends only the lambda; the result of the method is what executa()
// reports.
bool TDM_RREO_ANEXO8::CALCULA_ANEXO8(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        // The stored rows are keyed by a one-letter layout code.
        if (LAYOUT_STN().size() != 1) {
            bloqueia(
                QStringLiteral("O layout \"%1\" não é válido para o Anexo 8 do RREO: o código tem uma letra.")
                    .arg(LAYOUT_STN()));
            return;
        }
        // Each run begins with a new set-up, so no filter text of an earlier run survives.
        // exigeLayout() reads that set-up and comes before the transaction guard is made.
        PREPARA_CALCULO();
        TDmMontaAnexo8::exigeLayout(m_run);
        // The rules' reads, the delete and the new rows are one transaction,
        // so a failed or refused run keeps the bimester's old rows.
        dataset::TransactionGuard transacao(conexao());
        MONTA_LINHAS();
        switch (TDmMontaAnexo8::geracao(m_run.ano, m_run.layout, m_run.uf)) {
        case GeracaoAnexo8::Desde2023:
            TDmMontaAnexo8::CALCULA_SECOES_2023(m_run, m_linhas);
            break;
        case GeracaoAnexo8::Desde2021:
            TDmMontaAnexo8::CALCULA_SECOES_2021(m_run, m_linhas);
            break;
        case GeracaoAnexo8::Ate2020:
            TDmMontaAnexo8::CALCULA_SECOES(m_run, m_linhas);
            break;
        }
        // Leaving here destroys the guard without a commit and skips the printing as well,
        // whatever COM_IMPRESSAO says. The computed rows stay in m_linhas, where cdsGeral() gives
        // them out.
        if (NAO_SALVA)
            return; // nothing written, nothing deleted
        salva(apagaPeriodo(BIMESTRE(), LAYOUT_STN()), kTabela, m_linhas);
        transacao.commit();
        // The reports read the stored rows and not m_linhas, so printing has to follow the save.
        if (COM_IMPRESSAO) {
            if (m_relatorio == GeracaoAnexo8::Desde2023)
                IMPRIMIR_2023();
            else if (m_relatorio == GeracaoAnexo8::Desde2021)
                IMPRIMIR_2021();
            else
                IMPRIMIR();
        }
    });
}

// The run's set-up: parameters and filter texts for the rules. It deletes
// nothing; the old rows go only with the save.
void TDM_RREO_ANEXO8::PREPARA_CALCULO() {
    // Filled in a local and assigned to m_run only at the end, so if the PARAMSTN query throws,
    // the earlier set-up stays whole. The run keeps plain pointers to the connection and the
    // catalogue, which must outlive it.
    Anexo8Run r;
    r.ano = Ano();
    r.layout = LAYOUT_STN();
    r.uf = UF();
    r.bimestre = BIMESTRE();
    r.dataIni = parametros().dataIni;
    r.dataFim = parametros().dataFim;
    r.divisor = parametros().divisor;
    r.depuradorAtivo = contexto().depuradorAtivo;
    r.digitados = m_digitados;
    r.VALOR_LINHA16_PERC = VALOR_LINHA16_PERC;
    r.catalogo = m_catalogo;
    r.conexao = &conexao();

    const bool sexto = r.bimestre == u"6";
    // A commitment without type is not of kind RD: it counts, as in every
    // other annex.
    r.COM_DESPESA_PESSOAL = QStringLiteral("AND COALESCE(Y.TPEM, '') <> 'RD' AND COALESCE(Y.PKEMPA, 0) NOT "
                                           "IN (SELECT A.PKEMP FROM DESPES A WHERE A.TPEM = "
                                           "'RD') ");
    r.EXCETO_CATEC = exceto(r.ano);
    r.EXCETO_CATEC_GO = excetoGO(false);
    r.EXCETO_CATEC_GO_2 = excetoGO(true);
    r.FILTRO_FUNDEB_GO =
        QStringLiteral("(D.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE NOME LIKE '%FUNDEB%')) ");
    r.INATIVOS_CATEC = inativos(r.ano);
    // GO's state layout takes the unprocessed commitments and the committed
    // amounts in every bimester.
    r.SQL_RPNAOPROCESSADO =
        sexto || r.estadualGO()
            ? QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                             "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ")
            : QString();
    // The paid part cancels out in the text above: 100 committed, 60 liquidated and 45 paid give
    // (100 - 45) - (60 - 45) = 40. Whether that text is empty also tells the section code if the
    // statements have an NPROCESSADA column, so it must not be filled with anything else.
    r.VALOR_A_PEGAR = sexto || r.estadualGO() ? DEMP : DLIQ;

    dataset::Query q(conexao());
    q.setSql(QStringLiteral("select tipo_conta from PARAMSTN"));
    q.open();
    // An S selects the accounts by D.TIPO; any other value, or an empty PARAMSTN, selects them by
    // D.FONTE_STN. Each way has its own join text, so the join and both filters are set in the
    // same branch.
    if (!q.isEmpty() && q.fieldByName(u"TIPO_CONTA").asString() == u"S") {
        r.FILTRO_TIPO_CONTA_FU = QStringLiteral(" D.TIPO IN ('FU', 'FA') ");
        r.FILTRO_TIPO_CONTA_QE = QStringLiteral(" (D.TIPO IN ('QE')) ");
        r.FILTRO_INNER_TIPOCONTA = kJuncaoContaPorTipo;
    } else {
        r.FILTRO_INNER_TIPOCONTA = kJuncaoContaPorDetalhe;
        // A pattern such as '_.540%' takes one character, a point and the code, so 1.540 and 2.540
        // both match. The outer bracket opened at the start of FILTRO_TIPO_CONTA_FU is closed only
        // by the last piece appended, so each variant of that piece must carry the closing
        // bracket.
        if (r.ano >= 2022) {
            r.FILTRO_TIPO_CONTA_QE = QStringLiteral("(D.FONTE_STN LIKE '_.550%')");
            r.FILTRO_TIPO_CONTA_FU =
                QStringLiteral(
                    " ((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN LIKE "
                    "'_.542%')") +
                (r.ano >= 2023 ? QStringLiteral(" OR (D.FONTE_STN LIKE '_.543%')) ") : QStringLiteral(") "));
        } else {
            // For exercises up to 2021 the FUNDEB filter starts with six sources, 112 to 117;
            // layout S brings them to nine, the other layouts only close the bracket.
            r.FILTRO_TIPO_CONTA_QE = QStringLiteral("(D.FONTE_STN LIKE '_.120%')");
            r.FILTRO_TIPO_CONTA_FU = QStringLiteral(
                " ((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') "
                " OR "
                "(D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%')");
            // The national layout also counts the FUNDEB complements and the
            // other FUNDEB sources.
            r.FILTRO_TIPO_CONTA_FU += r.layout == u"S" ? QStringLiteral("  OR (D.FONTE_STN LIKE '_.118%') OR "
                                                                        "(D.FONTE_STN LIKE '_.119%') OR "
                                                                        "(D.FONTE_STN LIKE '_.129%')) ")
                                                       : QStringLiteral(") ");
        }
    }
    m_run = r;
}

void TDM_RREO_ANEXO8::MONTA_LINHAS() {
    TDmMontaAnexo8::MONTA_LINHAS(m_run, m_linhas);
}

void TDM_RREO_ANEXO8::INSERE_LINHAS(int NIVEL1, int NIVEL2, int NIVEL3, int CODIGO, const QString& DESCRICAO,
                                    const QString& FILTRO, const QString& TIPO_IMPRESSAO) {
    // TIPO_RELATORIO is a public field that the caller sets beforehand: the row goes into whatever
    // section it names at this moment.
    m_linhas.append({{QStringLiteral("BIMESTRE"), BIMESTRE()},
                     {QStringLiteral("NIVEL_1"), NIVEL1},
                     {QStringLiteral("NIVEL_2"), NIVEL2},
                     {QStringLiteral("NIVEL_3"), NIVEL3},
                     {QStringLiteral("CODIGO"), CODIGO},
                     {QStringLiteral("DESCRICAO"), DESCRICAO},
                     {QStringLiteral("FILTRO"), FILTRO},
                     {QStringLiteral("TIPO_RELATORIO"), TIPO_RELATORIO},
                     {QStringLiteral("LAYOUT_STN"), LAYOUT_STN()},
                     {QStringLiteral("TIPO_IMPRESSAO"), TIPO_IMPRESSAO}});
}

double TDM_RREO_ANEXO8::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    // The qualifier is needed here and in the methods below: inside the class the bare name finds
    // the member, which hides the free function of the same name.
    return anexo8::RETORNA_VALOR_LINHA(m_linhas, codigo, coluna);
}

void TDM_RREO_ANEXO8::FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    anexo8::FAZ_SOMA(m_linhas, CODIGO_SOMA, CODIGO_SQL);
}

void TDM_RREO_ANEXO8::FAZ_SOMA_DESPESA(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    anexo8::FAZ_SOMA_DESPESA(m_linhas, CODIGO_SOMA, CODIGO_SQL);
}

void TDM_RREO_ANEXO8::FAZ_SOMA_DISPONIBILIDADE(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    anexo8::FAZ_SOMA_DISPONIBILIDADE(m_linhas, CODIGO_SOMA, CODIGO_SQL);
}

void TDM_RREO_ANEXO8::LINHAS_ESPECIAIS_ATE_2020(int passo) {
    anexo8::LINHAS_ESPECIAIS_ATE_2020(m_linhas, m_run, passo);
}

void TDM_RREO_ANEXO8::LINHAS_ESPECIAIS_2021(int passo) {
    anexo8::LINHAS_ESPECIAIS_2021(m_linhas, m_run, passo);
}

void TDM_RREO_ANEXO8::LINHAS_ESPECIAIS_2023(int passo) {
    anexo8::LINHAS_ESPECIAIS_2023(m_linhas, m_run, passo);
}

// Created on the first call and kept, so later calls return the same object with the connection
// and bimester it was made with.
DesdobramentoAnexo8& TDM_RREO_ANEXO8::desdobramento() {
    // The bimester was validated with the parameters, so it names a real column.
    if (!m_desdobramento)
        m_desdobramento =
            std::make_unique<DesdobramentoAnexo8>(conexao(), Ano(), parametros().numeroPeriodo(), contexto());
    return *m_desdobramento;
}

// The set-up replaces m_run on each call, also for an unknown kind. dataFim is the caller's own
// date and may differ from the period's end in m_run. Only the expense statement reads the run.
AnnexStatement TDM_RREO_ANEXO8::RETORNA_ENSINO(int linha, const QDate& dataFim, const QString& tipo) {
    PREPARA_CALCULO();
    if (tipo == u"D")
        return TDmMontaAnexo8::retornaEnsinoFiltro(m_run, linha, dataFim);
    if (tipo == u"R")
        return TDmMontaAnexo8::retornaEnsinoFiltroCotaParte(linha, dataFim);
    return {};
}

} // namespace zuvera::fiscal::rreo
