#pragma once

#include "registries/forms/frm_painel.h"
#include "registries/obras_contratos.h"

namespace zuvera::registries {

// The works contracts' screen; the work is chosen by number or in the works locator.
class TFrmContratoObra : public FormPainel<ControleContrato, TDMContratoObra> {
    Q_OBJECT
public:
    explicit TFrmContratoObra(QWidget* parent = nullptr);

protected:
    void validaNumero() override { m_dm->ValidaObra(); }
    QString escolhe() override;
};

// The follow-ups' screen; the contract is chosen by number or in the contract locator.
class TFrmAcompObra : public FormPainel<ControleAcomp, TDMAcompObra> {
    Q_OBJECT
public:
    explicit TFrmAcompObra(QWidget* parent = nullptr);

protected:
    void validaNumero() override { m_dm->ValidarContrato(); }
    QString escolhe() override;
};

// The amendments' screen, the same way.
class TFrmAditObra : public FormPainel<ControleAdit, TDMAditObra> {
    Q_OBJECT
public:
    explicit TFrmAditObra(QWidget* parent = nullptr);

protected:
    void validaNumero() override { m_dm->ValidaContrato(); }
    QString escolhe() override;
};

} // namespace zuvera::registries
