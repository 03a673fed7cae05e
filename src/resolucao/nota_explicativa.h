#pragma once

#include "data/interposers.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"
#include "platform/report/row_source.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QObject;

namespace zuvera::report {
class ReportService;
struct Report;
} // namespace zuvera::report

// The register of explanatory notes (NOTA_EXPLICATIVA) the annual-accounts
// document reads: the notes the ledger module keeps as rich-text documents
// of its statements, copied in as plain text, and the one note typed here
// for the additional credits (quadro 5).
namespace zuvera::resolucao {

// Where a note comes from: the combo box's item and stored value, the
// ledger's document (DOCUMENTOS_RTF.NUMERO, TIPO 1000) and the note's number.
struct OrigemNota {
    QString origem;
    QString item;
    QString documento; // empty for the note typed here
    int numeroNota;
};

// In the order "Carregar Notas" reads them; the typed note last.
const QList<OrigemNota>& OrigensNotas();

// A note's text as stored: cleaned for the court's document, each sign the
// code page lacks as "?", and cut to the column's 8000 characters.
QString TextoDaNota(const QString& texto);

class TDMNotaExplicativa {
public:
    // The screen's controls, reached only through ExecutaTela.
    struct TTELA {
        QObject* EdNum = nullptr;
        QObject* CbOrigem = nullptr;
        QObject* Memo = nullptr;
        QObject* DbGrid1 = nullptr;
        QObject* BtnCarrega = nullptr;
        QObject* BtnAltera = nullptr;
        QObject* BtnExclui = nullptr;
        QObject* BtnImprimir = nullptr;
        QObject* BtnOk = nullptr;
        QObject* BtnCancel = nullptr;
        QObject* RichEdit1 = nullptr; // holds the plain text of the document last loaded
    };

    explicit TDMNotaExplicativa(report::ReportService* relatorios = nullptr, QString autor = {});
    ~TDMNotaExplicativa();
    TDMNotaExplicativa(const TDMNotaExplicativa&) = delete;
    TDMNotaExplicativa& operator=(const TDMNotaExplicativa&) = delete;

    data::TFDQuery SqlNotas;
    dataset::Provider DspNotas;
    dataset::ClientDataSet CdsNotas; // changes cached until Gravar or Excluir
    data::TFDQuery SqlRTF;
    dataset::Provider DspRTF;
    dataset::ClientDataSet CdsRTF;
    TTELA Tela;

    // Kinds "EDIT", "BOTAO", "COMBO" and "RICHEDIT" with their commands; any
    // other pair does nothing. "RICHEDIT" "CARREGA" reads the RTF document
    // of `stream` into RichEdit1 (an unbalanced one raises rtf::RtfError);
    // "TRANSFERE" gives its text.
    void ExecutaTela(const QString& tipo, const QString& comando, QVariant& resultado,
                     const QByteArray& stream, const QVariant& valor, QObject* controle);

    // Enables the close button and reopens the notes.
    void Show();
    // "Carregar Notas": the quadro 5 note when missing, and each origin whose
    // document exists replaced by its text, all in one transaction. A
    // failure rolls everything back and is shown; the success message comes
    // only after the commit.
    void Preencher_Notas();
    // Edit state on the quadro 5 note; false, with its message, on a note
    // of the ledger.
    bool Alterar();
    // Posts and stores the edit. False, with "Erro ao efetuar a Alteração!",
    // when the database refused it: nothing stored, the edit kept.
    bool Gravar();
    // In edit mode drops the edit and gives true; in browse mode false (the
    // screen closes).
    bool Cancelar();
    // Asks first; the row is deleted and stored, or, refused, shown again.
    void Excluir();
    std::unique_ptr<report::Report> Rel();
    void Imprimir();

private:
    void abreNotas();
    void botao(QObject* controle, const QString& comando, const QVariant& valor = {});
    void fechaComo(const QString& legenda);

    report::ReportService* m_relatorios;
    QString m_autor;
    std::unique_ptr<report::RowSource> m_pipeNotas;
};

} // namespace zuvera::resolucao
