#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rreo/anexo8/desdobramento.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"

#include <memory>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvera::dataset {
class Connection;
struct ConnectionParams;
} // namespace zuvera::dataset

namespace zuvera::report {
struct Report;
class TableRowSource;
} // namespace zuvera::report

namespace zuvera::fiscal::rreo {

// RREO annex 8, spending on the maintenance and development of education
// (MDE) and the basic-education fund (FUNDEB), for one bimester, computed
// into ANEXO_RREO_08. Layout "S" is the
// national layout; "N" the state layout of a client of GO or PI.
class TDM_RREO_ANEXO8 : public ModuloAnexo {
public:
    using Digitados = DigitadosAnexo8;

    // Conn is the definition of the current exercise's database; the module
    // opens its own connection with it. `catalogo` replaces the program's
    // layouts (tests).
    TDM_RREO_ANEXO8(const dataset::ConnectionParams& Conn, ParametrosPeriodo parametros,
                    Digitados digitados = {}, AnnexContext contexto = {},
                    const CatalogoAnexo8* catalogo = nullptr);
    // The same over the caller's live connection, which stays open: the
    // run's transaction is then the module's own unless the caller has one
    // open, which the run joins.
    TDM_RREO_ANEXO8(dataset::Connection& Conn, ParametrosPeriodo parametros, Digitados digitados = {},
                    AnnexContext contexto = {}, const CatalogoAnexo8* catalogo = nullptr);
    ~TDM_RREO_ANEXO8() override;

    // Computes the bimester and replaces its stored rows of the layout in
    // one transaction (unless NAO_SALVA, which leaves the table untouched),
    // then prints when asked. False, with situacao() and mensagem() saying
    // why, when the run is refused, the layout is not available or anything
    // failed; the stored rows are then those of before.
    bool CALCULA_ANEXO8(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override { return CALCULA_ANEXO8(comImpressao, naoSalva); }

    // Print the bimester's stored rows of the layout through the report
    // service with the report before 2021, of 2021-2022 and from 2023; a
    // run prints with the report of its road.
    void IMPRIMIR() override;
    void IMPRIMIR_2021();
    void IMPRIMIR_2023();
    // The report of the module's road (or of a generation) over the stored rows.
    report::Report relatorio();
    report::Report relatorio(GeracaoAnexo8 geracao);
    // Every stored row of the period, as the last report loaded them.
    const report::TableRowSource* exportacao() const;

    // The listing statement of an education expense line ("D") or of a
    // tax-share line ("R") up to dataFim; empty for any other kind. Sets the
    // run up first; deletes nothing.
    AnnexStatement RETORNA_ENSINO(int linha, const QDate& dataFim, const QString& tipo);

    // Appends one line row with every amount 0, in the section TIPO_RELATORIO.
    void INSERE_LINHAS(int NIVEL1, int NIVEL2, int NIVEL3, int CODIGO, const QString& DESCRICAO,
                       const QString& FILTRO, const QString& TIPO_IMPRESSAO);
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    void FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_DESPESA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_DISPONIBILIDADE(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void LINHAS_ESPECIAIS_ATE_2020(int passo);
    void LINHAS_ESPECIAIS_2021(int passo);
    void LINHAS_ESPECIAIS_2023(int passo);

    // The split of the personnel budget, edited for the run's bimester on
    // the module's connection.
    DesdobramentoAnexo8& desdobramento();

    // No public consortium is ever set in this program.
    bool temConsorcio() const { return false; }

    const AnnexRows& cdsGeral() const { return m_linhas; }
    AnnexRows& cdsGeral() { return m_linhas; }
    const QString& BIMESTRE() const { return parametros().periodo; }
    const QString& LAYOUT_STN() const { return parametros().layoutStn; }
    QString TIPO_RELATORIO;

    // The run's parameters and filter texts as the rules read them (after a set-up).
    const Anexo8Run& run() const { return m_run; }
    // The report generation the module was bound to, and its section queries' sections.
    GeracaoAnexo8 relatorioLigado() const { return m_relatorio; }
    const QStringList& secoesRelatorio() const { return m_secoesRelatorio; }

    // The delete of the bimester's stored rows of a layout.
    static AnnexStatement apagaPeriodo(const QString& bimestre, const QString& layout);

private:
    TDM_RREO_ANEXO8(ConexaoAnexo conexao, ParametrosPeriodo parametros, Digitados digitados,
                    AnnexContext contexto, const CatalogoAnexo8* catalogo);
    void PREPARA_CALCULO();
    void MONTA_LINHAS();
    void CARREGA_CONEXAO();
    void CARREGA_CONEXAO_2021();
    void CARREGA_CONEXAO_2023();
    void imprimeRelatorio(GeracaoAnexo8 geracao);

    Digitados m_digitados;
    const CatalogoAnexo8* m_catalogo;
    double VALOR_LINHA16_PERC = 50.0;
    Anexo8Run m_run;
    AnnexRows m_linhas;
    GeracaoAnexo8 m_relatorio = GeracaoAnexo8::Ate2020;
    QStringList m_secoesRelatorio;
    bool passou = false;
    std::unique_ptr<report::Report> m_primeiraImpressao;
    qsizetype m_itensFixos = 0;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;
    std::unique_ptr<report::TableRowSource> m_exportacao;
    std::unique_ptr<DesdobramentoAnexo8> m_desdobramento;
};

} // namespace zuvera::fiscal::rreo
