#pragma once

#include <functional>
#include <memory>
#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;

namespace zuvera {
class TDM;
namespace data {
class TFDQuery;
}
namespace dataset {
class ClientDataSet;
}
} // namespace zuvera

// The main window: a multiple-document window whose side panel and menu open
// the modules of the other subsystems, one child window at a time or as
// modal dialogs. Creating it brings up the global data module and checks the
// launch word; showing it the first time checks the court's revenue tables
// and upgrades old data.
namespace zuvera::app {

class Group;
class GroupBar;

class TFrmPrincipalQJ_9 : public QMainWindow {
    Q_OBJECT

public:
    // argumentos as QCoreApplication::arguments(): the program first, then
    // the launch word, "design", "ignorapk".
    explicit TFrmPrincipalQJ_9(const QStringList& argumentos, QWidget* parent = nullptr);
    ~TFrmPrincipalQJ_9() override;

    // Runs the show steps once (showing the window runs them too): the
    // client record is read, checked and published, old data upgraded.
    // False when a step failed: its message was shown and the program ends.
    bool Inicia();

    // The show steps ran to the end.
    bool iniciado() const { return m_iniciado; }
    // A fatal start-up check ended the program.
    bool finalizado() const { return m_finalizado; }

    QAction* acao(const QString& nome) const;
    QMdiArea* mdi() const { return m_mdi; }
    // An in-memory list of entities (CODIGO, NOME, CODOXB) for the forms
    // the window opens; the window itself does not read it.
    dataset::ClientDataSet& cdsEntidade();
    // The module open as a child window, null when none is.
    QWidget* moduloAberto() const;

    // Opens a registered form as the one child window, closing and freeing
    // the one open before. Nothing opens while the open one refuses to
    // close or a long run holds the window.
    void AbreFilho(const QString& nomeForm, bool criaAntesDeCongelar = false);
    // Opens a registered form as a modal dialog and frees it afterwards;
    // nothing opens while a long run holds the window.
    void AbreDialogo(const QString& nomeForm);

    // Closes the window as "Sair" does, without asking and even while a
    // long run holds it (the program is being ended from outside).
    void Encerra();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaNavegacaoTeclado();
    void ativaPrimeiroMenu();

private:
    void criaAcoes();
    void criaMenu();
    void criaBarraStatus();
    QWidget* criaBanner();
    QWidget* criaPainelLateral();
    void habilitaAcoes();

    void FormCreate();
    void FormShow();
    void finaliza(const QString& texto);

    void SpeedButton1Click();
    void BtnObraClick();
    void AcSairExecute();
    void AcUtCamEditorExecute();
    // Closes and frees the open child window; false, and the child stays,
    // when it refused to close.
    bool fechaModuloAberto();
    // A long run started or ended: the commands that would leave or replace
    // its module are disabled meanwhile.
    void aplicaOperacaoLonga(bool emAndamento);
    // A long run holds the window: says so and answers true.
    bool recusaPorOperacaoLonga();

    QAction* novaAcao(const QString& nome, const QString& categoria, const QString& legenda,
                      const QString& nomeForm, bool filho);

    QStringList m_argumentos;
    // Resets DM when the window goes, also when its creation fails part-way.
    struct ModuloDados;
    std::unique_ptr<ModuloDados> m_dados;
    std::unique_ptr<data::TFDQuery> Qr;

    QMdiArea* m_mdi = nullptr;
    GroupBar* m_grupos = nullptr;
    Group* RzGroup4 = nullptr;
    Group* RzGrupoFerr = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* Vexa1 = nullptr;
    QMenu* m_menuAjustes = nullptr; // shown with the side panel's "Ajustes Sistema"
    QToolButton* BtnObra = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* painel2 = nullptr;
    QLabel* m_exerc = nullptr;
    QLabel* m_vr = nullptr;
    QLabel* m_stLayout = nullptr;
    QLabel* m_vsCliente = nullptr;
    QList<QToolButton*> m_botoesAjustes;

    bool m_passosExecutados = false;
    bool m_iniciado = false;
    bool m_finalizado = false;
    bool m_encerrando = false;
    // Alt went down with no other key yet: its release selects the menu.
    bool m_altSozinho = false;
};

// The window while it lives.
extern TFrmPrincipalQJ_9* FrmPrincipalQJ_9;

} // namespace zuvera::app
