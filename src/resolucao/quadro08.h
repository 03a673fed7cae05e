#pragma once

#include "platform/dataset/client_dataset.h"
#include "resolucao/quadro_previdencia.h"

#include <memory>
#include <QString>
#include <QVariant>

class QObject;

// Quadro 8, the contributions paid into the municipality's own pension
// scheme, typed in: the law and rates, the monthly blocks A, B and C, the
// debt agreements of block D with their payments, and block E, kept as
// seven packets of the file store that the annual-accounts document reads.
namespace zuvera::resolucao {

// The stored names, without their folder, in the order of every load, save
// and removal.
inline constexpr char16_t kPacoteQuadro8[] = u"QUADRO8_073_2018.XML";
inline constexpr char16_t kPacoteQuadro8A[] = u"QUADRO8_A_073_2018.XML";
inline constexpr char16_t kPacoteQuadro8B[] = u"QUADRO8_B_073_2018.XML";
inline constexpr char16_t kPacoteQuadro8C[] = u"QUADRO8_C_073_2018.XML";
inline constexpr char16_t kPacoteQuadro8D[] = u"QUADRO8_D_073_2018.XML";
inline constexpr char16_t kPacoteQuadro8D2[] = u"QUADRO8_D2_073_2018.XML";
inline constexpr char16_t kPacoteQuadro8E[] = u"QUADRO8_E_073_2018.XML";

// The declared fields of each block, for the module and for test packets.
QList<dataset::FieldDef> CamposQuadro8Principal();
QList<dataset::FieldDef> CamposQuadro8Mensal(bool devida); // A: RETIDA; B and C: DEVIDA
QList<dataset::FieldDef> CamposQuadro8Acordos();
QList<dataset::FieldDef> CamposQuadro8Pagamentos();
QList<dataset::FieldDef> CamposQuadro8E();

class TDMQuadro08_073_2018 : public QuadroPrevidencia {
public:
    // The screen's controls, reached only through ExecutaTela.
    struct TTela {
        QObject* BtnFechar = nullptr;
        QObject* BtnIncluir = nullptr;
        QObject* BtnAlterar = nullptr;
        QObject* BtnExcluir = nullptr;
        QObject* BtnImp = nullptr;
        QObject* BtnOk = nullptr;
        QObject* EdId = nullptr;
        QObject* edTermo = nullptr;
        QObject* edDataTermo = nullptr;
        QObject* EdContr = nullptr;
        QObject* EdAcrescimos = nullptr;
        QObject* EdTotalParc = nullptr;
        QObject* EdIndice = nullptr;
        QObject* EdOrigem = nullptr;
        QObject* EdContr_Seg = nullptr;
        QObject* EdConfessado = nullptr;
        QObject* EdDataVenc = nullptr;
        QObject* LblCod = nullptr;
        QObject* EdParcela = nullptr;
        QObject* EdDataRepasse = nullptr;
        QObject* EdValor = nullptr;
        QObject* EdSaldo = nullptr;
    };

    explicit TDMQuadro08_073_2018(report::ReportService* relatorios = nullptr, QString autor = {});
    ~TDMQuadro08_073_2018() override;

    dataset::ClientDataSet CdsPrinc;
    dataset::ClientDataSet CdsBlocoA;
    dataset::ClientDataSet CdsBlocoB;
    dataset::ClientDataSet CdsBlocoC;
    dataset::ClientDataSet CdsBlocoD;
    dataset::ClientDataSet CdsBlocoD2;
    dataset::ClientDataSet CdsBlocoE;
    TTela Tela;

    // Kinds "EDIT", "DATE", "BOTAO", "LABEL" with their command words; any
    // other pair does nothing and gives an empty value.
    QVariant ExecutaTela(const QString& tipo, const QString& comando, QObject* controle,
                         const QVariant& valor = {});

    // When the screen opens: loads an existing quadro, or enables "Incluir".
    void Show();
    // Stores all seven in one transaction and reloads them. A refused save
    // raises, every packet and every typed value left as they were.
    void Gravar();
    // Drops the pending edits and reloads.
    void Fechar();
    // Asks first; true when the whole quadro was removed.
    bool Excluir();
    void CdsBlocoDAfterScroll(dataset::DataSet& DataSet);

    // Edit state on the datasets that hold rows; false (with its message)
    // when there is no quadro.
    bool Alterar();
    void Incluir();
    bool IncluirParcelamento();
    bool ExcluirParcelamento();
    bool IncluirPagamento();
    bool ExcluirPagamento();

    // The title over the main record, then blocks A to E.
    std::unique_ptr<report::Report> Relatorio() override;

    // From a court XML file (InserirDados_XML asks for it): its law, rates
    // and blocks A and B.
    void ImportaArquivo(const QString& arquivo) override;

private:
    void habilita(QObject* botao, bool ligado);
};

} // namespace zuvera::resolucao
