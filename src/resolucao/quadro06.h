#pragma once

#include "platform/dataset/client_dataset.h"
#include "resolucao/demonstrativos.h"

#include <memory>
#include <QString>
#include <vector>

namespace zuvera::report {
struct Report;
}

// Quadro 06, the spending on the maintenance and development of education:
// the lines of RREO annex 8 as its module stores them (RREO_ANEXO08.XML),
// regrouped into four blocks, with four sums read from the budget tables.
namespace zuvera::resolucao {

class TDMQuadro06_073_2018 : public ModuloDemonstrativo {
public:
    explicit TDMQuadro06_073_2018(const ContextoModulo& contexto);
    ~TDMQuadro06_073_2018() override;

    // 0: the report is shown; any other value computes without showing it.
    int Tag = 0;

    dataset::ClientDataSet CdsXml;
    dataset::ClientDataSet CdsBlocoA;
    dataset::ClientDataSet CdsBlocoB; // the packet's fund lines, by SEQ
    dataset::ClientDataSet CdsBlocoC;
    dataset::ClientDataSet CdsBlocoD;
    double RESULTADO_TRANSFERENCIA_FUNDEB = 0;

    // Without the stored packet: the "AVISO" message, nothing computed. A
    // packet lacking a field it reads raises Erro naming the field.
    void Imprimir(const QString& AListaEmpresa = {}) override;
    // Blocks A, C and D with their fixed rows and zero amounts.
    void MONTA_BLOCOS();

    // The report over the blocks as they stand.
    std::unique_ptr<report::Report> Relatorio();
    // Puts the fund's result into block B's summary variable.
    void ppSummaryBand2BeforePrint(report::Report& rel) const;

private:
    void carregaPacote(dataset::DataSet& cds);
    void blocoA();
    void blocoB();
    void blocoC();
    void blocoD();
    double valorDaConsulta(const QString& sql, const QString& coluna);

    dataset::Connection& m_conexao;
    report::ReportService* m_relatorios;
    QString m_autor;
    double m_total = 0; // T: taxes and transfers, block A row 13
    std::vector<std::unique_ptr<report::RowSource>> m_pipes;
};

} // namespace zuvera::resolucao
