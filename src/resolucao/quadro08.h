#pragma once

#include "platform/dataset/client_dataset.h"
#include "resolucao/pacotes.h"

#include <memory>
#include <QString>
#include <QVariant>

class QObject;

namespace zuvera::report {
class ReportService;
struct Report;
} // namespace zuvera::report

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

class TDMQuadro08_073_2018 {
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
    ~TDMQuadro08_073_2018();

    dataset::ClientDataSet CdsPrinc;
    dataset::ClientDataSet CdsBlocoA;
    dataset::ClientDataSet CdsBlocoB;
    dataset::ClientDataSet CdsBlocoC;
    dataset::ClientDataSet CdsBlocoD;
    dataset::ClientDataSet CdsBlocoD2;
    dataset::ClientDataSet CdsBlocoE;
    TTela Tela;

    const KitPacotes& pacotes() const { return m_kit; }

    // Kinds "EDIT", "DATE", "BOTAO", "LABEL" with their command words; any
    // other pair does nothing and gives an empty value.
    QVariant ExecutaTela(const QString& tipo, const QString& comando, QObject* controle,
                         const QVariant& valor = {});

    // Creates the packets still missing with their default rows, then loads all seven.
    void CARREGAR_XML();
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

    // The printed statement over what is stored.
    std::unique_ptr<report::Report> Relatorio();
    void Imprimir();

    // Asks for a court XML file and takes its law, rates and blocks A and B.
    void InserirDados_XML();
    // The same from a file already chosen; raises, changing nothing, when
    // the file cannot be read or holds a value that is not a number or a date.
    void ImportaArquivo(const QString& arquivo);

private:
    void habilita(QObject* botao, bool ligado);
    QString texto(QObject* edit);
    QString data(QObject* edit);
    void limpa(QObject* edit, bool dataEdit = false);

    report::ReportService* m_relatorios;
    QString m_autor;
    KitPacotes m_kit;
    std::unique_ptr<Parcelamentos> m_parcelamentos;
    std::vector<std::unique_ptr<LinhasDataSet>> m_pipes;
};

} // namespace zuvera::resolucao
