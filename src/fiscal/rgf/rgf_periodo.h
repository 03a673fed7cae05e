#pragma once

#include "fiscal/annex_context.h"
#include "fiscal/annex_module.h"
#include "platform/dataset/connection.h"

#include <array>
#include <functional>
#include <QString>
#include <QStringList>
#include <utility>

// What RGF annexes 2 to 4 share: the period (a four-month period or a
// half-year, with the end month of each period), the RREO annex 3 line that
// holds the net current revenue for the client's layout, and the reading of
// that revenue, computing annex 3 first for a month it has not stored.
namespace zuvera::fiscal::rgf {

struct PeriodoRgf {
    QString QUADRIMESTRE; // "1" to "3" ("1" or "2" for half-years)
    QString SEMESTRAL;    // "S" half-years, "N" four-month periods
    QString FILTRO_MES1;  // end month of the first period ("04", "06")
    QString FILTRO_MES2;  // end month of the second, only when the run is period 2

    int numero() const { return QUADRIMESTRE.toInt(); }
    bool semestral() const { return SEMESTRAL == u"S"; }
    // The exercise's last period: no previous exercise is read.
    bool ultimo() const { return numero() == (semestral() ? 2 : 3); }
    // The end month of each period up to the run's: "04", "08", "12" or "06", "12".
    QStringList mesesFinais() const;
    // First and last month of the run's own period ("05" and "08").
    QString mesInicial() const;
    QString mesFinal() const;

    // The period of the run's parameters (periodo, semestral): a period
    // outside "1" to "3" ("1" or "2" for half-years), or a flag other than
    // "S" and "N", raises ParametroInvalido.
    static PeriodoRgf de(const ParametrosPeriodo& parametros);
};

// The annex tables keep the layout code in one character: a longer code
// raises ParametroInvalido before anything is touched.
void exigeCodigoLayout(const QString& layoutStn);

// Line of RREO annex 3 that holds the net current revenue: the state's own
// line for layout "N" (SP 15 in 2019 and 17 after, RO 31, PI 30, GO 27),
// 29 otherwise; the line after it holds the deduction.
int linhaRcl(const QString& layoutStn, const QString& uf, int ano);

// The revenue of each column: index 0 the previous exercise's December, 1 to 3
// the periods; periods after the run's stay 0. The deduction is read from
// exercise 2020 (for the previous December from 2021).
struct ValoresRcl {
    std::array<double, 4> RCL = {};
    std::array<double, 4> DED = {};
};

struct FonteRcl {
    dataset::Connection& conexao; // the annex's connection, where annex 3 is stored
    dataset::ConnectionParams atual;
    dataset::ConnectionParams anterior;
    QString layoutStn;
    bool apaga = true;
    int ano = 0;
    AnnexContext contexto;
};

// The revenue (line `linha`) and the deduction (the line after it) of annex 3
// for one month of the exercise, computing annex 3 first when the month has
// no stored rows (AnexoNaoCalculado as below).
std::pair<double, double> rclDoMes(const FonteRcl& fonte, const QString& mes, int linha);

// Reads annex 3 line `linha` (and the line after it) for each period's end
// month, computing annex 3 for a month that has no stored rows, and the
// previous exercise's December (computed first when `temAnoAnterior`).
// Annex 3 is computed in reais whatever the RGF divisor: its rows are what
// the court receives as annex 3. Raises AnexoNaoCalculado when annex 3 does
// not compute, with its status and message.
ValoresRcl CALCULA_RCL(const FonteRcl& fonte, const PeriodoRgf& periodo, int linha, bool temAnoAnterior);

// True when the previous exercise's database answers.
bool alcancaAnterior(dataset::Connection& anterior);

// Fills the queried lines of one section (TIPO_RELATORIO) in code order with
// the four balances their statement gives: the previous exercise's and one
// per four-month period, each in the divisor's unit.
void preencheSaldosSecao(AnnexRows& linhas, const QString& secao, dataset::Connection& conexao, int divisor,
                         const std::function<AnnexStatement(int codigo)>& instrucao);

} // namespace zuvera::fiscal::rgf
