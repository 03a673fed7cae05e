#pragma once

#include "data/interposers.h"
#include "fiscal/annex_factory.h"
#include "platform/os/whole_file.h"
#include "submission/text/campos_texto.h"
#include "submission/text/leiautes_texto.h"
#include "submission/text/lista_arquivos.h"
#include "submission/text/registro_texto.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <set>
#include <vector>

namespace zuvera::texto {

// Progress of the current file (bar 1) or of the run (bar 2): with pInc the
// bar steps by one; else with pAddTotal pTotal is added to its maximum; else
// the maximum becomes pTotal and the position 0.
using TProgresso = std::function<void(QObject* Sender, bool pAddTotal, bool pInc, int pTotal)>;
// Lets the chooser repaint.
using TAtualizaArq = std::function<void(QObject* Sender, bool pAtualiza)>;
// The wait window's text.
using TAtualizaMsg = std::function<void(QObject* Sender, const QString& pMsg)>;

struct TRetPeriodoBim {
    QString DtInicial;
    QString DtFinal;
};

class TDmGerarArquivosBase;
class ListaArquivos;
struct OrdemArquivo;

// The files of a run, in the order they are written.
enum class OpcaoArquivo {
    Pessoas,
    Anexo36,
    Anexo35,
    Anexo33,
    Anexo32,
    Anexo31,
    Anexo30,
    Anexo29,
    Anexo01Despesa,
    Anexo01Receita,
    Anexo03,
    Anexo04,
    Anexo06,
    Anexo07,
    Anexo08,
    Anexo09,
    Anexo10,
    Anexo11,
    Anexo12,
    Anexo14,
    Anexo15,
    Frota,
    Anexo16,
    Anexo17,
    Anexo18,
    Anexo19,
    Anexo39,
};

// A writer of one file: opens, writes and closes it through the frame. Both
// generators run the same writers; what differs by exercise is in the
// record registry and the writers' tables.
using EscritorArquivo = std::function<void(TDmGerarArquivosBase& gerador, ListaArquivos& lstArqs)>;

// The writers built so far, by option; each writer adds its line in gerador_base.cpp.
std::map<OpcaoArquivo, EscritorArquivo> escritoresArquivos();

// Writers of libraries above this one (the annex 14 XML pair) join the
// built-in ones from the program's start: generators created afterwards
// have them.
void RegistraEscritorPrograma(OpcaoArquivo opcao, EscritorArquivo escritor);

// The settings of a run, as the chooser fills them before it starts: the
// files whose boxes are ticked, the entity or the fund, original or
// regeneration, and the output folder. Both generators read the same value.
struct EscolhasGeracao {
    std::set<OpcaoArquivo> Arquivos; // the ticked boxes, by the file each writes

    bool marcado(OpcaoArquivo arquivo) const { return Arquivos.contains(arquivo); }
    void marca(OpcaoArquivo arquivo, bool marcado = true) {
        if (marcado)
            Arquivos.insert(arquivo);
        else
            Arquivos.erase(arquivo);
    }

    // The chooser's radio buttons as they stand: the filter (entity or
    // fund) and the kind of submission (original or regeneration).
    bool TipoEntidade = false, TipoFundo = false;
    bool Original = false, Regeracao = false;
    bool MarcaRemessa = false; // stamp the annex 14 rows as sent
    QString Entidade;          // "0000 - CONSOLIDADO" or "0003 - name"
    QString CodTipoEntidade;   // TABEMPRESA.TIPO, "0" for the consolidated item
    QString Fundo;
    QString Local; // output folder
};

// What sets one generator's run apart from the other's.
struct PerfilGeracao {
    QString moduloPagamentos;  // the module named in the payments-without-split message
    bool escreveFrota = false; // the vehicle-fleet workbook is written
};

// Options of one file.
struct OpcoesArquivo {
    bool semQuebraFinal = false; // no CR LF after the last record
};

// The state, file frame and checks both text-file generators share (from
// 2024 and up to 2023). Writers are methods of the generators: each opens
// its file, writes records composed from the record registry, logs what it
// finds and closes the file.
//
// A file is written through the program's save routine: until FechaArquivo
// commits it, the earlier run's file of that name stands as it was, and a
// file is never seen cut. A writer that raises leaves no file of that name,
// neither this run's nor the earlier one, and its list row shows status 2
// (ExecutaEscritor). The error log of a file starts empty with the file and
// replaces the earlier one with it; a failed file's log is this run's lines,
// or none.
class TDmGerarArquivosBase : public QObject {
    Q_OBJECT

public:
    ~TDmGerarArquivosBase() override;

    // --- The chooser's settings, read by the run and the writers
    EscolhasGeracao Escolhas;
    // Takes the chooser's settings for the next run, all of them at once.
    virtual void CarregaVariaveis(const EscolhasGeracao& escolhas) { Escolhas = escolhas; }

    // --- Set by the run
    QString vEmpresa; // the run's entity without leading zeros, "0" consolidated
    QString vAno, vBim, vMes, M1, M2;
    QString vTipo; // "O" original, "R" regeneration
    QString vCodOrgao, vNomeOrgao;
    QString vCpfResp, vNomeResp, vCodJurisdicionada;
    QString Empresa_Software;
    QString vFiltro;
    QString vNome;

    // --- File frame
    QString vArq;
    std::int64_t vSeq = 0;
    QString vSeqFormatado;
    int error = 0;  // log lines of the current file
    int error2 = 0; // 1 once any log line was written in the run
    int ilst = -1;  // row of the current file in the list

    // The queries of the run and the writers, on DM->Conexao (created on
    // first use, so that the frame works without a database).
    data::TFDQuery& Qr();
    data::TFDQuery& Qr2();
    // The court's revenue table of the exercise: Codigo, Descricao and
    // CODIGO_FILTRO (the code without dots).
    data::TClientDataSet CdsRecOXB;

    TProgresso FProgressoBar1;
    TProgresso FProgressoBar2;
    TAtualizaArq FAtualiza;
    TAtualizaMsg FAtualizaMsg;

    // Computes an annex whose table holds no rows for the period: the
    // program's factory (anexos_programa.h) or a test's recorder. Not owned.
    fiscal::CalculoAnexos* Anexos = nullptr;

    // The generation date and time of headers and list rows.
    std::function<QDateTime()> Relogio;

    // --- Frame
    // Starts a file: vSeq := pSeq, error := 0, vArq := stem + ".txt"; starts
    // its error log empty; adds the list row (status 3). The earlier file
    // and log stay until FechaArquivo replaces them.
    void AbreArquivo(const QString& pNome, const QString& pPasta, ListaArquivos& lstArqs, std::int64_t pSeq,
                     OpcoesArquivo opcoes = {});
    // The same for a file of the frame table, named by vAno and vBim.
    void AbreArquivo(const LeiauteArquivo& arquivo, ListaArquivos& lstArqs);
    // Commits the file, then its error log (an earlier log goes when this
    // run logged nothing), and fills its row: lines, date, size, status 1 or
    // 0; steps the run bar. A file that cannot be saved raises with the
    // reason, its row at status 2.
    void FechaArquivo(const QString& pPasta, ListaArquivos& lstArqs);
    void NumeraLinha();
    // Writes one record at line vSeq and logs what it could not carry as
    // given (code 4, with the field's name); then steps bar 1 and vSeq.
    void GravaRegistro(const Registro& registro);
    // The header and trailer of the frame table for the open file.
    void GravaCabecalho(const LeiauteArquivo& arquivo);
    void GravaRodape(const LeiauteArquivo& arquivo);
    // A record type of the registry for the run's exercise.
    const TipoRegistro& TipoDeRegistro(const QString& nome) const;

    // Appends one line to pPasta + "log_erro_" + pArquivo + ".dat": held
    // with the log's file until it is saved (IniciaLog, AbreArquivo), else
    // saved at once with this run's earlier lines.
    void GravaErro(const QString& pArquivo, const QString& pRegistro, std::int64_t pSequencia,
                   const QString& pTabela, const QString& pCampo, std::int64_t pErro, const QString& pPasta);
    // The annex 14 form with the commitment number as text: a court number
    // that is not a whole number is logged as it stands.
    void GravaErroAnexo14(const QString& pArquivo, const QString& pTag, const QString& pTexto,
                          const QString& pNumero, const QString& pPasta);

    // A log of this run, empty, held until ConcluiLog saves it: for a
    // writer of documents that are not opened with AbreArquivo.
    void IniciaLog(const QString& pArquivo, const QString& pPasta);
    // Saves the log held since IniciaLog; with no line, removes an earlier one.
    void ConcluiLog(const QString& pArquivo, const QString& pPasta);
    // Forgets the lines an earlier run of this generator gave the log, for a
    // writer that starts it anew (the log on disk is the writer's to remove).
    void EsqueceLog(const QString& pArquivo, const QString& pPasta);
    // After a failure: saves the held log when this run wrote lines to it,
    // else removes the earlier one; never raises.
    void AbandonaLog(const QString& pArquivo, const QString& pPasta) noexcept;

    // Runs one writer; when it raises, the open file is discarded (nothing
    // under its final name), its row gets status 2 and the error goes on.
    void ExecutaEscritor(ListaArquivos& lstArqs, const std::function<void()>& escritor);
    // Discards the open file, if any, removes the earlier file of its name
    // and marks its row with status 2.
    void DescartaArquivo(ListaArquivos& lstArqs);
    bool ArquivoAberto() const { return m_arquivo != nullptr; }

    // Opens `consulta` (its SQL and parameters set) on the annex's stored
    // rows; when it returns none, has the annex computed for the period and
    // opens it again. False, with a code-2 entry in the open file's log under
    // record `pRegistro`, when the rows are still missing: "Tabela Vazia" of
    // the table, or of the table and the annex's message when the exercise is
    // outside the annex's layouts.
    bool AbreAnexo(dataset::Query& consulta, const QString& tabela, const fiscal::PedidoAnexo& pedido,
                   const QString& pRegistro);

    // --- Checks and small operations
    // Opens Qr on the statement; with a message, true (after showing it)
    // when the result has a row; without one, false with Qr left open.
    bool Validacao(const QString& SQL, const QString& Mensagem, bool SeVazio,
                   const QVariantMap& parametros = {});
    // CADFUNDO has a row of this code (the code bound; the row stays on DM->CdsAux).
    bool ValidaFundo(const QString& pFundo);
    // "0000 - CONSOLIDADO" (with more than one entity) and "0003 - NAME" by entity.
    QStringList LoadEntidade();
    // vFiltro := the entity condition (empty for the consolidated set) or the
    // fund condition. Conditions name the parameters :EMPRESA and :FUNDO,
    // which VinculaFiltro binds: values are never spliced into SQL.
    void DefineFiltro(const QString& pFiltroFundo, const QString& pFiltroEntidade);
    void VinculaFiltro(dataset::Query& query) const;
    void DefineMesesBimestre(int bimestre);
    void PeriodoBimestre(const QString& pBimestre, const QString& pAno, TRetPeriodoBim& periodo) const;
    // A when the flag is set, else B, in ten-thousandths.
    static std::int64_t IIfValor(bool flag, double a, double b);
    // Loads a court revenue packet into CdsRecOXB with CODIGO_FILTRO.
    void CarregaCdsRecOXB(const QByteArray& pacote);

    // Edit and browse looks of a form, walked through object properties.
    static void abilita(QObject* form);
    static void desabilita(QObject* form);

    // --- The run
    // The answer of the run to "half-year?" in bimester 06, for the RGF files by period.
    std::optional<bool> semestralRgf;

    // The run: checks, the organ's court codes, the ticked writers in their
    // order, the closing message. pBimestre 0-5, pMes 0-11. A database or
    // file error of a writer ends the run and reaches the caller (the file
    // being written discarded, its row at status 2); OperacaoAbortada ends it
    // without a message. A call while a run is going does nothing.
    virtual void GerarArquivo(ListaArquivos& lstArqs, int pBimestre, int pMes);

    // The writer of an option, replacing the built-in one (tests use their own).
    void RegistraEscritor(OpcaoArquivo opcao, EscritorArquivo escritor);

    // Whether the run writes this file: its box ticked, and a file this
    // generator writes.
    bool opcaoMarcada(const OrdemArquivo& ordem) const;

    // The exercise whose record layout the writers follow.
    int anoLeiaute() const;

protected:
    TDmGerarArquivosBase(QObject* owner, PerfilGeracao perfil);
    // The files the run bar counts.
    virtual int TotalArquivos() const;

private:
    bool VerificaRestos();
    bool VerificaPagamentosSemRateio();
    bool LeOrgao();

    void escreve(const QByteArray& bytes);
    void descarregaPendente();
    void AcrescentaLog(const QString& pArquivo, const QString& linha, const QString& pPasta);
    void salvaLog(const QString& caminho);
    void guardaLogDeFalha() noexcept;
    void salvaLogsPendentes();
    void salvaLogsPendentesSemFalhar() noexcept;

    std::unique_ptr<data::TFDQuery> m_qr;
    std::unique_ptr<data::TFDQuery> m_qr2;
    std::unique_ptr<os::WholeFile> m_arquivo;
    // The open file's records not yet handed to it (written in large
    // pieces rather than one call a record), and the line breaks and last
    // byte of all it was given, for the line count the list shows.
    QByteArray m_pendente;
    qint64 m_quebras = 0;
    char m_ultimoByte = 0;
    std::map<QString, QByteArray> m_logs; // this run's lines, by log path
    // Logs that gained lines while records waited in m_pendente: each one's
    // length before the first of them, and the error counts then.
    std::map<QString, qsizetype> m_logsAntesDoPendente;
    std::pair<int, int> m_errosAntesDoPendente;
    std::set<QString> m_logsRetidos; // logs saved with their file
    // Other logs written to while a file is open: saved once when it closes
    // rather than at every line.
    std::set<QString> m_logsPendentes;
    QString m_radical;
    QString m_pasta;
    OpcoesArquivo m_opcoes;
    bool m_primeiraLinha = true;
    CortesTexto m_cortes; // free text the open file had to cut
    PerfilGeracao m_perfil;
    std::map<OpcaoArquivo, EscritorArquivo> m_escritores;
    bool m_executando = false;
};

// One row of the run order: the file, and whether it is written only in the
// bimesters that close an RGF period (02, 03, 04, 06).
struct OrdemArquivo {
    OpcaoArquivo opcao;
    const char* nome; // "PES_", "ANEXO36", "A1D_" ...
    bool soPeriodosRgf = false;
};
const std::vector<OrdemArquivo>& ordemArquivos();

// The text of an error code of the error log (empty outside 1 to 7).
QString TextoErro(std::int64_t codigo);

} // namespace zuvera::texto
