#pragma once

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "forms/intercept_tform.h"

#include <functional>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace zuvera::dataset {
class DataSet;
}

namespace zuvera::controls {
class TDBText;
class TEvDateEdit;
} // namespace zuvera::controls

// What the typing screens of the pension quadros (8 and 9) build and do
// alike: the title and the buttons over the pages, the monthly grids, the
// page of debt agreements with their payments, the number-only boxes and
// the handlers' fault handling. Each screen keeps its own captions, modes
// and handlers, given here as small tables (TitulosMensais,
// LayoutParcelamentos); the component names are the same on every screen.
namespace zuvera::resolucao {

namespace previdencia {

template <class W> W* nomeado(W* w, const char* nome) {
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A button; a Tag of 2 keeps it enabled while the screen is in browse mode.
QPushButton* botao(const QString& texto, const char* nome, QWidget* pai, int tag = 0);

// A grid over cds that follows the edit mode (Tag 2).
controls::TDBGrid* grade(const char* nome, dataset::DataSet* cds, const QList<controls::ColunaGrid>& colunas,
                         QWidget* pai);

// How the grids show an amount: "1.234,56".
inline const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");
// An amount's column, shown in that form.
controls::ColunaGrid valor(const QString& campo, const QString& titulo, int largura = 0);

// A titled box around one widget.
QWidget* painel(const QString& titulo, QWidget* conteudo);

// The captions of a monthly block's grid, by column, and the field of its
// second column (RETIDA or DEVIDA).
struct TitulosMensais {
    const char* campo;
    const char* competencia;
    bool competenciaFixa;
    const char* valor;
    const char* segunda;
    const char* contabilizada;
    const char* beneficios;
    int larguraBeneficios;
    const char* recolhida;
    const char* vencimento;
    const char* repasse;
};
QList<controls::ColunaGrid> ColunasMensais(const TitulosMensais& t);

} // namespace previdencia

// How one screen lays out its agreements page.
struct LayoutParcelamentos {
    int colunas;               // entry boxes a row
    bool origemEmLinhaPropria; // the origin on a wide line of its own, beside "+" and "-"
    bool codigoZero;           // the code box opens holding "0"
    // The agreements grid's captions, in the order of its fields: ID, TERMO,
    // DATATERMO, CONTR_ENTE, ACRESCIMOS, TOTAL_PARCELAS, INDICE,
    // ORIGEM_DIVIDA, CONTR_SEGURADOS, TOTAL_CONFESSADO, VENC_PARCELA.
    QStringList titulosAcordos;
    QString estiloCodigo; // of the label showing the current agreement's code
    int larguraCodigo;    // its least width; 0 leaves it free
    QString titulo;       // of the agreements' box
};

class TFrmQuadroPrevidencia : public forms::TForm {
    Q_OBJECT

public:
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnImp = nullptr;
    QPushButton* BtnIncluir = nullptr;
    QPushButton* RzBitBtn3 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QTabWidget* Paginas = nullptr;

    controls::TDBGrid* GridA = nullptr;
    controls::TDBGrid* GridB = nullptr;
    controls::TDBGrid* DBGrid2 = nullptr; // agreements
    controls::TDBGrid* DBGrid3 = nullptr; // payments

    QLineEdit* EdID = nullptr;
    QLineEdit* edTermo = nullptr;
    controls::TEvDateEdit* edDataTermo = nullptr;
    QLineEdit* EdContr = nullptr;
    QLineEdit* EdAcrescimos = nullptr;
    QLineEdit* EdTotalParc = nullptr;
    QLineEdit* EdIndice = nullptr;
    QLineEdit* EdContr_Seg = nullptr;
    QLineEdit* EdConfessado = nullptr;
    controls::TEvDateEdit* EdDataVenc = nullptr;
    QLineEdit* EdOrigem = nullptr;
    QPushButton* BtnInc = nullptr;
    QPushButton* BtnRem = nullptr;

    controls::TDBText* LblCod = nullptr;
    QLineEdit* EdParcela = nullptr;
    controls::TEvDateEdit* EdDataRepasse = nullptr;
    QLineEdit* EdValor = nullptr;
    QLineEdit* EdSaldo = nullptr;
    QPushButton* BtnInc2 = nullptr;
    QPushButton* BtnRem2 = nullptr;

protected:
    explicit TFrmQuadroPrevidencia(QWidget* parent = nullptr);

    // Only digits and the decimal comma reach the boxes this filters.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The screen's heading.
    QLabel* montaTitulo(const QString& texto);
    // "Incluir", "Alterar", "Excluir", "Imprimir" and "Carregar XML" in a
    // row; "Incluir" first or fourth.
    QHBoxLayout* montaBotoes(bool incluirPrimeiro);
    void montaParcelamentos(QWidget* pagina, dataset::DataSet* acordos, dataset::DataSet* pagamentos,
                            const LayoutParcelamentos& layout);
    // The heading, the buttons, the pages and the bottom row, one under the other.
    void montaJanela(QLabel* titulo, QHBoxLayout* topo, QHBoxLayout* base);

    // Clicks run the handler through ExecutaProtegido.
    template <class Tela> void liga(QPushButton* b, void (Tela::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            ExecutaProtegido([this, handler] { (static_cast<Tela*>(this)->*handler)(); });
        });
    }

    // The shared controls let go of their datasets, before the data module goes.
    void soltaDados();
};

} // namespace zuvera::resolucao
