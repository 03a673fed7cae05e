#pragma once

#include "fiscal/annex.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <utility>

// Rules of RGF annex 5 (cash availability and unpaid commitments by resource
// source): the line sets by exercise and entity type (general, chamber,
// consortium), their sums, the resource codes of every line and the
// statement that fills a line, kept as data and read by one set of routines.
namespace zuvera::fiscal::rgf {

inline const QString kRestos = QStringLiteral("RESTOS");
// The state layout from 2023: the legislative and executive powers and the
// general total of both.
inline const QString kRestosLegislativo = QStringLiteral("RESTOS_1");
inline const QString kRestosExecutivo = QStringLiteral("RESTOS_2");
inline const QString kRestosGeral = QStringLiteral("RESTOS_3");

// A row of the court's relation of resource sources (the state layout of
// RO): the annex line it belongs to ("01" to "13") and the source's parts.
struct RelacaoFonte {
    QString RELACIONAR, FONINDUSO, FONGRUPO, FONCODIGO, FONRO;
};

// Which lines and statements a run takes.
enum class ConjuntoAnexo5 { Nenhum, Geral, Camara, Consorcio, Estadual };

// A resource-source condition written against the alias Y, with the values it binds.
struct FiltroFontes {
    QString texto;
    QVariantMap params;
};

// A line's resource condition as data: FONTE_STN is "_.NNN..." with NNN
// one of `fontes`, and COMPFR_STN is `complemento` when that is not empty.
struct FontesLinha5 {
    QList<int> fontes;
    QString complemento;

    bool aceita(const QString& fonte, const QString& complementoDaFonte) const;
};

// A value column of the lines: the first pass's sum less the second's (a
// pass of -1 adds nothing; a column of neither is 0).
struct ValorRgf5 {
    QString coluna;
    int mais = -1;
    int menos = -1;
};

// The passes of every line's values, each over its table once for the
// period: one row per resource source and complement (FONTE, COMPLEMENTO)
// with SOMA1 and, for a `diferenca`, SOMA2 to subtract from it when both
// sums exist (a ledger balance, 0 otherwise). A pass read by another's
// statement (`lidaCom` that pass) has no statement of its own: its sum is
// that statement's column `coluna` (and `coluna2` for a `diferenca`).
struct PassagemRgf5 {
    AnnexStatement consulta;
    bool diferenca = false;
    int lidaCom = -1;
    QString coluna = QStringLiteral("SOMA1");
    QString coluna2 = QStringLiteral("SOMA2");
};

struct ConsultasRgf5 {
    QList<PassagemRgf5> passagens;
    QList<ValorRgf5> valores;
};

struct Anexo5Run {
    int ano = 0;
    QString layout = QStringLiteral("S");
    QString uf = {};
    QString TIPO_ENTIDADE = {};  // "C" consolidated, "E" executive, "L" chamber, "O" consortium
    QString FILTRO_EMPRESA = {}; // the entity condition on Y.EMPRESA ("" for "C")
    // The state layout of RO: the relation packet's rows, and from 2023 the
    // power being computed ("LEGISLATIVO", "EXECUTIVO") and its entity condition.
    QList<RelacaoFonte> relacao = {};
    QString PoderAtual = {};
    QString FiltroPoder = {};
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

    // The resource condition of a line against the alias Y ("" for none),
    // and the same as data.
    static QString FiltroFonte(const Anexo5Run& run, int codigoLinha);
    static FontesLinha5 fontesDaLinha(const Anexo5Run& run, int codigoLinha);

    // The statement of one value line: one row with the eight values of the
    // line in reais. From 2023 it counts up to the bound :DATA_FIM. Empty
    // for a line without resources or a set without national statements.
    static AnnexStatement GetFiltro(const Anexo5Run& run, int codigoLinha, const QDate& dataFim = {});
    // The same values for every national line at once: the passes by
    // resource source, whose sums a line takes where its sources match
    // (fontesDaLinha), times the client records, as GetFiltro counts them.
    // Nothing for the state layout.
    static ConsultasRgf5 consultasPorFonte(const Anexo5Run& run, const QDate& dataFim = {});

    // --- The state layout of RO.
    // The relation packet of an exercise.
    static QString nomeRelacao(int exercicio);
    // The lines that take detail rows, 2, 3 and 5 to 15, and their relation codes "01" to "13".
    static const QList<int>& codigosEstaduais();
    static QString relacaoDaLinha(int codigoLinha);
    // The headings of the state lines with their sections, in insertion order.
    static QList<std::pair<QString, LineDef>> linhasEstaduais(int ano);
    // One row per resource source that the relation gives the line: the
    // source's parts (USO, GRUPO, CODIGO, DETALHE), DESCRICAO and the eight
    // values in reais. The relation's values are bound; a line without
    // relation rows matches nothing.
    // `filtro` replaces the relation's condition (the older builders' form).
    static AnnexStatement GetFiltroEstadual(const Anexo5Run& run, int codigoLinha, const QDate& dataFim = {},
                                            const FiltroFontes* filtro = nullptr);
    // The relation rows of a relation code as a condition that the source's
    // four parts are among their values (rows with an empty field left out).
    static FiltroFontes filtroRelacao(const QList<RelacaoFonte>& relacao, const QString& relacionar);
    // The level sums: detail rows into their line (two levels), the lines of
    // a block into its total (one), the block totals into the grand total;
    // from 2023 within a power's section, "RESTOS_3" over both.
    static void FAZ_SOMA_RESTOS_RO(AnnexRows& rows, const QString& nivel1, const QString& nivel2,
                                   const QString& filtroSoma, int quantosNiveis);
    static void FAZ_SOMA_RESTOS_RO_2023(AnnexRows& rows, const QString& nivel1, const QString& nivel2,
                                        const QString& filtroSoma, int quantosNiveis, const QString& Poder);
    // The sixteen level sums of a section.
    static void somaNiveisEstaduais(const Anexo5Run& run, AnnexRows& rows, const QString& poder);
};

} // namespace zuvera::fiscal::rgf
