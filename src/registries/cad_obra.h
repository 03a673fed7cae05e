#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "registries/tela.h"

namespace zuvera::registries {

// The works screen's controls, by role.
enum class ControleObra {
    BtnIncluir,
    BtnAlterar,
    BtnExcluir,
    BtnConfirmar,
    BtnFechar,
    BtnCancelar,
    DbEdit4,  // entity
    DbEdit2,  // objective
    DbEdit3,  // location
    DbEdit5,  // city code
    DbEdit15, // month
    DbEdit16, // year
    locempresa,
};

// The public works registry (OXBQJ_OBRA): one row per work, newest first.
// A new row carries CODIGO 0; the database gives the real code, which the
// screen shows once the rows are read again after the save.
class TDMCadObra {
public:
    TDMCadObra(dataset::Connection& conexao, Tela<ControleObra>& tela);

    void Abre();
    void Incluir();
    void Alterar();
    void Confirmar();
    void Cancelar();
    void Excluir();
    void ValidaEntidade();
    // The entity chosen in the locator, written into the row being edited.
    void DefineEntidade(int empresa);
    // Asked when the form closes; false keeps it open.
    bool ValidarSair();

    data::TFDQuery QrObra;
    dataset::Provider DspObra;
    data::TClientDataSet CdsObra;
    int erros = 0;

private:
    void releRegistros();

    dataset::Connection& m_conexao;
    Tela<ControleObra>& m_tela;
};

} // namespace zuvera::registries
