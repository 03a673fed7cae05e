#pragma once

#include "data/interposers.h"
#include "platform/dataset/client_dataset.h"
#include "submission/xml/gerador_xml.h"

#include <memory>
#include <QHash>
#include <QString>
#include <QStringList>

class IVomkXmlSaxBuilder;

namespace zuvera {
namespace dataset {
class DataSet;
class Field;
} // namespace dataset
namespace resolucao {
class TdmQuadro5;
}
} // namespace zuvera

namespace zuvera::xml {

extern const DocumentoXml kDocumentoContasAnuais;

// The condition that selects an anexo16 group's ledger entries: program
// text, the values it names bound from `parametros`.
struct FiltroContas {
    QString sql;
    QHash<QString, QString> parametros;
};

// The annual accounts of the exercise, "Contas_Anuais.XML": the header and
// the court's sections in its fixed order, each one appended to the one
// document held in memory and saved in UTF-8 at the end. Every section
// writer is a member of this class; the sequence of GERA_CONTAS_ANUAIS_XML
// lists them, and the supplementary tables add theirs to it the same way.
class TdmXML_Contas_Anuais : public TGeradorXML {
public:
    explicit TdmXML_Contas_Anuais(TDM& dm);
    ~TdmXML_Contas_Anuais() override;

    // Writes the document into `_Local` and returns "Contas_Anuais.XML".
    // The old document and its log are deleted first. Without the client's
    // entity row nothing is written and the result is empty. An exception
    // from a section (a database error, the user's refusal to go on) leaves
    // no document: it is saved only after the last section.
    QString GERA_CONTAS_ANUAIS_XML();

    // The bar's length: one step per section and two to spare.
    static constexpr int kPartesBarra = 28;

    // Qr reads the entity and then serves every section; Qr2 to Qr6 the
    // nested levels of the budget trees.
    data::TFDQuery Qr;
    data::TFDQuery Qr2;
    data::TFDQuery Qr3;
    data::TFDQuery Qr4;
    data::TFDQuery Qr5;
    data::TFDQuery Qr6;
    // A spare packet dataset the sections may load into; none does today.
    dataset::ClientDataSet CdsXML;
    // The stored statement packet a section reads.
    dataset::ClientDataSet CdsXml2;
    // The stored pension quadros' blocks (CdsXml3) and agreement payments (cdsXml4).
    dataset::ClientDataSet CdsXml3;
    dataset::ClientDataSet cdsXml4;
    // The obligations' account balances of anexo16, one row per account and
    // group in group order: BALCO, NOME2, N1 (the group), NOME1, INICIO,
    // CREDI, DEBIT, SALDO, CANCELAMENTO.
    dataset::ClientDataSet CDSATIVO;

    // The section writers, in document order.
    void GERA_ANEXO01();
    void GERA_ANEXO02();
    void GERA_ANEXO06();
    void GERA_ANEXO07();
    void GERA_ANEXO08();
    void GERA_ANEXO09();
    void GERA_ANEXO10();
    void GERA_ANEXO11();
    void GERA_ANEXO12();
    void GERA_ANEXO13();
    void GERA_ANEXO14();
    void GERA_ANEXO15();
    void GERA_ANEXO16();
    void GERA_ANEXO17();
    void GERA_ANEXO18();
    // Asks whether to go on when the annex reads zero; a No stops the run,
    // no document being saved.
    void GERA_ANEXO19();
    // The supplementary tables that end the document.
    void GERA_QUADRO01();
    void GERA_QUADRO02();
    void GERA_QUADRO03();
    void GERA_QUADRO04();
    void GERA_QUADRO05();
    void GERA_QUADRO08();
    void GERA_QUADRO09();
    void GERA_QUADRO10();
    void GERA_QUADRO11();
    void GERA_QUADRO12();

protected:
    void ValidaEntradas() override;

    // Writing helpers of the sections, on the open document.
    IVomkXmlSaxBuilder& Documento() const { return *vXMLContasAnuais; }
    void Abre(const QString& elemento);
    void Fecha();
    // The element with its text, opened and closed on one line.
    void Valor(const QString& elemento, const QString& texto);
    // One step of the bar, after a section is closed.
    void FimSecao();
    // One line of the document's error log (code 1, "Campo Vazio").
    void ErroSecao(const QString& reg, const QString& campo, const QString& tabela = {});
    // An empty note reference carrying the statement's note number.
    void Nota(const QString& elemento, const QString& numero);
    // The number of the statement's explanatory note (NOTA_EXPLICATIVA by
    // its origin code; of several, the first by key). Without one, or with 0, the error `reg` is logged
    // and `padrao` stands.
    int NumeroNota(const QString& origem, const QString& reg, int padrao);
    // Loads a stored packet into CdsXml2 and indexes it. Every field of
    // `indice` must be in the packet: one that is not stops the run with
    // an error naming the packet and the field.
    void CarregaPacote(const QString& pacote, const QString& indice);

    // The ledger module's statement packets. A keyed packet holds one row
    // per ENTIDADE, TIPO_REGISTRO and EXERCICIO (1 the exercise, 2 the one
    // before); LeRegistro gives the texts of `campos` of the first row, in
    // key order, of entity 0, `tipo` and `exercicio`, exact decimals in the
    // pt-BR form whatever type the packet declares (an empty text for a
    // null), or no texts without such a row. Fields are matched without
    // regard to case; one the packet lacks stops the run with an error
    // naming the packet and the field, and no document is saved.
    using RegistroPacote = QHash<QString, QString>;
    void CarregaPacoteChaveado(const QString& caminho);
    RegistroPacote LeRegistro(int tipo, int exercicio, const QStringList& campos);
    // The sources packet, indexed on ENTIDADE and FONTE, every row read,
    // checked for `campos` the same way.
    void CarregaPacoteFontes(const QString& caminho, const QStringList& campos);
    // Raises the error of a packet field that is not there.
    void ConfereCampos(const QStringList& campos) const;

    // The exercise's first and last day, for the period procedures.
    QDate PrimeiroDia() const;
    QDate UltimoDia() const;

    // The pension quadros' stored blocks (quadro08.cpp). A packet of the
    // data folder is loaded when stored; false when it is not.
    bool CarregaPacoteQuadro(dataset::ClientDataSet& cds, const QString& nome);
    // One element per month row, in stored order: block A's "...Retida"
    // names or the others' "...Devida"; reg names the block in the log.
    void BlocoMensal(const QString& elemento, bool devida, const QString& reg);
    // The agreements in CdsXml3, each with its payments of the payments
    // packet (loaded into cdsXml4 for each agreement).
    struct Parcelamentos {
        QString pacotePagamentos;
        QString reg;
        QString acordo, informacoes, pagamentos, pagamento; // element names
        bool pagamentosSoComLinha = false;                  // the payments element only with a payment
        bool pulaSemParcela = false;                        // a payment without its number is not written
    };
    void BlocoParcelamentos(const Parcelamentos& p);

    // Loads the balances of the accounts that `filtro` selects into
    // CDSATIVO under group `n1`, one row per account, or one zero row when
    // none has an entry in the exercise.
    void CARREGA_SALDOS_CONTAS(const FiltroContas& filtro, const QString& n1, const QString& nome1);
    void ADICIONA_SALDO_CONTA(const FiltroContas& filtro, const QString& n1, const QString& nome1,
                              const QString& balco);

private:
    void Cabecalho();
    // The path of the packet `nome` in the data folder.
    QString PacoteDados(const QString& nome) const;
    // anexo14's list by source of funds, from its own packet.
    void FontesA14();
    // The complement of the sources row's source, four digits at least.
    QString ComplementoFonte(const QString& fonte);
    // The file name of the packet loaded into CdsXml2, for its errors.
    QString m_pacote;
    // The four funding amounts of a quadro05 decree.
    void FontesQuadro05(const dataset::DataSet& q);
    // A quadro04 list of accounts, left out when the dataset is empty, and
    // the three amounts of an entry.
    void ContasQuadro04(dataset::DataSet& ds, const QString& lista, const QString& entrada);
    void ValoresQuadro04(const dataset::DataSet& ds);
    // One commitment of quadro02 with the list's amounts.
    void EntradaQuadro02(data::TFDQuery& q, const QString& esfera, QStringView processado,
                         QStringView naoProcessado);
    // Logs each register code the expense budget refers to and that its
    // register does not hold; the budget trees write such lines unnamed.
    void CadastrosAusentes();
    // The function, subfunction and programme tree of anexo07 and anexo08;
    // the programme statement gives each programme's two amounts.
    void ArvoreProgramas(const QString& numero, const QString& programasSql, const QString& primeiro,
                         const QString& segundo);

    QString ARQUIVO;
    std::shared_ptr<IVomkXmlSaxBuilder> vXMLContasAnuais;
    // The quadro05 module, kept until the generator is freed.
    std::unique_ptr<resolucao::TdmQuadro5> m_quadro5;
};

// A money amount as the sections write it: two decimals and a point, no
// grouping, a negative amount as "0.00".
QString ValorContas(double valor);
// The same for a field read from the database or a packet; null is "0.00".
QString ValorContas(const dataset::Field& campo);

} // namespace zuvera::xml
