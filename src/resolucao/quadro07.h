#pragma once

#include "data/interposers.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"

#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvera::report {
class ReportService;
class RowSource;
struct Report;
} // namespace zuvera::report

// Quadro 07, the spending on public health actions and services: block A
// the taxes and transfers (I) and the 15% of it to apply, block B the
// health spending less seven deductions, three of them by the expense
// categories the municipality keeps per item in the quadro 7 packet.
namespace zuvera::resolucao {

// The quadro 7 packet of an exercise, without its folder.
QString PacoteQuadro7(const QString& ano);
// Its fields: the item (5, 6 or 7), the exercise, the category and its name.
QList<dataset::FieldDef> CamposFiltrosQuadro7();
// Raises Erro, naming the field, when a loaded packet lacks one of them.
void ConfereCamposFiltros(const dataset::DataSet& cds, const QString& nome);

// Matches no category: the list of an item without categories.
inline constexpr char16_t kCatecNenhuma[] = u"X.X.XX.XX.XX";

class TdmQuadro7 {
public:
    explicit TdmQuadro7(report::ReportService* relatorios = nullptr, QString autor = {});
    ~TdmQuadro7();
    TdmQuadro7(const TdmQuadro7&) = delete;
    TdmQuadro7& operator=(const TdmQuadro7&) = delete;

    dataset::Connection* _Conexao = nullptr; // set by the caller
    int Tag = 0;                             // 0: the report is shown

    double ImpostosTotal = 0;
    double Impostos15 = 0;
    double Item10 = 0;
    std::optional<double> Item11; // empty without taxes and transfers
    QString Item12;
    // The categories of items 5, 6 and 7, bound one parameter each.
    QStringList _CatecItem5, _CatecItem6, _CatecItem7;

    data::TFDQuery sqlQuadro7A;
    dataset::Provider dspQuadro7A;
    dataset::ClientDataSet cdsQuadro7A;
    data::TFDQuery sqlQuadro7B;
    dataset::Provider dspQuadro7B;
    dataset::ClientDataSet cdsQuadro7B;
    dataset::ClientDataSet cdsFiltros;

    // The categories of one item in the stored packet; the list is left as
    // it is without a packet, and is the code that matches nothing when the
    // item has none.
    void RETORNA_CATEC_ITEM(int ordem, const QString& ano, QStringList& lista);

    // The two statements: dates and categories are parameters.
    static QString SqlBlocoA();
    QString SqlBlocoB() const;

    void Imprimir();

    // "DÉFICIT -2,50%", "SUPERÁVIT +0,00%": the percentage applied against 15%.
    static QString TextoItem12(double item11);

    // The report variables.
    QString Item10BPrint() const;
    QString Item11BPrint() const;
    QString Item12BPrint() const { return Item12; }
    QString Variable1OnCalc(double totalImpostos) const;

    std::unique_ptr<report::Report> RelQuadro7();

private:
    report::ReportService* m_relatorios;
    QString m_autor;
    QString m_entidade;
    std::vector<std::unique_ptr<report::RowSource>> m_pipes;
};

} // namespace zuvera::resolucao
