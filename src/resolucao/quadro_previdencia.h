#pragma once

#include "resolucao/pacotes.h"

#include <memory>
#include <optional>
#include <QString>
#include <QVariant>
#include <vector>

class QObject;

namespace zuvera::report {
class ReportService;
struct Report;
class RowSource;
} // namespace zuvera::report

// What the data modules of the typed-in pension quadros (8 and 9) do alike:
// their packets with the agreements and payments, the entry boxes of an
// agreement and of a payment, the screen commands, the file import's
// choice of file and the print. Each quadro keeps its own screen struct,
// routine names and messages, and fills the tables below from them: a
// module derives from QuadroPrevidencia, hands its packets to montaPacotes
// and writes only what it alone does (its main record, its import, its
// statement's blocks).
namespace zuvera::resolucao {

// The boxes an agreement is typed into, whatever the screen calls them.
struct CaixasAcordo {
    QObject* codigo;
    QObject* termo;
    QObject* dataTermo;
    QObject* contribuicoes;
    QObject* acrescimos;
    QObject* totalParcelas;
    QObject* indice;
    QObject* origem;
    QObject* segurados;
    QObject* confessado;
    QObject* vencimento;
};

// The boxes a payment is typed into, and the label showing its agreement's code.
struct CaixasPagamento {
    QObject* codigo;
    QObject* parcela;
    QObject* dataRepasse;
    QObject* valor;
    QObject* saldo;
};

class QuadroPrevidencia {
public:
    virtual ~QuadroPrevidencia();

    const KitPacotes& pacotes() const { return m_kit; }

    // Creates the packets still missing with their default rows, then loads them all.
    void CARREGAR_XML();

    // The printed statement over what is stored.
    virtual std::unique_ptr<report::Report> Relatorio() = 0;
    void Imprimir();

    // Asks for a court XML file and takes it in.
    void InserirDados_XML();
    // The same from a file already chosen; raises, changing nothing, when
    // the file cannot be read, is of another exercise or holds no such
    // quadro, or holds a value that is not a number or a date.
    virtual void ImportaArquivo(const QString& arquivo) = 0;

    // The kinds "EDIT", "DATE", "LABEL" and "BOTAO" with their command words;
    // empty when the pair gives no value. "CLICK" invokes the button's
    // method named clique.
    static std::optional<QVariant> ComandoTela(const QString& tipo, const QString& comando, QObject* controle,
                                               const QVariant& valor, const char* clique);

protected:
    // nome names the module in the fault of a print without a report service.
    QuadroPrevidencia(report::ReportService* relatorios, QString autor, const char* nome);

    // The quadro's packets in their fixed order, with which of them hold
    // the agreements and their payments.
    void montaPacotes(QList<Pacote> pacotes, qsizetype acordos, qsizetype pagamentos,
                      Parcelamentos::Fechados fechados);

    // The exercise of the client record (CADCLI.MEXER); empty when unknown.
    static QString exercicioAberto();

    // Whether the quadro is stored: its first packet decides.
    bool gravado() const;
    // When the screen opens: loads a stored quadro and disables incluir,
    // or enables it and leaves the datasets closed.
    void mostra(QObject* incluir);
    // Edit state on the datasets that show a row.
    void editaComLinhas();
    // Asks first; removes and closes every packet. True when removed.
    bool excluiTudo();

    // Adds what the boxes hold and empties them when it was stored.
    bool incluiParcelamento(const CaixasAcordo& caixas);
    bool incluiPagamento(const CaixasPagamento& caixas);

    // The report's rows over a dataset, kept until the next statement.
    void limpaLinhas() { m_pipes.clear(); }
    report::RowSource* linhas(dataset::DataSet& ds);

    KitPacotes m_kit{QList<Pacote>{}};
    std::unique_ptr<Parcelamentos> m_parcelamentos;

private:
    report::ReportService* m_relatorios;
    QString m_autor;
    const char* m_nome;
    std::vector<std::unique_ptr<LinhasDataSet>> m_pipes;
};

} // namespace zuvera::resolucao
