#pragma once

#include <optional>
#include <QList>
#include <QString>

// What RGF annex 1 takes from the client's state besides its rule set: the
// preparation settings, the annex 3 lines the RCL and its deductions come
// from, the revenue conditions of the deductions and the lines its limits
// step writes, by state, exercise and layout code ("S" national; any other
// code the state's layout, "X" read as "N").
namespace zuvera::fiscal::rgf {

struct ConfiguracaoRgf1 {
    QString filtroTransferencia;        // FILTRO_TRANSFERENCIA: the individual deduction's own line
    QString filtroTransferenciaBancada; // FILTRO_TRANSFERENCIA_BANCADA
    QString codigoLinha;                // CODIGO_LINHA of a municipal database; empty when not set
    QString codigoLinhaFim;             // CODIGO_LINHA_FIM
    int codigoLinhaDtp = 0;             // CODIGO_LINHA_DTP
    QString dtpPerc;                    // DTP_PERC
    int controleIndiceRcl = 0;          // CONTROLE_INDICE_RCL
    QString conformeLayout;             // CONFORME_LAYOUT
    QString stnLayoutCalculo;           // the layout annex 3 is read and run with
    QString layoutDeducoes;             // the layout of the typed deductions and chamber RCL rows
    // The annex 3 lines of the deductions from 2023 (municipal database),
    // and the chamber's stored individual line.
    QString anexo3Individual, anexo3Bancada, anexo3Agentes, camaraIndividual;
};

ConfiguracaoRgf1 configuracaoRgf1(const QString& uf, int ano, const QString& layout);

// The revenue conditions of a deduction over the revenue R and the
// deducted revenue T, in the current and the previous exercise's pass.
struct CondicaoTransferencia {
    QString atual;
    QString anterior;
};
CondicaoTransferencia condicaoTransferencia(const QString& uf, int ano, const QString& layout,
                                            bool individual);

// The lines one limits step writes. A deduction's kind says which
// transfers it holds.
enum class Deducao { Individual, Bancada, Agentes, BancadaAgentes };

struct LinhasLimites {
    int rcl = 0;
    QList<std::pair<int, Deducao>> deducoes; // a deduction on line 0 has no line
    int ajustada = 0;                        // the RCL's own line when nothing is deducted
    int dtpDe = 0;                           // the expense line whose TOTAL + RNPROC is the DTP
    int dtp = 0;
    int maximo = 0, prudencial = 0, alerta = 0;
    // GO from 2025: the deductions are taken from the RCL without lines of
    // their own, the RCL's line holds the adjusted RCL, the DTP is the TOTAL
    // of its expense-block line and its share of the RCL is this line's VALOR.
    int percentual = 0;
};

// The state layout's limits step of the exercise; no value when it writes
// nothing. Not for RS, whose step is its own.
std::optional<LinhasLimites> limitesEstaduais(const QString& uf, int ano);

// "X" is read as "N" wherever stored rows are looked up.
inline QString layoutLido(const QString& layout) {
    return layout == u"X" ? QStringLiteral("N") : layout;
}

} // namespace zuvera::fiscal::rgf
