#pragma once

#include "fiscal/rreo/anexo12/monta_anexo12.h"

// The rule sets of annex 12 by builder name, behind TDmMontaAnexo12's
// dispatch.
namespace zuvera::fiscal::rreo::regras12 {

bool construida(const QString& builder);

QList<LinhaAnexo12> linhas(const QString& builder, const Anexo12Run& run, int tipoLinhas);
QList<SomaAnexo12> somas(const QString& builder, int tipoRelatorio);
AnnexStatement filtro(const QString& builder, const Anexo12Run& run, int codigoLinha);

QString colunaPaga(const Anexo12Run& run, const QString& filtroLinha);

// The 24 elements of retired staff and pensions that the computed current
// expense leaves out, as EXCETO_CATEC holds them.
QString excetoCatec();

// The health commitments behind line 1 (the minimum's resources) or 2 (the
// others) up to the date, by the lists of its exercise.
AnnexStatement listagemSaude(int linha, const QDate& dataFim);

} // namespace zuvera::fiscal::rreo::regras12
