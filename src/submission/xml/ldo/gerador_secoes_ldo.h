#pragma once

#include "data/interposers.h"
#include "submission/xml/gerador_xml.h"
#include "submission/xml/ldo/secoes_ldo.h"

#include <QString>
#include <span>
#include <string_view>

// The section writers that every layout's generator of "LDO.XML" shares.
// A writer of a list section reaches its section only when it has an item
// to add, so that a section without rows is left out of the document.
// A layout's generator derives from TGeradorSecoesLDO, fills its root in
// its own order and passes each writer its queries and tables; what a
// layout does its own way (annex 03's projections, annex 09's grouping)
// stays in its generator.
namespace zuvera::xml {

// The queries of annex 01. The programme query gives PROGRAMA and NOME; the
// indicator query DESCRICAO and ESTIMADO, the action query PROJATIV,
// PROJATIVNOME and META, both for the programme code in :PROGRAMA.
struct ConsultasProgramasLDO {
    QString programas;
    QString indicadores;
    QString acoes;
};

// Up to 2025, annex 01's value of the exercise in a plan column of four
// years ("A.META" gives A.META1 to A.META4): n = exercise - first year of
// the plan law (B.ANOINI) picks year n + 1; none outside its four years.
QString ValorDoAnoDoPlano(const QString& coluna);

// The queries of annex 02's two lists, and what counts as a providence
// without a description.
struct ConsultasRiscosLDO {
    QString passivosContingentes;
    QString demaisRiscos;
    bool (*semDescricao)(const QString& descricao);
};

// A line of a grid section and the digitisation row (COD) that fills it.
struct LinhaCod {
    int cod;
    std::u16string_view raiz;
};

// A year column of a digitisation table and the suffix of the element it fills.
struct ColunaAno {
    const char16_t* coluna;
    std::u16string_view sufixo;
};

// The year columns of the digitisation tables: annex 03's goal rows
// (LDO_META) the exercise and the two years after it; annex 05's six years,
// the earliest in VANO1; the three years before the exercise of annexes 06
// to 08, the nearest in VANO1; annex 11's single value.
extern const std::span<const ColunaAno> kColunasMetasAnuais03;
extern const std::span<const ColunaAno> kColunasComparadas05;
extern const std::span<const ColunaAno> kColunasAnteriores;
extern const std::span<const ColunaAno> kColunaUnica;

// The rows of the sections that every layout reads alike: annex 05
// (LDO_COMPARADA), annex 06 (LDO_PATRIMONIO) and annex 11 (LDO_MARGEM).
extern const std::span<const LinhaCod> kLinhasComparadas05;
extern const std::span<const LinhaCod> kLinhasPatrimonio06;
extern const std::span<const LinhaCod> kLinhasMargem11;

class TGeradorSecoesLDO : public TGeradorXML {
public:
    // The structure check of the digitisation tables: 11 when LDO_RISCOS
    // lacks its row 10, else 7 when LDO_RPPS lacks its row 51, else 0. Both
    // mean a table filled under an older layout of the suite's screens; the
    // caller tells the user and writes no document on a result other than 0.
    int VerificaLDO();

protected:
    explicit TGeradorSecoesLDO(TDM& dm);

    static const DocumentoXml& DocumentoLDO();

    // Annex 01: each programme with its indicators (or the empty
    // justification when it has none) and its actions; without programmes
    // one error is logged and the section stays empty.
    void EscreveProgramas01(ldo::TXMLRemessaComum& remessa, const ConsultasProgramasLDO& consultas);

    // Annex 02: each risk with its one providence; a missing description or
    // a value that is not positive is written as its default and reported.
    void EscreveRiscos02(ldo::TXMLRemessaComum& remessa, const ConsultasRiscosLDO& consultas);

    // Annex 04 is not kept by the suite: the court receives it empty, with
    // the net current revenue at 1.
    static void EscreveAnteriores04(ldo::TXMLMetasExerciciosAnteriores04Tipo& anteriores);

    // Each row of the query whose COD the grid lists sets its line, one
    // element per year column; a later row of the same code wins, a line
    // without a row keeps what it holds.
    void LeGrade(xmlbind::TXMLNode& secao, const QString& sql, std::span<const LinhaCod> linhas,
                 std::span<const ColunaAno> colunas);
    // The same with the whole section at 0 first, in schema order, so that
    // every element stands in its place with a value.
    void PreencheGrade(xmlbind::TXMLNode& secao, const QString& sql, std::span<const LinhaCod> linhas,
                       std::span<const ColunaAno> colunas);

    // One exercise of annex 09 from a row of EXER, REPRE and DEPRE.
    static void EscreveExercicio09(ldo::TXMLProjecaoExercicioRPPS09Tipo& exercicio,
                                   const dataset::DataSet& q);

    // Annex 10: one waiver per row of the query (LDO_RENUNCIA's columns).
    void EscreveRenuncias10(ldo::TXMLRemessaComum& remessa, const QString& sql);

private:
    data::TFDQuery m_porPrograma; // per programme: its indicators, then its actions
};

} // namespace zuvera::xml
