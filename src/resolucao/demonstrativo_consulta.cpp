/*
 * Runs the common course of a statement: the entity list is checked, the derived class supplies
 * the SQL and its parameters, and the rows are copied into memory before the query is closed.
 * Printing always reads again and then lays the report over that copy.
 */
#include "resolucao/demonstrativo_consulta.h"

#include "platform/report/print_routine.h"
#include "resolucao/linhas_demonstrativo.h"

#include <stdexcept>

namespace zuvera::resolucao {

DemonstrativoConsulta::DemonstrativoConsulta(const ContextoModulo& contexto, QStringList campos,
                                             layout::Relatorio desenho)
    : _Conexao(contexto._Conexao)
    , _Exercicio(contexto._Exercicio)
    , m_campos(std::move(campos))
    , m_desenho(std::move(desenho))
    , m_relatorios(contexto.relatorios)
    , m_autor(contexto.autor) {}

bool DemonstrativoConsulta::completa(QVariantList& linha, const QList<int>& empresas) const {
    Q_UNUSED(linha);
    Q_UNUSED(empresas);
    return true;
}

void DemonstrativoConsulta::Abre(const QString& AListaEmpresa) {
    if (!_Conexao)
        throw std::logic_error("statement opened without a connection");
    const QString lista = ListaEmpresasValida(AListaEmpresa);
    QList<int> empresas;
    for (const QString& e : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        empresas.append(e.toInt());
    // Emptied before the query runs, so a statement that fails to open leaves no rows of an
    // earlier call behind.
    m_linhas = report::TableRowSource(m_campos);
    dataset::Query consulta(*_Conexao);
    consulta.setSql(sql(lista));
    parametros(consulta);
    consulta.open();
    m_linhas = CopiaLinhas(consulta, m_campos, {.ausenteNulo = true, .semBrancosFinais = true},
                           [&](QVariantList& linha) { return completa(linha, empresas); });
    consulta.close();
}

void DemonstrativoConsulta::Imprimir(const QString& AListaEmpresa) {
    Abre(AListaEmpresa);
    if (!m_relatorios)
        throw std::logic_error("statement printed without a report service");
    report::Report relatorio;
    relatorio.name = m_desenho.nome;
    // The report only points at the rows, which live in this object and outlast the printing.
    relatorio.rows = &m_linhas;
    monta(relatorio);
    report::ImprimeRelatorio(relatorio, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
