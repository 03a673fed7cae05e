#pragma once

#include "submission/text/gerador_base.h"

#include <optional>
#include <QString>
#include <vector>

// The court's RGF annex files (court 15 = RGF 1, 16 = 2, 17 = 3, 18 = 4,
// 19 = 5), one unit each (escritor_anexoNN.cpp).
namespace zuvera::texto {

// A court line and the record type it goes in.
struct LinhaRgf {
    QString linha;
    int tipo = 1;
    friend bool operator==(const LinhaRgf&, const LinhaRgf&) = default;
};

// --- A15_: personnel spending
void GeraAnexo15(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
// The court's line of a CODIGO in exercise `ano`: up to 2023 codes 1 to
// 25, limits (type 2) from 17 except 25; from 2024 none above 30 and for
// the codes the statement leaves out.
std::optional<LinhaRgf> LinhaAnexo15(int codigo, int ano);
// Whose rows: "C", "E", "L" or "UG" from the entity's type code; none for a
// code that is empty or not a whole number.
std::optional<QString> TipoEntidadeAnexo15(const QString& codTipoEntidade);
QString instrucaoAnexo15(bool porEntidade, int ano);

// --- A16_ to A18_: net debt, guarantees, credit operations, by period
// The period of the bimester: SEMESTRAL and QUADRIMESTRE; none outside
// 02, 03, 04 and 06. Bimester 06 asks, once per run, whether the half-year
// is meant.
struct PeriodoRgf {
    QString semestral;
    int quadrimestre = 0;
};
std::optional<PeriodoRgf> PeriodoAnexosRgf(TDmGerarArquivosBase& g);
void GeraAnexo16(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
void GeraAnexo17(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
void GeraAnexo18(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
// Up to 2021 the court takes the stored codes.
std::optional<LinhaRgf> LinhaAnexo16(int codigo, int ano);
std::optional<LinhaRgf> LinhaAnexo18(int codigo, int ano);
QString instrucaoAnexoPorPeriodo(const QString& tabela, const QString& ordem);

// --- A19_: cash and unpaid commitments
void GeraAnexo19(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
// "E", "L" or "C" from the client's name and the chosen entity item.
QString TipoEntidadeAnexo19(const QString& nomeCliente, const QString& entidade);
// Up to 2021 the stored code; a table of its own in 2022.
std::optional<LinhaRgf> LinhaAnexo19(const QString& tipoEntidade, int codigo, int ano);
QString instrucaoAnexo19();

// The detail records of each file, and of all of them.
std::vector<TipoRegistro> tiposAnexo15();
std::vector<TipoRegistro> tiposAnexosPorPeriodo();
std::vector<TipoRegistro> tiposAnexo19();
std::vector<TipoRegistro> tiposAnexosRgf();
// The records of the older layout that change from exercise `ano` on.
std::vector<TipoRegistro> tiposAnexosPorPeriodoAnteriores(int ano);
std::vector<TipoRegistro> tiposAnexosRgfAnteriores(int ano);

} // namespace zuvera::texto
