#pragma once

#include "data/interposers.h"
#include "forms/intercept_tform.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zuvera::controls {
class TDBGrid;
}

namespace zuvera::resolucao {

// The expense categories deducted by items 5, 6 and 7 of Quadro 07, kept
// per exercise as the quadro 7 packet, and the print of Quadro 07. Opened
// modally by the resolution menu.
class TFrmQuadro7 : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmQuadro7(QWidget* parent = nullptr);
    ~TFrmQuadro7() override;

    QString ANO;
    QString _PathARQ;
    QString _NomeXML;

    dataset::ClientDataSet cdsItens;
    dataset::ClientDataSet cdsFiltros;
    data::TFDQuery cdsCatec;

    QTabWidget* pg;
    controls::TDBGrid* gridItens;
    controls::TDBGrid* gridFiltros;
    QLabel* lbItem;
    QPushButton* btnImprimir;
    QPushButton* RzBitBtn1; // "Voltar"
    QPushButton* RzBitBtn2; // "Adicionar categoria"
    QPushButton* RzBitBtn3; // "Remover categoria"
    QPushButton* RzBitBtn4; // "Restaurar categorias padrão"

    // Replaces every list by the defaults (codes the category table lacks
    // are skipped) and stores the packet; raises when it cannot be stored.
    void FILTROS_PADROES();
    void INSERIR_FILTROS(int Ordem, const QString& Ano, const QString& Descricao, const QString& Catec);
    void INSERIR_ITENS(int Ordem, const QString& Ano, const QString& Descricao);

    // --- Handlers, public so that tests drive them as the user would
    void gridItensDblClick();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
    void RzBitBtn4Click();
    void btnImprimirClick();

protected:
    void FormShow() override;

private:
    QString pacote() const { return _PathARQ + _NomeXML; }
    // Shows only the rows of the current item.
    void mostraItem();
};

} // namespace zuvera::resolucao
