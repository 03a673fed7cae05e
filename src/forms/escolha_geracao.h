#pragma once

#include <functional>
#include <QString>
#include <QWidget>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QToolButton;

namespace zuvera::forms {

// The frame of a chooser of the court's submission files: the title, the
// output folder kept in the module's settings file, the two bars under their
// captions, "Gerar" and "Fechar" (Esc), and the run. A chooser derives from
// it, lays out its own boxes with the frame's parts (montaRaiz) and runs its
// generator through executa, which holds the long-run scope, tells every
// ending that did not come from the generator and leaves the bars stopped.
class TFrmEscolhaGeracao : public QWidget {
    Q_OBJECT

public:
    // What sets one chooser's frame apart.
    struct Moldura {
        const char* objeto;       // the form's object name, as the main window opens it
        const char* tituloJanela; // window title
        const char* titulo;       // title panel text
        const char* estiloTitulo; // title panel style sheet
        const char* botaoGerar;   // the run button's caption
        const char* chaveCaminho; // key of the output folder in section OXBQJ
        const char* interrompida; // the closing message of a run that stopped on the way
        bool cursorEspera;        // the wait cursor during the run
        // The run's last message waits for the run's end: the bars stopped,
        // the wait form gone. The chooser tells the frame when its run goes
        // on (execucaoSegue), so that a message on the way shows at once.
        bool mensagemFinalAoFim = false;
    };

    ~TFrmEscolhaGeracao() override;

    bool executando() const { return m_executando; }

    // --- Handlers, public so that tests drive them as the user would
    // Reads the output folder from the settings file; a chooser adds its own.
    virtual void FormShow();
    virtual void gerarClick() = 0;
    void pespClick();
    // Both bars stopped, as a run leaves them: `terminou` when the run got
    // to its end.
    virtual void ParaBarras(bool terminou) = 0;

    // Controls, named as the user's manual names them; each is created by
    // the part that holds it, where the chooser lays that part out, so that
    // the tab order stays the order of the chooser's own layout.
    QLineEdit* edtLocal = nullptr;
    QToolButton* pesp = nullptr;
    QLabel* lblArquivo = nullptr;
    QProgressBar *p1 = nullptr, *p2 = nullptr;
    QPushButton *gerar = nullptr, *fechar = nullptr;

protected:
    TFrmEscolhaGeracao(QWidget* parent, const Moldura& moldura);

    // The folder edit and its browse button, on one line.
    QLayout* linhaPasta();
    // The bars, each under its caption: the current file's, the run's.
    QLayout* barras();
    // The window: the title, the chooser's own content, the buttons.
    void montaRaiz(QLayout* conteudo);
    // A titled group around a part of the chooser.
    static QGroupBox* painel(const QString& titulo, QLayout* conteudo);

    // Runs the generation as one long run: the main window refuses closing
    // and switching modules, the controls are locked (travaControles) and
    // come back in every case. A run that returns has told its own ending;
    // one that stopped on the way (OperacaoAbortada, after the step that
    // stopped said why, or an error, shown here) ends with the frame's
    // closing message. The bars are stopped after every run.
    void executa(const std::function<void()>& geracao);
    virtual void travaControles(bool travado) = 0;
    // After the bars stopped and before the run's last message: what the
    // chooser completes of its own (the list of files written).
    virtual void ConcluiExecucao(bool /*terminou*/) {}
    // The generator went on after a message it raised: a message held back
    // as the possible last one shows now.
    void execucaoSegue();

    void gravaCaminho() const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class MensagemRetida;
    Moldura m_moldura;
    MensagemRetida* m_retida = nullptr;
    bool m_executando = false;
    bool m_mostrado = false;
};

} // namespace zuvera::forms
