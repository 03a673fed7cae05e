/*
 * Turns the period and entity list of a dialog into checked values and SQL conditions, reads
 * heading data from CADCLI, and runs the outputs a statement asks for. Bad input raises an error
 * before any SQL is built from it. A derived statement sets the two output flags, then calls
 * Exporta with its rows and a function that lays out the report.
 */
#include "resolucao/periodo_demonstrativo.h"

#include "data/erros.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"

#include <stdexcept>

namespace zuvera::resolucao {

QDate DataDoPeriodo(const QString& texto) {
    // The calendar is checked as well as the pattern: "31.02.2024" is refused.
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!data.isValid())
        throw Erro(QStringLiteral("Especifique o Período!"));
    return data;
}

QString ListaEmpresasObrigatoria(const QString& empresas) {
    const QString lista = ListaEmpresasValida(empresas);
    if (lista.isEmpty())
        throw Erro(QStringLiteral("Selecione a(s) Entidade(s) para geração do demostrativo!"));
    return lista;
}

QString FiltroEmpresas(const QString& empresas) {
    // For "1,3" the replacement gives "1) OR (EMPRESA=3", and the outer pieces close both ends.
    // The outer parentheses keep the ORs together when other conditions are added with AND.
    return QStringLiteral("( (EMPRESA=") +
           ListaEmpresasObrigatoria(empresas).replace(QLatin1Char(','), QStringLiteral(") OR (EMPRESA=")) +
           QStringLiteral(") )");
}

QString CampoDoCliente(dataset::Connection& conexao, const QString& campo) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("select %1 from CADCLI").arg(campo));
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(campo).asString();
}

QString NomeDoCliente(dataset::Connection& conexao) {
    return CampoDoCliente(conexao, QStringLiteral("CLNT1"));
}

DemonstrativoPeriodo::DemonstrativoPeriodo(const ContextoModulo& contexto, const char* modulo)
    : m_conexao(ConexaoDoModulo(contexto))
    , m_relatorios(contexto.relatorios)
    , m_autor(contexto.autor)
    , m_modulo(modulo) {}

void DemonstrativoPeriodo::Exporta(const LayoutPlanilha& planilha, report::RowSource& linhas,
                                   const QString& pasta,
                                   const std::function<void(report::Report&)>& monta) const {
    // A failed workbook skips the report too.
    if (_Excel && !ExportaPlanilha(planilha, linhas, pasta, m_autor))
        return;
    if (!_PDF)
        return;
    if (!m_relatorios)
        throw std::logic_error(std::string(m_modulo) + " printed without a report service");
    report::Report relatorio;
    monta(relatorio);
    report::ImprimeRelatorio(relatorio, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
