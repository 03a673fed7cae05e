#pragma once

#include "fiscal/annex_context.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/query.h"

#include <QList>
#include <QString>
#include <utility>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rreo {

// The split of the education budget of the grouped personnel elements
// (3.1.90.91, 3.1.90.92, 3.1.90.94) into their detailed elements, kept in
// ANEXO_RREO_08_AUXILIAR for the expense rules. The editing screen belongs
// to the suite: it drives the two datasets and calls the dataset events
// below in the order they happen (after a scroll, before a post). Amounts
// are the dataset layer's four-decimal fixed point, never doubles.
class DesdobramentoAnexo8 {
public:
    // `bimestre` is the validated bimester (1 to 6) whose alterations are edited.
    DesdobramentoAnexo8(dataset::Connection& conexao, int ano, int bimestre, AnnexContext contexto = {});

    // The 53 detailed elements, as stored: CATEC_DESDOBRO and DESCRICAO.
    static const QList<std::pair<QString, QString>>& elementosDetalhados();

    // Inserts the 53 split rows, every amount 0, in one transaction; refused
    // with a message, touching nothing, when the table already holds rows.
    // False when refused or failed (the error is shown translated).
    bool MONTA_TABELA_AUXILIAR_DOTACAO();
    // Empties the split table at once.
    void APAGA_TABELA();
    // Loads the split rows and the remaining budget per element of the
    // bimester; with `msg`, tells of the bimesters whose split is incomplete.
    void BUSCA_DADOS_AUXILIAR(bool msg);
    // Sets the share of the initial budget and of the bimester's alterations
    // of every loaded split row to 0.
    void ZERA_REGISTROS();
    // Saves the edited split rows; refused while the current element's
    // remaining amounts are not 0. Inside a transaction the caller holds it
    // neither commits nor rolls back.
    bool SALVA_BANCO_AUXILIAR();

    // Dataset events: the element dataset moved (the split rows follow its
    // element); the split dataset moved (its values are remembered).
    void cdsElementosAfterScroll();
    void cdsAuxiliarAfterScroll();

    dataset::ClientDataSet& cdsElementos() { return m_elementos.cds; }
    dataset::ClientDataSet& cdsAuxiliar() { return m_auxiliar.cds; }
    bool INSERCAO() const { return m_insercao; }

private:
    struct Conjunto {
        explicit Conjunto(dataset::Connection& conexao)
            : sql(conexao)
            , dsp(sql) {
            cds.setProvider(&dsp);
        }
        dataset::Query sql;
        dataset::Provider dsp;
        dataset::ClientDataSet cds;
    };

    void abreElementos(int bimestre);
    void cdsAuxiliarBeforePost();
    QString colunaAlteracao() const;

    dataset::Connection& m_conexao;
    AnnexContext m_contexto;
    int m_ano;
    int m_bimestre;
    Conjunto m_auxiliar;
    Conjunto m_elementos;
    qint64 CONTROLE_VALOR_DOTACAO = 0;
    qint64 CONTROLE_VALOR_ALTERACAO = 0;
    bool m_insercao = false;
};

} // namespace zuvera::fiscal::rreo
