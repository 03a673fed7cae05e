#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zuvera::dataset {
class DataSet;
}

// Reading the court's XML of the pension quadros (8 and 9, as in an earlier
// annual-accounts document) into their main record and monthly blocks A and
// B. The file is read and checked whole first; only then is anything applied.
namespace zuvera::resolucao::xmlquadro {

// The element names of one quadro.
struct Quadro {
    QString quadro;      // "quadro08", under the root
    QString dados;       // "quadroDados08"
    QString informacoes; // "informacoesQ08"; empty when the quadro has none
    QString blocoA;      // "blocoAQ08"
    QString blocoB;      // "blocoBQ08"
    // Whether a month without its base of calculation (an empty or missing
    // element) keeps the stored base; otherwise the file is refused.
    bool baseOpcional = false;
};

extern const Quadro kQuadro08;

struct Valor {
    QString campo;
    QVariant valor;
};

struct MesImportado {
    QString mes; // MES of the row, "Janeiro" ... "13º Salário"
    QList<Valor> valores;
};

struct Importacao {
    bool temInformacoes = false;
    QList<Valor> principal;
    QList<MesImportado> blocoA;
    QList<MesImportado> blocoB;
};

// Raises ErroArquivo for a file that cannot be read or is not well formed,
// and ErroConversao naming the element for an amount that is not a number
// or a date that does not exist. Elements that name no month are skipped;
// zeros and empty elements take nothing, except the base of calculation.
Importacao LeQuadro(const QString& arquivo, const Quadro& quadro);

// Sets the values on the rows (month rows found by MES) and posts them;
// true when a dataset changed.
bool Aplica(const Importacao& importacao, dataset::DataSet& principal, dataset::DataSet& blocoA,
            dataset::DataSet& blocoB);
// The same for a quadro without a main record: the month rows only.
bool AplicaMeses(const Importacao& importacao, dataset::DataSet& blocoA, dataset::DataSet& blocoB);

} // namespace zuvera::resolucao::xmlquadro
