#pragma once

#include <memory>
#include <optional>
#include <QList>
#include <QString>

namespace zuvera::dataset {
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

    explicit TdmSTN(dataset::Connection& conexao);
    ~TdmSTN();
    TdmSTN(const TdmSTN&) = delete;
    TdmSTN& operator=(const TdmSTN&) = delete;

    // "SELECT * FROM PARAMRELATORIO", opened on first use.
    dataset::Query& cdsPARAM();

    // The row with ID 0, else the client's company, else the first row;
    // with `soEmpresa` only the company's row (none shown without it).
    Assinaturas assinaturas(int empresa, bool soEmpresa = false);

    // The coat of arms is printed when PARAMSTN says "S".
    bool mostraBrasao();

    // The explanatory note of an annex for a period; empty when none is
    // recorded or it is blank. `tipo` is 'RRE' or 'RGF', `anexo` the LIKE
    // pattern of the annex ("ANEXO III -%").
    std::optional<QString> notaExplicativa(const QString& tipo, const QString& anexo, const QString& periodo);
    std::optional<QString> errata(const QString& tipo, const QString& anexo);

private:
    dataset::Connection& m_conexao;
    std::unique_ptr<dataset::Query> m_param;
};

} // namespace zuvera::fiscal
