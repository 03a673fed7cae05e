#pragma once

#include "submission/text/gerador_base.h"

#include <optional>
#include <QString>
#include <vector>

// The court's bimonthly RREO annex files, one unit each
// (escritor_anexoNN.cpp): the court numbers its annexes apart from the
// national report (court 03 = RREO 3, 04 = 4, 06 = 6, 07 = 7, 08 = 9,
// 09 = 10, 10 = 11, 11 = 8, 12 = 12).
namespace zuvera::texto {

// --- A03_: net current revenue, thirteen records per line
void GeraAnexo03(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
// The court's code of a line of ANEXO_RREO_03 ("1104") in exercise `ano`;
// none outside 1 to 34 up to 2023, outside 1 to 36 from 2024.
std::optional<QString> CodigoLinhaAnexo03(int codigo, int ano);
QString instrucaoAnexo03(int ano);

// --- A04_: the pension scheme
void GeraAnexo04(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
// The kind of a row in exercise `ano` (up to 2021 only the plan's).
QString CodigoPlanoAnexo04(const QString& tipoRelatorio, const QString& tipoPlano, int ano);
// The court's line code in exercise `ano`; "0" for a line the court does not list.
QString CodigoLinhaAnexo04(const QString& tipoRelatorio, const QString& tipoPlano, int codigo, int ano);
// False for the kinds up to 2021 has no lines for (pay-as-you-go plan's and
// administration's rights).
bool SecaoListadaAnexo04(const QString& tipoRelatorio, const QString& tipoPlano, int ano);
QString instrucaoAnexo04();

// --- A06_: primary and nominal results
void GeraAnexo06(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
// The court's code of an annex 6 line from 2023; none for 17 and 73 to 75.
// Up to 2022 its own table.
std::optional<int> RetornaLinhaAnexo06(int codigo, int ano);
QString instrucaoAnexo06();

// --- A07_: unpaid commitments
void GeraAnexo07(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
QString RetornaTipoPoder(const QString& tipoEntidade, const QString& tipoModalidade);
QString instrucaoAnexo07();

// --- A08_: credit-operation revenue (RREO annex 9)
void GeraAnexo08(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
QString instrucaoAnexo08();

// --- A09: actuarial projection (RREO annex 10, typed in elsewhere)
void GeraAnexo09(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
QString RetornaTipoPlano(const QString& tipoPlano);
QString instrucaoAnexo09();

// --- A10: sale of assets (RREO annex 11, typed in elsewhere)
void GeraAnexo10(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
QString instrucaoAnexo10();

// --- A11_: education (RREO annex 8)
void GeraAnexo11(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
// The court's code of an annex 8 line from 2023; none for 44, 62 and above 158.
std::optional<int> RetornaLinhaAnexo11(int codigo);
// The value rounded to four decimals, an exact half to the even digit.
double ArredondaQuatroCasasPar(double valor);
QString instrucaoAnexo11();

// --- A12_: health (RREO annex 12)
void GeraAnexo12(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
QString instrucaoAnexo12(int ano);

// --- A39_: public-private partnerships (RREO annex 13, filled elsewhere)
// An empty annex ends the run after its notice (OperacaoAbortada).
void GeraAnexo39(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
QString instrucaoAnexo39();

// The detail records of each file, and of all of them.
std::vector<TipoRegistro> tiposAnexo03();
std::vector<TipoRegistro> tiposAnexo04();
std::vector<TipoRegistro> tiposAnexo06();
std::vector<TipoRegistro> tiposAnexo07();
std::vector<TipoRegistro> tiposAnexo08();
std::vector<TipoRegistro> tiposAnexo09();
std::vector<TipoRegistro> tiposAnexo10();
std::vector<TipoRegistro> tiposAnexo11();
std::vector<TipoRegistro> tiposAnexo12();
std::vector<TipoRegistro> tiposAnexo39();
std::vector<TipoRegistro> tiposAnexosRreo();
// The records of the older layout that change from exercise `ano` on.
std::vector<TipoRegistro> tiposAnexo03Anteriores(int ano);
std::vector<TipoRegistro> tiposAnexo04Anteriores(int ano);
std::vector<TipoRegistro> tiposAnexo06Anteriores(int ano);
std::vector<TipoRegistro> tiposAnexo09Anteriores(int ano);
std::vector<TipoRegistro> tiposAnexo11Anteriores(int ano);
std::vector<TipoRegistro> tiposAnexo12Anteriores(int ano);
std::vector<TipoRegistro> tiposAnexo39Anteriores(int ano);
std::vector<TipoRegistro> tiposAnexosRreoAnteriores(int ano);

} // namespace zuvera::texto
