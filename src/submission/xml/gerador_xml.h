#pragma once

#include "submission/xml/remessa.h"

#include <functional>
#include <optional>
#include <QDate>
#include <QString>

class QObject;

namespace zuvera {
class TDM;
}

namespace zuvera::xmlbind {
class TXMLDocument;
class TXMLNode;
struct NodeClass;
} // namespace zuvera::xmlbind

// The contract every XML submission generator follows: the driver sets its
// inputs and events, calls its one generating routine, which writes one
// document into the output folder and returns its file name.
namespace zuvera::xml {

// pIncPartsByOne true advances the bar by one; false sets its maximum to
// pTotalParts and its position to 0.
using TProgresso = std::function<void(QObject* Sender, bool pIncPartsByOne, int pTotalParts)>;
// One line of the document's error log; only reg, campo, nomearq and erro
// reach it.
using TErro =
    std::function<void(QObject* Sender, const QString& arquiv, const QString& reg, const QString& campo,
                       const QString& nomearq, const QString& tabela, int seq, int erro)>;
// Keeps the screen alive; pAtualiza carries nothing.
using TAtualizaArq = std::function<void(QObject* Sender, bool pAtualiza)>;

// The entity row's columns the header needs (TABEMPRESA of the CADCLI entity).
struct Entidade {
    QString codaudesp;
    QString cpfAutorid;
};

// One document a generator writes.
struct DocumentoXml {
    TipoDocumento tipo;
    const char16_t* arquiv; // the document's name in its error events ("creditos_suplementar_XML")
};

class TGeradorXML {
public:
    explicit TGeradorXML(TDM& dm);
    virtual ~TGeradorXML();
    TGeradorXML(const TGeradorXML&) = delete;
    TGeradorXML& operator=(const TGeradorXML&) = delete;

    // All four must be set before a run; generators raise them with no sender.
    TProgresso OnBar1; // progress of the document
    TProgresso OnBar2; // overall progress: moved by the driver, raised by no generator
    TErro OnErro;
    TAtualizaArq OnAtualiza;

    QString _Exercicio; // the exercise as digits
    QString _Local;     // the output folder, with or without a final separator
    QString _Mes;       // the month "01" to "12", for the credit documents

    // Today's date for `dataCriacao`; tests set a fixed day.
    std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

protected:
    // The frame of every generating routine, written once. Refusals come
    // first, before any file is touched: events not set, an exercise or (in
    // ValidaEntradas) another input that is not valid, a court code of the
    // entity that is not a whole number. Then the old document and its log
    // are deleted, the bar is emptied, and without an entity row one error
    // (code 3) is logged and the result is empty. Otherwise the document is
    // created with its header, `corpo` fills it, and it is saved through
    // SALVA_ARQUIVO; its name is the result.
    QString GeraDocumento(const DocumentoXml& documento, const xmlbind::NodeClass& raiz,
                          const std::function<void(xmlbind::TXMLNode& remessa)>& corpo);

    // Checks of the generator's own inputs, raising ErroGeracaoXml.
    virtual void ValidaEntradas() {}

    void Progresso(bool incrementa, int total);
    void Erro(const DocumentoXml& documento, const QString& reg, const QString& campo, const QString& tabela,
              int seq, int erro);

    TDM& dm() const { return m_dm; }

    // Logs a `cpfGestor` the court would refuse (none: code 1; not a CPF of
    // eleven digits with its check digits: code 4), naming the entity's
    // column it comes from.
    void ConfereCpfGestor(const DocumentoXml& documento, const QString& cpfGestor, const QString& coluna);

private:
    std::optional<Entidade> LeEntidade();
    void Salva(const xmlbind::TXMLDocument& doc, const DocumentoXml& documento);

    TDM& m_dm;
};

} // namespace zuvera::xml
