#pragma once

#include "registries/registro_painel.h"

namespace zuvera::registries {

enum class ControleContrato {
    BtnIncluir,
    BtnAlterar,
    BtnExcluir,
    BtnOk,
    BtnCancel,
    BtnFechar,
    EdtObra,
    EdtMes,
    EdtAno,
    LocContrato
};
enum class ControleAcomp {
    BtnIncluir,
    BtnAlterar,
    BtnExcluir,
    BtnOk,
    BtnCancel,
    BtnFechar,
    BtnLocContrato,
    EdtContrato,
    EdtResponsavel,
    EdDtEvento,
};
enum class ControleAdit {
    BtnIncluir,
    BtnAlterar,
    BtnExcluir,
    BtnConfirmar,
    BtnFechar,
    BtnCancelar,
    edcontrato,
    EdNumAdit,
    BtnLocAditContrato,
};

// The contracts of each work (OXBQJ_CONTOBRA).
class TDMContratoObra : public TDMPainel<ControleContrato> {
public:
    TDMContratoObra(dataset::Connection& conexao, Tela<ControleContrato>& tela);
    // Leaving the work edit: an unknown work opens the works locator.
    void ValidaObra();
};

// The follow-ups of each contract (OXBQJ_ACOMPOBRA).
class TDMAcompObra : public TDMPainel<ControleAcomp> {
public:
    TDMAcompObra(dataset::Connection& conexao, Tela<ControleAcomp>& tela);
    // Leaving the contract edit: an unknown contract is cleared and the
    // contract locator opens.
    void ValidarContrato();

protected:
    void novoRegistro(dataset::DataSet& ds) override;
    bool verificaMais() override;
};

// The amendments of each contract (OXBQJ_ADITOBRA).
class TDMAditObra : public TDMPainel<ControleAdit> {
public:
    TDMAditObra(dataset::Connection& conexao, Tela<ControleAdit>& tela);
    // Leaving the contract edit: an unknown contract opens the locator; the
    // typed number stays.
    void ValidaContrato();
};

} // namespace zuvera::registries
