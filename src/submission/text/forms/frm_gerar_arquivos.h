#pragma once

#include "forms/escolha_geracao.h"
#include "submission/text/gerador_base.h"
#include "submission/text/lista_arquivos.h"

#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace zuvera::report {
class PreviewReportService;
}

namespace zuvera::texto {

class CalculoAnexosPrograma;

// The window from which the user produces the court's submission set: the
// period, the annexes, the entity or fund, original or regeneration and the
// output folder; it creates the generator of the exercise (up to 2023 the
// older one), hands it the choices, runs it and lists the files written. A
// double-click on a listed file opens it in the program's text editor.
class TFrmGerarArquivos : public forms::TFrmEscolhaGeracao {
    Q_OBJECT

public:
    // The generator of an exercise; tests give their own.
    using FabricaGerador = std::function<std::unique_ptr<TDmGerarArquivosBase>(int exercicio)>;
    static std::unique_ptr<TDmGerarArquivosBase> GeradorDoExercicio(int exercicio);

    explicit TFrmGerarArquivos(QWidget* parent = nullptr, FabricaGerador fabrica = {});
    ~TFrmGerarArquivos() override;

    TDmGerarArquivosBase& gerador() const { return *m_gerador; }
    ListaArquivos& lista() { return m_lista; }

    // Ticks or clears every "CkAnexo" box whose number (name characters 8
    // and 9) lies in the range.
    void MarcaCheckBoxes(int primeiro, int ultimo, bool marcado);

    // --- Handlers, public so that tests drive them as the user would
    void FormShow() override;
    void gerarClick() override;
    void lstArqsDblClick(const QModelIndex& indice);
    void PcGeraChange(int pagina);
    void bim_refChange(int bimestre);
    void CkBimTodosClick();
    void CkAnualTodosClick();
    void RbEntClick();
    void edfundoExit();
    // Both bars stopped, as a run leaves them: at their end after a run that
    // got through its checks to its end, empty after one that a check
    // refused or that stopped on the way.
    void ParaBarras(bool terminou) override;
    // The list completed after a run: every file the run wrote into its
    // folder (also those written by other ways than a text file), each with
    // its size, a file under 1 KB in bytes.
    void ConcluiExecucao(bool terminou) override;

private:
    void montaTela();
    QCheckBox* caixa(const char* nome, const QString& texto, const QString& dica = {});
    void AtualizaBarra(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal);
    bool horaDeRepintar();
    void AtualizaMensagem(const QString& pMsg);
    void travaControles(bool travado) override;
    bool validaExecucao();
    bool tabelasDoTribunalPresentes();
    EscolhasGeracao escolhas(bool marcaRemessa) const;
    int exercicio() const;

    ListaArquivos m_lista;
    std::unique_ptr<TDmGerarArquivosBase> m_gerador;
    // The annexes a run computes when their tables are empty, and the
    // preview RGF annex 1 shows while it computes.
    std::unique_ptr<report::PreviewReportService> m_relatorios;
    std::unique_ptr<CalculoAnexosPrograma> m_anexos;
    QElapsedTimer m_repintura; // since the window last repainted during a run
    // The run's folder as it was before the run (modification time and size
    // by name), and the files exported from previews meanwhile.
    QString m_pastaDaExecucao;
    QHash<QString, std::pair<qint64, qint64>> m_antes;
    QSet<QString> m_exportados;
    bool m_arquivosIniciados = false; // the run got past its checks

public:
    // Controls, named as the user's manual names them (the folder, the bars
    // and the buttons are the frame's).
    QRadioButton *RbEnt, *rbfundo, *RBOriginal, *RBRegeracao;
    QGroupBox *GbEnt, *GbVin, *GbBimestre;
    QComboBox *cbEnt, *cbMes, *bim_ref;
    QLineEdit* edfundo;
    QLabel* lblfundo;
    QTabWidget* PcGera;
    QWidget *TsMensal, *TsBimestral, *TsAnual;
    QTreeView* lstArqs;
    QCheckBox *CkAnexo14, *CkBimTodos, *CkAnexo01Despesa, *CkAnexo01Receita, *CkPessoas, *CkAnexo03,
        *CkAnexo04, *CkAnexo06, *CkAnexo07, *CkAnexo08, *CkAnexo10, *CkAnexo11, *CkAnexo12, *CkAnexo15,
        *CkAnexo16, *CkAnexo17, *CkAnexo18, *CkAnexo19, *CkAnexo39, *CkAnualTodos, *CkAnexo29, *CkAnexo30,
        *CkAnexo31, *CkAnexo32, *CkAnexo33, *CkAnexo35, *CkAnexo36, *CkAnexo09, *ckFrota;
};

// The picture of a list row's status, as the legend shows it.
QPixmap ImagemStatus(StatusArquivo status);

} // namespace zuvera::texto
