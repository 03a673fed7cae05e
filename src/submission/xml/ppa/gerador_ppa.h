#pragma once

#include "data/interposers.h"
#include "submission/xml/gerador_xml.h"

#include <QString>

// The multi-year plan document "PPA.XML": one run over the plan's
// programmes, each written with its indicators and its actions. The plan
// comes from the suite's plan tables up to 2025 and from the planning
// module's lists from 2026; only the three queries differ.
namespace zuvera::xml {

// The plan's queries. Each gives the columns the document's elements are
// written from; the indicator and action queries take the programme code
// in :PROGRAMA.
struct ConsultasPPA {
    QString programas;   // PROGRAMA, NOME, PUBLICO, DTINI, DTFIM, OBJETIVO, JUSTIF, TIPOPROG, ESFERA
    QString indicadores; // DESCRICAO, UNIDADE, ESTIMADO, DtMovimento
    QString acoes;       // PROJATIV, PROJATIVNOME, UNIDADE, UNIDADENOME, ORGAO, ORGAONOME, UNIMEDIDA,
                         // INDICADOR, FUNCAO, SUBFUNCAO, OBJETIVO, TIPOPROJATIV, DTINI, DTFIM, META
};

// The court's government function codes and subfunction codes, as the
// court's table lists them.
extern const QString kFuncoesOxb;
extern const QString kSubfuncoesOxb;
// Whether the code, blanks around it removed, is an item of the list.
bool CodigoNaLista(const QString& codigo, const QString& lista);

class TGeradorPPA : public TGeradorXML {
public:
    // Writes "PPA.XML" (kind 1) into `_Local` and returns its file name;
    // empty without an entity row.
    QString GERA_PPA_XML();

protected:
    TGeradorPPA(TDM& dm, ConsultasPPA consultas);

    // Binds the action query's parameters other than :PROGRAMA.
    virtual void ParametrosAcoes(data::TFDQuery& acoes) { (void)acoes; }

private:
    void PreencheProgramas(xmlbind::TXMLNode& remessa);

    ConsultasPPA m_consultas;
    data::TFDQuery Qr2; // per programme: its indicators, then its actions
};

// The plan up to exercise 2025, from PPA_PROGRAMA, PPA_ACOES, PPA_METAS and
// the plan law in force (PPA_CADASTRO).
class TdmXML_PPA : public TGeradorPPA {
public:
    explicit TdmXML_PPA(TDM& dm);

protected:
    // Refuses a database with more than one plan law in force: its dates
    // would be no one's.
    void ValidaEntradas() override;
    void ParametrosAcoes(data::TFDQuery& acoes) override;
};

// The plan from exercise 2026, from PLA_PPA_LISTA_ACOES and
// PLA_PPA_LISTA_METAS over every complete cycle of PLA_CICLOPPA.
class TdmXML_PPA_2026 : public TGeradorPPA {
public:
    explicit TdmXML_PPA_2026(TDM& dm);
};

} // namespace zuvera::xml
