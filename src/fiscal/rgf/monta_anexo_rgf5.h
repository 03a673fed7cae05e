#pragma once

#include "fiscal/annex.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Rules of RGF annex 5 (cash availability and unpaid commitments by resource
// source): the line sets by exercise and entity type (general, chamber,
// consortium), their sums, the resource codes of every line and the
// statement that fills a line, kept as data and read by one set of routines.
namespace zuvera::fiscal::rgf {

inline const QString kRestos = QStringLiteral("RESTOS");

// Which lines and statements a run takes.
enum class ConjuntoAnexo5 { Nenhum, Geral, Camara, Consorcio, Estadual };

struct Anexo5Run {
    int ano = 0;
    QString layout = QStringLiteral("S");
    QString uf = {};
    QString TIPO_ENTIDADE = {};  // "C" consolidated, "E" executive, "L" chamber, "O" consortium
    QString FILTRO_EMPRESA = {}; // the entity condition on Y.EMPRESA ("" for "C")
};

QStringList anexo5RgfValueColumns();
QStringList anexo5RgfFieldColumns();

class TDmMontaAnexoRgf5 {
public:
    TDmMontaAnexoRgf5() = delete;

    // The line set of the exercise, layout, entity type and state.
    static ConjuntoAnexo5 conjunto(const Anexo5Run& run);
    // The entity condition of a type.
    static QString filtroEmpresa(const QString& tipoEntidade);

    // The national line sets (the state lines are not among them).
    static QList<LineDef> linhas(const Anexo5Run& run);
    static AnnexRows novasLinhas();
    static void SetLinhasRelatorio(const Anexo5Run& run, AnnexRows& rows);
    // Totals keep 0 in RESTOS_INSU, as the court receives them.
    static void SetSomaLinhas(const Anexo5Run& run, AnnexRows& rows);

    // The resource condition of a line against the alias Y ("" for none).
    static QString FiltroFonte(const Anexo5Run& run, int codigoLinha);

    // The statement of one value line: one row with the eight values of the
    // line in reais. From 2023 it counts up to the bound :DATA_FIM. Empty
    // for a line without resources or a set without national statements.
    static AnnexStatement GetFiltro(const Anexo5Run& run, int codigoLinha, const QDate& dataFim = {});
};

} // namespace zuvera::fiscal::rgf
