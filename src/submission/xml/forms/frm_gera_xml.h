#pragma once

#include "submission/xml/driver_xml.h"

#include <memory>
#include <QSet>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace zuvera::xml {

// The window from which the user produces the court's XML submission
// documents of the exercise: the output folder (kept in the settings file),
// the documents, the month of the credit documents and the checklist of what
// the annual accounts need. It generates nothing itself: the driver of the
// exercise reads and moves its controls and answers its commands.
class TFrmGeraXML : public QWidget, private TTela {
    Q_OBJECT

public:
    explicit TFrmGeraXML(QWidget* parent = nullptr);
    ~TFrmGeraXML() override;

    TDMGeraXMLBase& driver() const { return *m_driver; }
    bool executando() const { return m_executando; }
    // Whether a checklist item carries the visited mark.
    bool visitado(int item) const;

    // --- Handlers, public so that tests drive them as the user would
    void FormShow();
    void pespClick();
    void gerarClick();
    void lstMensaisClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montaTela();
    void travaControles(bool travado);
    void gravaCaminho() const;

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
    bool m_executando = false;
    bool m_mostrado = false;

public:
    // Controls, named as the user's manual names them.
    QLineEdit* edtLocal;
    QToolButton* pesp;
    QCheckBox *CkPPA, *CkLDO, *CkLOA, *CkAnuais, *CkCreditoSuplementar, *CkCreditoEspecial, *CkCreditoExtra;
    QComboBox* bim_ref;
    QTreeWidget* lstMensais;
    QLabel* lblArquivo;
    QProgressBar *p1, *p2;
    QPushButton *gerar, *fechar;
};

} // namespace zuvera::xml
