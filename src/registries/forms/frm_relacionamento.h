#pragma once

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/zuvera_settings.h"
#include "forms/aguarde_vista.h"
#include "registries/forms/tela_widgets.h"
#include "registries/relacionamento.h"

#include <functional>
#include <memory>
#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

// The widgets the mapping registries' screens share.
namespace zuvera::registries {

// Runs a handler's action: a check that told the user why it stopped ends
// it quietly, any other error is shown.
template <typename F> void Executa(F&& acao) {
    try {
        acao();
    } catch (const OperacaoAbortada&) {
    } catch (const std::exception& e) {
        AppException(e);
    }
}

// An always-editable grid of court codes: only digits reach it, and the
// court-code column keeps the window's colour whatever row is current.
void PreparaGridRelacionamento(controls::TDBGrid* grid, const QList<controls::ColunaGrid>& colunas,
                               const QString& colunaCodigo);

// A registry grid named `nome`, with its painting and, when given, its columns.
void PreparaGrid(controls::TDBGrid* grid, const char* nome, controls::PinturaGrid pintura,
                 const QList<controls::ColunaGrid>& colunas = {});

// The columns of a court code table listed beside a mapping grid.
QList<controls::ColunaGrid> ColunasTabelaTribunal();

// The court-code grid's pop-up menu: "Limpar Apenas Este Campo" (the action
// named `nomeLimparCampo`) runs `limpaCampo`, "LIMPAR TODOS " `limpaTodos`.
void MenuLimpar(controls::TDBGrid* grid, const char* nomeLimparCampo, std::function<void()> limpaCampo,
                std::function<void()> limpaTodos);

// The bottom row of a registry form: "Sair (Esc)", which closes it.
void LinhaSair(QWidget* form, QBoxLayout* layout);

// A cell editor still open in one of the grids writes its cell, as the user
// leaving it would.
void EncerraEdicao(std::initializer_list<controls::TDBGrid*> grids);

// A read-only memo listing the court's codes.
QPlainTextEdit* MemoTribunal(QWidget* parent, const char* nome, const QStringList& linhas);

// Opens a guidance document with the desktop's handler, or says where it was
// looked for and which setting of zuvera.ini names it.
void AbreOrientacao(DocumentoOrientacao documento);

// A link to the court's layout document, read from its setting when it is
// clicked.
QLabel* LinkOrientacao(QWidget* parent, const char* nome, const QString& texto,
                       DocumentoOrientacao documento);

// The screen of a mapping registry: its widgets by role, and the wait form.
template <typename Controle>
class TelaRelacionamentoWidgets : public TelaWidgets<Controle, TelaRelacionamento<Controle>> {
public:
    using TelaWidgets<Controle, TelaRelacionamento<Controle>>::TelaWidgets;

    void aguarde(bool mostra) override {
        m_aguarde.reset();
        if (mostra)
            m_aguarde =
                std::make_unique<forms::AguardeVista>(QStringLiteral("Aguarde... \nCalculando Relatório"));
    }

private:
    std::unique_ptr<forms::AguardeVista> m_aguarde;
};

} // namespace zuvera::registries
