#pragma once

#include "resolucao/cabecalho_quadros.h"
#include "resolucao/periodo_demonstrativo.h"

#include <QList>
#include <QStringList>

// Quadros 11 to 13, the procurement statements: one statement over the
// period and the chosen entities, read once into rows that the workbook and
// the report (cabecalho_quadros.h) both show. A quadro is a table of data,
// `DescricaoQuadro`, and its statement.
namespace zuvera::resolucao {

struct DescricaoQuadro {
    QString quadro;                 // the first line of the heading, "QUADRO 11"
    QStringList campos;             // the fields of a row, as the statement names them
    const LayoutPlanilha& planilha; // its title heads the report too
    QList<QList<ColunaQuadro>> linhas;
    // The entity filter goes onto the rows read, or, followed by `ordem`,
    // into the statement after its conditions.
    bool filtroNaConsulta = false;
    QString ordem = {};
    QList<report::Item> cabecalho = {}; // page heading items drawn before the title block
};

class QuadroLicitacao : public DemonstrativoPeriodo {
public:
    virtual ~QuadroLicitacao() = default;

    QString _Local;

    // The period as "dd.MM.yyyy" and the entities as "1,3".
    void Imprimir(const QString& dataini, const QString& datafim, const QString& empresas);

    // The rows as the last Imprimir (or Abre) read them, filtered by entity.
    void Abre(const QString& dataini, const QString& datafim, const QString& empresas);
    report::TableRowSource& cds() { return m_linhas; }

protected:
    QuadroLicitacao(const ContextoModulo& contexto, const char* modulo, const DescricaoQuadro& descricao);

    // The statement before the entity filter, with :DATAINI and :DATAFIM.
    virtual QString consulta() = 0;
    // The statement the last Abre ran.
    const QString& sqlExecutado() const { return m_sql; }

private:
    const DescricaoQuadro& m_descricao;
    QString m_sql;
    report::TableRowSource m_linhas;
};

} // namespace zuvera::resolucao
