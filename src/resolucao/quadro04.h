#pragma once

#include "data/global_data.h"
#include "resolucao/demonstrativos.h"

#include <QDate>

namespace zuvera::resolucao {

// Quadro 04: the origin and application of the resources outside the
// budget. For the extra-budget accounts (advances, other values, deposits,
// treasury debts, other obligations) and for the unpaid commitments carried
// over, by year of origin and unit: the balance from the previous exercise
// (INICIAL), what was added (INCRICAO) and written off (BAIXA) in the
// exercise, and the balance carried on (ATUAL).
//
// The annual-accounts writer opens the client datasets itself on their
// statements as built here, with the dates of `DefinePeriodo`; so their
// names, fields, statements and row order are kept as they are.
class TdmQuadro4 : public ModuloDemonstrativo {
public:
    // On the context's connection, else on DM->Conexao.
    explicit TdmQuadro4(const ContextoModulo& contexto);
    ~TdmQuadro4() override;
    TdmQuadro4(const TdmQuadro4&) = delete;
    TdmQuadro4& operator=(const TdmQuadro4&) = delete;

    // Prints for the entities "1,3" (blank: every entity): the unpaid
    // commitments of their allotments and the accounts of their extra-budget
    // table. Raises, before any statement runs, for a list that is not made
    // of whole numbers.
    void Imprimir(const QString& AListaEmpresa) override;

    // Binds inicio (1 January) and termino (31 December) of the exercise on
    // cdsRPagar, for its next open.
    void DefinePeriodo(int exercicio);

    // The statement of an account section for a ledger prefix ("1131%"),
    // with an entity filter (" AND A.EMPRESA IN (1) ") or none.
    static QString SqlContas(const QString& prefixo, const QString& filtro = {});
    // The unpaid commitments, with the allotments' entity filter
    // (" AND DESDIS.EMPRESA IN (1) ") in every branch, or none.
    static QString SqlRestosPagar(const QString& filtro = {});
    static const QString kSqlDTesouraria;

    // Modules alive, so that a caller can tell it freed the one it made.
    static int Instancias();

    CadeiaDados Adiantamento;
    CadeiaDados OValores;
    CadeiaDados RPagar;
    CadeiaDados Depositos;
    CadeiaDados DTesouraria;
    CadeiaDados OObrigacoes;

    data::TFDQuery& sqlAdiantamento = Adiantamento.sql;
    data::TClientDataSet& cdsAdiantamento = Adiantamento.cds;
    data::TFDQuery& sqlOValores = OValores.sql;
    data::TClientDataSet& cdsOValores = OValores.cds;
    data::TFDQuery& sqlRPagar = RPagar.sql;
    data::TClientDataSet& cdsRPagar = RPagar.cds;
    data::TFDQuery& sqlDepositos = Depositos.sql;
    data::TClientDataSet& cdsDepositos = Depositos.cds;
    data::TFDQuery& sqlDTesouraria = DTesouraria.sql;
    data::TClientDataSet& cdsDTesouraria = DTesouraria.cds;
    data::TFDQuery& sqlOObrigacoes = OObrigacoes.sql;
    data::TClientDataSet& cdsOObrigacoes = OObrigacoes.cds;

    // The heading's entity name, as the last Imprimir set it.
    QString nomeEnt = QStringLiteral("ENTIDADE");

private:
    QString m_exercicio;
    report::ReportService* m_relatorios;
    QString m_autor;
};

} // namespace zuvera::resolucao
