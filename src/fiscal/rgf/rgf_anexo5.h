#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rgf/monta_anexo_rgf5.h"
#include "fiscal/rgf/rgf_modulo.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

#include <functional>
#include <memory>
#include <QString>

namespace zuvera::dataset {
class Connection;
class DataSet;
} // namespace zuvera::dataset

namespace zuvera::fiscal::rgf {

// RGF annex 5, cash availability and unpaid commitments by group of resource
// sources, for one entity type and period, computed into ANEXO_RGF_05 on the
// caller's connection.
class TDM_RGF_ANEXO5 : public ModuloRgf {
public:
    using Situacao = SituacaoAnexo;

    // The entity type is parametros.tipoEntidade; the period is the
    // bimester in parametros.periodo (empty: the annual reference), stored
    // as given, with parametros.dataFim its last day (required from 2023).
    TDM_RGF_ANEXO5(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto = {});
    ~TDM_RGF_ANEXO5() override;

    // Computes the period and replaces its stored rows in one transaction
    // (unless NAO_SALVA), then prints when asked. False, with situacao()
    // and mensagem(), when the run is refused or anything failed; the stored
    // rows are then those of before.
    bool CALCULA_ANEXO_RGF5(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO_RGF5(comImpressao, naoSalva);
    }

    void IMPRIMIR() override;

    const Anexo5Run& run() const { return m_run; }
    const QString& BIMESTRE() const { return m_bimestre; }

    report::Report relatorio(report::RowSource& rows);
    // The stored rows the report prints: in the state layout of RO from 2023
    // the sections of the entity type, detail rows with a value and the
    // powers' headings without values.
    report::TableRowSource linhasImpressas();

    // The sum of the listed lines into a line (its insufficiency stays 0).
    void FAZ_SOMA_RESTOS(int CODIGO_SOMA, const QString& CODIGO_SQL);

    // The older per-variant builders of 2019 to 2021 on the module's own
    // fields (layout, entity type, exercise), which the computation does not
    // use: the rule class's line sets, sums and statements by variant.
    void SetLinhasRelatorio();
    void SetSomaLinhas();
    void montaLinhas2019();
    void montaLinhasConsorcio2021();
    void montaLinhasCamara2019();
    void montaLinhasRO2019();
    void somaLinhas2019();
    void somaLinhasConsorcio2021();
    void somaLinhasCamara2019();
    void somaLinhasCamara2021();
    void somaLinhasRO2019();
    AnnexStatement retornaSqlRestos2019(int tipo);
    AnnexStatement retornaSqlRestos2021(int tipo);
    AnnexStatement retornaSqlRestosConsorcio2021(int tipo);
    AnnexStatement retornaSqlRestosCamara2019(int tipo);
    AnnexStatement retornaSqlRestosCamara2021(int tipo);
    AnnexStatement retornaSqlRestosRO2019(int tipo);
    // FiltroRestos from the relation rows of a relation code ("01" ... "13").
    void montaFiltro(const QString& FILTRO);
    FiltroFontes FiltroRestos; // the resource condition of the last builder
    AnnexRows& linhas() { return m_linhas; }

private:
    bool PREPARA_CALCULO() override;
    void montaLinhas() override;
    void calculaLinhas() override;
    QList<RelacaoFonte> carregaRelacao(const QString& pacote);
    void CALCULA_LINHAS_SQL();
    void calculaLinhasEstaduais();
    void calculaLinhasPorFonte(const QList<AnnexRows::Row*>& linhas);
    void preencheValores(AnnexRows::Row& row, const dataset::DataSet& q);
    void preencheValores(AnnexRows::Row& row, const std::function<double(const QString&)>& valor);
    AnnexStatement apagaPeriodo() const override;

    Anexo5Run camposDoModulo(int ano) const;
    Anexo5Run variante(int ano, const QString& layout, const QString& tipo) const;
    int anoEntre(int primeiro, int ultimo) const;
    void insere(const Anexo5Run& run);
    AnnexStatement retornaNacional(Anexo5Run r, int tipo);

    std::unique_ptr<dataset::DataSet> cdsXML; // the relation packet (state layout of RO)
    QString m_bimestre;
    Anexo5Run m_run;
};

} // namespace zuvera::fiscal::rgf
