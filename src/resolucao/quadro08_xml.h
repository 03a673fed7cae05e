#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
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

// Larger files are refused before they are read: an annual-accounts
// document is a few megabytes.
constexpr qint64 kTamanhoMaximo = qint64(64) * 1024 * 1024;

// Raises ErroArquivo, naming the file, for one that cannot be read, is not
// well formed, is larger than kTamanhoMaximo, is of another exercise than
// `exercicio` (the "ano" under its root; a file without it is taken), or
// has no quadroDados element of this quadro; and ErroConversao naming the
// element for an amount that is not a number the statement can hold or a
// date that does not exist. Elements that name no month are skipped; zeros
// and empty elements take nothing, except the base of calculation.
Importacao LeQuadro(const QString& arquivo, const Quadro& quadro, const QString& exercicio = {});

// How many values typed into the rows the import fills it would replace:
// fields holding a value other than the file's. Moves the current rows.
int Substituidos(const Importacao& importacao, dataset::DataSet& principal, dataset::DataSet& blocoA,
                 dataset::DataSet& blocoB);

// Sets the values on the rows (month rows found by MES) and posts them;
// the number of rows changed.
int Aplica(const Importacao& importacao, dataset::DataSet& principal, dataset::DataSet& blocoA,
           dataset::DataSet& blocoB);
// The same for a quadro without a main record: the month rows only.
int AplicaMeses(const Importacao& importacao, dataset::DataSet& blocoA, dataset::DataSet& blocoB);

} // namespace zuvera::resolucao::xmlquadro
