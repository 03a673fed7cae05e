#pragma once

#include <memory>
#include <optional>
#include <QList>
#include <QString>

namespace zuvera::dataset {
class ClientDataSet;
class Connection;
class Query;
} // namespace zuvera::dataset

namespace zuvera::fiscal {

// Report parameters of the annex reports: the signatories of PARAMRELATORIO,
// the coat-of-arms switch, explanatory notes and errata. Every annex module
// creates one on its current exercise's connection; nothing is read before
// a report asks for it.
class TdmSTN {
public:
    struct Signatario {
        QString cargo;
        QString nome;
        QString cpf;
        bool assina = false;
    };

    // The signature block of a report: how many places it has (3 to 6) and
    // who fills them; a place whose signatory does not sign stays empty.
    struct Assinaturas {
        int bloco = 3;
        QList<Signatario> signatarios; // always six, in order
        bool encontrado = false;       // a PARAMRELATORIO row was found
    };

    // The source and ordinance lines a report prints at the foot of its pages.
    struct Rodape {
        QString fonte;    // CADCLI.FONTE_REL
        QString portaria; // CADCLI.PORTARIA_REL
    };

    explicit TdmSTN(dataset::Connection& conexao);
    ~TdmSTN();
    TdmSTN(const TdmSTN&) = delete;
    TdmSTN& operator=(const TdmSTN&) = delete;

    // "SELECT * FROM PARAMRELATORIO", opened on first use.
    dataset::Query& cdsPARAM();

    // The row with ID 0, else the client's company, else the first row.
    Assinaturas assinaturas(int empresa);
    // The first row whose ID is one of `ids`, tried in order; else the first
    // row when `qualquerLinha`, else nobody signs.
    Assinaturas assinaturas(const QList<int>& ids, bool qualquerLinha);

    // The coat of arms is printed when PARAMSTN says "S".
    bool mostraBrasao();

    Rodape rodape();

    // The explanatory note of an annex for a period; empty when none is
    // recorded or it is blank. `tipo` is 'RRE' or 'RGF', `anexo` the LIKE
    // pattern of the annex ("ANEXO III -%"); a null period reads the annex's
    // note of any period.
    std::optional<QString> notaExplicativa(const QString& tipo, const QString& anexo, const QString& periodo);
    std::optional<QString> errata(const QString& tipo, const QString& anexo);

    // The suite's budget (PARAMORC) and education (PARAMEDU) parameters as
    // editable rows, opened on first use; written back by key.
    dataset::ClientDataSet& cdsParamOrc();
    dataset::ClientDataSet& cdsParamEdu();
    // Posts the row being edited; a refused post (a required field left
    // empty, a value the column cannot take) shows the database's message,
    // translated, once and leaves the row in edit. False when refused.
    bool confirma(dataset::ClientDataSet& parametros);

private:
    struct Cadeia;

    dataset::Connection& m_conexao;
    std::unique_ptr<dataset::Query> m_param;
    std::unique_ptr<Cadeia> m_paramOrc;
    std::unique_ptr<Cadeia> m_paramEdu;
};

} // namespace zuvera::fiscal
