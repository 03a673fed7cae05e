#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"

#include <QString>

// The maintenance lists of "Ajustes Sistema": a grid of suite rows in which
// the user types the court's number of each, kept in the client dataset
// until the dialog is left through its button.
namespace zuvera::registries {

// The editor program that opens the generated text files:
// OXBQJPARAM.INI, [PCEQJ] BLOCO_NOTAS (empty when missing).
QString LeCaminhoEditor();
// Writes it, keeping every other byte of the shared file; false when the
// file cannot be written.
bool GravaCaminhoEditor(const QString& caminho);

enum class Ajuste {
    LiquidacoesRestos, // VIEWLIQ.NUMSUB_OXB of the settlements of processed unpaid commitments
    CodigosLocais,     // TABUNIDADE.CODOXB
    EmpenhosRestos,    // DESPES.COD_OXB of the processed unpaid commitments
};

// What one list shows and writes.
struct DescricaoAjuste {
    QString titulo;     // the heading
    QString aba;        // the caption of its one tab
    QString tabela;     // the table the typed numbers go to
    QString chave;      // the key of an update, ";"-separated
    QString ordem;      // the order of the rows, ";"-separated
    QString editavel;   // the one column the user types into
    bool filtroEmpenho; // the commitment-number filter is shown
    bool usaAno;        // the rows depend on the exercise (vAno)
};
const DescricaoAjuste& Descricao(Ajuste ajuste);

class TDMAjuste {
public:
    TDMAjuste(dataset::Connection& conexao, Ajuste ajuste);

    const DescricaoAjuste& descricao() const { return m_descricao; }

    // Loads the rows afresh. vAno is the exercise as text: the unpaid
    // commitments are those dated up to 31 December of the year before.
    // Raises ErroConversao when a list that needs it gets no year.
    void Abre(const QString& vAno);

    // Only the rows of that commitment number; every row when empty. Raises
    // ErroConversao for a text that is not a whole number.
    void FiltraEmpenho(const QString& texto);

    // Writes the typed numbers in one transaction of the connection (its own
    // unless one is open). Nothing typed: no transaction at all. On a refusal
    // everything is rolled back and the numbers stay typed for another try;
    // the database's text is raised.
    void Grava();

    data::TFDQuery Qr;
    dataset::Provider Dsp;
    data::TClientDataSet Cds;

private:
    dataset::Connection& m_conexao;
    Ajuste m_ajuste;
    const DescricaoAjuste& m_descricao;
};

} // namespace zuvera::registries
