/*
 * Runs a quadro's statement for a period and a set of entities, and hands the resulting rows to
 * the workbook and the printed report. Abre does the reading and Imprimir calls it first, so both
 * outputs show the same rows. The statement comes from consulta(), while the layout and the place
 * of the entity filter come from the description.
 */
#include "resolucao/quadro_licitacao.h"

#include "platform/dataset/query.h"
#include "resolucao/linhas_demonstrativo.h"

namespace zuvera::resolucao {

// The description is kept by reference, so it must outlive this object.
QuadroLicitacao::QuadroLicitacao(const ContextoModulo& contexto, const char* modulo,
                                 const DescricaoQuadro& descricao)
    : DemonstrativoPeriodo(contexto, modulo)
    , m_descricao(descricao) {}

void QuadroLicitacao::Abre(const QString& dataini, const QString& datafim, const QString& empresas) {
    QString texto = consulta();
    const QDate inicio = DataDoPeriodo(dataini);
    const QDate fim = DataDoPeriodo(datafim);
    // Only whole entity numbers reach the filter.
    const QString filtro = FiltroEmpresas(empresas);
    // The filter is added with "and", so consulta() must end inside its conditions and leave the
    // ordering to ordem.
    if (m_descricao.filtroNaConsulta)
        texto += QStringLiteral("\nand ") + filtro + m_descricao.ordem;
    m_sql = texto;
    dataset::Query SQL(m_conexao);
    SQL.setSql(m_sql);
    SQL.paramByName(u"DATAINI").setDate(inicio);
    SQL.paramByName(u"DATAFIM").setDate(fim);
    SQL.open();
    if (!m_descricao.filtroNaConsulta) {
        SQL.setFilter(filtro);
        SQL.setFiltered(true);
    }
    // Copied after the filter is set, since the query ends with this method.
    m_linhas = CopiaLinhas(SQL, m_descricao.campos);
}

void QuadroLicitacao::Imprimir(const QString& dataini, const QString& datafim, const QString& empresas) {
    Abre(dataini, datafim, empresas);
    Exporta(m_descricao.planilha, m_linhas, _Local, [&](report::Report& ppRel) {
        ppRel.name = QStringLiteral("ppRel");
        ppRel.rows = &m_linhas;
        MontaRelatorioQuadro(ppRel, m_descricao.quadro, NomeDoCliente(m_conexao), m_descricao.planilha.titulo,
                             m_descricao.linhas);
        ppRel.pageHeader.items = m_descricao.cabecalho + ppRel.pageHeader.items;
    });
}

} // namespace zuvera::resolucao
