#pragma once

#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"
#include "resolucao/demonstrativos.h"
#include "resolucao/layout_demonstrativo.h"

#include <QList>
#include <QStringList>

namespace zuvera::resolucao {

// The shape the menu's statements share: one statement built from the
// checked entity list, its rows read once into the fields the report shows,
// and one report laid out over them from its table (`layout::Relatorio`).
// A statement is its SQL, its fields and that table; `parametros`,
// `completa` and `monta` are there for what one of them does besides.
class DemonstrativoConsulta : public ModuloDemonstrativo {
public:
    dataset::Connection* _Conexao;
    QString _Exercicio;

    void Imprimir(const QString& AListaEmpresa) override;

    // Reads the rows as Imprimir would, without printing.
    void Abre(const QString& AListaEmpresa);
    const report::TableRowSource& linhas() const { return m_linhas; }
    // The statement for a list already checked: whole numbers joined by ","
    // or empty for every entity.
    virtual QString sql(const QString& lista) const = 0;

protected:
    DemonstrativoConsulta(const ContextoModulo& contexto, QStringList campos, layout::Relatorio desenho);

    // Binds the statement's parameters (dates, the exercise).
    virtual void parametros(dataset::Query& consulta) const { Q_UNUSED(consulta); }
    // Completes a row as read (fields the statement does not give are null);
    // false leaves it out.
    virtual bool completa(QVariantList& linha, const QList<int>& empresas) const;
    // The report of the table; a module adds what the table does not say.
    virtual void monta(report::Report& relatorio) const { layout::monta(relatorio, m_desenho); }

    int posicao(const QString& campo) const { return static_cast<int>(m_campos.indexOf(campo)); }
    const QList<layout::Coluna>& colunas() const { return m_desenho.colunas; }

private:
    QStringList m_campos;
    layout::Relatorio m_desenho;
    report::ReportService* m_relatorios;
    QString m_autor;
    report::TableRowSource m_linhas;
};

} // namespace zuvera::resolucao
