#pragma once

#include "forms/intercept_tform.h"
#include "registries/forms/frm_relacionamento.h"
#include "registries/tipo_catec.h"

#include <memory>

class QTabWidget;

namespace zuvera::registries {

// The expense-class registry's screen: natures, functions and subfunctions
// in three tabs, each grid beside the court's codes.
class TFrmTipoCatec : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmTipoCatec(QWidget* parent = nullptr);
    ~TFrmTipoCatec() override;

    TDMTipoCATEC& dm() { return *m_dm; }

    // "Sair (Esc)" and the close box both write what is pending first.
    void done(int resultado) override;

protected:
    void FormShow() override;

private:
    TelaRelacionamentoWidgets<ControleCatec> m_tela{this};
    std::unique_ptr<TDMTipoCATEC> m_dm;
    QTabWidget* m_abas;
    controls::TDBGrid* m_naturezas;
    controls::TDBGrid* m_despesas;
    controls::TDBGrid* m_funcoes;
    controls::TDBGrid* m_subfuncoes;
};

} // namespace zuvera::registries
