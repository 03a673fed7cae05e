#pragma once

#include "forms/intercept_tform.h"

#include <functional>
#include <QSize>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace zuvera::controls {
class TEvDateEdit;
}

namespace zuvera::resolucao {

class PainelEntidades;

// What a run of a statement dialog hands to the statement's module.
struct PedidoDemonstrativo {
    QString dataini;  // "01.01.2024"
    QString datafim;  // "31.12.2024"
    QString empresas; // "1,3"
    QString local;    // the output folder as typed
    bool pdf = false;
    bool excel = false;
};

using ExecucaoDemonstrativo = std::function<void(const PedidoDemonstrativo&)>;

// What sets one statement's dialog apart from the others.
struct ConfiguracaoDialogo {
    QString nome;   // component name the menu opens it by
    QString titulo; // window caption
    QSize tamanho;
    int opcaoInicial = -1;         // output chosen when it opens: -1 none, 0 the report
    bool umaOuTodas = false;       // one entity or all of them, every one ticked when it opens
    bool saidaExata = false;       // no choice means no output (else both)
    ExecucaoDemonstrativo executa; // creates the module and prints
};

// The configurations of the four statements asked for by period.
const ConfiguracaoDialogo& DialogoProcessosLic();
const ConfiguracaoDialogo& DialogoRelContrato();
const ConfiguracaoDialogo& DialogoAta();
const ConfiguracaoDialogo& DialogoAnexo08();

// Runs the statement of a dialog's name with `execucao` instead of its
// module while the object lives (for tests).
class ExecucaoSubstituta {
public:
    ExecucaoSubstituta(const QString& nome, ExecucaoDemonstrativo execucao);
    ~ExecucaoSubstituta();
    ExecucaoSubstituta(const ExecucaoSubstituta&) = delete;
    ExecucaoSubstituta& operator=(const ExecucaoSubstituta&) = delete;

private:
    QString m_nome;
};

// The dialog of a statement asked for by period, entities and output: the
// period of the opening dates, the entities, the report or the workbook and
// its folder. It remembers period, entities and folder in the open menu and
// stays open for further runs until "Fechar".
class TFrmDemonstrativoPeriodo : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmDemonstrativoPeriodo(ConfiguracaoDialogo configuracao, QWidget* parent = nullptr);
    ~TFrmDemonstrativoPeriodo() override;

    const ConfiguracaoDialogo& configuracao() const { return m_config; }

    QLabel* PnPeriodo;
    controls::TEvDateEdit* DtIni;
    controls::TEvDateEdit* DtFim;
    PainelEntidades* GbEnt;
    QListWidget* CheckListBoxEntidades;
    QGroupBox* RgOpcoes;
    QWidget* PnLocal;
    QLineEdit* EdLocal;
    QToolButton* BtnLocal;
    QPushButton* BtnImprimir;
    QPushButton* btncancel;

    // The chosen output: 0 "Relatório - PDF", 1 "Planilha - EXCEL XLSX", -1 none.
    int ItemIndex() const;
    void setItemIndex(int indice);

    // --- Handlers, public so that tests drive them as the user would
    void BtnLocalClick();
    void BtnImprimirClick();

protected:
    void FormShow() override;

private:
    // Whether the period is two real days, the start not after the end.
    bool periodoValido() const;

    ConfiguracaoDialogo m_config;
    QButtonGroup* m_opcoes;
};

} // namespace zuvera::resolucao
