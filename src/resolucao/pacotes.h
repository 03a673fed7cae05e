#pragma once

#include "data/erros.h"
#include "platform/dataset/client_dataset.h"
#include "platform/report/row_source.h"

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

// The typed-in pension quadros (8 and 9) keep each block as a data packet
// of the file store. This kit holds what they share: the table of packets
// in their fixed order, their creation with default rows, loading, saving
// and removal, and the debt agreements with their payments.
namespace zuvera::resolucao {

// The month rows of the monthly blocks, in stored order.
const QStringList& MesesQuadro();

// A packet's path: the data folder's, so that a disk file there is taken in.
QString CaminhoPacote(const QString& nome);

// The fields both quadros store alike: a monthly block (DEVIDA in the place
// of RETIDA where the contribution is owed rather than withheld), the debt
// agreements and their payments.
QList<dataset::FieldDef> CamposMensais(bool devida);
QList<dataset::FieldDef> CamposAcordos();
QList<dataset::FieldDef> CamposPagamentos();

// A stored packet that lacks a declared field, or holds it with another type.
class PacoteInvalido : public Erro {
public:
    using Erro::Erro;
};

struct Pacote {
    QString nome; // stored name, without its folder
    dataset::ClientDataSet* cds;
    QList<dataset::FieldDef> campos;
    // Fills a new block with its default rows; none when empty.
    std::function<void(dataset::DataSet&)> padrao = {};
};

// Appends the thirteen month rows, every other field null.
void LinhasDosMeses(dataset::DataSet& cds);
// Appends one row with every field null.
void UmaLinhaVazia(dataset::DataSet& cds);

class KitPacotes {
public:
    explicit KitPacotes(QList<Pacote> pacotes);

    const QList<Pacote>& pacotes() const { return m_pacotes; }
    const Pacote& pacote(const dataset::DataSet& cds) const;

    bool existe(const Pacote& p) const;
    // Stores every missing packet with its default rows (a block without
    // rows is not stored), in one transaction.
    void criaFaltantes();
    // Closes, loads from the store and opens; a packet not stored opens
    // empty with its declared fields. Raises PacoteInvalido, leaving the
    // dataset closed, when the stored fields are not the declared ones.
    void carrega(const Pacote& p);
    void carregaTodos();
    void fechaTodos();
    void cancelaTodos();
    // Posts pending edits and stores every dataset that shows a row, in
    // one transaction: when another user saved one of the packets since it
    // was loaded, nothing is stored and the datasets keep what was typed.
    void gravaTodos();
    // Stores the dataset's rows, or removes its packet when none is left.
    void gravaOuRemove(const Pacote& p);
    // Removes every stored packet, in one transaction.
    void removeTodos();

    // Runs acao in one transaction on the current exercise's connection
    // (the store joins it): all of it is stored, or nothing. A row the
    // database refused is explained and OperacaoAbortada raised.
    static void naTransacao(const std::function<void()>& acao);

private:
    QList<Pacote> m_pacotes;
};

// One box of an entry form: its caption (for messages), the field it fills
// and the text typed into it.
struct Entrada {
    QString rotulo;
    QString campo;
    QString texto;
};

// Whether a date box holds a date: neither empty nor the blank "/  /".
bool TemData(const QString& texto);

// The debt agreements of a quadro and the payments of all its agreements,
// each payment pointing to its agreement's ID through ID_BLOCOD. Both
// packets are stored at once when a row is added or removed.
class Parcelamentos {
public:
    // What adding an agreement does while the agreements are closed (no
    // quadro loaded): load them from the store first, or refuse with the
    // data layer's closed-dataset error, storing nothing.
    enum class Fechados { Carrega, Recusa };

    Parcelamentos(KitPacotes& kit, const Pacote& acordos, const Pacote& pagamentos,
                  Fechados fechados = Fechados::Carrega);

    // The payments shown are those of the current agreement; an agreement
    // without a code shows none.
    void restringePagamentos();

    // Refused with a message when the code is empty, "0", already used, or
    // when a box holds what its field cannot take. True when stored.
    bool incluiAcordo(const QString& codigo, const QList<Entrada>& entradas);
    // To the current agreement (its code as shown); true when stored.
    bool incluiPagamento(const QString& codigo, const QList<Entrada>& entradas);
    // Asks first; removes the agreement with its payments.
    bool excluiAcordo();
    bool excluiPagamento();

private:
    bool preenche(dataset::DataSet& cds, const QList<Entrada>& entradas);

    KitPacotes& m_kit;
    const Pacote& m_acordos;
    const Pacote& m_pagamentos;
    Fechados m_fechados;
};

// The rows of a dataset as a report reads them.
class LinhasDataSet : public report::RowSource {
public:
    explicit LinhasDataSet(dataset::DataSet& ds)
        : m_ds(ds) {}

    QStringList fieldNames() const override;
    void first() override { m_ds.first(); }
    void next() override { m_ds.next(); }
    bool eof() const override { return m_ds.eof(); }
    QVariant value(const QString& field) const override;
    bool isEmpty() const override { return !m_ds.active() || m_ds.isEmpty(); }
    void disableControls() override { m_ds.disableControls(); }
    void enableControls() override { m_ds.enableControls(); }

private:
    dataset::DataSet& m_ds;
};

} // namespace zuvera::resolucao
