#pragma once

#include "data/global_data.h"
#include "resolucao/demonstrativos.h"

#include <array>

namespace zuvera::resolucao {

// Quadro 05: the additional credits. Block A lists the decrees that opened
// supplementary credits, block B the laws and decrees of special and
// extraordinary credits, each with its amounts by source of funds; block C
// follows the allowance from the initial budget to the final one.
//
// The annual-accounts writer opens the three client datasets itself on the
// statements below, so their names, fields, statements and row order are
// kept as they are.
class TdmQuadro5 : public ModuloDemonstrativo {
public:
    // On the context's connection, else on DM->Conexao.
    explicit TdmQuadro5(const ContextoModulo& contexto);
    TdmQuadro5(const TdmQuadro5&) = delete;
    TdmQuadro5& operator=(const TdmQuadro5&) = delete;

    // Every entity: the list is not used.
    void Imprimir(const QString& AListaEmpresa = {}) override;

    // Block C's seven amounts from its statement's rows, by their labels.
    void ppTitleBand3BeforePrint();

    static const QString kSqlQuadro5A;
    static const QString kSqlQuadro5B;
    static const QString kSqlQuadro5C;

    // Block C's labels and what each one shows: (1), (2), its three parts,
    // (3) and (4) = (1) + (2) + (3), the annulments being negative.
    static const std::array<QString, 7> descItem;
    std::array<double, 7> varItem{};

    dataset::Connection* const _Conexao;

    CadeiaDados Quadro5A;
    CadeiaDados Quadro5B;
    CadeiaDados Quadro5C;

    data::TFDQuery& sqlQuadro5A = Quadro5A.sql;
    data::TClientDataSet& cdsQuadro5A = Quadro5A.cds;
    data::TFDQuery& sqlQuadro5B = Quadro5B.sql;
    data::TClientDataSet& cdsQuadro5B = Quadro5B.cds;
    data::TFDQuery& sqlQuadro5C = Quadro5C.sql;
    data::TClientDataSet& cdsQuadro5C = Quadro5C.cds;

    // The headings as the last Imprimir set them.
    QString nomeEnt = QStringLiteral("ENTIDADE");
    // Block A's title, to which Imprimir adds the budget law's number.
    static const QString kTituloA;
    QString tituloA = kTituloA;

private:
    report::ReportService* m_relatorios;
    QString m_autor;
};

} // namespace zuvera::resolucao
