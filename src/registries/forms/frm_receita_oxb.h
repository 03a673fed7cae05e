#pragma once

#include "forms/intercept_tform.h"
#include "registries/forms/frm_relacionamento.h"
#include "registries/receita_oxb.h"

#include <memory>

namespace zuvera::registries {

// The revenue-class registry's screen: the revenue classes beside the
// court's revenue table, and the retention accounts beside its codes.
class Tfrmreceitaoxb : public forms::TForm {
    Q_OBJECT

public:
    explicit Tfrmreceitaoxb(QWidget* parent = nullptr);
    ~Tfrmreceitaoxb() override;

    TDMReceitaOXB& dm() { return *m_dm; }

    // "Sair (Esc)" and the close box both write a row still being edited.
    void done(int resultado) override;

protected:
    void FormShow() override;

private:
    TelaRelacionamentoWidgets<ControleReceita> m_tela{this};
    std::unique_ptr<TDMReceitaOXB> m_dm;
    QList<controls::TDBGrid*> m_grids;
};

} // namespace zuvera::registries
