#pragma once

#include "data/interposers.h"
#include "submission/xml/registro_geradores.h"

#include <functional>
#include <memory>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

class QObject;

namespace zuvera {
class TDM;
}

// The drivers of the XML chooser: one run checks the screen and the entity's
// court code, runs the generator of each ticked document in a fixed order,
// logs their faults and tells the user how it went; the same driver answers
// the clicks on the chooser's checklist of the annual accounts.
namespace zuvera::xml {

// The chooser's controls the driver reads and moves, in the order the
// chooser hands them over.
enum class ControleTela {
    lblArquivo,
    p1,
    p2,
    edtlocal,
    bim_ref,
    CkPPA,
    CKLDO,
    CkLOA,
    CkAnuais,
    CkCreditoSuplementar,
    CkCreditoEspecial,
    CkCreditoExtra,
    LstMensais,
};

// The controls as the chooser gives them to its driver. The driver neither
// creates nor frees them, and touches them only through ExecutaTela.
class TTela {
public:
    virtual ~TTela() = default;

    virtual QString texto(ControleTela controle) const = 0;
    // The edit's text, or the label's caption, repainted at once.
    virtual void defineTexto(ControleTela controle, const QString& texto) = 0;
    virtual void foco(ControleTela controle) = 0;
    // The chosen item of the month list, the selected row of the checklist;
    // -1 when none.
    virtual int indice(ControleTela controle) const = 0;
    virtual bool marcado(ControleTela controle) const = 0;
    // A bar's position and maximum; a maximum of 0 is an empty bar.
    virtual int posicao(ControleTela controle) const = 0;
    virtual int maximo(ControleTela controle) const = 0;
    virtual void defineBarra(ControleTela controle, int posicao, int maximo) = 0;
};

// The checklist items that open a typing form, with the form's name in the
// program's form registry.
QString FormDoItem(int item);

// The print of quadro 6 lives in a library above the drivers: the program
// registers it at its start and the chooser hands it to its driver.
void RegistraImpressaoQuadro06(std::function<void()> imprime);
std::function<void()> ImpressaoQuadro06();

class TDMGeraXMLBase {
public:
    explicit TDMGeraXMLBase(TDM& dm);
    virtual ~TDMGeraXMLBase();
    TDMGeraXMLBase(const TDMGeraXMLBase&) = delete;
    TDMGeraXMLBase& operator=(const TDMGeraXMLBase&) = delete;

    // One run. False when the folder, the entity's court code or the month
    // of the credit documents stopped it before any document; true
    // otherwise. An exception of a generator ends the run: the screen is
    // reset and the exception goes on to the caller.
    bool Gerar();
    // Acts on the checklist's selected item; the argument and the result
    // carry nothing.
    bool Observacoes(const QString& selecionado);

    // The screen commands: kinds "EDIT", "LABEL", "BARRA", "COMBO",
    // "CHECKBOX", "LIST" and their commands, compared exactly; a pair it
    // does not know does nothing and leaves `resultado` as it was.
    void ExecutaTela(const QString& tipo, const QString& comando, QVariant& resultado, const QVariant& valor,
                     ControleTela controle);
    QString PegaLocal();
    int PegaIndiceLista();

    // The generators' events.
    void ProgressBar1(QObject* Sender, bool pIncPartsByOne, int pTotalParts);
    void ProgressBar2(QObject* Sender, bool pIncPartsByOne, int pTotalParts);
    void AtualizaArqs(QObject* Sender, bool pAtualiza);
    void Log_erro(QObject* Sender, const QString& arquiv, const QString& reg, const QString& campo,
                  const QString& nomearq, const QString& tabela, int seq, int erro);

    TTela* Tela = nullptr;
    int ERROS = 0;
    QString M1; // the month of the credit documents, kept from run to run

    // Creates a typing form of the checklist by its registered name, shows
    // it modally and frees it; false when the program has no such form.
    // Set by the chooser. The checklist raises std::logic_error without it,
    // or for a form the program lacks.
    std::function<bool(const QString& nomeForm)> AbreFormModal;
    // The printed statement of quadro 6 (education), once its packet is
    // stored; the chooser sets the one the program registered. The checklist
    // raises std::logic_error without it.
    std::function<void()> ImprimeQuadro06;
    // Today's date handed to every generator (tests fix it).
    std::function<QDate()> Hoje;

protected:
    // What the two drivers do differently.
    virtual QString MensagemEntidade() const = 0;
    // The packets the annual accounts need, with the message when one is missing.
    struct Pacote {
        QString nome;
        QString mensagem;
    };
    virtual std::vector<Pacote> PacotesContasAnuais(const QString& exercicio) const;

private:
    void GeraDocumento(DocumentoEnvio documento, int exercicio, const QString& textoExercicio);
    void GeraLDO(GeradorEnvio& gerador);
    bool PacotesPresentes(const QString& exercicio);
    bool EntidadeTemCodigo();
    void AbreFormDoItem(int item);
    void Quadro06();
    void MensagemFinal();
    void ZeraTela();
    void mensagem(const QString& texto);

    TDM& m_dm;
    data::TFDQuery Qr;
    QString m_pasta; // the folder of the run, fixed at its start
};

// Exercises from 2023.
class TDMGeraXML2023 final : public TDMGeraXMLBase {
public:
    using TDMGeraXMLBase::TDMGeraXMLBase;

protected:
    QString MensagemEntidade() const override;
};

// Exercises up to 2022, and an exercise that is not a number: the entity's
// message begins "OI " and the annual accounts also need the annex 19 packet.
class TDMGeraXML final : public TDMGeraXMLBase {
public:
    using TDMGeraXMLBase::TDMGeraXMLBase;

protected:
    QString MensagemEntidade() const override;
    std::vector<Pacote> PacotesContasAnuais(const QString& exercicio) const override;
};

// The exercise of the client record as a number, 0 when it is not one.
int ExercicioNumerico(const QString& exercicio);
// The driver of the exercise: from 2023 TDMGeraXML2023, else TDMGeraXML.
std::unique_ptr<TDMGeraXMLBase> DriverDoExercicio(TDM& dm, int exercicio);

} // namespace zuvera::xml
