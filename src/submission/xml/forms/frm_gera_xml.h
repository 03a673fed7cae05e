#pragma once

#include "forms/escolha_geracao.h"
#include "submission/xml/driver_xml.h"

#include <memory>
#include <QSet>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QTreeWidget;

namespace zuvera::xml {

// The window from which the user produces the court's XML submission
// documents of the exercise: the output folder (kept in the settings file),
// the documents, the month of the credit documents and the checklist of what
// the annual accounts need. It generates nothing itself: the driver of the
// exercise reads and moves its controls and answers its commands.
class TFrmGeraXML : public forms::TFrmEscolhaGeracao, private TTela {
    Q_OBJECT

public:
    explicit TFrmGeraXML(QWidget* parent = nullptr);
    ~TFrmGeraXML() override;

    TDMGeraXMLBase& driver() const { return *m_driver; }
    // Whether a checklist item carries the visited mark.
    bool visitado(int item) const;

    // --- Handlers, public so that tests drive them as the user would
    void gerarClick() override;
    void lstMensaisClick();
    // A run that stopped on the way leaves both bars empty; one that ended
    // leaves them as the driver set them.
    void ParaBarras(bool terminou) override;

private:
    void montaTela();
    void travaControles(bool travado) override;

    // The controls as the driver sees them.
    QString texto(ControleTela controle) const override;
    void defineTexto(ControleTela controle, const QString& texto) override;
    void foco(ControleTela controle) override;
    int indice(ControleTela controle) const override;
    bool marcado(ControleTela controle) const override;
    int posicao(ControleTela controle) const override;
    int maximo(ControleTela controle) const override;
    void defineBarra(ControleTela controle, int posicao, int maximo) override;
    QCheckBox* caixa(ControleTela controle) const;
    QProgressBar* barra(ControleTela controle) const;

    std::unique_ptr<TDMGeraXMLBase> m_driver;
    // A bar's own position and maximum: a widget of maximum 0 would show a
    // busy animation, and the driver counts past the widget's range.
    struct Barra {
        int posicao = 0;
        int maximo = 0;
    };
    Barra m_p1, m_p2;
    // The boxes of documents the program has no generator for.
    QSet<const QWidget*> m_naoOferecidas;

public:
    // Controls, named as the user's manual names them (the folder, the bars
    // and the buttons are the frame's).
    QCheckBox *CkPPA, *CkLDO, *CkLOA, *CkAnuais, *CkCreditoSuplementar, *CkCreditoEspecial, *CkCreditoExtra;
    QComboBox* bim_ref;
    QTreeWidget* lstMensais;
};

} // namespace zuvera::xml
