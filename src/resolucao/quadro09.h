#pragma once

#include "platform/dataset/client_dataset.h"
#include "resolucao/quadro_previdencia.h"

#include <memory>
#include <QString>
#include <QVariant>

class QObject;

// Quadro 9, the contributions paid into the general social-security scheme
// (RGPS), typed in: the insured staff's and the municipality's monthly
// blocks A and B, and the debt agreements of block C with their payments,
// kept as four packets of the file store that the annual-accounts document
// reads.
namespace zuvera::resolucao {

// The stored names, without their folder, in the order of every load, save
// and removal.
inline constexpr char16_t kPacoteQuadro9A[] = u"QUADRO9_A_073_2018.XML";
inline constexpr char16_t kPacoteQuadro9B[] = u"QUADRO9_B_073_2018.XML";
inline constexpr char16_t kPacoteQuadro9C[] = u"QUADRO9_C_073_2018.XML";
inline constexpr char16_t kPacoteQuadro9C2[] = u"QUADRO9_C2_073_2018.XML";

class TDMQuadro09_073_2018 : public QuadroPrevidencia {
public:
    // The screen's controls, reached only through ExecutaTela.
    struct TTela {
        QObject* BtnIncluir = nullptr;
        QObject* BtnEditar = nullptr; // "Alterar"
        QObject* BtnExcluir = nullptr;
        QObject* BtnImp = nullptr;
        QObject* BtnCancel = nullptr; // "Fechar"
        QObject* BtnOk = nullptr;
        QObject* GridA = nullptr;
        QObject* GridB = nullptr;
        QObject* DbGrid2 = nullptr;
        QObject* DbGrid3 = nullptr;
        QObject* EdId = nullptr;
        QObject* EdTermo = nullptr;
        QObject* EdDataTermo = nullptr;
        QObject* EdContr = nullptr;
        QObject* EdAcrecimos = nullptr;
        QObject* EdTotalParc = nullptr;
        QObject* EdIndice = nullptr;
        QObject* EdContr_Seg = nullptr;
        QObject* EdConfessado = nullptr;
        QObject* EdDataVenc = nullptr;
        QObject* EdOrigem = nullptr;
        QObject* EdParcela = nullptr;
        QObject* EdDataRepasse = nullptr;
        QObject* EdValor = nullptr;
        QObject* EdSaldo = nullptr;
        QObject* BtnInc = nullptr;
        QObject* BtnRem = nullptr;
        QObject* BtnInc2 = nullptr;
        QObject* BtnRem2 = nullptr;
        QObject* LblCod = nullptr;
    };

    explicit TDMQuadro09_073_2018(report::ReportService* relatorios = nullptr, QString autor = {});
    ~TDMQuadro09_073_2018() override;

    dataset::ClientDataSet CdsBlocoA;
    dataset::ClientDataSet CdsBlocoB;
    dataset::ClientDataSet CdsBlocoC;
    dataset::ClientDataSet CdsBlocoC2;
    TTela Tela;

    // Kinds "EDIT", "DATE", "BOTAO" and "LABEL" with their command words;
    // any other pair does nothing and leaves resultado as it was.
    void ExecutaTela(const QString& tipo, const QString& comando, QVariant* resultado, const QVariant& valor,
                     QObject* controle);

    // Whether the quadro is stored: its block A decides. CARREGAR_XML
    // creates blocks A and B with their thirteen months where missing
    // (an agreement block not stored opens empty).
    bool Existe() const;
    // When the screen opens: loads an existing quadro and disables
    // "Incluir", or enables it and leaves the datasets closed.
    void Show();
    void Incluir();
    // Edit state on the datasets that hold rows.
    void Editar();
    // Stores the four blocks in one transaction and reloads them. A refused
    // save raises, every packet and every typed value left as they were.
    void Gravar();
    // While an edit is in progress ("Alterar" disabled) drops it and
    // reloads; always false, which closes the screen.
    bool Cancelar();
    // Whether the months hold values typed since they were last stored;
    // the row being typed is posted first.
    bool AlteracoesPendentes();
    // Asks first; true when the whole quadro was removed.
    bool Excluir();
    void CdsBlocoCAfterScroll(dataset::DataSet& DataSet);

    bool IncluirParcelamento();
    bool IncluirPagamento();
    bool RemoverParcelamento();
    bool RemoverPagamento();

    // Blocks A, B and C, each starting a page of its own.
    std::unique_ptr<report::Report> Relatorio() override;

    // From a court XML file (InserirDados_XML asks for it): its blocks A and B.
    void ImportaArquivo(const QString& arquivo) override;

private:
    void botao(const char* comando, QObject* controle, const QVariant& valor = {});
    void habilitaFechar();
};

} // namespace zuvera::resolucao
