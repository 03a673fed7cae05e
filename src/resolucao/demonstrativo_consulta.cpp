#include "resolucao/demonstrativo_consulta.h"

#include "platform/report/print_routine.h"

#include <stdexcept>

namespace zuvera::resolucao {

DemonstrativoConsulta::DemonstrativoConsulta(const ContextoModulo& contexto, QString nome, QStringList campos)
    : _Conexao(contexto._Conexao)
    , _Exercicio(contexto._Exercicio)
    , m_nome(std::move(nome))
    , m_campos(std::move(campos))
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
    m_linhas = report::TableRowSource(m_campos);
    dataset::Query consulta(*_Conexao);
    consulta.setSql(sql(lista));
    parametros(consulta);
    consulta.open();
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        QVariantList linha;
        for (const QString& campo : m_campos) {
            const dataset::Field* f = consulta.findField(campo);
            QVariant valor = f && !f->isNull() ? f->value() : QVariant();
            // Texts of fixed length (the statements' CASE lists) come padded with blanks.
            if (valor.typeId() == QMetaType::QString) {
                QString texto = valor.toString();
                while (texto.endsWith(QLatin1Char(' ')))
                    texto.chop(1);
                valor = texto;
            }
            linha.append(valor);
        }
        if (completa(linha, empresas))
            m_linhas.append(linha);
    }
    consulta.close();
}

void DemonstrativoConsulta::Imprimir(const QString& AListaEmpresa) {
    Abre(AListaEmpresa);
    if (!m_relatorios)
        throw std::logic_error("statement printed without a report service");
    report::Report relatorio;
    relatorio.name = m_nome;
    relatorio.rows = &m_linhas;
    monta(relatorio);
    report::ImprimeRelatorio(relatorio, *m_relatorios, m_autor);
}

namespace layout {

report::Font draft(double pontos, bool negrito) {
    // A printer's draft font at ten characters an inch: a fixed pitch on paper and PDF alike.
    return {QStringLiteral("Courier New"), pontos, negrito, false};
}

report::Font arial(double pontos, bool negrito) {
    return {QStringLiteral("Arial"), pontos, negrito, false};
}

QColor cinzaBotao() {
    return QColor(0xF0, 0xF0, 0xF0);
}

void pagina(report::Report& relatorio, double larguraMm, double alturaMm, report::Orientation orientacao) {
    relatorio.page.paperWidthMm = larguraMm;
    relatorio.page.paperHeightMm = alturaMm;
    relatorio.page.orientation = orientacao;
    relatorio.page.leftMm = relatorio.page.topMm = relatorio.page.rightMm = relatorio.page.bottomMm = 6.35;
}

report::Item titulo(const report::Report& relatorio, const QString& texto) {
    const double largura = relatorio.page.widthMm() - relatorio.page.leftMm - relatorio.page.rightMm;
    return report::label({0, 0, largura, 7}, texto).withFont(draft(12, true)).aligned(Qt::AlignCenter);
}

void legendas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura,
              const report::Font& fonte) {
    for (const Coluna& c : colunas) {
        banda.items.append(report::rectangle({c.x, y, c.largura, altura}).filled(cinzaBotao()));
        banda.items.append(report::label({c.x, y, c.largura, altura}, QString::fromUtf8(c.legenda))
                               .withFont(fonte)
                               .aligned(Qt::AlignCenter)
                               .wrapped());
    }
}

void campos(report::Band& banda, const QList<Coluna>& colunas, double altura, const report::Font& fonte) {
    for (const Coluna& c : colunas) {
        if (!c.campo || !*c.campo)
            continue;
        banda.items.append(
            report::field({c.x + 0.5, 0, c.largura - 1, altura}, QString::fromLatin1(c.campo), c.formato)
                .withFont(fonte)
                .aligned(c.alinhamento));
    }
}

void reguas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura) {
    for (const Coluna& c : colunas)
        banda.items.append(report::line(c.x, y, c.x, y + altura));
    if (!colunas.isEmpty()) {
        const double fim = colunas.last().x + colunas.last().largura;
        banda.items.append(report::line(fim, y, fim, y + altura));
    }
}

void fecho(report::Report& relatorio, const QList<Coluna>& colunas) {
    if (colunas.isEmpty())
        return;
    const double inicio = colunas.first().x;
    const double fim = colunas.last().x + colunas.last().largura;
    relatorio.summary.heightMm = 1;
    relatorio.summary.items.append(report::line(inicio, 0, fim, 0));
    relatorio.pageFooter.heightMm = 1;
    relatorio.pageFooter.items.append(report::line(inicio, 0, fim, 0));
}

} // namespace layout

} // namespace zuvera::resolucao
