#pragma once

#include "submission/xml/ldo/gerador_secoes_ldo.h"
#include "submission/xml/ldo2023/xsd_ldo2023.h"

#include <array>
#include <QString>

// The budget guidelines law document "LDO.XML" in the court's 2023 layout,
// written from the suite's LDO digitisation tables (LDO_*), its indicator
// table LDOINDCORR and the multi-year plan. Three members by exercise: 2023,
// 2024 and 2025 (other goal codes in LDO_META), from 2026 (the planning
// module's lists and settings).
namespace zuvera::xml {

// The LDO_META codes of the goal rows of annex 03: total revenue, primary
// revenue, total expense, primary expense, consolidated debt, net debt.
using CodigosMetasLDO = std::array<int, 6>;

class TGeradorLDO2023 : public TGeradorSecoesLDO {
public:
    // Writes "LDO.XML" (kind 2) into `_Local` and returns its file name;
    // empty without an entity row.
    QString GERA_LDO_XML();

protected:
    TGeradorLDO2023(TDM& dm, ConsultasProgramasLDO programas, CodigosMetasLDO metas);

    // Rows 1 to 3 of annex 03: projected inflation, GDP and net current revenue.
    virtual void PreencheProjecoes(xsd_ldo2023::TXMLMetasAnuais03Tipo& metas);

private:
    void PreencheMetas03e04(xsd_ldo2023::TXMLRemessa& remessa);
    void PreencheGrades05a07(xsd_ldo2023::TXMLRemessa& remessa);
    void PreencheAvaliacao08(xsd_ldo2023::TXMLRemessa& remessa);
    void PreencheProjecao09(xsd_ldo2023::TXMLRemessa& remessa);
    void PreencheRenuncia10eMargem11(xsd_ldo2023::TXMLRemessa& remessa);

    ConsultasProgramasLDO m_programas;
    CodigosMetasLDO m_metas;
};

// Exercises up to 2023.
class TdmXML_LDO_2023 : public TGeradorLDO2023 {
public:
    explicit TdmXML_LDO_2023(TDM& dm);
};

// Exercises 2024 and 2025: four goals under other codes of LDO_META.
class TdmXML_LDO_2024 : public TGeradorLDO2023 {
public:
    explicit TdmXML_LDO_2024(TDM& dm);
};

// From exercise 2026: annex 01 from the planning module's lists over every
// complete plan cycle, and the projections of annex 03 from CONFIG_PPA.
class TdmXML_LDO_2026 : public TGeradorLDO2023 {
public:
    explicit TdmXML_LDO_2026(TDM& dm);

protected:
    void PreencheProjecoes(xsd_ldo2023::TXMLMetasAnuais03Tipo& metas) override;
};

} // namespace zuvera::xml
