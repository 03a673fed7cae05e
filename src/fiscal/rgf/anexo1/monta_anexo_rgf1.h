#pragma once

#include "fiscal/annex.h"
#include "fiscal/layout_years.h"

#include <memory>
#include <optional>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Rules of RGF annex 1 (personnel expense): which builders serve an
// exercise, layout and state, the lines and sum formulas of each (a base
// year and the changes of later ones), the shared expense conditions of each
// exercise and the statements of the queried lines.
namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rgf {

inline const QString kSecaoDespesa = QStringLiteral("DESPESA");
inline const QString kSecaoRcl = QStringLiteral("RCL");
inline const QString kFiltroManual = QStringLiteral("MANUAL");

// What the rules read of the running computation. The entity conditions
// are SQL over the budget line C with the entity bound as :ENTIDADE.
struct AnexoRgf1Run {
    int ano = 0;                          // exercise whose rules apply (CADCLI.MEXER)
    QString layout = QStringLiteral("S"); // "S" national; any other code a state layout by uf
    QString uf;                           // client's state code
    QString mes;                          // reference month "01" to "12"
    QString tipoEntidade;                 // "C", "E", "L" or "UG"
    QString tipoUG;                       // TABEMPRESA.TIPO of the unit, as text
    QString entidade;                     // the unit's code ("UG" runs)
    QString filtroEmpresa;                // FILTRO_EMPRESA
    QString filtroEmpresaBkp;             // FILTRO_EMPRESA_BKP
    // Unpaid commitments read into RNPROC: the year of FILTRO_RESTOS and
    // the EXTRA flag of their budget lines (FILTRO_EXTRA).
    int anoRestos = 0;
    QString filtroExtra = QStringLiteral("S");
    QString mesesAnoAnterior; // MESES_ANO_ANTERIOR: first previous-exercise month of the window, "13" for
                              // December
    bool filtraMesReferencia = true;
    bool anoAnteriorPorMes = false;
    int tipoEntidadeBanco = 0;         // TABEMPRESA.TIPO of the database's own entity (2 a chamber's)
    bool parametroAudespGambi = false; // PARAMETRO_AUDESP_GAMBI of the module
    // The RO layout's switches (PARAMSTN) and the account-link conditions
    // of the RO and PI packets, " (...)" or empty.
    QString irrf, pacs, verbas, pacsReDesp;
    QString filtroPacs2018, filtroPiNovo, filtroPiAntigo;
    // The exercises' databases the MG layout reads its expense classes
    // from; no previous one when the run reads no previous exercise.
    dataset::Connection* conexao = nullptr;
    dataset::Connection* conexaoAnterior = nullptr;
    // The description of the line being computed: an MG class line's
    // statement takes its class from it.
    QString descricaoLinha;
    // FILTRO_PERIODO_ANEXOII_RS: the RS layout's period, "2 - Maio a Agosto".
    QString filtroPeriodoAnexoIIRS;

    bool legislativo() const { return tipoEntidade == u"L" || tipoUG == u"2"; }
    // The values every statement of the run may bind.
    QVariantMap parametros() const;
};

// Value and descriptive columns of ANEXO_RGF_01.
QStringList rgf1ValueColumns();
QStringList rgf1FieldColumns();

// A line of a statement with the section it is printed in.
struct LinhaRgf1 {
    LineDef linha;
    QString secao;
};

// The condition one shared filter leaves for a line: the element condition,
// the settlement-date condition of the month part, and the entity condition
// the line runs with when the filter replaces the run's.
struct FiltroComum {
    QString comum;
    QString apuracao;
    std::optional<QString> filtroEmpresa;
};

struct PartesLiquidacoes;

// A line's statement, and when it is the settlements statement of the
// common form, the pieces it was written from: the lines of a pass whose
// statements have that form are read together (LoteLiquidacoes).
struct DeclaracaoRgf1 : AnnexStatement {
    DeclaracaoRgf1(AnnexStatement s = {})
        : AnnexStatement(std::move(s)) {}

    std::shared_ptr<const PartesLiquidacoes> partes;
};

// A default row of the side tables.
struct LinhaLateral {
    int codigo = 0;
    QString descricao;
};

class TdmMontaAnexoRgf1 {
public:
    TdmMontaAnexoRgf1() = delete;

    // The three dispatchers: the builder's name for the run, empty when the
    // exercise, layout and state have none.
    static QString builderFiltro(const AnexoRgf1Run& run);
    static QString builderLinhas(const AnexoRgf1Run& run);
    static QString builderSomas(const AnexoRgf1Run& run);
    // True when all three dispatchers name a builder.
    static bool disponivel(const AnexoRgf1Run& run);

    // The rows SetLinhasRelatorio appends, in order (empty without a builder).
    static QList<LinhaRgf1> SetLinhasRelatorio(const AnexoRgf1Run& run);
    // The sum formulas SetSomaLinhas evaluates, in order.
    static QList<SumDef> SetSomaLinhas(const AnexoRgf1Run& run);
    // Evaluates the run's sums on the rows.
    static void aplicaSomas(const AnexoRgf1Run& run, AnnexRows& linhas);

    // The statement of one "SQL" line: rows (MES, VALORMES), months "01" to
    // "12" and one "RE" row. filtroAnoAtual is true in the current
    // exercise's pass; filtroAno "<=" or ">=" compares the settlement month
    // with mesReferencia. Empty without a builder.
    static DeclaracaoRgf1 GetFiltro(const AnexoRgf1Run& run, int codigoLinha, bool filtroAnoAtual,
                                    const QString& filtroAno, const QString& mesReferencia);

    // The shared expense condition of a filter number for 2020 to 2025.
    static FiltroComum filtrosComuns(const AnexoRgf1Run& run, int ano, int filtro, bool filtroAnoAtual);

    // The rows of ANEXO_RGF_01 (month labels filled in the "MES" row).
    static AnnexRows novasLinhas();
    static void AdicionaLinha(const AnexoRgf1Run& run, AnnexRows& linhas, const LinhaRgf1& linha);
    // The label of window column n (1 to 12): month and year as one number,
    // 82019 for August 2019.
    static int rotuloMes(const QString& mes, int ano, int coluna);

    // Default rows of ANEXO_RGF_01_PARAM_REDU and ANEXO_RGF_01_TRAJ_RETORNO.
    static QList<LinhaLateral> linhasParamRedu(int ano);
    static QList<LinhaLateral> linhasTrajRetorno(int ano);

    // Codes of ANEXO_RGF_01_EXECUTADA that feed a line.
    static QString CADDESPESA(const QString& codigo, const QString& Layout, const QString& Exercicio);
    // Phase-in factor of a year, as SQL text.
    static QString RETORNA_FATOR(int PANO);
    // Share of the nursing salary floor counted in a year.
    static double FATOR_PISO_ENFERMAGEM(int ano, const QString& layout);
    // Whether a line is counted at the nursing-floor factor.
    static bool linhaPisoEnfermagem(const AnexoRgf1Run& run, int codigo);

    // The settlement-date bound of expenses of previous exercises.
    static QDate dataApuracao(const AnexoRgf1Run& run);

    // The month's commitments of personnel elements, by the exercise's
    // element list, with their descriptive columns.
    static AnnexStatement retornaRgfFiltro(int anoExercicio, const QString& mes);
};

} // namespace zuvera::fiscal::rgf
