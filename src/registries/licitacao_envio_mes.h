#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "registries/entidade.h"

#include <functional>
#include <memory>
#include <QStringList>

namespace zuvera::registries {

enum class ControleLicitacao {
    EdtLocal, // output folder
    EdtLic,   // procurement number, "999999/99"
    EdNumLic, // procurement code
    CbModal,  // modality
    EdNumMod, // number within the modality
    DtHom,    // homologation date
};

// The procurement screen as its controller sees it: the texts of the folder
// edit and the filter fields (the date edit's is empty while no date is
// typed, the number's keeps its "/"), and the focus.
class TelaLicitacao {
public:
    virtual ~TelaLicitacao() = default;

    // The control's text, without leading and trailing blanks.
    virtual QString texto(ControleLicitacao controle) const = 0;
    virtual void foca(ControleLicitacao controle) = 0;
};

// The modality's name the list shows for CADLIC.MODLIC; empty for an unknown code.
QString NomeModalidade(const QString& modlic);
// The names a user can choose from, in the list's order, each once.
QStringList NomesModalidades();

// The file name of a procurement's workbook: "NUMLIC_" + code + ".XLSX".
QString ArquivoParticipantes(const QString& numlic);

// The procurements participants workbook: the exercise's homologated
// procurements, narrowed on the rows loaded, and for one of them a workbook
// with a row per classified bid on each item or lot.
class TDMLicitacaoEnvioMes {
public:
    TDMLicitacaoEnvioMes(dataset::Connection& conexao, TelaLicitacao& tela, QString exercicio);

    // Shows every loaded row; the list is read once, at the first show.
    void Show();
    // Narrows the list by the filled filter fields; raises ErroConversao
    // when a number field holds anything but digits.
    void Pesquisar();
    // A click in the "Gerar" column: checks the output folder, then writes
    // the workbook of the list's current row.
    void GerarLinhaAtual();
    // Writes the workbook of the procurement into Caminho, replacing an
    // older one only once the new one is complete. True when written.
    bool Participantes_Licitacao(const QString& numlic);
    // The output folder followed by the name.
    QString Arquivo(const QString& nome) const;

    QString Caminho;
    // Shows the wait window for as long as the token it returns lives.
    std::function<std::shared_ptr<void>()> Aguarde;

    data::TFDQuery QrLicitacaoXLS;
    dataset::Provider DspLicitacaoXLS;
    data::TClientDataSet cdsLicitacaoXLS;

private:
    dataset::Connection& m_conexao;
    TelaLicitacao& m_tela;
    QString m_exercicio;
};

// The court's unit names, in the order the relation offers them.
const QStringList& UnidadesTribunal();

// The relation of the suite's units of measure (CADUNIMEDIDA) to the court's
// unit names, the one column written here. Rows are never added.
class TDMUnidadeMedida {
public:
    explicit TDMUnidadeMedida(dataset::Connection& conexao);

    void Show();
    // Saves the changes in one transaction and says whether it did.
    bool Salvar();

    data::TFDQuery QrUnidade;
    dataset::Provider DspUnidade;
    TClientDataSetGrade CdsUnidade;

private:
    dataset::Connection& m_conexao;
};

} // namespace zuvera::registries
